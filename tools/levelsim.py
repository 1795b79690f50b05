"""A rough player of one level, used to size the move budgets and star scores of
the shipped levels.

The rules follow the board's: hexagonal neighbours, matches of three, unheld
bubbles falling, the special bubbles' areas, covers, creators and the changes
between shots. Aiming is simplified: every empty cell at the board's surface that
open space connects to the launcher counts as reachable, so the player is a
little better than a person; it never uses items or boosters, so it is also a
little worse. The budgets add a margin on top of what it needs.
"""

import random

NORMAL, LEGO, COPY, SPIKE, MORPH, LIGHTNING = 0, 1, 2, 3, 4, 5
BOMB, RAINBOW, CLOUD, WOOD, FUSION, ROCKET = 7, 8, 9, 10, 11, 12
HONEY, BEACHBALL, PINATA, ROPE, FROG_OPEN, FROG_CLOSE, LEAVES = 13, 14, 15, 16, 17, 18, 19
GHOST_ON, GHOST_OFF, WATERBOMB, WING, PLUS_TURN, MINUS_TURN = 20, 21, 22, 23, 24, 25
BEE, LADYBIRD, SPIKE_ON, SPIKE_OFF, WATERBALLOON = 26, 27, 30, 31, 32
PLUS, MINUS, PAINT, DUCK, CARROT, SPINNER = 60, 61, 62, 1000, 1200, 1300

COLOR_KINDS = {NORMAL, MORPH, FUSION, GHOST_ON, GHOST_OFF, PLUS, MINUS, PAINT, DUCK}
DESTROY_KINDS = {NORMAL, COPY, MORPH, LIGHTNING, BOMB, RAINBOW, CLOUD, WOOD, FUSION, ROCKET, BEACHBALL,
                 PINATA, GHOST_ON, WATERBOMB, PLUS_TURN, MINUS_TURN, WATERBALLOON, PLUS, MINUS, PAINT, DUCK,
                 CARROT}
MATCH_WITHOUT_COLOR = {LIGHTNING, BOMB, RAINBOW, CLOUD, WOOD, ROCKET, BEACHBALL, PINATA, WATERBOMB,
                       PLUS_TURN, MINUS_TURN, WATERBALLOON}
AROUND_MATCH = {SPIKE, WOOD, BEACHBALL, PINATA, SPIKE_ON}
MATCH_SCORE = {NORMAL: 10, LEGO: 0, COPY: 10, SPIKE: 0, MORPH: 10, LIGHTNING: 10, BOMB: 10, RAINBOW: 10,
               CLOUD: 50, WOOD: 10, FUSION: 10, ROCKET: 10, BEACHBALL: 10, PINATA: 10, GHOST_ON: 50,
               GHOST_OFF: 50, WATERBOMB: 10, PLUS_TURN: 10, MINUS_TURN: 10, SPIKE_ON: 50, SPIKE_OFF: 50,
               WATERBALLOON: 10, PLUS: 10, MINUS: 10, PAINT: 10, DUCK: 50, CARROT: 510, SPINNER: 500}
DROP_SCORE = {NORMAL: 20, LEGO: 50, COPY: 50, SPIKE: 50, MORPH: 20, LIGHTNING: 20, BOMB: 20, RAINBOW: 20,
              CLOUD: 10, WOOD: 50, FUSION: 20, ROCKET: 20, BEACHBALL: 20, PINATA: 20, GHOST_ON: 50,
              GHOST_OFF: 50, WATERBOMB: 20, PLUS_TURN: 20, MINUS_TURN: 20, SPIKE_ON: 50, SPIKE_OFF: 50,
              WATERBALLOON: 20, PLUS: 20, MINUS: 20, PAINT: 50, DUCK: 100, CARROT: 50, SPINNER: 500}

SHIFT = 4
WIDTH, SPIN_WIDTH = 11, 19
SPIN_CENTER = (9, 10)


def neighbors(x, y, width):
    if y % 2 == 0:
        out = []
        if x >= 1: out.append((x - 1, y))
        if x + 1 < width: out.append((x + 1, y))
        if x >= 1: out.append((x - 1, y + 1))
        if x < width - 1: out.append((x, y + 1))
        if x >= 1 and y >= 1: out.append((x - 1, y - 1))
        if y >= 1 and x < width - 1: out.append((x, y - 1))
        return out
    out = []
    if x >= 1: out.append((x - 1, y))
    if x + 1 < width: out.append((x + 1, y))
    out.append((x, y + 1))
    if x + 1 < width: out.append((x + 1, y + 1))
    if y >= 1: out.append((x, y - 1))
    if x + 1 < width and y >= 1: out.append((x + 1, y - 1))
    return out


