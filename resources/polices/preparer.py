#!/usr/bin/python3
"""Makes the app's copies of Inter from Debian's fonts-inter (run by hand, the result is kept).

The pictographs that Inter draws in outline (heart, warning sign, sun...) are taken out of its
character map, so that the colour emoji font, next in the app's font list, draws them; the
typographic signs it shares with that font (digits, ©, ™, arrows) stay Inter's. The family is
renamed so that an Inter installed on the system is never mistaken for these copies.

Needs python3-fonttools, fonts-inter and fonts-noto-color-emoji.
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

SOURCE = pathlib.Path("/usr/share/fonts/opentype/inter")
EMOJI = pathlib.Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
FAMILLE = "Inter Causoir"
GRAISSES = ["Regular", "SemiBold", "Bold"]


def typographique(point):
    return (point < 0x100 or 0x2000 <= point < 0x2070 or 0x2100 <= point < 0x2150
            or 0x2190 <= point < 0x2200)


def main(destination):
    pictographes = {p for p in TTFont(EMOJI).getBestCmap() if not typographique(p)}
    for graisse in GRAISSES:
        police = TTFont(SOURCE / f"Inter-{graisse}.otf")
        for table in police["cmap"].tables:
            for point in pictographes & table.cmap.keys():
                del table.cmap[point]
        for nom in police["name"].names:
            texte = nom.toUnicode()
            if nom.nameID in (1, 3, 4, 16, 18) and texte.startswith("Inter"):
                nom.string = FAMILLE + texte[len("Inter"):]
            elif nom.nameID == 6:
                nom.string = texte.replace("Inter", FAMILLE.replace(" ", ""), 1)
        police.save(destination / f"InterCausoir-{graisse}.otf")


if __name__ == "__main__":
    main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent))
