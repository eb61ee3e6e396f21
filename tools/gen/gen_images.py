"""Draws every picture of the game and the engine's built-in pictures."""
import math

import art
import glyphs
import qvgen
from qvgen import Image, KEYS, grid, rgba, TRANSPARENT

C = {k: rgba(v) for k, v in KEYS.items()}

# Characters: fur, fur shade, muzzle, outfit, outfit shade, portrait background.
LOOKS = {
    "baker":     ("O", "N", "W", "W", "L", "P"),
    "coolcat":   ("K", "D", "D", "R", "N", "B"),
    "librarian": ("W", "L", "W", "V", "D", "Y"),
    "fishercat": ("D", "K", "L", "Y", "O", "B"),
    "doctor":    ("L", "D", "W", "W", "L", "G"),
    "teacher":   ("N", "K", "O", "G", "E", "Y"),
    "vuvoz":     ("V", "D", "L", "N", "K", "G"),
    "wizard":    ("L", "V", "W", "V", "D", "K"),
    "postcat":   ("O", "N", "W", "B", "V", "W"),
    "lifeguard": ("W", "L", "W", "R", "N", "B"),
    "tibby":     ("O", "N", "W", "O", "N", "B"),
}


def look_grid(text, name, outline="K"):
    fur, shade, muzzle, outfit, outfit_shade, _ = LOOKS[name]
    extra = {
        "C": C[fur], "S": C[shade], "M": C[muzzle], "B": C[outfit], "b": C[outfit_shade],
    }
    if fur == "K":  # a black cat keeps a visible outline
        extra["K"] = C["D"]
        extra["C"] = C["K"]
    return grid(text, extra=extra)


