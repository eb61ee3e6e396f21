"""Builds the town map: the tile sheet, the tile-set file, the map file and the editor project."""
import qvgen
import tiles
from tiles import gid

W, H = 100, 60
T = 8

# Places: id, shown name, description (the cat's remark there), tile of the spot.
# Characters stand beside their place (see gen_data.py for their offsets).
PLACES = []
ZONES = []


class Town:
    def __init__(self):
        self.terrain = [[gid("grass")] * W for _ in range(H)]
        self.mid = [[0] * W for _ in range(H)]
        self.fore = [[0] * W for _ in range(H)]
        self.coll = [[0] * W for _ in range(H)]
        self.rng = qvgen.Lcg(20240611)

    def ground(self, x, y, w, h, name):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if 0 <= xx < W and 0 <= yy < H:
                    self.terrain[yy][xx] = gid(name)

    def put(self, layer, x, y, name, solid=False):
        if 0 <= x < W and 0 <= y < H:
            layer[y][x] = gid(name)
            if solid:
                self.coll[y][x] = gid("collision")

    def solid(self, x, y, w=1, h=1):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if 0 <= xx < W and 0 <= yy < H:
                    self.coll[yy][xx] = gid("collision")

    def free(self, x, y, w=1, h=1):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if not (0 <= xx < W and 0 <= yy < H):
                    return False
                if self.mid[yy][xx] or self.fore[yy][xx] or self.coll[yy][xx]:
                    return False
        return True

    def house(self, x, y, w, roof, walls="wall", door=None, windows="wall_window", shop=False):
        """A building w tiles wide and 5 high. The top roof row is drawn over the cat and is solid
        too: walking into the roof's edge the cat stops in sight instead of going under it."""
        door = x + w // 2 if door is None else door
        for i in range(w):
            self.put(self.fore, x + i, y, "roof_" + roof, True)
            self.put(self.mid, x + i, y + 1, "roof_" + roof, True)
            self.put(self.mid, x + i, y + 2, "eave_" + roof, True)
            upper = "awning" if shop else (windows if i % 2 == 1 else walls)
            self.put(self.mid, x + i, y + 3, upper, True)
            if x + i == door:
                lower = "wall_door" if walls == "wall" else walls + "_door"
            elif shop:
                lower = "shop_window"
            else:
                lower = windows if i % 3 == 1 else walls
            self.put(self.mid, x + i, y + 4, lower, True)
        return door, y + 5

    def tree(self, x, y, kind="canopy"):
        """A round tree: canopy over (x, y) to (x+1, y+1), trunk below it."""
        self.put(self.fore, x, y, kind + "_tl")
        self.put(self.fore, x + 1, y, kind + "_tr")
        self.put(self.fore, x, y + 1, kind + "_bl")
        self.put(self.fore, x + 1, y + 1, kind + "_br")
        self.put(self.mid, x, y + 2, "trunk_l", True)
        self.put(self.mid, x + 1, y + 2, "trunk_r", True)

    def pine(self, x, y):
        self.put(self.fore, x, y, "pine_top")
        self.put(self.mid, x, y + 1, "pine_low", True)

    def lamp(self, x, y):
        self.put(self.fore, x, y - 1, "lamp_top")
        self.put(self.mid, x, y, "lamp_base", True)

    def umbrella(self, x, y):
        self.put(self.fore, x, y, "umbrella_l")
        self.put(self.fore, x + 1, y, "umbrella_r")
        self.put(self.mid, x + 1, y + 1, "umbrella_pole")


def place(pid, name, desc, tx, ty):
    PLACES.append((pid, name, desc, tx * T + 4, ty * T + 4))


def stand(pid, name, desc, tx, ty):
    """A place whose point is where the cat stands on the tile (its box's corner, 1 px into the
    tile), not the tile's middle: an escort ends with the cat on the tile and the follower on its
    14 px leash behind, within the 16 px reach of the point from whichever side they came."""
    PLACES.append((pid, name, desc, tx * T + 1, ty * T + 1))


