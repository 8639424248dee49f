#!/usr/bin/env python3
"""Writes the ten level timelines and the ten interludes under assets/plane/gamelevel/.

Each level is a readable list of waves placed on a cursor of wave ticks (2 ticks per second in a
level, 6 per second in an interlude). Run from anywhere; the output is deterministic:
    python3 tools/campaign/make_levels.py            # write the files, print a summary
    python3 tools/campaign/make_levels.py --check    # fail if the files differ from the source
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import campaign as C  # noqa: E402
import plist  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(REPO, "assets", "plane", "gamelevel")

STRAIGHT, AIMED, DIVE, CROSS, GROUND, FORMATION = 0, 1, 2, 3, 100, 200
CENTER = 320


class Timeline:
    """Spawn entries laid out on a tick cursor that starts at tick 1."""

    def __init__(self, pace=1.0):
        self.t = 1
        self.entries = []
        self.pace = pace  # stretches every quiet gap of the timeline

    def put(self, dt, x, roster, move):
        self.entries.append((self.t + dt, float(x), roster, move))

    def advance(self, span, hold):
        if not hold:
            self.t += span + 1

    def rest(self, ticks):
        self.t += round(ticks * self.pace)

    # ---- level waves -------------------------------------------------------------------
    def lanes(self, kind, xs, gap=1, move=STRAIGHT, hold=False):
        """One plane per x, one after the other."""
        for i, x in enumerate(xs):
            self.put(i * gap, x, kind, move)
        self.advance((len(xs) - 1) * gap, hold)

    def sweep(self, kind, x0, x1, n, gap=1, move=STRAIGHT, hold=False):
        xs = [round(x0 + (x1 - x0) * i / (n - 1)) for i in range(n)]
        self.lanes(kind, xs, gap, move, hold)

    def row(self, kind, xs, move=STRAIGHT, hold=False):
        for x in xs:
            self.put(0, x, kind, move)
        self.advance(0, hold)

    def pairs(self, kind, dx, n, gap=2, move=STRAIGHT, hold=False):
        """n pairs mirrored about the centre line."""
        for i in range(n):
            self.put(i * gap, CENTER - dx, kind, move)
            self.put(i * gap, CENTER + dx, kind, move)
        self.advance((n - 1) * gap, hold)

    def vee(self, kind, rows, dx, gap=2, hold=False):
        """Arrowhead: a leader, then wider and wider pairs."""
        self.put(0, CENTER, kind, STRAIGHT)
        for r in range(1, rows):
            self.put(r * gap, CENTER - r * dx, kind, STRAIGHT)
            self.put(r * gap, CENTER + r * dx, kind, STRAIGHT)
        self.advance((rows - 1) * gap, hold)

    def zigzag(self, kind, n, left=140, right=500, gap=2, move=STRAIGHT, hold=False):
        self.lanes(kind, [left if i % 2 == 0 else right for i in range(n)], gap, move, hold)

    def formation(self, kind, n=1, gap=10, hold=False):
        """Five planes on one path across the lower screen; posX is not read."""
        for i in range(n):
            self.put(i * gap, CENTER, kind, FORMATION)
        self.advance((n - 1) * gap, hold)

    def aimed(self, kind, xs, gap=2, hold=False):
        self.lanes(kind, xs, gap, AIMED, hold)

    def dive(self, kind, xs, gap=2, hold=False):
        self.lanes(kind, xs, gap, DIVE, hold)

    def cross(self, kind, heights, gap=2, hold=False):
        """Crossing flights; posX is the height of the flight."""
        self.lanes(kind, heights, gap, CROSS, hold)

    def ground(self, xs, gap=3, hold=False):
        """Kind 9 emplacements riding the scrolling ground."""
        self.lanes(9, xs, gap, GROUND, hold)

    def escort(self, heavy, x, kind, dx, lag=2, hold=False):
        """A heavy plane with two escorts a little behind it."""
        self.put(0, x, heavy, STRAIGHT)
        self.put(lag, x - dx, kind, STRAIGHT)
        self.put(lag, x + dx, kind, STRAIGHT)
        self.advance(lag, hold)


# ---- the ten levels ----------------------------------------------------------------------
# Kinds by roster position: 1 scout, 2 fighter, 3 wide bomber, 4 fast interceptor, 5 gunboat,
# 6 gunship, 7 treasure carrier, 8 heavy gunship, 9 ground emplacement, 10 heavy bomber,
# 14 power-up courier.


def level1(tl):
    """Coastline patrol: scouts and fighters, nothing shoots until the closing bomber."""
    tl.rest(3)
    tl.lanes(1, [320, 220, 420], gap=4)
    tl.rest(12)
    tl.pairs(1, 160, 3, gap=6)
    tl.rest(14)
    tl.formation(1)
    tl.rest(16)
    tl.ground([140, 500], gap=8, hold=True)
    tl.sweep(2, 120, 520, 3, gap=5)
    tl.rest(16)
    tl.vee(2, 3, 90, gap=3)
    tl.rest(16)
    tl.aimed(1, [100, 540, 320], gap=6)
    tl.rest(14)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.sweep(4, 120, 520, 4, gap=3)
    tl.rest(18)
    tl.formation(4)
    tl.rest(16)
    tl.escort(7, 320, 1, 160, lag=3)
    tl.rest(18)
    tl.row(2, [110, 250, 390, 530])
    tl.rest(14)
    tl.ground([320], hold=True)
    tl.aimed(1, [140, 500], gap=6)
    tl.rest(22)
    tl.escort(10, 320, 2, 180, lag=4)


def level2(tl):
    """Desert convoy: fighters start shooting, the first gunship, warned dives, a ground convoy."""
    tl.rest(3)
    tl.sweep(1, 140, 500, 4, gap=3)
    tl.rest(12)
    tl.pairs(2, 150, 2, gap=7)
    tl.rest(14)
    tl.formation(1)
    tl.rest(12)
    tl.dive(4, [160, 480], gap=7)
    tl.rest(14)
    tl.escort(3, 320, 1, 190, lag=3)
    tl.rest(16)
    tl.ground([120, 320, 520], gap=6, hold=True)
    tl.lanes(2, [200, 440], gap=7)
    tl.rest(16)
    tl.aimed(1, [80, 560, 200, 440], gap=4)
    tl.rest(14)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.formation(4)
    tl.rest(16)
    tl.lanes(6, [320])
    tl.rest(2)
    tl.pairs(1, 200, 2, gap=5)
    tl.rest(16)
    tl.vee(2, 3, 90, gap=3)
    tl.rest(10)
    tl.ground([200, 440], gap=4)
    tl.rest(14)
    tl.dive(4, [100, 320, 540], gap=4)
    tl.rest(20)
    tl.escort(7, 320, 2, 170, lag=3)


def level3(tl):
    """Canyon run: bombers open fire, crossing interceptors, the first heavy gunship."""
    tl.rest(3)
    tl.pairs(1, 140, 2, gap=4)
    tl.rest(10)
    tl.cross(4, [860, 780, 700], gap=3)
    tl.rest(12)
    tl.escort(3, 320, 2, 180, lag=3)
    tl.rest(14)
    tl.formation(1)
    tl.rest(10)
    tl.lanes(5, [180, 460], gap=6)
    tl.rest(14)
    tl.ground([100, 540], gap=1, hold=True)
    tl.aimed(4, [160, 480, 320], gap=5)
    tl.rest(14)
    tl.lanes(14, [320])
    tl.rest(8)
    tl.dive(4, [120, 520, 320], gap=4)
    tl.rest(14)
    tl.lanes(6, [200, 440], gap=8)
    tl.rest(16)
    tl.formation(2)
    tl.rest(12)
    tl.cross(2, [840, 740], gap=5)
    tl.rest(12)
    tl.vee(1, 3, 100, gap=2)
    tl.rest(12)
    tl.pairs(2, 170, 2, gap=4)
    tl.rest(18)
    tl.escort(8, 320, 2, 190, lag=4)
    tl.rest(22)
    tl.escort(7, 320, 1, 180, lag=3)


def level4(tl):
    """Harbour assault: the full roster, twice the quota; formations and a battery of guns."""
    tl.rest(3)
    tl.vee(1, 3, 100, gap=2)
    tl.rest(8)
    tl.formation(1)
    tl.rest(8)
    tl.pairs(2, 170, 3, gap=4)
    tl.rest(10)
    tl.ground([90, 250, 410, 570], gap=2, hold=True)
    tl.lanes(3, [200, 440], gap=5)
    tl.rest(10)
    tl.dive(4, [120, 520, 220, 420], gap=3)
    tl.rest(12)
    tl.escort(6, 320, 1, 190, lag=3)
    tl.rest(10)
    tl.formation(4, n=2, gap=8)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(4)
    tl.aimed(1, [80, 560, 140, 500, 320], gap=3)
    tl.rest(12)
    tl.cross(4, [880, 800, 720, 640], gap=2)
    tl.rest(12)
    tl.lanes(5, [160, 480, 320], gap=5)
    tl.rest(10)
    tl.formation(1)
    tl.rest(8)
    tl.row(2, [110, 250, 390, 530])
    tl.rest(12)
    tl.escort(8, 200, 2, 110, lag=3)
    tl.rest(12)
    tl.zigzag(4, 4, gap=2)
    tl.rest(12)
    tl.escort(7, 320, 3, 200, lag=3)
    tl.rest(14)
    tl.formation(2, n=2, gap=8)
    tl.rest(10)
    tl.ground([320, 160, 480], gap=4, hold=True)
    tl.pairs(1, 220, 2, gap=4)
    tl.rest(14)
    tl.dive(4, [320, 160, 480], gap=3)
    tl.rest(10)
    tl.lanes(14, [200])
    tl.rest(6)
    tl.vee(2, 3, 90, gap=2)
    tl.rest(18)
    tl.escort(10, 320, 5, 200, lag=4)


def level5(tl):
    """Snowfield: interceptors at full speed, lance dives, gunships in pairs."""
    tl.rest(3)
    tl.sweep(2, 100, 540, 5, gap=2)
    tl.rest(8)
    tl.dive(4, [140, 500], gap=4)
    tl.rest(10)
    tl.formation(4)
    tl.rest(6)
    tl.pairs(2, 180, 3, gap=4)
    tl.rest(10)
    tl.escort(6, 320, 1, 180, lag=3)
    tl.rest(10)
    tl.ground([120, 520], gap=2, hold=True)
    tl.lanes(5, [240, 400], gap=6)
    tl.rest(10)
    tl.cross(4, [900, 820, 740, 660, 580], gap=2)
    tl.rest(10)
    tl.formation(1, n=2, gap=7)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(4)
    tl.aimed(4, [100, 540, 200, 440], gap=3)
    tl.rest(12)
    tl.lanes(6, [180, 460], gap=4)
    tl.rest(12)
    tl.escort(3, 320, 2, 200, lag=3)
    tl.rest(8)
    tl.dive(4, [100, 220, 340, 460, 580], gap=2)
    tl.rest(12)
    tl.escort(7, 320, 1, 190, lag=3)
    tl.rest(10)
    tl.aimed(1, [120, 520, 320], gap=3)
    tl.rest(8)
    tl.formation(1)
    tl.rest(10)
    tl.formation(2)
    tl.rest(6)
    tl.zigzag(2, 6, left=160, right=480, gap=2)
    tl.rest(12)
    tl.escort(8, 320, 4, 200, lag=3)
    tl.rest(12)
    tl.ground([320, 120, 520], gap=3, hold=True)
    tl.vee(1, 3, 110, gap=2)
    tl.rest(10)
    tl.lanes(14, [440])
    tl.rest(6)
    tl.formation(4)
    tl.rest(10)
    tl.lanes(5, [160, 480, 320], gap=4)
    tl.rest(16)
    tl.escort(10, 320, 6, 200, lag=4)


def level6(tl):
    """Jungle river: bombers and gunboats now fire every second; a long gunship gauntlet."""
    tl.rest(3)
    tl.pairs(1, 120, 3, gap=3)
    tl.rest(8)
    tl.formation(1)
    tl.rest(8)
    tl.lanes(5, [160, 480], gap=5)
    tl.rest(10)
    tl.aimed(1, [100, 540, 320, 180, 460], gap=3)
    tl.rest(10)
    tl.ground([100, 540, 320], gap=3, hold=True)
    tl.escort(3, 320, 2, 200, lag=3)
    tl.rest(12)
    tl.dive(4, [160, 480, 320], gap=3)
    tl.rest(8)
    tl.formation(4, n=2, gap=7)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.lanes(6, [200, 440, 320], gap=6)
    tl.rest(12)
    tl.cross(2, [880, 780, 680], gap=3)
    tl.rest(10)
    tl.escort(8, 320, 1, 200, lag=3)
    tl.rest(10)
    tl.zigzag(2, 6, gap=2)
    tl.rest(10)
    tl.escort(7, 320, 5, 200, lag=3)
    tl.rest(10)
    tl.formation(4)
    tl.rest(10)
    tl.dive(4, [580, 460, 340, 220, 100], gap=2)
    tl.rest(12)
    tl.formation(2)
    tl.rest(6)
    tl.row(3, [160, 480])
    tl.rest(10)
    tl.vee(2, 3, 100, gap=2)
    tl.rest(10)
    tl.ground([160, 480], gap=2, hold=True)
    tl.dive(4, [100, 540, 220, 420], gap=2)
    tl.rest(8)
    tl.lanes(14, [200])
    tl.rest(6)
    tl.formation(1)
    tl.rest(8)
    tl.escort(10, 320, 3, 200, lag=4)
    tl.rest(14)
    tl.aimed(4, [80, 560, 140, 500], gap=3)
    tl.rest(12)
    tl.escort(6, 320, 2, 190, lag=3)


def level7(tl):
    """Volcano: heavy gunships early, crossing fire, the carrier line."""
    tl.rest(3)
    tl.vee(2, 3, 100, gap=2)
    tl.rest(8)
    tl.escort(8, 320, 1, 200, lag=3)
    tl.rest(10)
    tl.formation(4)
    tl.rest(6)
    tl.cross(4, [900, 820, 740, 660], gap=2)
    tl.rest(10)
    tl.lanes(5, [140, 500, 320], gap=4)
    tl.rest(10)
    tl.ground([120, 320, 520], gap=2, hold=True)
    tl.pairs(1, 200, 3, gap=3)
    tl.rest(10)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.lanes(6, [180, 460], gap=5)
    tl.rest(10)
    tl.dive(4, [100, 540, 320, 200, 440], gap=2)
    tl.rest(10)
    tl.formation(1, n=2, gap=6)
    tl.rest(8)
    tl.escort(3, 320, 2, 200, lag=3)
    tl.rest(10)
    tl.aimed(4, [100, 540, 320], gap=3)
    tl.rest(10)
    tl.escort(10, 320, 1, 200, lag=4)
    tl.rest(10)
    tl.pairs(2, 150, 2, gap=3)
    tl.rest(10)
    tl.lanes(5, [160, 480, 320], gap=4)
    tl.rest(12)
    tl.zigzag(2, 6, gap=2)
    tl.rest(10)
    tl.escort(7, 320, 4, 200, lag=3)
    tl.rest(10)
    tl.formation(4)
    tl.rest(6)
    tl.row(8, [180, 460])
    tl.rest(12)
    tl.lanes(14, [440])
    tl.rest(4)
    tl.ground([200, 440], gap=3, hold=True)
    tl.sweep(5, 120, 520, 4, gap=3)
    tl.rest(10)
    tl.cross(2, [860, 760, 660], gap=3)
    tl.rest(8)
    tl.formation(2)
    tl.rest(8)
    tl.escort(6, 320, 3, 200, lag=3)
    tl.rest(16)
    tl.escort(10, 320, 8, 200, lag=5)


def level8(tl):
    """Metropolis: dense streets of fire, double formations, rooftop guns."""
    tl.rest(3)
    tl.sweep(1, 100, 540, 5, gap=2)
    tl.rest(6)
    tl.formation(4)
    tl.rest(6)
    tl.vee(5, 3, 110, gap=3)
    tl.rest(6)
    tl.ground([100, 320, 540], gap=2, hold=True)
    tl.lanes(5, [200, 440], gap=4)
    tl.rest(8)
    tl.escort(6, 320, 2, 200, lag=3)
    tl.rest(8)
    tl.dive(4, [140, 500, 320], gap=2)
    tl.rest(8)
    tl.aimed(1, [80, 560, 200, 440, 320], gap=2)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.escort(8, 320, 3, 200, lag=3)
    tl.rest(10)
    tl.cross(2, [900, 840, 780, 720, 660], gap=2)
    tl.rest(8)
    tl.formation(2)
    tl.rest(6)
    tl.zigzag(5, 5, left=160, right=480, gap=3)
    tl.rest(8)
    tl.lanes(6, [200, 440], gap=4)
    tl.rest(10)
    tl.zigzag(2, 6, gap=2)
    tl.rest(8)
    tl.escort(10, 320, 1, 200, lag=4)
    tl.rest(10)
    tl.escort(7, 320, 5, 200, lag=3)
    tl.rest(10)
    tl.formation(1)
    tl.rest(8)
    tl.vee(2, 3, 100, gap=2)
    tl.rest(10)
    tl.aimed(4, [100, 540, 180, 460, 320], gap=2)
    tl.rest(10)
    tl.ground([160, 480], gap=2, hold=True)
    tl.row(3, [160, 480])
    tl.rest(8)
    tl.lanes(14, [200])
    tl.rest(6)
    tl.dive(4, [100, 220, 340, 460, 580], gap=2)
    tl.rest(8)
    tl.formation(1)
    tl.rest(8)
    tl.escort(8, 320, 2, 200, lag=3)
    tl.rest(12)
    tl.escort(10, 320, 6, 200, lag=5)


def level9(tl):
    """Iron fortress: gun batteries, heavy pairs, interceptor storms."""
    tl.rest(3)
    tl.pairs(2, 160, 3, gap=3)
    tl.rest(6)
    tl.ground([90, 250, 410, 570], gap=1, hold=True)
    tl.lanes(5, [160, 480, 320], gap=4)
    tl.rest(8)
    tl.formation(4)
    tl.rest(6)
    tl.escort(8, 320, 1, 200, lag=3)
    tl.rest(8)
    tl.dive(4, [100, 540, 220, 420, 320], gap=2)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.lanes(6, [180, 460], gap=4)
    tl.rest(10)
    tl.cross(2, [880, 800, 720], gap=2)
    tl.rest(8)
    tl.formation(1)
    tl.rest(6)
    tl.pairs(5, 170, 2, gap=4)
    tl.rest(4)
    tl.lanes(3, [320])
    tl.rest(8)
    tl.escort(10, 320, 3, 200, lag=4)
    tl.rest(10)
    tl.aimed(4, [80, 560, 160, 480, 320], gap=2)
    tl.rest(10)
    tl.escort(7, 320, 8, 200, lag=3)
    tl.rest(10)
    tl.formation(1)
    tl.rest(8)
    tl.pairs(2, 180, 2, gap=3)
    tl.rest(10)
    tl.dive(4, [100, 220, 340, 460, 580], gap=2)
    tl.rest(10)
    tl.zigzag(5, 4, gap=3)
    tl.rest(8)
    tl.sweep(2, 100, 540, 5, gap=2)
    tl.rest(6)
    tl.ground([200, 440], gap=2, hold=True)
    tl.row(3, [160, 480])
    tl.rest(8)
    tl.lanes(14, [440])
    tl.rest(6)
    tl.escort(6, 320, 2, 200, lag=3)
    tl.rest(10)
    tl.cross(4, [900, 820, 740, 660, 580], gap=2)
    tl.rest(8)
    tl.formation(2)
    tl.rest(8)
    tl.escort(8, 200, 5, 120, lag=3)
    tl.rest(14)
    tl.escort(10, 320, 6, 200, lag=5)


def level10(tl):
    """Sky citadel: everything at once, the longest run to the last boss."""
    tl.rest(3)
    tl.vee(2, 3, 110, gap=2)
    tl.rest(6)
    tl.escort(6, 320, 5, 200, lag=3)
    tl.rest(8)
    tl.formation(4)
    tl.rest(6)
    tl.vee(5, 3, 110, gap=3)
    tl.rest(6)
    tl.ground([100, 320, 540], gap=2, hold=True)
    tl.dive(4, [140, 500, 320], gap=2)
    tl.rest(8)
    tl.escort(8, 320, 3, 200, lag=3)
    tl.rest(8)
    tl.lanes(14, [320])
    tl.rest(6)
    tl.aimed(4, [80, 560, 200, 440, 320], gap=2)
    tl.rest(8)
    tl.escort(10, 320, 2, 200, lag=4)
    tl.rest(10)
    tl.cross(4, [900, 840, 780, 720, 660], gap=2)
    tl.rest(8)
    tl.formation(1)
    tl.rest(6)
    tl.lanes(8, [200, 440], gap=6)
    tl.rest(6)
    tl.lanes(6, [320, 200, 440], gap=5)
    tl.rest(8)
    tl.lanes(6, [180, 460], gap=4)
    tl.rest(8)
    tl.zigzag(5, 4, gap=3)
    tl.rest(8)
    tl.escort(7, 320, 8, 200, lag=3)
    tl.rest(10)
    tl.formation(4)
    tl.rest(8)
    tl.vee(5, 3, 110, gap=3)
    tl.rest(10)
    tl.aimed(1, [80, 560, 200, 440, 320], gap=2)
    tl.rest(10)
    tl.ground([160, 480], gap=2, hold=True)
    tl.dive(4, [100, 220, 340, 460, 580], gap=2)
    tl.rest(8)
    tl.formation(2)
    tl.rest(6)
    tl.lanes(14, [200])
    tl.rest(6)
    tl.escort(10, 320, 6, 200, lag=4)
    tl.rest(10)
    tl.cross(2, [880, 780, 680], gap=3)
    tl.rest(8)
    tl.escort(8, 320, 5, 200, lag=3)
    tl.rest(14)
    tl.escort(10, 200, 10, 120, lag=5)


# (waves, pace of the quiet stretches)
LEVELS = [(level1, 0.97), (level2, 1.0), (level3, 1.0), (level4, 0.8), (level5, 0.8),
          (level6, 0.8), (level7, 0.8), (level8, 0.85), (level9, 0.85), (level10, 0.8)]


# ---- interludes: pickups falling in patterns, 6 ticks per second ---------------------------
COIN, GEM, BIG_GEM = 11, 12, 13


class Rain(Timeline):
    def drop(self, dt, x, roster):
        self.put(dt, max(40, min(600, round(x))), roster, 0)

    def wave(self, ticks, amplitude, period, roster=COIN, phase=0.0, hold=False):
        for i in range(ticks):
            self.drop(i, CENTER + amplitude * math.sin(2 * math.pi * i / period + phase), roster)
        self.advance(ticks - 1, hold)

    def helix(self, ticks, amplitude, period, roster=COIN):
        self.wave(ticks, amplitude, period, roster, 0.0, hold=True)
        self.wave(ticks, amplitude, period, roster, math.pi)

    def rails(self, ticks, xs, gap=2, roster=COIN):
        for i in range(0, ticks, gap):
            for x in xs:
                self.drop(i, x, roster)
        self.advance(ticks - 1, False)

    def bars(self, count, width, gap=6, roster=COIN, every=3, accent=GEM):
        """Horizontal bars of coins; every n-th bar has a gem in its middle."""
        for b in range(count):
            xs = [CENTER - width / 2 + width * k / 4 for k in range(5)]
            for k, x in enumerate(xs):
                r = accent if (k == 2 and every and b % every == every - 1) else roster
                self.drop(b * gap, x, r)
        self.advance((count - 1) * gap, False)

    def diamond(self, x, size=60, roster=COIN, core=GEM):
        """Rows of 1, 2, 3, 2, 1 pickups; a gem at the heart."""
        rows = [[0], [-1, 1], [-2, 0, 2], [-1, 1], [0]]
        for i, row in enumerate(rows):
            for k in row:
                self.drop(i, x + k * size / 2, core if (i == 2 and k == 0) else roster)
        self.advance(len(rows) - 1, False)

    def chevron(self, rows=5, dx=50, roster=GEM, tip=BIG_GEM):
        """An arrow pointing up the screen: tip first, then wider pairs."""
        self.drop(0, CENTER, tip)
        for r in range(1, rows):
            self.drop(r, CENTER - r * dx, roster)
            self.drop(r, CENTER + r * dx, roster)
        self.advance(rows - 1, False)

    def zigzag(self, ticks, left=100, right=540, step=55, roster=COIN):
        x, d = left, step
        for i in range(ticks):
            self.drop(i, x, roster)
            if not left <= x + d <= right:
                d = -d
            x += d
        self.advance(ticks - 1, False)

    def crown(self, roster=BIG_GEM):
        for x in (160, 320, 480):
            self.drop(0, x, roster)
        self.advance(0, False)


def c2(r):
    r.rest(2)
    r.rails(18, [220, 420])
    r.rest(6)
    r.wave(24, 180, 24)
    r.rest(6)
    r.bars(3, 320)
    r.rest(6)
    r.diamond(CENTER)
    r.rest(4)
    r.crown(GEM)


def c3(r):
    r.rest(2)
    r.wave(30, 200, 30)
    r.rest(6)
    r.diamond(200)
    r.rest(2)
    r.diamond(440)
    r.rest(6)
    r.rails(18, [140, 320, 500], gap=3)
    r.rest(6)
    r.chevron(4)


def c4(r):
    r.rest(2)
    r.zigzag(30)
    r.rest(6)
    r.bars(4, 360, every=2)
    r.rest(6)
    r.helix(24, 200, 24)
    r.rest(4)
    r.crown()


def c5(r):
    r.rest(2)
    r.helix(30, 220, 30)
    r.rest(6)
    r.diamond(180)
    r.rest(1)
    r.diamond(460)
    r.rest(1)
    r.diamond(CENTER)
    r.rest(6)
    r.wave(24, 160, 12)
    r.rest(6)
    r.chevron(5)


def c6(r):
    r.rest(2)
    r.bars(4, 400)
    r.rest(6)
    r.zigzag(36, left=80, right=560, step=70)
    r.rest(6)
    r.rails(24, [120, 520], gap=2, roster=GEM)
    r.rest(6)
    r.chevron(5)
    r.rest(4)
    r.crown()


def c7(r):
    r.rest(2)
    r.wave(36, 230, 36)
    r.rest(6)
    r.helix(24, 150, 16, GEM)
    r.rest(6)
    r.bars(4, 440, every=2)
    r.rest(6)
    r.diamond(CENTER, size=80, core=BIG_GEM)


def c8(r):
    r.rest(2)
    r.rails(24, [100, 320, 540], gap=3, roster=GEM)
    r.rest(6)
    r.helix(30, 230, 30)
    r.rest(6)
    r.diamond(200, core=BIG_GEM)
    r.rest(2)
    r.diamond(440, core=BIG_GEM)
    r.rest(6)
    r.zigzag(18, roster=GEM)
    r.rest(4)
    r.crown()


def c9(r):
    r.rest(2)
    r.zigzag(30, left=80, right=560, step=60)
    r.rest(6)
    r.bars(5, 440, roster=GEM, every=2, accent=BIG_GEM)
    r.rest(6)
    r.wave(30, 220, 15, GEM)
    r.rest(6)
    r.chevron(6)
    r.rest(4)
    r.crown()


def c10(r):
    r.rest(2)
    r.helix(36, 240, 36, GEM)
    r.rest(6)
    r.diamond(160, core=BIG_GEM)
    r.rest(1)
    r.diamond(480, core=BIG_GEM)
    r.rest(1)
    r.diamond(CENTER, size=80, core=BIG_GEM)
    r.rest(6)
    r.rails(24, [140, 500], gap=2, roster=GEM)
    r.rest(6)
    r.chevron(6)
    r.rest(4)
    r.crown()


def c11(r):
    r.rest(2)
    r.wave(30, 240, 15)
    r.rest(6)
    r.bars(5, 460, every=1)
    r.rest(6)
    r.helix(30, 200, 20, GEM)
    r.rest(6)
    r.chevron(6)
    r.rest(4)
    r.crown()


INTERLUDES = [c2, c3, c4, c5, c6, c7, c8, c9, c10, c11]


# ---- output --------------------------------------------------------------------------------
def flatten(entries):
    values = []
    for tick, x, roster, move in entries:
        values += [tick, x, 0, 0, roster, move]
    return values


def render(entries):
    return plist.dict_of_arrays([(C.DATA_KEY, flatten(entries))], per_line=6)


def build():
    files = {}
    report = []
    problems = []
    for number, (make, pace) in enumerate(LEVELS, start=1):
        tl = Timeline(pace)
        make(tl)
        entries = sorted(tl.entries, key=lambda e: e[0])  # stable: same-tick order is kept
        q = C.quota(number)
        tick, spawned = C.boss_tick(entries, q)
        if tick is None:
            problems.append("level %d spawns only %d of its quota %d" % (number, spawned, q))
            tick = tl.t
        dead = [e for e in entries if e[0] >= tick]
        if dead:
            problems.append("level %d: %d entries on or after the boss tick %d" % (number, len(dead), tick))
        problems += placement_problems(number, entries)
        files[str(number)] = render(entries)
        report.append(level_summary(number, entries, tick, spawned))
    for name, make in zip(C.INTERLUDE_NAMES, INTERLUDES):
        r = Rain()
        make(r)
        entries = sorted(r.entries, key=lambda e: e[0])
        end = C.interlude_end_tick(entries)
        files[name] = render(entries)
        report.append("%-4s %3d pickups, ends on tick %3d = %.1f s" % (
            name, len(entries), end, end / C.TICKS_PER_SECOND_INTERLUDE))
    return files, report, problems


def placement_problems(number, entries):
    """Lanes inside the screen, crossing heights in the upper half, no two planes on one spot."""
    problems, seen = [], set()
    for tick, x, roster, move in entries:
        where = "level %d tick %d" % (number, tick)
        if roster not in C.ENEMY_ROSTER:
            problems.append("%s: roster %d is not an enemy" % (where, roster))
        if move == CROSS and not 480 <= x <= 920:
            problems.append("%s: crossing height %g" % (where, x))
        if move in (STRAIGHT, AIMED, DIVE, GROUND) and not 60 <= x <= 580:
            problems.append("%s: lane %g off screen" % (where, x))
        if move == GROUND and roster != 9:
            problems.append("%s: ground entry of kind %d" % (where, roster))
        if roster == 9 and move != GROUND:
            problems.append("%s: kind 9 flying" % where)
        if move != FORMATION:
            if (tick, x, move) in seen:
                problems.append("%s: two planes at %g" % (where, x))
            seen.add((tick, x, move))
    return problems


def level_summary(number, entries, tick, spawned):
    kinds, moves, air_hp, armed = {}, {}, 0, 0
    for _, _, roster, move in entries:
        n = C.MOVE_COUNT[move]
        kinds[roster] = kinds.get(roster, 0) + n
        moves[move] = moves.get(move, 0) + n
        if move != GROUND:
            air_hp += n * C.hp(roster, number)
        if move != FORMATION and C.attack_mode(roster, number):
            armed += 1
    seconds = tick / C.TICKS_PER_SECOND_LEVEL
    return "level %-2d boss on tick %3d = %d:%02d (%.2f min), spawned %3d, armed %2d, air hp %6d, kinds %s, moves %s" % (
        number, tick, seconds // 60, seconds % 60, seconds / 60, spawned, armed, air_hp,
        dict(sorted(kinds.items())), dict(sorted(moves.items())))


def main():
    check = "--check" in sys.argv[1:]
    files, report, problems = build()
    if problems:
        print("\n".join(report))
        print("\n".join(problems))
        return 1
    stale = []
    for name, text in files.items():
        path = os.path.join(OUT_DIR, name + ".xml")
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            os.makedirs(OUT_DIR, exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("\n".join(report))
        print("out of date: " + ", ".join(stale))
        return 1
    if check:
        # A check that passes says so in one line; the report is for writing the files.
        print("the %d level files match the source: %s" % (len(files), os.path.relpath(OUT_DIR, REPO)))
        return 0
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main())
