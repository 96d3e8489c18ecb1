#!/usr/bin/env python3
"""Draws the test server's sample pictures (small PNGs) once; run again only to change them."""
import os
import struct
import zlib

ICI = os.path.dirname(os.path.abspath(__file__))


def png(chemin, largeur, hauteur, pixel):
    lignes = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(largeur)) for y in range(hauteur))

    def bloc(genre, donnees):
        return (struct.pack(">I", len(donnees)) + genre + donnees +
                struct.pack(">I", zlib.crc32(genre + donnees) & 0xFFFFFFFF))

    entete = struct.pack(">IIBBBBB", largeur, hauteur, 8, 2, 0, 0, 0)
    with open(os.path.join(ICI, "medias", chemin), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) +
                bloc(b"IDAT", zlib.compress(lignes, 9)) + bloc(b"IEND", b""))


def avatar(nom, couleur):
    r, g, b = (int(couleur[i:i + 2], 16) for i in (0, 2, 4))

    def pixel(x, y):
        dedans = (x - 31.5) ** 2 + (y - 31.5) ** 2 < 30 ** 2
        tete = (x - 31.5) ** 2 + (y - 24) ** 2 < 10 ** 2
        epaules = (x - 31.5) ** 2 + (y - 58) ** 2 < 20 ** 2
        if dedans and (tete or epaules):
            return (245, 245, 245)
        return (r, g, b) if dedans else (255, 255, 255)

    png(f"avatars/{nom}.png", 64, 64, pixel)


def degrade(nom, largeur, hauteur, haut, bas, horizon=None, sol=None):
    def pixel(x, y):
        if horizon is not None and y > hauteur * horizon:
            return sol
        t = y / max(1, hauteur - 1)
        return tuple(int(haut[i] + (bas[i] - haut[i]) * t) for i in range(3))

    png(f"pieces/{nom}.png", largeur, hauteur, pixel)


for nom, couleur in [("lea", "3b82f6"), ("karim", "16a34a"), ("maman", "db2777"),
                     ("famille", "f59e0b"), ("velo", "0ea5e9"), ("julien", "7c3aed"),
                     ("sophie", "ea580c"), ("quartier", "64748b")]:
    avatar(nom, couleur)
degrade("lac", 160, 120, (110, 170, 230), (200, 225, 245), 0.62, (40, 90, 140))
degrade("coucher", 160, 120, (250, 140, 60), (120, 40, 90), 0.75, (30, 30, 40))
degrade("gateau", 120, 120, (250, 235, 215), (235, 190, 150))

with open(os.path.join(ICI, "medias", "pieces", "horaire.pdf"), "wb") as f:
    f.write(b"%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
            b"2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
            b"3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\n"
            b"trailer<</Root 1 0 R>>\n%%EOF\n")
