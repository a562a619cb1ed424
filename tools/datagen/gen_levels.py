#!/usr/bin/python3
"""Writes the level maps; every run writes the same bytes.

Usage: LEVELBOT=PATH /usr/bin/python3 tools/datagen/gen_levels.py OUTPUT_ROOT [--report]

Writes OUTPUT_ROOT/dat/level/{easy,medium,hard}_N.tmx. Each level is built from sections of joined
rectangles, bottom (met first) to top (met last), and is played through before it is written by the level
bot (tools/levelbot, named by LEVELBOT), which plays the game's own rules from where a player starts: a
level for which none of its seeds gives a layout that the bot of its difficulty's skill wins by a margin
of a row stops the run. The bot plays with the configuration and media under OUTPUT_ROOT, so the other
generators run first; the tileset and background images the maps name are written by gen_art.py.
--report prints each level's play.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import shapes
from gameconf import MAP_COLUMNS, TILE, VALUES
from gfxlib import write_text

RUNUP = 10  # empty rows below the tiles, where the ship enters
DIFFICULTIES = ["easy", "medium", "hard"]
# The bot that must win each difficulty's levels, and by how much faster than their speed it must still win.
SKILL = {"easy": ("novice", 1.3), "medium": ("average", 1.2), "hard": ("expert", 1.15)}
# Each difficulty's first level is also won by the skill of the difficulty below, so that it starts one step
# above the last.
SKILL_BELOW = {"medium": "novice", "hard": "average"}
# The closest, in rows, that the failure line may come to the lowest tile when the level's own bot plays it.
MARGIN_MIN = 1.0
PRESSURE_BAND = 0.03
ATTEMPTS = 40


class Rng:
    """splitmix64: a fixed stream for every seed, whatever the Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def chance(self, p):
        return self.next() < p * 2.0**64


class Layout:
    """Rectangles on a grid of MAP_COLUMNS columns; rows are counted up from the bottom of the content."""

    def __init__(self):
        self.rects = []
        self.used = set()
        self.rows = 0

    def free(self, x, y, w, h):
        if x < 0 or x + w > MAP_COLUMNS or y < 0:
            return False
        return all((c, r) not in self.used for c in range(x, x + w) for r in range(y, y + h))

    def place(self, x, y, w, h):
        self.rects.append((x, y, w, h))
        self.used.update((c, r) for c in range(x, x + w) for r in range(y, y + h))
        self.rows = max(self.rows, y + h)

    def widest_free(self, x, y, w, h):
        """The rectangle shrunk until it fits at (x, y), widths first; None when not even 1 x 1 fits."""
        while w > 0 and not self.free(x, y, w, 1):
            w -= 1
        while h > 0 and not self.free(x, y, w, h):
            h -= 1
        return (w, h) if w and h else None


# ---------------------------------------------------------------- sections


def scatter(layout, rng, base, rows, density, wmax, hmax):
    """Rectangles of random size wherever a coin says so: the bulk of every level."""
    for y in range(base, base + rows):
        for x in range(MAP_COLUMNS):
            if (x, y) in layout.used or not rng.chance(density):
                continue
            size = layout.widest_free(x, y, rng.between(1, wmax), min(rng.between(1, hmax), base + rows - y))
            if size:
                layout.place(x, y, *size)


def towers(layout, rng, base, rows, hmax):
    """Single columns standing apart: one shot each, but they come at every other column."""
    offset = rng.below(2)
    for x in range(offset, MAP_COLUMNS, 2):
        h = rng.between(2, hmax)
        y = base + rng.below(max(1, rows - h + 1))
        if layout.free(x, y, 1, h):
            layout.place(x, y, 1, h)


