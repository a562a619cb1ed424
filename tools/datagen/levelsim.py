"""Plays a level as the game's rules play it, with a bot of a given skill, to prove the level can be won.

The board follows the game's tile rules exactly (joining a shot block to its neighbours, finding and
clearing the closed block); the timing follows its frame: the advance at the level's speed, the halt
after each clear, the fast advance while no tile is in view, quads flying one step a frame. The bot uses
no items, so every level it wins leaves the player the items as a reserve.
"""

import shapes
from gameconf import VALUES as C

FRAME_MS = 17  # the game holds each frame to at least 16 ms


class UnknownShape(Exception):
    pass


class Board:
    def __init__(self, cells):
        self.cells = [row[:] for row in cells]
        self.height = len(cells)
        self.width = len(cells[0])

    def is_tile(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and self.cells[y][x] != 0

    def nodes(self, x, y):
        return shapes.nodes_of(self.cells[y][x] - 1)

    def store(self, x, y, nodes):
        shape = shapes.shape_of(nodes)
        if shape is None:
            raise UnknownShape(f"pattern {shapes.pattern_of(nodes):#06x} at {x},{y}")
        if 0 <= x < self.width and 0 <= y < self.height:
            self.cells[y][x] = shape + 1

    def open(self, x, y):
        return shapes.open_sides(self.nodes(x, y))

    def append_tile(self, x, y):
        """A shot block becomes a tile at (x, y), under the tile it hit, and joins its neighbours."""
        up = self.nodes(x, y - 1)
        new = shapes.nodes_of(C["QUAD_TILE_ID"])
        if self.is_tile(x - 1, y) and self.is_tile(x - 1, y - 1) and self.open(x - 1, y - 1)[1] and self.open(x - 1, y)[0]:
            upper_left, left = self.nodes(x - 1, y - 1), self.nodes(x - 1, y)
            upper_left[3] = upper_left[4] = 0
            left[1] = left[2] = 0
            left[3] = 1
            up[5] = up[6] = 0
            new[6], new[7] = left[3], left[2]
            self.store(x - 1, y - 1, upper_left)
            self.store(x - 1, y, left)
        else:
            up[5] = 1
        if self.is_tile(x + 1, y) and self.is_tile(x + 1, y - 1) and self.open(x + 1, y - 1)[3] and self.open(x + 1, y)[0]:
            upper_right, right = self.nodes(x + 1, y - 1), self.nodes(x + 1, y)
            upper_right[5] = upper_right[6] = 0
            right[6] = 1
            right[7] = right[0] = 0
            up[3] = up[4] = 0
            new[2], new[3] = right[7], right[6]
            self.store(x + 1, y - 1, upper_right)
            self.store(x + 1, y, right)
        else:
            up[4] = 1
        new[0], new[1] = up[5], up[4]
        self.store(x, y, new)
        self.store(x, y - 1, up)

    def remove_block(self, stx, sty):
        """Clears the widest, then leftmost, closed block whose bottom row is sty; its (x, y, w, h) or None."""
        if not self.is_tile(stx, sty):
            return None

        def closed_bottom(x):
            return self.is_tile(x, sty) and not self.open(x, sty)[2]

        xmin = xmax = stx
        while closed_bottom(xmin - 1):
            xmin -= 1
        while closed_bottom(xmax + 1):
            xmax += 1
        total = xmax - xmin + 1
        for w in range(total, 0, -1):
            for bx in range(xmin, xmin + total - w + 1):
                right = bx + w - 1
                if self.open(bx, sty)[3] or self.open(right, sty)[1]:
                    continue
                top = sty
                while (self.is_tile(bx, top - 1) and self.is_tile(right, top - 1)
                       and not self.open(bx, top - 1)[3] and not self.open(right, top - 1)[1]):
                    top -= 1
                for r in range(top, sty):
                    if all(self.is_tile(c, r) and not self.open(c, r)[0] for c in range(bx, right + 1)):
                        for y in range(r, sty + 1):
                            for c in range(bx, right + 1):
                                self.cells[y][c] = 0
                        return bx, r, w, sty - r + 1
        return None

    def lowest_row(self):
        for y in range(self.height - 1, -1, -1):
            if any(self.cells[y]):
                return y
        return None

    def figure(self, x, y):
        """The cells joined to (x, y) through open sides."""
        seen, todo = set(), [(x, y)]
        while todo:
            cx, cy = todo.pop()
            if (cx, cy) in seen or not self.is_tile(cx, cy):
                continue
            seen.add((cx, cy))
            top, right, bottom, left = self.open(cx, cy)
            for joined, nx, ny in ((top, cx, cy - 1), (right, cx + 1, cy), (bottom, cx, cy + 1), (left, cx - 1, cy)):
                if joined:
                    todo.append((nx, ny))
        return seen


class Skill:
    def __init__(self, name, reaction_ms, shot_ms):
        self.name, self.reaction_ms, self.shot_ms = name, reaction_ms, shot_ms


NOVICE = Skill("novice", 650, 320)
AVERAGE = Skill("average", 450, 240)
EXPERT = Skill("expert", 300, 170)


class Result:
    def __init__(self, won, seconds, margin, clears, biggest):
        self.won, self.seconds, self.margin, self.clears, self.biggest = won, seconds, margin, clears, biggest

    def __repr__(self):
        state = "won" if self.won else "LOST"
        return f"{state} in {self.seconds:.0f}s, closest {self.margin:.1f} rows, {self.clears} clears, biggest {self.biggest}"


def play(cells, speed, skill, limit_s=900):
    board = Board(cells)
    rows_visible = C["MAP_RANGE_Y"] / 32
    border = C["BORDER_OFFSET"]
    py = board.height + 0.5  # where the intro scene leaves the ship, give or take a frame
    column = tx = board.width // 2
    px = float(column)
    t = 0
    halt_until = -1
    quads = []
    target = []  # the columns still to shoot for the figure being cleared
    ready_at = None
    next_shot = 0
    margin, clears, biggest = float("inf"), 0, 0

    while t < limit_s * 1000:
        t += FRAME_MS
        cam = py - rows_visible
        low = board.lowest_row()
        if low is None:
            return Result(True, t / 1000, margin, clears, biggest)

        # The ship glides toward its target column.
        if column != tx:
            step = C["PLAYER_SPEED_X"] * FRAME_MS / 1000
            if step >= abs(px - tx):
                column, px = tx, float(tx)
            else:
                px += step if tx > column else -step

        # The advance, with the halt after a clear and the fast run while nothing is in view.
        d = 0 if t <= halt_until else speed * FRAME_MS / 1000
        view = range(int(cam) + 2, int(cam) + int(rows_visible))
        if not any(board.is_tile(c, r) for r in view for c in range(board.width)):
            d = C["NO_TILES_IN_SCREEN_SPEED"] * FRAME_MS / 1000
        while d > 0:
            step = min(1.0, d)
            py -= step
            if any(board.is_tile(c, int(py - border)) for c in range(board.width)):
                return Result(False, t / 1000, 0.0, clears, biggest)
            d -= step
        margin = min(margin, (py - border) - (low + 1))

        # The bot: the figure holding the lowest tile is a whole rectangle, so one shot a column clears it.
        if not target and not quads and low + 1 > cam:
            cells_of = board.figure(next(c for c in range(board.width) if board.is_tile(c, low)), low)
            columns = sorted({c for c, _ in cells_of}, key=lambda c: abs(c - column))
            target, ready_at = columns, t + skill.reaction_ms
        if target and t >= ready_at:
            want = target[0]
            if column == tx == want:
                if t >= next_shot:
                    quads.append([want, py - border])
                    next_shot = t + skill.shot_ms
                    target.pop(0)
            elif column == tx:
                tx = column + (1 if want > column else -1)

        # Quads: one step a frame, attaching under the first tile they meet.
        rate = speed + C["QUAD_SPEED"]
        for quad in quads[:]:
            quad[1] -= min(1.0, rate * FRAME_MS / 1000)
            c, r = quad[0], int(quad[1] - 0.5)
            if board.is_tile(c, r):
                board.append_tile(c, r + 1)
                block = board.remove_block(c, r + 1)
                if block:
                    n = block[2] * block[3]
                    clears += 1
                    biggest = max(biggest, n)
                    halt_until = t + int(min(n * C["DESTHALT_PER_TILE"], C["DESTHALT_MAX"]))
                quads.remove(quad)
            elif 32 * (quad[1] - cam) + 16 < 0:
                quads.remove(quad)
    return Result(False, limit_s, margin, clears, biggest)