def zone(name, tx, ty):
    ZONES.append((name, tx * T + 4, ty * T + 4))


def build():
    t = Town()
    PLACES.clear()
    ZONES.clear()

    # Woods along the north edge, with three clearings.
    t.ground(0, 0, W, 12, "forest_floor")
    clearings = [(4, 0, 14, 11), (23, 2, 16, 9), (56, 1, 22, 10)]
    for cx, cy, cw, ch in clearings:
        t.ground(cx, cy, cw, ch, "grass")
    t.ground(30, 10, 2, 3, "dirt")       # path from the road to the middle clearing
    t.ground(17, 7, 7, 2, "dirt")        # on to the tower
    t.ground(66, 10, 2, 3, "dirt")       # to the orchard

    # The wizard's tower in the west clearing.
    for yy in range(2, 8):
        for xx in range(8, 12):
            if yy == 2:
                t.put(t.fore, xx, yy, "spire_l" if xx % 2 == 0 else "spire_r")
            elif yy == 3:
                t.put(t.mid, xx, yy, "spire_l" if xx % 2 == 0 else "spire_r", True)
            else:
                name = "stone_window" if yy == 5 and xx in (8, 11) else "stone"
                if yy == 7 and xx == 10:
                    name = "stone_door"
                t.put(t.mid, xx, yy, name, True)
    t.ground(10, 8, 1, 1, "dirt")
    t.ground(10, 8, 8, 1, "dirt")
    place("wizard_tower", "Wizard's Tower", "The tower hums softly. Magic, probably.", 10, 8)

    # Middle clearing: a ring of rocks and flowers.
    place("forest_clearing", "Forest Clearing", "So quiet here. The trees whisper.", 31, 6)
    for xx, yy in ((26, 4), (35, 4), (26, 8), (36, 8)):
        t.put(t.mid, xx, yy, "rock", True)
    for xx, yy in ((28, 3), (33, 3), (29, 9), (34, 9), (25, 6)):
        t.put(t.terrain, xx, yy, "grass_flowers")

    # Orchard in the east clearing.
    for i, (xx, yy) in enumerate(((58, 2), (62, 2), (70, 2), (74, 2), (58, 6), (62, 6), (70, 6), (74, 6))):
        t.tree(xx, yy, "apple")
    place("orchard", "Apple Orchard", "Apples as far as my paws can reach.", 66, 6)

    # Pines fill the rest of the woods; the clearings and paths stay open.
    def in_clear(x, y):
        for cx, cy, cw, ch in clearings:
            if cx <= x < cx + cw and cy <= y < cy + ch:
                return True
        return t.terrain[y][x] == gid("dirt")

    for y in range(0, 11):
        for x in range(0, W):
            if (x + y) % 2 or in_clear(x, y) or in_clear(x, y + 1):
                continue
            if t.rng.unit() < 0.8 and t.free(x, y, 1, 2):
                t.pine(x, y)
    # Invisible walls along the edges of the world.
    t.solid(0, 0, W, 1)
    t.solid(0, 0, 1, H)
    t.solid(W - 1, 0, 1, H)

    # Roads: the main road, two cross streets and the shore road.
    t.ground(0, 12, W, 1, "sidewalk")
    t.ground(0, 16, W, 1, "sidewalk")
    t.ground(0, 13, W, 3, "asphalt")
    t.ground(0, 43, W, 1, "sidewalk")
    t.ground(0, 47, W, 1, "sidewalk")
    t.ground(0, 44, W, 3, "asphalt")
    for rx in (40, 66):
        t.ground(rx - 1, 16, 1, 27, "sidewalk")
        t.ground(rx + 3, 16, 1, 27, "sidewalk")
        t.ground(rx, 12, 3, 35, "asphalt")
        for y in range(17, 43, 2):
            t.put(t.terrain, rx + 1, y, "asphalt_dash_v")
    for x in range(1, W, 2):
        if not (40 <= x <= 42 or 66 <= x <= 68):
            t.put(t.terrain, x, 14, "asphalt_dash_h")
            t.put(t.terrain, x, 45, "asphalt_dash_h")
    for rx in (40, 66):
        for xx in range(rx, rx + 3):
            t.put(t.terrain, xx, 17, "crosswalk")
            t.put(t.terrain, xx, 42, "crosswalk")
    t.ground(30, 12, 2, 1, "dirt")
    t.ground(66, 12, 3, 1, "asphalt")

    # Fences keep the cat in town at the west and east edges.
    for y in range(12, 48):
        t.put(t.mid, 0, y, "fence_v", True)
        t.put(t.mid, W - 1, y, "fence_v", True)

    # West block: the lane of houses and the park.
    t.ground(1, 22, 38, 2, "sidewalk")
    door, fy = t.house(3, 17, 6, "red")
    place("tibbys_house", "Tibby's House", "Home sweet home. My bed is still warm.", door, fy)
    zone("suburbs", door, fy)
    door, fy = t.house(12, 17, 7, "lavender")
    place("vuvoz_house", "Vuvoz's House", "Vuvoz's garden smells of mint.", door, fy)
    door, fy = t.house(24, 17, 12, "brown", walls="brick", windows="brick_window")
    place("school", "School", "Chalk dust and the sound of purring.", door, fy)
    t.put(t.mid, 21, 20, "mailbox", True)
    t.put(t.mid, 10, 20, "bush", True)
    t.put(t.mid, 37, 20, "bush", True)
    zone("suburbs", 22, 22)

    # The park.
    for x in range(1, 39):
        if x not in (19, 20):
            t.put(t.mid, x, 24, "hedge", True)
    t.ground(19, 24, 2, 19, "dirt")
    t.ground(2, 33, 36, 1, "dirt")
    t.ground(17, 30, 6, 6, "plaza")
    for xx, yy, name in ((19, 32, "fountain_tl"), (20, 32, "fountain_tr"),
                         (19, 33, "fountain_bl"), (20, 33, "fountain_br")):
        t.put(t.mid, xx, yy, name, True)
    # The stroll ends on open plaza at the fountain's north-east corner, where the tile's row and
    # column run free into it from all four sides.
    stand("park_fountain", "Park Fountain", "The fountain sparkles. Someone lost a coin in it.", 21, 31)
    zone("park", 20, 33)
    t.ground(4, 36, 8, 5, "water")
    t.solid(4, 36, 8, 5)
    for xx in range(4, 12):
        t.put(t.terrain, xx, 36, "water_deep" if xx % 3 == 0 else "water")
    for xx, yy in ((3, 26), (9, 26), (27, 26), (33, 26), (13, 37), (25, 37), (31, 37), (35, 28), (14, 28)):
        t.tree(xx, yy)
    for xx, yy in ((23, 30), (16, 30), (23, 35), (16, 35)):
        t.put(t.mid, xx, yy, "bench", True)
    for xx, yy in ((6, 30), (7, 30), (30, 31), (31, 31), (24, 40), (15, 41)):
        t.put(t.mid, xx, yy, "flower_bed", True)
    for xx, yy in ((2, 41), (36, 41), (12, 41)):
        t.put(t.mid, xx, yy, "rock", True)
    for xx, yy in ((5, 28), (28, 40), (34, 35), (8, 34)):
        t.put(t.terrain, xx, yy, "grass_flowers")
    for xx, yy in ((10, 29), (26, 33), (33, 39), (2, 35)):
        t.put(t.terrain, xx, yy, "grass_tuft")
    zone("park", 8, 30)

    # Downtown: the store, the cafe, the post office, the library and the clinic on a plaza.
    t.ground(44, 17, 22, 26, "plaza")
    door, fy = t.house(44, 17, 7, "blue", shop=True)
    place("store", "Corner Store", "The store! Let's see what they sell.", door, fy)
    door, fy = t.house(53, 17, 6, "red", shop=True)
    place("cafe", "Cool Cafe", "Smells like warm milk and fresh fish.", door, fy)
    door, fy = t.house(60, 17, 6, "brown", walls="brick", windows="brick_window")
    place("post_office", "Post Office", "Letters go in, letters come out.", door, fy)
    t.put(t.mid, 59, 22, "mailbox", True)
    door, fy = t.house(44, 30, 9, "brown", walls="brick", windows="brick_window")
    place("library", "Library", "Shh... the books are sleeping.", door, fy)
    door, fy = t.house(55, 30, 9, "red")
    place("clinic", "Clinic", "It smells clean in here. Too clean.", door, fy)
    for xx, yy in ((45, 25), (52, 25), (58, 25), (64, 25), (45, 38), (64, 38)):
        t.lamp(xx, yy)
    for xx, yy in ((48, 27), (60, 27)):
        t.put(t.mid, xx, yy, "bench", True)
    for xx, yy in ((54, 38), (55, 38)):
        t.put(t.mid, xx, yy, "flower_bed", True)
    zone("city", 54, 25)
    zone("city", 52, 40)

    # East block: the pool behind its fence, the bakery and two houses.
    t.ground(71, 18, 23, 14, "deck")
    t.ground(74, 20, 17, 1, "pool_edge")
    t.ground(74, 21, 17, 8, "pool_water")
    t.solid(74, 20, 17, 9)
    t.put(t.terrain, 82, 21, "pool_ladder")
    for x in range(70, 95):
        if x not in (81, 82, 83):
            t.put(t.mid, x, 17, "fence_h", True)
            t.put(t.mid, x, 32, "fence_h", True)
    for y in range(17, 33):
        t.put(t.mid, 70, y, "fence_v", True)
        t.put(t.mid, 94, y, "fence_v", True)
    t.ground(81, 16, 3, 1, "sidewalk")
    t.ground(81, 32, 3, 1, "deck")
    t.put(t.mid, 72, 24, "lifeguard_chair", True)
    t.put(t.mid, 92, 24, "towel")
    place("pool", "Pool", "The water looks cold. I'll keep my paws dry.", 82, 30)
    zone("pool", 82, 24)
    t.ground(71, 33, 23, 10, "grass")
    door, fy = t.house(72, 35, 7, "brown", shop=True)
    place("bakery", "Bakery", "Fresh bread! My nose is very happy.", door, fy)
    door, fy = t.house(81, 35, 6, "blue")
    t.put(t.terrain, door, fy, "dirt")
    door, fy = t.house(89, 35, 7, "lavender")
    t.put(t.terrain, door, fy, "dirt")
    t.tree(87, 39)
    t.put(t.mid, 80, 40, "bush", True)
    zone("suburbs", 86, 41)

    # The beach, the sea and the wharf.
    t.ground(0, 48, W, 4, "sand")
    t.ground(0, 52, W, 1, "shore")
    t.ground(0, 53, W, 7, "water")
    for y in range(54, H):
        for x in range(W):
            if (x * 7 + y * 3) % 11 == 0:
                t.put(t.terrain, x, y, "water_deep")
    t.solid(0, 53, W, 7)
    for xx, yy in ((6, 49), (14, 50), (27, 49), (45, 50), (58, 49), (88, 50)):
        t.put(t.terrain, xx, yy, "sand_shell")
    t.put(t.mid, 0, 48, "rock", True)
    t.put(t.mid, W - 1, 48, "rock", True)
    for x in (10, 22, 34, 50):
        t.umbrella(x, 48)
    for x in (13, 25, 37):
        t.put(t.mid, x, 50, "towel")
    place("beach", "Beach", "Sand between my toes. Not my favourite.", 30, 50)
    zone("beach", 20, 50)
    zone("beach", 50, 50)
    t.ground(76, 48, 3, 10, "planks")
    t.ground(72, 56, 11, 2, "planks")
    for y in range(52, 58):
        for x in range(W):
            if t.terrain[y][x] == gid("planks"):
                t.coll[y][x] = 0
    for xx in (72, 75, 79, 82):
        t.put(t.mid, xx, 58, "wharf_post", True)
    t.put(t.mid, 70, 55, "boat_l", True)
    t.put(t.mid, 71, 55, "boat_r", True)
    place("wharf", "Wharf", "Boats, ropes and the smell of fish.", 77, 56)
    zone("warf", 77, 54)

    # Woods ambience.
    zone("forest", 10, 9)
    zone("forest", 31, 7)
    zone("forest", 66, 7)
    return t