def stacks(layout, rng, base, rows, wmax):
    """Rectangles of one width piled on each other: completing the lowest clears the whole pile."""
    x = rng.below(2)
    while x < MAP_COLUMNS:
        w = min(rng.between(2, wmax), MAP_COLUMNS - x)
        y = base
        while y < base + rows:
            h = min(rng.between(1, 2), base + rows - y)
            if layout.free(x, y, w, h):
                layout.place(x, y, w, h)
            y += h
        x += w + 1 + rng.below(2)


def stairs(layout, rng, base, rows, w):
    """A diagonal of flat steps that walks the ship across the field."""
    x, step = (0, w) if rng.below(2) else (MAP_COLUMNS - w, -w)
    for y in range(base, base + rows):
        if layout.free(x, y, w, 1):
            layout.place(x, y, w, 1)
        x += step
        if x < 0 or x + w > MAP_COLUMNS:
            step = -step
            x += 2 * step


def wall(layout, rng, base, rows, wmax, hmax):
    """Every cell filled: the run that tests how fast the ship can clear."""
    scatter(layout, rng, base, rows, 1.0, wmax, hmax)


SECTIONS = {"scatter": scatter, "towers": towers, "stacks": stacks, "stairs": stairs, "wall": wall}

# Each level: its speed in tiles per second, its pressure and its sections, bottom first, as (rows, kind,
# parameters...); ("gap", n) leaves n empty rows. The pressure is the level's speed as a share of the
# fastest speed at which the expert bot still wins it: it rises from level to level, so every level asks
# more than the one before, whatever its layout.
LEVELS = {
    "easy": [
        (0.32, 0.26, [(8, "scatter", 0.18, 2, 2), ("gap", 3), (6, "towers", 3), ("gap", 2), (8, "scatter", 0.22, 2, 2)]),
        (0.34, 0.29, [(6, "stairs", 2), ("gap", 2), (8, "scatter", 0.25, 2, 2), ("gap", 2), (6, "stacks", 2),
                      ("gap", 2), (6, "scatter", 0.25, 3, 2)]),
        (0.36, 0.32, [(6, "stacks", 2), ("gap", 1), (10, "scatter", 0.3, 3, 2), ("gap", 2), (6, "stairs", 3),
                      ("gap", 1), (10, "scatter", 0.32, 3, 3)]),
        (0.38, 0.35, [(8, "scatter", 0.28, 3, 2), ("gap", 2), (6, "towers", 4), ("gap", 1), (8, "scatter", 0.3, 2, 3),
                      ("gap", 2), (6, "stacks", 3)]),
        (0.40, 0.39, [(8, "scatter", 0.32, 3, 3), ("gap", 1), (6, "towers", 4), (8, "scatter", 0.35, 3, 2),
                      ("gap", 2), (4, "wall", 3, 2), ("gap", 2), (8, "scatter", 0.35, 3, 3)]),
    ],
    "medium": [
        (0.42, 0.42, [(8, "scatter", 0.35, 3, 2), ("gap", 1), (8, "stacks", 3), ("gap", 1), (10, "scatter", 0.38, 3, 3),
                      ("gap", 2), (6, "stairs", 2), (8, "scatter", 0.38, 3, 3)]),
        (0.44, 0.45, [(10, "scatter", 0.38, 3, 3), (6, "towers", 5), ("gap", 1), (6, "wall", 3, 2), ("gap", 2),
                      (10, "scatter", 0.4, 4, 3)]),
        (0.46, 0.48, [(8, "stacks", 3), (10, "scatter", 0.4, 4, 3), ("gap", 1), (6, "stairs", 3), (10, "scatter", 0.42, 4, 3),
                      ("gap", 1), (6, "wall", 3, 3)]),
        (0.48, 0.51, [(10, "scatter", 0.42, 4, 3), (6, "wall", 4, 2), ("gap", 1), (8, "towers", 5), (10, "scatter", 0.45, 4, 3),
                      ("gap", 1), (8, "stacks", 4)]),
        (0.50, 0.54, [(8, "wall", 3, 3), ("gap", 1), (12, "scatter", 0.45, 4, 3), (6, "stairs", 2), (12, "scatter", 0.48, 4, 4),
                      ("gap", 1), (6, "wall", 4, 3)]),
    ],
    "hard": [
        (0.52, 0.58, [(10, "scatter", 0.48, 4, 3), (8, "stacks", 4), (10, "scatter", 0.5, 4, 4), ("gap", 1), (6, "wall", 4, 3),
                      (10, "scatter", 0.5, 5, 3)]),
        (0.55, 0.61, [(12, "scatter", 0.5, 4, 4), (6, "towers", 6), (8, "scatter", 0.55, 3, 3), ("gap", 1),
                      (12, "scatter", 0.52, 5, 4)]),
        (0.58, 0.64, [(8, "wall", 4, 3), (12, "scatter", 0.52, 5, 4), (6, "stairs", 3), (10, "scatter", 0.55, 5, 4),
                      (8, "stacks", 5)]),
        (0.61, 0.67, [(12, "scatter", 0.55, 5, 4), (8, "wall", 5, 3), (8, "towers", 6), (12, "scatter", 0.58, 5, 4),
                      (6, "wall", 4, 4)]),
        (0.64, 0.70, [(10, "scatter", 0.55, 4, 4), (12, "scatter", 0.58, 5, 4), (8, "stacks", 5), (12, "scatter", 0.6, 5, 5),
                      (8, "towers", 6), (10, "scatter", 0.6, 4, 3)]),
    ],
}


