<?xml version="1.0" encoding="UTF-8"?>
<tileset name="ground" tilewidth="8" tileheight="8">
 <image source="ground.png" width="24" height="16"/>
</tileset>
