#!/usr/bin/env python3
"""Flies the campaign with the autoplay pilot over many seeds and prints clear rates and minutes.

Each run starts the game headless with a fresh data folder whose profile holds one setup (plane,
its level, support unit and its level), lets the pilot play one game from level 1 until the
plane is lost, and reads the pilot's lines ("autoplay: level L cleared in S s, boss B s, ..." and
"autoplay: game over in level L ..."). scripts/balance.sh builds the game and calls this.
    balance.py --binary build/skyraid --seeds 50 fresh=1:1 mid=2:8:2:4 top=4:20:4:7
A setup is NAME=PLANE:LEVEL[:UNIT:UNITLEVEL]; planes 2 and 4 and units 1, 2 and 4 are unlocked.
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

CLEARED = re.compile(r"autoplay: level (\d+) cleared in ([\d.]+) s(?:, boss ([\d.]+) s)?")
OVER = re.compile(r"autoplay: game over in level (\d+) after ([\d.]+) s(.*)")
LOSSES = re.compile(r"hp lost to bullets (\d+) \((\d+) hits\), planes (\d+) \((\d+)\), boss (\d+)")

DEFAULT_SETUPS = ["fresh=1:1", "mid=2:8:2:4", "top=4:20:4:7"]


def parse_setup(text):
    name, _, spec = text.partition("=")
    if not spec:
        raise SystemExit("balance: a setup is NAME=PLANE:LEVEL[:UNIT:UNITLEVEL], not %r" % text)
    numbers = [int(v) for v in spec.split(":")]
    if len(numbers) not in (2, 4) or not 1 <= numbers[0] <= 4:
        raise SystemExit("balance: bad setup %r" % text)
    plane, level = numbers[:2]
    unit, unit_level = numbers[2:] if len(numbers) == 4 else (0, 1)
    return name, plane, level, unit, unit_level


def profile_text(plane, level, unit, unit_level):
    keys = {"life": 5, "planeType": plane, "per%d_nowLv" % plane: level}
    if plane in (2, 4):
        keys["pay%d" % plane] = 1
    if unit:
        keys["shmoType"] = unit
        keys["shmo%d_nowLv" % unit] = unit_level
        if unit != 3:
            keys["shmo%d" % unit] = 1
    body = "".join("    <key>%s</key>\n    <integer>%d</integer>\n" % kv for kv in keys.items())
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n  <dict>\n%s  </dict>\n'
            "</plist>\n" % body)


def run_one(binary, assets, setup, seed, minutes):
    _, plane, level, unit, unit_level = setup
    with tempfile.TemporaryDirectory(prefix="skyraid-balance-") as data:
        with open(os.path.join(data, "profile.plist"), "w", encoding="utf-8") as f:
            f.write(profile_text(plane, level, unit, unit_level))
        cmd = [binary, "--headless", "--mute", "--autoplay", "--autoplay-games", "1", "--seed", str(seed),
               "--data-dir", data, "--frames", str(int(minutes * 3600))]
        if assets:
            cmd += ["--assets", assets]
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    cleared, over = {}, None
    for line in out.splitlines():
        m = CLEARED.match(line)
        if m:
            losses = LOSSES.search(line)
            cleared[int(m[1])] = (float(m[2]), float(m[3] or 0), losses.groups() if losses else None)
        m = OVER.match(line)
        if m:
            losses = LOSSES.search(m[3])
            over = (int(m[1]), float(m[2]), "at the boss" in m[3], losses.groups() if losses else None)
    return cleared, over


def summarise(name, setup, results, seeds, first_seed, show_levels):
    _, plane, level, unit, unit_level = setup
    title = "%s: plane %d level %d" % (name, plane, level)
    title += ", support unit %d level %d" % (unit, unit_level) if unit else ", no support unit"
    print("\n%s, %d seeds from %d" % (title, seeds, first_seed))
    print("| level | reached | cleared | clear rate | minutes (median) | boss minutes (median) | "
          "lost there | of them at the boss | hp lost/clear: bullets, planes, boss |")
    print("|---|---|---|---|---|---|---|---|---|")
    for lv in range(1, show_levels + 1):
        reached = sum(1 for c, o in results if lv in c or (o and o[0] == lv) or max(c, default=0) >= lv)
        done = [c[lv] for c, _ in results if lv in c]
        lost = [o for _, o in results if o and o[0] == lv]
        if not reached:
            continue
        minutes = "%.2f" % (statistics.median(t for t, _, _ in done) / 60) if done else "-"
        boss = "%.2f" % (statistics.median(b for _, b, _ in done) / 60) if done else "-"
        hp = "-"
        books = [x for _, _, x in done if x]
        if books:
            hp = "%.0f, %.0f, %.0f" % tuple(statistics.mean(int(b[i]) for b in books) for i in (0, 2, 4))
        print("| %d | %d | %d | %.0f %% | %s | %s | %d | %d | %s |" % (
            lv, reached, len(done), 100.0 * len(done) / reached, minutes, boss, len(lost),
            sum(1 for o in lost if o[2]), hp))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", required=True, help="the skyraid program")
    ap.add_argument("--assets", help="asset folder (default: the program's own)")
    ap.add_argument("--seeds", type=int, default=20, help="runs per setup (default 20)")
    ap.add_argument("--first-seed", type=int, default=1, help="seed of the first run (default 1)")
    ap.add_argument("--minutes", type=float, default=60, help="game minutes a run may last (default 60)")
    ap.add_argument("--levels", type=int, default=10, help="levels shown in the tables (default 10)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="runs at once")
    ap.add_argument("setups", nargs="*", help="NAME=PLANE:LEVEL[:UNIT:UNITLEVEL] (default: %s)" %
                    " ".join(DEFAULT_SETUPS))
    args = ap.parse_args()
    setups = [parse_setup(s) for s in args.setups or DEFAULT_SETUPS]
    seeds = range(args.first_seed, args.first_seed + args.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {s[0]: [pool.submit(run_one, args.binary, args.assets, s, seed, args.minutes) for seed in seeds]
                   for s in setups}
        for setup in setups:
            results = [f.result() for f in futures[setup[0]]]
            summarise(setup[0], setup, results, args.seeds, args.first_seed, args.levels)
    return 0


if __name__ == "__main__":
    sys.exit(main())