def build(seed, sections):
    rng = Rng(hash_name(seed))
    layout = Layout()
    base = 0
    for section in sections:
        if section[0] == "gap":
            base = max(base, layout.rows) + section[1]
            continue
        rows, kind, *params = section
        SECTIONS[kind](layout, rng, base, rows, *params)
        base += rows
    height = max(base, layout.rows)
    cells = [[0] * MAP_COLUMNS for _ in range(height + RUNUP)]
    for x, y, w, h in layout.rects:
        top = height - y - h  # content rows count up from the bottom; map rows count down from the top
        for dy, row in enumerate(shapes.rectangle(w, h)):
            for dx, shape in enumerate(row):
                cells[top + dy][x + dx] = shape + 1
    return cells


def hash_name(text):
    value = 0xCBF29CE484222325
    for byte in text.encode():
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def tmx(difficulty, cells, speed):
    """The map file; `speed` is its text, as the game reads it."""
    height = len(cells)
    rows = ",\n".join(",".join(str(v) for v in row) for row in cells)
    tiles_per_row = 7
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<map version="1.0" orientation="orthogonal" width="{MAP_COLUMNS}" height="{height}" '
        f'tilewidth="{TILE}" tileheight="{TILE}">\n'
        " <properties>\n"
        f'  <property name="speed" value="{speed}"/>\n'
        f'  <property name="background" value="background_{difficulty}.png"/>\n'
        " </properties>\n"
        f' <tileset firstgid="1" name="shapes" tilewidth="{TILE}" tileheight="{TILE}">\n'
        f'  <image source="tiles_{difficulty}.png" trans="ff0080" width="{tiles_per_row * TILE}" '
        f'height="{shapes.SHAPE_COUNT // tiles_per_row * TILE}"/>\n'
        " </tileset>\n"
        f' <layer name="tiles" width="{MAP_COLUMNS}" height="{height}">\n'
        '  <data encoding="csv">\n'
        f"{rows}\n"
        "</data>\n"
        " </layer>\n"
        "</map>\n"
    )


class Result:
    def __init__(self, won, seconds, margin):
        self.won, self.seconds, self.margin = won, seconds, margin

    def __repr__(self):
        return f"{'won' if self.won else 'LOST'} in {self.seconds:.0f}s, closest {self.margin:.1f} rows"


