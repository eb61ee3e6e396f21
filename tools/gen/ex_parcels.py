"""The mouse example's pictures under examples/parcels/assets/: a parcel and a bin, each in three
frames (red, blue and yellow tape), drawn in code from rectangles of the palette."""
import qvgen

ROOT = "examples/parcels/assets"
TAPES = [0xFF004D, 0x29ADFF, 0xFFEC27]
CARDBOARD, EDGE, DARK, LIGHT = 0xFFA300, 0xAB5236, 0x5F574F, 0xC2C3C7


def box(w, h, fill, edge):
    img = qvgen.Image(w, h, qvgen.rgba(edge))
    img.rect(1, 1, w - 2, h - 2, qvgen.rgba(fill))
    return img


def parcels():
    """16 by 16: a cardboard box tied with tape both ways."""
    out = qvgen.Image(16 * len(TAPES), 16)
    for i, tape in enumerate(TAPES):
        one = box(16, 16, CARDBOARD, EDGE)
        one.rect(7, 1, 2, 14, qvgen.rgba(tape))
        one.rect(1, 7, 14, 2, qvgen.rgba(tape))
        one.rect(6, 6, 4, 4, qvgen.rgba(0xFFF1E8))
        out.blit(one, 16 * i, 0)
    return out


def bins():
    """48 by 32: an open crate seen from the front, its band in the tape's colour."""
    out = qvgen.Image(48 * len(TAPES), 32)
    for i, tape in enumerate(TAPES):
        one = box(48, 32, LIGHT, DARK)
        one.rect(2, 2, 44, 6, qvgen.rgba(DARK))  # the opening
        one.rect(1, 14, 46, 6, qvgen.rgba(tape))
        for x in (12, 24, 36):
            one.rect(x, 9, 1, 22, qvgen.rgba(DARK))
        out.blit(one, 48 * i, 0)
    return out


def generate(root):
    qvgen.write(root, ROOT + "/images/parcel.png", qvgen.encode_png(parcels()))
    qvgen.write(root, ROOT + "/images/bin.png", qvgen.encode_png(bins()))
