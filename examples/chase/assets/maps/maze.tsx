<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="maze" tilewidth="8" tileheight="8" tilecount="3" columns="3">
 <image source="maze.png" width="24" height="8"/>
</tileset>