def csv(rows):
    return "\n" + ",\n".join(",".join(str(v) for v in row) for row in rows) + "\n"


def esc(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
             .replace('"', "&quot;").replace("'", "&apos;"))


def tmx(t):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" backgroundcolor="#29adff" '
           'nextlayerid="9" nextobjectid="%d">' % (W, H, T, T, 2 + len(PLACES) + len(ZONES) + 2),
           ' <tileset firstgid="1" source="tilemap.tsx"/>']
    for lid, (name, rows) in enumerate((("terrain", t.terrain), ("midlayer", t.mid),
                                         ("foreground", t.fore), ("collision", t.coll)), start=1):
        extra = ' visible="0"' if name == "collision" else ""
        out.append(' <layer id="%d" name="%s" width="%d" height="%d"%s>' % (lid, name, W, H, extra))
        out.append('  <data encoding="csv">' + csv(rows) + '</data>')
        out.append(' </layer>')
    oid = 1
    home = [p for p in PLACES if p[0] == "tibbys_house"][0]
    out.append(' <objectgroup id="5" name="objects">')
    out.append('  <object id="%d" name="Tibby" type="player" x="%d" y="%d">' % (oid, home[3], home[4]))
    out.append('   <point/>')
    out.append('  </object>')
    oid += 1
    out.append(' </objectgroup>')
    out.append(' <objectgroup id="6" name="nodes">')
    for x, y in ((15 * T, 49 * T), (60 * T, 50 * T)):
        out.append('  <object id="%d" name="location" x="%d" y="%d">' % (oid, x, y))
        out.append('   <properties>')
        out.append('    <property name="enemy_name" value="seagull"/>')
        out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
        oid += 1
    out.append(' </objectgroup>')
    out.append(' <objectgroup id="7" name="locations">')
    for pid, name, desc, x, y in PLACES:
        out.append('  <object id="%d" name="%s" x="%d" y="%d">' % (oid, esc(name), x, y))
        out.append('   <properties>')
        out.append('    <property name="description" value="%s"/>' % esc(desc))
        out.append('    <property name="id" value="%s"/>' % esc(pid))
        out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
        oid += 1
    out.append(' </objectgroup>')
    out.append(' <objectgroup id="8" name="ambience">')
    for name, x, y in ZONES:
        out.append('  <object id="%d" name="%s" x="%d" y="%d">' % (oid, name, x, y))
        out.append('   <point/>')
        out.append('  </object>')
        oid += 1
    out.append(' </objectgroup>')
    out.append('</map>')
    return "\n".join(out) + "\n"


def tsx(sheet):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<tileset version="1.8" tiledversion="1.8.2" name="tilemap" tilewidth="8" tileheight="8" '
            'tilecount="%d" columns="%d">\n'
            ' <image source="tilemap_packed.png" width="%d" height="%d"/>\n'
            '</tileset>\n' % ((sheet.w // 8) * (sheet.h // 8), sheet.w // 8, sheet.w, sheet.h))


PROJECT = """{
    "automappingRulesFile": "",
    "commands": [
    ],
    "extensionsPath": "extensions",
    "folders": [
        "."
    ],
    "propertyTypes": [
    ]
}
"""


def generate(root):
    sheet = tiles.sheet()
    town = build()
    qvgen.write(root, "assets/maps/tilemap_packed.png", qvgen.encode_png(sheet))
    qvgen.write(root, "assets/maps/tilemap.tsx", tsx(sheet))
    qvgen.write(root, "assets/maps/level_1.tmx", tmx(town))
    qvgen.write(root, "assets/maps/project.tiled-project", PROJECT)


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
