#!/usr/bin/env python3
"""Estimates how long each boss takes to shoot down, from the guns and the bullet list.

Reads the gun rows from game/units/AttackPatternTable.cpp and the damages from make_bomblist.py.
A launcher fires `count` shots per burst and a new burst on the first interval tick after the
last one ended; a boss takes at most one bullet per frame (60 hits a second), so the estimate
caps the shots that land. Every shot of the plane and its two support units is taken to land:
the figures are the shortest boss fights a pilot standing under the boss can have.
    python3 tools/campaign/firepower.py               # the table for the usual upgrade steps
    python3 tools/campaign/firepower.py 2:8:2:4       # plane 2 level 8, support unit 2 level 4
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_bomblist  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(REPO, "game", "units", "AttackPatternTable.cpp")

BOSS_HP = [20000, 30000, 40000, 50000, 70000, 90000, 100000, 120000, 150000, 180000]
MODE_BASE = {1: 0, 2: 12, 3: 29, 4: 46}
MAX_LEVEL = {1: 10, 2: 15, 3: 15, 4: 20}
SHMO_BASE = {1: 68, 2: 75, 3: 82, 4: 100}
HITS_PER_SECOND = 60

ROW = re.compile(
    r"\{\s*(\d+),\s*([-\d.]+)f?,\s*([-\d.]+)f?,\s*([-\d.]+)f?,\s*(\d+),\s*(\d+),\s*(\d+),\s*\"(\w+)\"")


def rows():
    with open(TABLE, encoding="utf-8") as f:
        text = f.read()
    table = {}
    for m in ROW.finditer(text):
        mode, interval, spacing, count, key = int(m[1]), int(m[5]), int(m[6]), int(m[7]), m[8]
        table.setdefault(mode, []).append((interval, spacing, count, key))
    return table


def shots_per_second(interval_ms, spacing_ms, count):
    """A burst lasts count spacings; the next starts on the interval tick after it ends."""
    burst = count * spacing_ms
    cycle = math.ceil(burst / interval_ms) * interval_ms if interval_ms > 0 else burst
    return count * 1000.0 / max(cycle, 1)


def mode_fire(table, mode, copies=1):
    """(shots a second, damage a second) of one attack mode built `copies` times."""
    shots = damage = 0.0
    for interval, spacing, count, key in table.get(mode, []):
        rate = shots_per_second(interval, spacing, count) * copies
        shots += rate
        damage += rate * make_bomblist.BULLETS[key][1]
    return shots, damage


def shmo_mode(unit, level):
    if unit == 3 and level == 7:
        return 100
    return SHMO_BASE[unit] + level


def firepower(table, plane, level, unit=0, unit_level=1):
    shots, damage = mode_fire(table, MODE_BASE[plane] + level)
    if unit:
        s, d = mode_fire(table, shmo_mode(unit, unit_level), copies=2)
        shots, damage = shots + s, damage + d
    if shots > HITS_PER_SECOND:
        damage *= HITS_PER_SECOND / shots  # a boss takes one bullet a frame
    return damage


def parse(spec):
    parts = [int(p) for p in spec.split(":")]
    parts += [0, 1][len(parts) - 2:] if len(parts) < 4 else []
    return tuple(parts[:4])


def main():
    table = rows()
    setups = [parse(a) for a in sys.argv[1:]] or [
        (1, 1, 0, 1), (1, 5, 3, 3), (1, 10, 3, 7), (2, 5, 2, 5), (2, 8, 2, 4), (2, 15, 2, 7),
        (3, 8, 3, 4), (3, 15, 3, 7), (4, 10, 4, 4), (4, 20, 4, 7)]
    print("| plane:level:unit:level | damage/s | " + " | ".join("boss %d" % (i + 1) for i in range(10)) + " |")
    print("|---|---|" + "---|" * 10)
    for plane, level, unit, unit_level in setups:
        dps = firepower(table, plane, level, unit, unit_level)
        cells = ["%.0f s" % (hp / dps) if dps else "-" for hp in BOSS_HP]
        print("| %d:%d:%d:%d | %.0f | %s |" % (plane, level, unit, unit_level, dps, " | ".join(cells)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
