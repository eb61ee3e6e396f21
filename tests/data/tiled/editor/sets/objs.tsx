<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="objs" tilewidth="8" tileheight="8" tilecount="2" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="8" height="8" source="crate.png"/>
 </tile>
 <tile id="1">
  <image width="8" height="8" source="gem.png"/>
 </tile>
</tileset>
