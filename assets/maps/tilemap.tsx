<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tilemap" tilewidth="8" tileheight="8" tilecount="80" columns="16">
 <image source="tilemap_packed.png" width="128" height="40"/>
</tileset>