def rings(cell, count, width):
    found = [c for c in neighbors(cell[0], cell[1], width)]
    for _ in range(count - 1):
        for c in list(found):
            for n in neighbors(c[0], c[1], width):
                if n not in found:
                    found.append(n)
    return found


class Sim:
    def __init__(self, level, rng):
        self.rng = rng
        self.spinner = level["isSpinner"]
        self.width = SPIN_WIDTH if self.spinner else WIDTH
        self.palette = list(level["color"])
        self.ducks_goal = level["rubberDuckCount"]
        shift = SHIFT if self.spinner else 0
        self.cells = {}
        for (x, y, c, t) in level["bubbles"]:
            if t == FUSION:
                a, b = rng.sample(self.palette, 2)
                c, t = max(a, b) * 10 + min(a, b), NORMAL
            elif t == MORPH or c == 99:
                c = rng.choice(self.palette)
            self.cells[(x + shift, y + shift)] = [t, c]
        self.covers = {(x + shift, y + shift): t for (x, y, c, t) in level["covers"]}
        self.creators = {(x + shift, y + shift): t for (x, y, c, t) in level["creators"]}
        self.start = list(level["startColor"])
        self.dealt = 0
        self.recent = []
        self.score = 0
        self.moves_bonus = 0
        self.queue = []
        self.careless = 0.3

    # ---- board queries ---------------------------------------------------------

    def valid(self, cell):
        x, y = cell
        return x >= 0 and y >= 0 and x < self.width - (y % 2)

    def color_left(self):
        return sum(1 for t, c in self.cells.values() if t in COLOR_KINDS)

    def ducks_left(self):
        return sum(1 for t, c in self.cells.values() if t == DUCK)

    def won(self):
        if self.ducks_goal > 0:
            return self.ducks_left() == 0
        return self.color_left() == 0

    def low_row(self):
        return max((y for (x, y) in self.cells), default=0)

    def open_cells(self):
        """Empty cells that open space links to the launcher (or, on a rotating board, to the outside)."""
        low = self.low_row()
        if self.spinner:
            seeds = [(x, y) for y in (0, 20) for x in range(self.width - (y % 2))]
            limit = 21
        else:
            seeds = [(x, low + 2) for x in range(self.width - ((low + 2) % 2))]
            limit = low + 3
        seen = set(s for s in seeds if s not in self.cells)
        todo = list(seen)
        while todo:
            x, y = todo.pop()
            for n in neighbors(x, y, self.width):
                if n[1] < limit and n not in seen and n not in self.cells and self.valid(n):
                    seen.add(n)
                    todo.append(n)
        return seen

    def landing_cells(self, open_cells):
        out = []
        for cell in open_cells:
            if not self.spinner and cell[1] == 0:
                out.append(cell)
                continue
            if any(n in self.cells for n in neighbors(cell[0], cell[1], self.width)):
                out.append(cell)
        return out

    def surface_colors(self, open_cells):
        pairs, seen = [], []
        for cell in open_cells:
            for n in neighbors(cell[0], cell[1], self.width):
                piece = self.cells.get(n)
                if not piece or piece[0] not in COLOR_KINDS or self.covers.get(n) in (LEAVES, FROG_CLOSE):
                    continue
                for color in self.piece_colors(piece):
                    if color not in seen:
                        seen.append(color)
                    if color not in pairs and any(
                            color in self.piece_colors(self.cells[m])
                            for m in neighbors(n[0], n[1], self.width) if m in self.cells):
                        pairs.append(color)
        return pairs or seen

    @staticmethod
    def piece_colors(piece):
        t, c = piece
        if t not in COLOR_KINDS or t == GHOST_OFF:
            return []
        if t == NORMAL and c > 9:
            return [c % 10, c // 10]
        return [c]

    # ---- dealing -----------------------------------------------------------------

    def draw(self, colors):
        if self.dealt < len(self.start):
            self.dealt += 1
            return self.start[self.dealt - 1]
        pick = self.rng.choice(colors)
        self.recent = (self.recent + [pick])[-2:]
        return pick

    def deal(self):
        colors = self.surface_colors(self.open_cells())
        if not colors:
            low = self.low_row()
            colors = sorted({col for (x, y), p in self.cells.items() if y >= low - 9 for col in self.piece_colors(p)})
        if not colors:
            colors = list(self.palette)
        if len(self.recent) == 2 and self.recent[0] == self.recent[1] and len(colors) > 1:
            colors = [c for c in colors if c != self.recent[0]] or colors
        while len(self.queue) < 2:
            self.queue.append(self.draw(colors))

    # ---- one shot ------------------------------------------------------------------

    def matches(self, piece, color):
        t, c = piece
        if t not in COLOR_KINDS or t == GHOST_OFF:
            return False
        return color in self.piece_colors(piece)

    def group(self, cell, color):
        found, todo = {cell}, [cell]
        while todo:
            x, y = todo.pop()
            for n in neighbors(x, y, self.width):
                if n in found or n not in self.cells:
                    continue
                if self.covers.get(n) == LEAVES:
                    continue
                if self.matches(self.cells[n], color):
                    found.add(n)
                    todo.append(n)
        return found

    def area(self, cell, kind, shot_x):
        if kind == LIGHTNING:
            return [(x, cell[1]) for x in range(self.width)]
        if kind == BOMB:
            return rings(cell, 2, self.width)
        if kind == WATERBOMB:
            return rings(cell, 1, self.width)
        if kind == ROCKET:
            return [(shot_x, y) for y in range(cell[1] + 1)] + rings(cell, 1, self.width)
        return []

    def remove(self, cell, popped):
        piece = self.cells.pop(cell, None)
        self.covers.pop(cell, None)
        self.creators.pop(cell, None)
        if piece:
            popped.append(piece)
            self.score += MATCH_SCORE.get(piece[0], 0)
            if piece[0] == PLUS: self.moves_bonus += 2
            if piece[0] == MINUS: self.moves_bonus -= 2
            if piece[0] == PLUS_TURN: self.moves_bonus += 1
            if piece[0] == MINUS_TURN: self.moves_bonus -= 1

    def hit(self, cell, popped, specials):
        """A piece reached by a match wave or a special's area."""
        piece = self.cells.get(cell)
        if not piece:
            return
        cover = self.covers.get(cell)
        if cover == FROG_CLOSE:
            return
        if cover == HONEY:
            del self.covers[cell]
            return
        t = piece[0]
        if t in (WOOD, PINATA):
            if piece[1] > 0:
                piece[1] -= 1
                return
        if t in (LIGHTNING, BOMB, WATERBOMB, ROCKET):
            specials.append((cell, t))
        if t == PAINT or t == WATERBALLOON:
            for n in rings(cell, 1 if t == PAINT else 2, self.width):
                p = self.cells.get(n)
                if p and p[0] == NORMAL:
                    p[1] = self.rng.choice(self.palette)
        if t in DESTROY_KINDS:
            self.remove(cell, popped)

    def play(self, cell, color):
        """Lands a shot of the colour on the cell and resolves the turn; returns what left the board."""
        popped, specials = [], []
        self.cells[cell] = [NORMAL, color]
        touching = neighbors(cell[0], cell[1], self.width)
        group = self.group(cell, color)
        matched = len(group) >= 3
        if matched:
            for g in group:
                piece = self.cells.get(g)
                if not piece:
                    continue
                if piece[0] == NORMAL and piece[1] > 9 and self.covers.get(g) not in (FROG_CLOSE, HONEY):
                    piece[1] = piece[1] % 10 if color == piece[1] // 10 else piece[1] // 10
                    if self.covers.get(g) not in (WING, FROG_OPEN):
                        self.covers.pop(g, None)
                    continue
                self.hit(g, popped, specials)
            for g in group:
                for n in neighbors(g[0], g[1], self.width):
                    p = self.cells.get(n)
                    if p and p[0] == COPY:
                        p[0], p[1] = NORMAL, color
                    if self.covers.get(n) == LEAVES:
                        del self.covers[n]
        for n in touching:
            p = self.cells.get(n)
            if self.covers.get(n) == LEAVES:
                del self.covers[n]
                continue
            if not p:
                continue
            if p[0] == RAINBOW:
                self.remove(n, popped)
                for m in neighbors(n[0], n[1], self.width):
                    q = self.cells.get(m)
                    if q:
                        for col in self.piece_colors(q):
                            for g in self.group(m, col):
                                self.hit(g, popped, specials)
            elif p[0] in MATCH_WITHOUT_COLOR:
                self.hit(n, popped, specials)
        while specials:
            where, kind = specials.pop()
            for a in self.area(where, kind, cell[0]):
                self.hit(a, popped, specials)
        if not matched and cell in self.cells and any(
                self.cells.get(n, [None])[0] in AROUND_MATCH for n in touching):
            self.cells.pop(cell)
        self.drop(popped)
        self.turn_changes()
        self.cloud_phase(popped)
        self.drop(popped)
        self.create_phase()
        return popped

    def held(self):
        anchors = []
        for cell, (t, c) in self.cells.items():
            if t in (CLOUD, SPINNER) or self.covers.get(cell) == ROPE:
                anchors.append(cell)
            elif not self.spinner and cell[1] == 0:
                anchors.append(cell)
        found, todo = set(anchors), list(anchors)
        while todo:
            x, y = todo.pop()
            for n in neighbors(x, y, self.width):
                if n in self.cells and n not in found:
                    found.add(n)
                    todo.append(n)
        return found

    def drop(self, popped):
        held = self.held()
        loose = [cell for cell in self.cells if cell not in held]
        winged = [cell for cell in loose if self.covers.get(cell) == WING]
        for cell in loose:
            piece = self.cells.pop(cell)
            self.covers.pop(cell, None)
            self.creators.pop(cell, None)
            if cell in winged:
                continue
            popped.append(piece)
            self.score += DROP_SCORE.get(piece[0], 0)
        for cell in winged:
            spots = self.landing_cells(self.open_cells())
            if spots:
                spot = self.rng.choice(spots)
                self.cells[spot] = [NORMAL, self.rng.choice(self.palette)]
                self.covers[spot] = WING

    def turn_changes(self):
        for cell, piece in self.cells.items():
            t = piece[0]
            if t == MORPH:
                piece[1] = self.rng.choice(self.palette)
            elif t in (GHOST_ON, GHOST_OFF):
                piece[0] = GHOST_OFF if t == GHOST_ON else GHOST_ON
            elif t in (PLUS_TURN, MINUS_TURN):
                piece[0] = MINUS_TURN if t == PLUS_TURN else PLUS_TURN
            elif t in (SPIKE_ON, SPIKE_OFF):
                piece[0] = SPIKE_OFF if t == SPIKE_ON else SPIKE_ON
        for cell, t in list(self.covers.items()):
            if t in (FROG_OPEN, FROG_CLOSE):
                self.covers[cell] = FROG_CLOSE if t == FROG_OPEN else FROG_OPEN

    def cloud_phase(self, popped):
        for cell, (t, c) in list(self.cells.items()):
            lonely = not any(n in self.cells for n in neighbors(cell[0], cell[1], self.width))
            if t == CLOUD and lonely:
                self.remove(cell, popped)
        for cell, t in list(self.covers.items()):
            if t == ROPE and cell in self.cells:
                if not any(n in self.cells for n in neighbors(cell[0], cell[1], self.width)):
                    self.remove(cell, popped)

    def create_phase(self):
        for cell, kind in list(self.creators.items()):
            if cell not in self.creators:
                continue
            if cell not in self.covers:
                self.covers[cell] = HONEY if kind == BEE else LEAVES
            options = [n for n in neighbors(cell[0], cell[1], self.width)
                       if n in self.cells and n not in self.creators]
            free = [n for n in options if n not in self.covers and self.cells[n][0] in DESTROY_KINDS]
            target = self.rng.choice(free or options) if (free or options) else None
            if target:
                del self.creators[cell]
                self.creators[target] = kind

    # ---- the player ----------------------------------------------------------------

    def snapshot(self):
        return ({k: list(v) for k, v in self.cells.items()}, dict(self.covers), dict(self.creators),
                self.score, self.moves_bonus, self.rng.getstate())

    def restore(self, snap):
        cells, covers, creators, score, bonus, state = snap
        self.cells = {k: list(v) for k, v in cells.items()}
        self.covers, self.creators = dict(covers), dict(creators)
        self.score, self.moves_bonus = score, bonus
        self.rng.setstate(state)

    def value(self, before_color, before_ducks, color, cell):
        gain = (before_color - self.color_left()) * 10 + (before_ducks - self.ducks_left()) * 400
        if cell in self.cells:
            same = sum(1 for n in neighbors(cell[0], cell[1], self.width)
                       if n in self.cells and self.matches(self.cells[n], color))
            gain += same * 4 - (cell[1] * 0.3 if not self.spinner else 0)
        return gain

    def choose(self):
        """The best shot most of the time; now and then one of the next best, as a person
        who does not see every drop would."""
        spots = self.landing_cells(self.open_cells())
        if not spots:
            return None
        before_color, before_ducks = self.color_left(), self.ducks_left()
        options = []
        snap = self.snapshot()
        for slot in range(len(self.queue)):
            color = self.queue[slot]
            for cell in spots:
                self.play(cell, color)
                options.append((self.value(before_color, before_ducks, color, cell) + self.rng.random() * 0.5, slot, cell))
                self.restore(snap)
        options.sort(reverse=True)
        if self.rng.random() < self.careless:
            _, slot, cell = self.rng.choice(options[:5])
        else:
            _, slot, cell = options[0]
        return slot, cell

    def run(self, limit=200):
        shots = 0
        while not self.won() and shots < limit:
            self.deal()
            choice = self.choose()
            if choice is None:
                break
            slot, cell = choice
            color = self.queue.pop(slot)
            self.play(cell, color)
            shots += 1
        return shots if self.won() else None


def simulate(level, runs, seed):
    """Shots each run needed to clear the level (None for a run that did not) and the scores."""
    shots, scores = [], []
    for i in range(runs):
        sim = Sim(level, random.Random(seed * 1000 + i))
        needed = sim.run()
        shots.append(needed if needed is None else max(1, needed - sim.moves_bonus))
        scores.append(sim.score)
    return shots, scores