def fit(img, w, h):
    """Centres a drawing on a canvas of the fixed size."""
    if img.w > w or img.h > h:
        raise ValueError("drawing %dx%d does not fit %dx%d" % (img.w, img.h, w, h))
    out = Image(w, h)
    out.blit(img, (w - img.w) // 2, (h - img.h) // 2)
    return out


def overlay(img, text, x=0, y=0):
    img.blit(grid(text), x, y)


# Small extras over a character's sprite (10 by 12).
SPRITE_EXTRAS = {
    "baker": ("""
..WWWWWW..
..WWWWWW..
..KKKKKK..
""", 0, 0),
    "coolcat": ("""
.KKKK.KKKK
.KBKKKKBKK
""", 0, 4),
    "librarian": ("""
.KWKKKKWK.
""", 0, 5),
    "fishercat": ("""
...YYYY...
..YYYYYY..
.YYYYYYYY.
""", 0, 0),
    "doctor": ("""
....R.....
...RRR....
....R.....
""", 1, 8),
    "teacher": ("""
RR.R
.RR.
RR.R
""", 0, 0),
    "vuvoz": ("""
..WWWWWW..
...WWWW...
""", 0, 7),
    "wizard": ("""
....K.....
...KVK....
..KVYVK...
.KVVVVVK..
KKKKKKKKKK
""", 0, -2),
    "postcat": ("""
..KKKKKK..
..KBBBBK..
..KKKKKKKK
""", 0, 0),
    "lifeguard": ("""
....Y.....
...KYK....
""", 0, 8),
}


def character(name):
    img = look_grid(art.CHARACTER, name)
    extra = SPRITE_EXTRAS.get(name)
    if extra:
        text, x, y = extra
        layer = grid(text)
        if y < 0:  # a tall hat: grow the picture upwards would change its size; clip instead
            layer = layer.sub(0, -y, layer.w, layer.h + y)
            y = 0
        img.blit(layer, x, y)
    return fit(img, 10, 12)


def mirror_half(text):
    rows = [r.strip() for r in text.strip("\n").split("\n")]
    return "\n".join(r + r[::-1] for r in rows)


def profile(name):
    bg = LOOKS[name][5]
    img = Image(32, 32)
    # Rounded frame with the character's colour behind the bust.
    for y in range(32):
        for x in range(32):
            dx = min(x, 31 - x)
            dy = min(y, 31 - y)
            if dx + dy < 2:
                continue
            edge = dx == 0 or dy == 0 or dx + dy == 2
            img.set(x, y, C["K"] if edge else C[bg])
    bust = look_grid(mirror_half(art.PROFILE_HALF), name)
    for y in range(1, 31):
        for x in range(1, 31):
            p = bust.get(x, y)
            if p[3]:
                img.set(x, y, p)
    accessorise(img, name)
    # Keep the frame on top so accessories never poke out of it.
    for y in range(32):
        for x in range(32):
            dx = min(x, 31 - x)
            dy = min(y, 31 - y)
            if dx + dy < 2:
                img.set(x, y, TRANSPARENT)
            elif dx == 0 or dy == 0 or dx + dy == 2:
                img.set(x, y, C["K"])
    return img


def accessorise(img, name):
    k = C
    if name == "baker":
        img.rect(9, 1, 14, 6, k["W"])
        img.rect(8, 7, 16, 2, k["L"])
        for x in range(9, 23):
            img.set(x, 0, k["K"])
        for y in range(1, 9):
            img.set(8, y, k["K"])
            img.set(23, y, k["K"])
        img.rect(8, 9, 16, 1, k["K"])
    elif name == "coolcat":
        img.rect(3, 13, 26, 1, k["D"])
        img.rect(4, 14, 10, 4, k["D"])
        img.rect(18, 14, 10, 4, k["D"])
        img.rect(5, 15, 2, 1, k["B"])
        img.rect(19, 15, 2, 1, k["B"])
    elif name == "librarian":
        for cx in (6, 25):
            for y in range(12, 19):
                for x in range(cx - 4, cx + 4):
                    d = math.hypot(x + 0.5 - cx, y + 0.5 - 15.5)
                    if 2.6 <= d < 3.7:
                        img.set(x, y, k["K"])
        img.rect(10, 14, 12, 1, k["K"])
    elif name == "fishercat":
        img.rect(7, 2, 18, 6, k["Y"])
        img.rect(4, 8, 24, 2, k["Y"])
        img.rect(4, 10, 24, 1, k["K"])
        img.rect(7, 1, 18, 1, k["K"])
        img.rect(7, 5, 18, 1, k["O"])
    elif name == "doctor":
        img.rect(14, 27, 4, 4, k["R"])
        img.rect(13, 28, 6, 2, k["R"])
        for y in range(26, 31):
            img.set(7, y, k["D"])
            img.set(24, y, k["D"])
    elif name == "teacher":
        img.rect(2, 3, 4, 4, k["R"])
        img.rect(7, 3, 4, 4, k["R"])
        img.rect(5, 4, 3, 2, k["P"])
    elif name == "vuvoz":
        img.rect(10, 22, 12, 3, k["W"])
        img.rect(12, 25, 8, 2, k["W"])
        img.rect(14, 27, 4, 1, k["W"])
        img.rect(4, 12, 5, 1, k["W"])
        img.rect(23, 12, 5, 1, k["W"])
    elif name == "wizard":
        for y in range(0, 10):
            half = 2 + y
            img.rect(16 - half, y, half * 2, 1, k["V"])
            img.set(16 - half, y, k["K"])
            img.set(15 + half, y, k["K"])
        img.rect(4, 10, 24, 1, k["K"])
        img.rect(14, 4, 3, 1, k["Y"])
        img.rect(15, 3, 1, 3, k["Y"])
        img.set(11, 7, k["Y"])
        img.set(20, 8, k["Y"])
    elif name == "postcat":
        img.rect(8, 3, 16, 5, k["B"])
        img.rect(8, 8, 22, 2, k["V"])
        img.rect(8, 2, 16, 1, k["K"])
        img.rect(8, 10, 22, 1, k["K"])
        img.rect(14, 4, 4, 2, k["Y"])
    elif name == "lifeguard":
        img.rect(13, 27, 6, 3, k["Y"])
        img.rect(13, 26, 1, 1, k["K"])
        img.rect(18, 26, 1, 1, k["K"])
        img.rect(7, 21, 1, 1, k["W"])


def panel():
    """The panel sheet, 48 by 96: nine 16 by 16 pieces in their places for the panels, with their
    pale ground under dark text, and below them the minimap's nine, whose dark ground lets its
    white and yellow dots show."""
    img = Image(48, 96)
    for top, ground in ((0, "W"), (48, "D")):
        draw_panel(img, top, ground)
    return img


def draw_panel(img, top, ground):
    for y in range(48):
        for x in range(48):
            dx = min(x, 47 - x)
            dy = min(y, 47 - y)
            if dx + dy < 2:
                continue
            if dx == 0 or dy == 0 or dx + dy == 2:
                c = C["K"]
            elif dx + dy == 3 and min(dx, dy) == 1:
                c = C["L"]
            elif dx == 2 or dy == 2:
                c = C["L"]
            else:
                c = C[ground]
            img.set(x, top + y, c)


def palette_swatches():
    img = Image(13 * 8, 8)
    for i, (_, rgb) in enumerate(qvgen.PALETTE):
        img.rect(i * 8, 0, 8, 8, rgba(rgb))
    return img


def outlined_text(img, g, text, x, y, fill, outline, scale, shadow=None):
    if shadow:
        for dx, dy in ((1, 2), (2, 2), (0, 2), (2, 1), (2, 0)):
            glyphs.draw_text(img, g, text, x + dx * scale // 2 + scale, y + dy * scale // 2 + scale, shadow, scale)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if dx or dy:
                glyphs.draw_text(img, g, text, x + dx * max(1, scale // 2), y + dy * max(1, scale // 2),
                                 outline, scale)
    glyphs.draw_text(img, g, text, x, y, fill, scale)


def scaled(img, s):
    out = Image(img.w * s, img.h * s)
    for y in range(img.h):
        for x in range(img.w):
            out.rect(x * s, y * s, s, s, img.get(x, y))
    return out


def title():
    g = glyphs.parse()
    img = Image(240, 160, C["B"])
    # Sky with a sun and clouds.
    for y in range(60):
        for x in range(240):
            if math.hypot(x - 196, y - 26) < 14:
                img.set(x, y, C["Y"] if math.hypot(x - 196, y - 26) < 12 else C["O"])
    for cx, cy, r in ((40, 22, 9), (52, 20, 11), (64, 24, 8), (140, 40, 7), (150, 37, 9), (160, 41, 6)):
        for y in range(cy - r, cy + r):
            for x in range(cx - r - 4, cx + r + 4):
                if math.hypot((x - cx) * 0.7, y - cy) < r and y < cy + r // 2:
                    img.set(x, y, C["W"])
    # Hills behind the town.
    for x in range(240):
        h1 = 78 + int(8 * math.sin(x / 23.0) + 5 * math.sin(x / 9.0 + 1))
        for y in range(h1, 160):
            img.set(x, y, C["E"])
        h2 = 90 + int(5 * math.sin(x / 17.0 + 2))
        for y in range(h2, 160):
            img.set(x, y, C["G"])
    # A row of houses.
    roofs = "RBNVRBNV"
    x = 2
    i = 0
    while x < 236:
        w = 22 + (i * 7) % 9
        top = 88 + (i * 5) % 8
        roof = C[roofs[i % len(roofs)]]
        for yy in range(top, top + 10):
            inset = (top + 10 - yy) // 2
            img.rect(x - 2 + (10 - inset) // 3, yy, w + 4 - 2 * ((10 - inset) // 3), 1, roof)
        img.rect(x - 2, top + 9, w + 4, 1, C["K"])
        img.rect(x, top + 10, w, 18, C["W"] if i % 3 else C["L"])
        img.rect(x, top + 28, w, 1, C["K"])
        for wx in range(x + 3, x + w - 5, 8):
            img.rect(wx, top + 13, 4, 4, C["K"])
            img.rect(wx + 1, top + 14, 2, 2, C["Y"] if (wx + i) % 3 else C["B"])
        img.rect(x + w // 2 - 2, top + 20, 4, 8, C["N"])
        x += w + 6
        i += 1
    # Street and the cat.
    img.rect(0, 116, 240, 44, C["D"])
    img.rect(0, 116, 240, 2, C["L"])
    img.rect(0, 118, 240, 1, C["K"])
    cat = scaled(grid(art.CAT), 4)
    img.blit(cat, 20, 78)
    img.blit(scaled(grid(art.CAT_RUNNING_SHOES), 4), 20, 78)
    # The name of the game, large.
    name = "PAWRINDLE"
    scale = 3
    w = glyphs.text_width(g, name) * scale
    outlined_text(img, g, name, (240 - w) // 2, 30, C["Y"], C["K"], scale, shadow=C["O"])
    sub = "a town of errands"
    w = glyphs.text_width(g, sub)
    glyphs.draw_text(img, g, sub, (240 - w) // 2 + 1, 57, C["K"])
    glyphs.draw_text(img, g, sub, (240 - w) // 2, 56, C["W"])
    return img


def splash_marrowfen():
    g = glyphs.parse()
    img = Image(128, 64)
    # A fen at dusk in a circle: reeds over water under a low moon.
    cx, cy, r = 64, 22, 18
    for y in range(64):
        for x in range(128):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                c = C["V"] if y < cy + 2 else C["B"]
                if y >= cy + 2 and (x + y) % 5 == 0:
                    c = C["W"]
                if math.hypot(x - (cx + 7), y - (cy - 7)) < 5:
                    c = C["W"]
                img.set(x, y, c)
            elif d <= r + 1.5:
                img.set(x, y, C["D"])
    for rx in (52, 56, 61, 69, 74):
        top = cy - 4 + (rx * 3) % 6
        img.rect(rx, top, 1, cy + 12 - top, C["E"])
        img.rect(rx - 1, top, 3, 2, C["N"])
    name = "MARROWFEN"
    w = glyphs.text_width(g, name) * 2
    glyphs.draw_text(img, g, name, (128 - w) // 2, 44, C["D"], 2)
    return img


def splash_brightmoot():
    g = glyphs.parse()
    img = Image(128, 64)
    # A bright crescent over a meeting hill.
    for y in range(40):
        for x in range(128):
            if math.hypot(x - 64, y - 18) < 15 and math.hypot(x - 70, y - 14) >= 12:
                img.set(x, y, C["O"] if math.hypot(x - 64, y - 18) > 13 else C["Y"])
    for x in range(30, 98):
        top = 34 - int(6 * math.cos((x - 64) / 22.0))
        for y in range(top, 38):
            img.set(x, y, C["E"] if y > top else C["G"])
    for sx, sy in ((34, 6), (96, 10), (88, 28), (40, 24), (24, 14), (104, 22)):
        img.set(sx, sy, C["O"])
        img.set(sx - 1, sy, C["Y"])
        img.set(sx + 1, sy, C["Y"])
        img.set(sx, sy - 1, C["Y"])
        img.set(sx, sy + 1, C["Y"])
    name = "BRIGHTMOOT"
    w = glyphs.text_width(g, name) * 2
    glyphs.draw_text(img, g, name, (128 - w) // 2, 40, C["D"], 2)
    sub = "GAME JAM"
    w = glyphs.text_width(g, sub)
    glyphs.draw_text(img, g, sub, (128 - w) // 2, 56, C["V"])
    return img


def game_pictures():
    out = {}
    out["assets/images/cat.png"] = grid(art.CAT)
    for name, text in (("cat_hat", art.CAT_HAT), ("cat_running_shoes", art.CAT_RUNNING_SHOES),
                       ("cat_backpack", art.CAT_BACKPACK), ("cat_map", art.CAT_MAP)):
        out["assets/images/%s.png" % name] = fit(grid(text), 8, 10)
    for name in LOOKS:
        out["assets/images/actors/%s.png" % name] = character(name)
        out["assets/images/actors/%s_profile.png" % name] = profile(name)
    for name, text in art.ITEMS.items():
        out["assets/images/items/%s.png" % name] = fit(grid(text), 16, 16)
    for name, text in art.STORE.items():
        out["assets/images/store/%s.png" % name] = fit(grid(text), 16, 16)
    out["assets/images/dialogue.png"] = panel()
    out["assets/images/arrow.png"] = grid(art.ARROW)
    out["assets/images/marker.png"] = grid(art.MARKER)
    out["assets/images/palette.png"] = palette_swatches()
    out["assets/images/title.png"] = title()
    out["assets/images/splash_marrowfen.png"] = splash_marrowfen()
    out["assets/images/splash_brightmoot.png"] = splash_brightmoot()
    return out


def generate(root):
    import gen_resources
    for rel, img in game_pictures().items():
        qvgen.write(root, rel, qvgen.encode_png(img))
    gen_resources.generate(root)


if __name__ == "__main__":
    import sys
    generate(sys.argv[1] if len(sys.argv) > 1 else ".")