class Bot:
    """The level bot, one process for every play of a run: it plays a map file written for each play."""

    def __init__(self, program, data_root, scratch):
        self.scratch = scratch
        # The maps name their images by the folder they lie in.
        for difficulty in DIFFICULTIES:
            for image in (f"tiles_{difficulty}.png", f"background_{difficulty}.png"):
                shutil.copyfile(os.path.join(data_root, "dat", "level", image), os.path.join(scratch, image))
        self.process = subprocess.Popen([program], cwd=data_root, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)

    def play(self, difficulty, cells, speed, skill):
        path = os.path.join(self.scratch, "candidate.tmx")
        with open(path, "w", encoding="utf-8") as out:
            out.write(tmx(difficulty, cells, repr(speed)))
        try:
            self.process.stdin.write(f"{skill} {path}\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            sys.exit("levelbot: it has ended; its messages above say why")
        answer = self.process.stdout.readline().split(" ", 1)
        if answer[0] not in ("won", "lost"):
            sys.exit(f"levelbot: {answer[-1].strip() or 'no answer'}")
        seconds, margin = answer[1].split()
        return Result(answer[0] == "won", float(seconds), float(margin))

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def choose(bot, difficulty, number, speed, pressure, sections, first):
    """The first layout of the level's seeds that meets its pressure, that its difficulty's bot wins with a
    margin of MARGIN_MIN rows and, for a difficulty's first level, that the skill below wins too; with the
    plays at the level's speed (the second None but for a first level)."""
    skill, headroom = SKILL[difficulty]
    below = SKILL_BELOW.get(difficulty) if first else None
    for attempt in range(ATTEMPTS):
        cells = build(f"{difficulty}_{number}/{attempt}", sections)
        if not (bot.play(difficulty, cells, speed / (pressure + PRESSURE_BAND), "expert").won
                and not bot.play(difficulty, cells, speed / (pressure - PRESSURE_BAND), "expert").won):
            continue
        if not bot.play(difficulty, cells, speed * headroom, skill).won:
            continue
        result = bot.play(difficulty, cells, speed, skill)
        if not result.won or result.margin < MARGIN_MIN:
            continue
        below_result = bot.play(difficulty, cells, speed, below) if below else None
        if below_result is None or below_result.won:
            return cells, attempt, result, below_result
    sys.exit(f"{difficulty}_{number}: no layout within {ATTEMPTS} seeds meets its pressure and margins")


def levelbot():
    program = os.environ.get("LEVELBOT")
    if not program or not os.access(program, os.X_OK):
        sys.exit(f"gen_levels.py: LEVELBOT must name the built level bot (tools/levelbot), not {program!r}")
    return os.path.abspath(program)


def main(argv):
    report = "--report" in argv
    args = [a for a in argv[1:] if a != "--report"]
    if len(args) != 1:
        sys.exit(f"usage: LEVELBOT=PATH {argv[0]} OUTPUT_ROOT [--report]")
    root = os.path.abspath(args[0])
    with tempfile.TemporaryDirectory() as scratch:
        bot = Bot(levelbot(), root, scratch)
        for difficulty in DIFFICULTIES:
            for index, (speed, pressure, sections) in enumerate(LEVELS[difficulty]):
                number = VALUES["DEBUG_STARTLEVEL"] + index
                cells, attempt, result, below = choose(bot, difficulty, number, speed, pressure, sections,
                                                       index == 0)
                if report:
                    tiles = sum(1 for row in cells for v in row if v)
                    print(f"{difficulty}_{number}: seed {attempt}, {len(cells)} rows, {tiles} tiles, speed {speed}, "
                          f"{SKILL[difficulty][0]}: {result}"
                          + (f", {SKILL_BELOW[difficulty]}: {below}" if below else ""))
                write_text(args[0], f"dat/level/{difficulty}_{number}.tmx", tmx(difficulty, cells, f"{speed:.2f}"))
        bot.close()


if __name__ == "__main__":
    main(sys.argv)
