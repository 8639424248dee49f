#!/usr/bin/env python3
"""Writes assets/plane/gamebomb/bomblist.xml: one eight-value group per bullet name.

Group: key, speed (design units per frame), 0, picture, 0, damage, 0, animation kind.
    python3 tools/campaign/make_bomblist.py            # write the file, print the table
    python3 tools/campaign/make_bomblist.py --check    # fail if the file differs
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import campaign as C  # noqa: E402
import plist  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(REPO, "assets", "plane", "gamebomb", "bomblist.xml")

STATIC, ORBS, SPINNER, PULSE, MINE = 0, 2, 3, 4, 5  # animation kinds the bullets use

# key: (speed, damage, animation kind, why)
BULLETS = {
    # Plane 1: a quick, even stream from up to seven guns, ten shots a second each.
    "p1a": (22, 7, STATIC, "outer chaff"),
    "p1b": (22, 10, STATIC, "side gun"),
    "p1c": (24, 20, STATIC, "main twin gun"),
    "p1d": (24, 45, STATIC, "centre cannon"),
    "p1e": (26, 50, STATIC, "power-up cannon (modes 11 and 12, read after the 43 names)"),
    # Plane 2: volleys of six heavy slugs, fewer but harder hits.
    "p2a": (17, 6, STATIC, "light slug"),
    "p2b": (17, 12, STATIC, "slug"),
    "p2c": (18, 44, STATIC, "main slug"),
    "p2d": (18, 80, STATIC, "heavy slug"),
    "p2e": (19, 190, STATIC, "shell"),
    "p2f": (19, 240, STATIC, "power-up shell"),
    # Plane 3: a fan of up to five guns; slower shots so the spread reads on screen.
    "p3a": (15, 6, STATIC, "outer fan"),
    "p3b": (15, 16, STATIC, "outer fan"),
    "p3c": (16, 29, STATIC, "fan"),
    "p3d": (16, 38, STATIC, "core fan"),
    "p3e": (17, 64, STATIC, "core fan"),
    "p3f": (17, 109, STATIC, "heavy fan"),
    "p3g": (18, 218, STATIC, "top fan"),
    # Plane 4: needles packed into one column, the fastest shots of the game.
    "p4a": (30, 5, STATIC, "needle"),
    "p4b": (30, 9, STATIC, "needle"),
    "p4c": (30, 22, STATIC, "laser"),
    "p4d": (30, 28, STATIC, "laser"),
    "p4e": (32, 55, STATIC, "heavy laser"),
    "p4f": (32, 80, STATIC, "beam"),
    "p4g": (34, 160, STATIC, "top beam"),
    # Support unit 1: twin forward guns, two shots a second.
    "s1a": (18, 20, STATIC, "twin shot"),
    "s1b": (18, 27, STATIC, "twin shot"),
    "s1c": (18, 53, STATIC, "twin shot"),
    # Support unit 2: a narrow three-way fan.
    "s2a": (16, 15, STATIC, "fan pellet"),
    "s2b": (16, 22, STATIC, "fan pellet"),
    "s2c": (16, 37, STATIC, "fan pellet"),
    # Support unit 3: light, rapid darts.
    "s3a": (24, 15, STATIC, "dart"),
    "s3b": (24, 21, STATIC, "dart"),
    # Support unit 4: one slow missile every 0.7 s that hits hard.
    "s4a": (11, 49, STATIC, "missile"),
    "s4b": (11, 66, STATIC, "missile"),
    "s4c": (11, 88, STATIC, "missile"),
    "s4d": (12, 117, STATIC, "missile"),
    "s4e": (12, 157, STATIC, "missile"),
    "s4f": (12, 209, STATIC, "missile"),
    "s4g": (12, 278, STATIC, "missile"),
    # Enemies and bosses: slow enough to read and dodge.
    "e1": (4, 15, MINE, "fighter's spinning mine, one per pass"),
    "e2": (3.5, 12, ORBS, "gunship fan orbs"),
    "e3": (6, 12, SPINNER, "aimed star; flies a 2 s path, speed unused"),
    "e4": (4.5, 10, PULSE, "pellet streams of bombers and bosses"),
}

def picture(key):
    return "plane/bomb/%s.png" % key


def build():
    if sorted(BULLETS) != sorted(C.BULLET_NAMES + C.EXTRA_BULLET_NAMES):
        raise SystemExit("bullet table does not hold exactly the game's names")
    items = []
    for key in C.BULLET_NAMES + C.EXTRA_BULLET_NAMES:
        speed, damage, anim, _ = BULLETS[key]
        items.append((key, [key, float(speed), 0, picture(key), 0.0, damage, 0, anim]))
    return plist.dict_of_arrays(items, per_line=8)


def main():
    text = build()
    if "--check" in sys.argv[1:]:
        try:
            with open(OUT, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            print("out of date: " + OUT)
            return 1
        # A check that passes says so in one line; the table is for writing the file.
        print("bomblist.xml matches the source: %s" % os.path.relpath(OUT, REPO))
        return 0
    else:
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        with open(OUT, "w", encoding="utf-8") as f:
            f.write(text)
    print("| key | speed | damage | anim | picture | role |")
    print("|---|---|---|---|---|---|")
    for key in C.BULLET_NAMES + C.EXTRA_BULLET_NAMES:
        speed, damage, anim, why = BULLETS[key]
        print("| %s | %g | %d | %d | %s | %s |" % (key, speed, damage, anim, picture(key), why))
    return 0


if __name__ == "__main__":
    sys.exit(main())
