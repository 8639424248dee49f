#!/usr/bin/env python3
"""Reads the campaign files back from assets/ the way the game reads them and checks them.

Levels: six-value groups, atoi/atof conversion, the wave spawner's count (the boss comes on
the first tick that begins with the quota spawned), every move type used somewhere.
Interludes: pickups only, all on ticks >= 1, 10 to 20 seconds long.
Bullets: every name of the game's list with one complete eight-value group.
Strings: every key the hangar and the shop look up.
Exit status 1 on any problem.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import campaign as C  # noqa: E402
import plist  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(REPO, "assets")
STRING_KEYS = ["1", "2", "3", "4", "pp1", "pp2", "pp3", "pp4", "p1", "p2", "p3", "p4"]


def atoi(text):
    m = re.match(r"\s*([+-]?\d+)", text)
    return int(m.group(1)) if m else 0


def atof(text):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", text)
    return float(m.group(1)) if m else 0.0


def read_timeline(name, problems):
    path = os.path.join(ASSETS, "plane", "gamelevel", name + ".xml")
    try:
        root = plist.read(path)
    except (OSError, ValueError) as err:
        problems.append("%s: %s" % (name, err))
        return []
    values = root.get(C.DATA_KEY)
    if not isinstance(values, list) or len(root) != 1:
        problems.append("%s: root must hold exactly the array %s" % (name, C.DATA_KEY))
        return []
    if len(values) % 6:
        problems.append("%s: %d values, not a multiple of 6" % (name, len(values)))
    entries = []
    for i in range(0, len(values) - len(values) % 6, 6):
        g = values[i:i + 6]
        entries.append((atoi(g[0]), atof(g[1]), atoi(g[4]), atoi(g[5])))
    return entries


def check_levels(problems):
    lines, moves_used = [], set()
    for number, name in enumerate(C.LEVEL_NAMES, start=1):
        entries = read_timeline(name, problems)
        q = C.quota(number)
        for tick, _, roster, move in entries:
            if roster not in C.ENEMY_ROSTER:
                problems.append("level %s tick %d: roster %d is not an enemy" % (name, tick, roster))
            if move not in C.MOVE_COUNT:
                problems.append("level %s tick %d: move %d does not count" % (name, tick, move))
            if tick < 1:
                problems.append("level %s: entry on tick %d never spawns" % (name, tick))
        tick, spawned = C.boss_tick(entries, q)
        if tick is None:
            problems.append("level %s: only %d of the quota %d" % (name, spawned, q))
            continue
        live = [e for e in entries if e[0] < tick]
        moves_used |= {e[3] for e in live}
        seconds = tick / C.TICKS_PER_SECOND_LEVEL
        if not 120 <= seconds <= 240:
            problems.append("level %s: boss after %.0f s" % (name, seconds))
        if len(live) != len(entries):
            problems.append("level %s: %d entries never spawn" % (name, len(entries) - len(live)))
        lines.append("level %-2s quota %3d reached by tick %3d (spawned %3d), boss on tick %3d "
                     "= %.2f min of wave clock" % (name, q, tick - 1, spawned, tick, seconds / 60))
    missing = set(C.MOVE_COUNT) - moves_used
    if missing:
        problems.append("move types never used: %s" % sorted(missing))
    return lines


def check_interludes(problems):
    lines = []
    for name in C.INTERLUDE_NAMES:
        entries = read_timeline(name, problems)
        if not entries:
            problems.append("%s: no pickups" % name)
            continue
        if any(e[2] not in C.INTERLUDE_ROSTER for e in entries):
            problems.append("%s: an entry is not an interlude pickup" % name)
        end = C.interlude_end_tick(entries)
        if end is None:
            problems.append("%s: an entry before tick 1 keeps the interlude from ending" % name)
            continue
        seconds = end / C.TICKS_PER_SECOND_INTERLUDE
        if not 10 <= seconds <= 20:
            problems.append("%s: lasts %.1f s" % (name, seconds))
        count = {r: sum(1 for e in entries if e[2] == r) for r in sorted(C.INTERLUDE_ROSTER)}
        value = sum(C.INTERLUDE_ROSTER[r][1] * n for r, n in count.items())
        lines.append("%-4s ends on tick %3d = %4.1f s, pickups %s, value %d" % (
            name, end, seconds, count, value))
    return lines


def check_bullets(problems):
    path = os.path.join(ASSETS, "plane", "gamebomb", "bomblist.xml")
    try:
        root = plist.read(path)
    except (OSError, ValueError) as err:
        problems.append("bomblist: %s" % err)
        return
    for name in C.BULLET_NAMES + C.EXTRA_BULLET_NAMES:
        values = root.get(name)
        if not isinstance(values, list) or len(values) != 8:
            problems.append("bomblist %s: needs exactly one group of eight values" % name)
            continue
        key, speed, picture, damage, anim = values[0], atof(values[1]), values[3], atoi(values[5]), atoi(values[7])
        if key != name:
            problems.append("bomblist %s: key text is %r" % (name, key))
        if picture != "plane/bomb/%s.png" % name:
            problems.append("bomblist %s: picture %r" % (name, picture))
        if speed <= 0 or damage <= 0 or anim not in (0, 1, 2, 3, 4, 5):
            problems.append("bomblist %s: speed %g damage %d anim %d" % (name, speed, damage, anim))


def check_strings(problems):
    try:
        root = plist.read(os.path.join(ASSETS, "strings.xml"))
    except (OSError, ValueError) as err:
        problems.append("strings: %s" % err)
        return
    for key in STRING_KEYS:
        text = root.get(key)
        if not isinstance(text, str) or not text.strip():
            problems.append("strings: key %s missing" % key)
        elif len(text.split("\n")) > 2:
            problems.append("strings: key %s runs over two lines" % key)


def main():
    problems = []
    lines = check_levels(problems) + check_interludes(problems)
    check_bullets(problems)
    check_strings(problems)
    print("\n".join(lines))
    for p in problems:
        print("PROBLEM: " + p)
    print("ok" if not problems else "%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
