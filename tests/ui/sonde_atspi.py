#!/usr/bin/python3
"""Prints the accessibility tree of a running application as a screen reader gets it over
AT-SPI: one JSON object per line, depth first, for each object that is showing.

Usage: sonde_atspi.py NAME. Waits up to 20 seconds for the application to be registered;
exits 1 if it never is.
"""
import json
import sys
import time

import pyatspi


def etats(objet):
    return [pyatspi.stateToString(etat) for etat in objet.getState().getStates()]


def parcourir(objet, profondeur):
    noeud = {"prof": profondeur, "role": objet.getRoleName(), "nom": objet.name,
             "description": objet.description, "etats": etats(objet)}
    if "showing" not in noeud["etats"]:
        return
    print(json.dumps(noeud, ensure_ascii=False))
    for rang in range(objet.childCount):
        enfant = objet.getChildAtIndex(rang)
        if enfant is not None:
            parcourir(enfant, profondeur + 1)


def main(nom):
    fin = time.monotonic() + 20
    while time.monotonic() < fin:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == nom:
                for rang in range(application.childCount):
                    parcourir(application.getChildAtIndex(rang), 0)
                return 0
        time.sleep(0.1)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
