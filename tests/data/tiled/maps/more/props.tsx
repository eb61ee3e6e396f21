<?xml version="1.0" encoding="UTF-8"?>
<tileset name="props" tilewidth="8" tileheight="8">
 <image source="../props.png" width="16" height="8"/>
 <tile id="1" type="crate">
  <properties><property name="heavy" value="yes"/></properties>
  <objectgroup><object x="1" y="2" width="6" height="5"/></objectgroup>
 </tile>
</tileset>
