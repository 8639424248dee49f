"""Facts about the game's content that the campaign tools need (mirrors the game's tables)."""

TICKS_PER_SECOND_LEVEL = 2  # 30 frames per wave tick at 60 frames per second
TICKS_PER_SECOND_INTERLUDE = 6  # 10 frames per wave tick
INTRO_SECONDS = 4.1  # the first level's intro before the wave clock starts

LEVEL_NAMES = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]
INTERLUDE_NAMES = ["c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11"]
DATA_KEY = "Instancesn001"

BULLET_NAMES = (
    "p1a,p1b,p1c,p1d,p2a,p2b,p2c,p2d,p2e,p2f,p3a,p3b,p3c,p3d,p3e,p3f,p3g,"
    "p4a,p4b,p4c,p4d,p4e,p4f,p4g,s1a,s1b,s1c,s2a,s2b,s2c,s3a,s3b,s4a,s4b,s4c,s4d,s4e,s4f,s4g,"
    "e1,e2,e3,e4"
).split(",")

# Bullets the guns fire beyond those names, read after them when present (plane 1's power-up modes).
EXTRA_BULLET_NAMES = ["p1e"]

# Roster positions: 1..10 are enemy kinds 1..10, 11..13 the interlude pickups, 14 enemy kind 14.
ENEMY_ROSTER = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14}
INTERLUDE_ROSTER = {11: ("coin", 40), 12: ("gem", 200), 13: ("big gem", 400)}

# Moves that add to the spawned count, and by how much; any other move adds nothing.
MOVE_COUNT = {0: 1, 1: 1, 2: 1, 3: 1, 100: 1, 200: 5}


def quota(level):
    return 50 if level <= 3 else 100


HP = {
    1: [100, 120, 150, 180, 200, 250, 300, 350, 400, 500],
    2: [150, 180, 210, 240, 270, 300, 400, 500, 600, 700],
    3: [180, 200, 230, 260, 280, 330, 380, 430, 480, 580],
    4: [150, 170, 200, 230, 250, 300, 350, 400, 450, 550],
    5: [300, 350, 400, 450, 500, 600, 700, 800, 900, 1000],
    6: [400, 500, 600, 700, 800, 900, 1000, 1200, 1500, 2000],
    7: [300, 450, 600, 750, 850, 900, 1100, 1300, 1500, 1800],
    8: [300, 350, 400, 450, 550, 600, 800, 1000, 1200, 1500],
    9: [10000] * 10,
    10: [800, 900, 1000, 1200, 1500, 1800, 2000, 2200, 2400, 2600],
    14: [300, 400, 500, 800, 1000, 1200, 1500, 1800, 900, 1000],
}

ATTACK = {
    2: [0, 89, 89, 90, 90, 90, 90, 90, 90, 90],
    3: [0, 0, 98, 98, 98, 99, 99, 99, 99, 99],
    5: [0, 0, 98, 98, 98, 99, 99, 99, 99, 99],
    14: [0, 0, 98, 98, 98, 99, 99, 99, 99, 99],
    6: [0, 91, 92, 93, 94, 95, 96, 97, 97, 97],
    8: [0, 92, 92, 93, 93, 94, 94, 95, 95, 96],
    10: [92, 92, 94, 94, 97, 97, 97, 97, 97, 97],
}


def hp(kind, level):
    return HP[kind][level - 1]


def attack_mode(kind, level):
    return ATTACK.get(kind, [0] * 10)[level - 1]


def boss_tick(entries, level_quota):
    """Replays the wave spawner's count: returns (boss tick, spawned, last spawning tick).

    entries: (tick, posX, roster, move) in file order. The boss comes on the first tick that
    begins with spawned >= quota; a tick that begins below the quota spawns all its entries.
    """
    by_tick = {}
    for e in entries:
        by_tick.setdefault(e[0], []).append(e)
    last = max(by_tick) if by_tick else 0
    spawned = 0
    for tick in range(1, last + 2):
        if spawned >= level_quota:
            return tick, spawned
        for e in by_tick.get(tick, []):
            spawned += MOVE_COUNT.get(e[3], 0)
    return None, spawned


def interlude_end_tick(entries):
    """The interlude ends on the first tick that begins with every entry spawned."""
    ticks = [e[0] for e in entries]
    if any(t < 1 for t in ticks):
        return None  # an entry before tick 1 never spawns, so the interlude would never end
    return max(ticks) + 1 if ticks else 1
