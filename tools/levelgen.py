#!/usr/bin/env python3
"""Writes the authoring texts of the data set MASTER: Data.Root, packages, one
episode file per package and the editor's split level files, under
resources/data/text/MASTER/.

Boards are drawn below as maps, one line per row (odd rows hold one cell less and
are drawn shifted). Tokens:

  .            empty cell
  r g b y p o  a bubble of that colour; two letters ("rb") a two-colour bubble
  #            a bubble whose colour the generator picks (clumped, from the palette)
  *            a bubble of a random palette colour, drawn when the board is built
  Dx Gx Xx     rubber duck, ghost (present), ghost (absent) of colour x (x may be # or *)
  Mx +x -x Ax  morph, plus-two, minus-two and paint bubbles
  LG CP SP LI BO RA CL W2 W1 FU RO BB P1 WB T+ T- S+ S- WL CA MD
               lego, copy, spike, lightning, bomb, rainbow, cloud, wood (2 or 1 hits
               left minus one), fusion, rocket, beachball, pinata, water bomb,
               plus-turn, minus-turn, sleepy spike awake / asleep, water balloon,
               carrot, mother duck
  .../H /R /F /f /L /W   a cover on the bubble: honey, rope, open frog, closed frog, leaves, wing
  .../B /Y               a creator on the bubble: bee, ladybird

Rotating boards are discs around the mother duck at (5, 6) of the authoring frame.

Move budgets and star scores come from levelsim.py: many seeded runs of a rough
player; the budget is what it needs in nine runs out of ten, times a margin that
shrinks from 2.6 on the first level to 1.4 on the last (the player aims perfectly
and sees most drops, a person does not).

Run from anywhere: python3 tools/levelgen.py  (then build, and refresh the
committed binary with: cmake --build build --target update_level_data)
"""

import json
import math
import multiprocessing
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelsim as S  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "data", "text", "MASTER")
COLORS = {"r": 0, "g": 1, "b": 2, "y": 3, "p": 4, "o": 5}
FIXED = {"LG": (1, 0), "CP": (2, 0), "SP": (3, 0), "LI": (5, 0), "BO": (7, 0), "RA": (8, 0), "CL": (9, 0),
         "W2": (10, 2), "W1": (10, 1), "FU": (11, 99), "RO": (12, 0), "BB": (14, 0), "P1": (15, 1),
         "WB": (22, 0), "T+": (24, 0), "T-": (25, 0), "S+": (30, 0), "S-": (31, 0), "WL": (32, 0),
         "CA": (1200, 0), "MD": (1300, 0)}
PREFIXED = {"D": 1000, "G": 20, "X": 21, "M": 4, "+": 60, "-": 61, "A": 62}
COVERS = {"H": 13, "R": 16, "F": 17, "f": 18, "L": 19, "W": 23}
CREATORS = {"B": 26, "Y": 27}
GENERATED = -1


class Level:
    def __init__(self, palette, clump=0.55, goal="pop", spinner=False, blob=None):
        self.palette = [COLORS[c] for c in palette]
        self.clump = clump
        # Largest same-colour group the generated colours may form: small groups, more shots.
        self.blob = blob if blob is not None else (5 if len(palette) <= 3 else 4)
        self.goal = goal
        self.spinner = spinner
        self.cells = {}      # (x, y) -> [t, c]
        self.covers = {}
        self.creators = {}
        self.start = []

    def map(self, text):
        rows = [line.split() for line in text.strip("\n").splitlines() if line.strip()]
        for y, row in enumerate(rows):
            expected = 11 - (y % 2)
            if len(row) != expected:
                raise ValueError(f"row {y} holds {len(row)} cells, not {expected}: {row}")
            for x, token in enumerate(row):
                if token != ".":
                    self.put(x, y, token)
        return self

    def disc(self, radius, center=(5, 6)):
        for y in range(center[1] - radius, center[1] + radius + 1):
            for x in range(-4, 15):
                if hex_distance((x, y), center) <= radius:
                    self.put(x, y, "#")
        self.put(center[0], center[1], "MD")
        return self

    def put(self, x, y, token):
        parts = token.split("/")
        base = parts[0]
        if base in FIXED:
            t, c = FIXED[base]
        elif base == "#":
            t, c = 0, GENERATED
        elif base == "*":
            t, c = 0, 99
        elif all(ch in COLORS for ch in base) and len(base) in (1, 2):
            t = 0
            if len(base) == 1:
                c = COLORS[base]
            else:
                a, b = COLORS[base[0]], COLORS[base[1]]
                c = min(a, b) + 10 * max(a, b)
        elif base[0] in PREFIXED and len(base) == 2:
            t = PREFIXED[base[0]]
            c = {"#": GENERATED, "*": 99}.get(base[1], COLORS.get(base[1]))
        else:
            raise ValueError(f"unknown token {token}")
        self.cells[(x, y)] = [t, c]
        self.covers.pop((x, y), None)
        self.creators.pop((x, y), None)
        for mark in parts[1:]:
            if mark in COVERS:
                self.covers[(x, y)] = COVERS[mark]
            elif mark in CREATORS:
                self.creators[(x, y)] = CREATORS[mark]
            else:
                raise ValueError(f"unknown mark {mark} in {token}")
        return self

    def starts(self, *colors):
        self.start = [COLORS[c] for c in colors]
        return self

    def colour(self, rng):
        """Gives every generated cell a colour: often a neighbour's, but never growing a
        same-colour group beyond the level's blob size."""
        width = 19 if self.spinner else 11
        shift = 4 if self.spinner else 0

        def colour_of(cell):
            piece = self.cells.get(cell)
            if not piece or piece[1] == GENERATED or piece[0] not in (0, 1000, 20, 21, 4, 60, 61, 62) or piece[1] > 5:
                return None
            return piece[1]

        def near(cell):
            x, y = cell
            return [(nx - shift, ny - shift) for (nx, ny) in S.neighbors(x + shift, y + shift, width)]

        def group_size(cell, color):
            found, todo = {cell}, [cell]
            while todo:
                for n in near(todo.pop()):
                    if n not in found and colour_of(n) == color:
                        found.add(n)
                        todo.append(n)
            return len(found)

        for cell in sorted(self.cells, key=lambda c: (c[1], c[0])):
            piece = self.cells[cell]
            if piece[1] != GENERATED:
                continue
            allowed = [c for c in self.palette if group_size(cell, c) <= self.blob] or list(self.palette)
            if piece[0] == 1000:
                allowed = [c for c in allowed if c != 5] or [c for c in self.palette if c != 5]
            neighbours = [c for c in (colour_of(n) for n in near(cell)) if c in allowed]
            if neighbours and rng.random() < self.clump:
                piece[1] = rng.choice(neighbours)
            else:
                piece[1] = rng.choice(allowed)

    def record(self):
        def placements(items, code=None):
            out = []
            for (x, y), value in sorted(items.items(), key=lambda kv: (kv[0][1], kv[0][0])):
                t, c = value if code is None else (value, 0)
                out.append((x, y, c, t))
            return out

        bubbles = placements(self.cells)
        ducks = sum(1 for b in bubbles if b[3] == 1000)
        return {"isSpinner": self.spinner, "rubberDuckCount": ducks if self.goal == "duck" else 0,
                "bubbles": bubbles, "covers": placements(self.covers, code=0),
                "creators": placements(self.creators, code=0), "color": list(self.palette),
                "startColor": list(self.start)}


def hex_distance(a, b):
    def cube(p):
        x, y = p
        q = x - (y - (y & 1)) // 2
        return q, y, -q - y
    (q1, r1, s1), (q2, r2, s2) = cube(a), cube(b)
    return max(abs(q1 - q2), abs(r1 - r2), abs(s1 - s2))


FULL_EVEN = "# # # # # # # # # # #"
FULL_ODD = " # # # # # # # # # #"


def rows(count):
    return "\n".join(FULL_EVEN if y % 2 == 0 else FULL_ODD for y in range(count))


# ---- the levels --------------------------------------------------------------------------------


def levels():
    L = []

    # Episode 1: one idea at a time.
    L.append(Level("rgb", clump=0.7).map(rows(5)).starts("r", "g"))                       # 1 aim and shoot
    L.append(Level("rgb", clump=0.65).map("""
. . . # # # # # . . .
 . . # # # # # # . .
. . # # # # # # # . .
 . # # # # # # # # .
. . # # # # # # # . .
 . . # # # # # # . .
. . . # # # # # . . .
"""))                                                                                      # 2 bank shots
    L.append(Level("rgb", clump=0.55).map(rows(7)))                                       # 3 swapping
    L.append(Level("rgb", clump=0.6).map(rows(7)).put(2, 4, "WB").put(8, 4, "WB").put(5, 5, "WB"))  # 4 water bombs
    L.append(Level("rgb", clump=0.6, goal="duck").map("""
# # # # # # # # # # #
 # # # # # # # # # #
# # # # # # # # # # #
 # # # # # # # # # #
# # # . # # # . # # #
 # # . . # # . . # #
# # . . # Dr # . . # #
 # # . . . . . . # #
# # . . . . . . . # #
 # # . . . . . . # #
# # # . . . . . # # #
 . Dg . . . . . . Db .
"""))                                                                                      # 5 rubber ducks
    L.append(Level("rgby", clump=0.6).map(rows(2) + "\n" + """
. # # # # # # # # # .
 . # # # # # # # # .
. . # # # # # # # . .
 . # # # # # # # # .
. # # # # # # # # # .
 # # # # # # # # # #
"""))                                                                                      # 6 four colours
    L.append(Level("rgb", clump=0.6).map("""
. . r . . . . . b . .
 . r r . . . . b b .
. # # # . . . # # # .
 # # # # . . # # # #
# # BO # # . # # BO # #
 # # # # . . # # # #
# # # # # . # # # # #
 # # # # . . # # # #
. # # # . . . # # # .
"""))                                                                                      # 7 the bomb booster
    L.append(Level("rgb", clump=0.6, goal="duck").map("""
# # # # # # # # # # #
 # # # # # # # # # #
# # # # # # # # # # #
 # # # # Dg # # # # #
. . . . . . . . . . .
 . . . . . . . . . .
. # CL # . . . # CL # .
 # # # # . . # # # #
. # Dr # . . . # Db # .
 . # # . . . . # # .
"""))                                                                                      # 8 clouds
    L.append(Level("rgby", clump=0.55).map(rows(8)).put(2, 3, "+#").put(8, 3, "+#").put(5, 5, "-#")
             .put(1, 6, "+#").put(9, 6, "-#"))                                             # 9 plus and minus
    L.append(Level("rgb", clump=0.6, spinner=True).disc(3))                               # 10 the mother duck

    # Episode 2: the items and the first special bubbles.
    L.append(Level("rgb", clump=0.75).map(rows(7)).put(3, 5, "RO").put(7, 5, "RO"))       # 11 the rocket booster
    L.append(Level("rgby", clump=0.6).map(rows(8)).put(2, 3, "CP").put(8, 3, "CP").put(5, 5, "CP")
             .put(1, 6, "CP").put(9, 6, "CP").put(5, 7, "CP"))                            # 12 copy bubbles
    L.append(Level("rgby", clump=0.6, goal="duck").map(rows(10) + "\n" + """
# Dr # . . # . . # Db #
 . . . . Dy . . . . .
""").put(5, 5, "WB").put(2, 6, "WB").put(8, 6, "WB"))                                     # 13 ducks and water bombs
    L.append(Level("rgby", clump=0.55).map(rows(9)).put(5, 4, "RA").put(2, 7, "RA").put(8, 7, "RA"))  # 14 rainbow
    L.append(Level("rgby", clump=0.55).map(rows(9)).put(1, 3, "W2").put(9, 3, "W2").put(5, 4, "W2")
             .put(3, 6, "W2").put(7, 6, "W1"))                                             # 15 wood crates
    L.append(Level("rgby", clump=0.55, spinner=True).disc(4))                              # 16
    L.append(Level("rgby", clump=0.55).map(rows(9)).put(2, 2, "BB").put(8, 2, "BB").put(5, 5, "BB")
             .put(1, 7, "BB").put(9, 7, "BB"))                                             # 17 beach balls
    L.append(Level("rgby", clump=0.55, goal="duck").map(rows(11) + "\n" + """
 . Dg . . Dr . . Db . .
""").put(3, 4, "P1").put(7, 4, "P1").put(5, 7, "P1").put(5, 2, "Dy"))                      # 18 ducks and pinatas
    L.append(Level("rgby", clump=0.55).map(rows(11)).put(5, 4, "LI").put(2, 7, "LI").put(7, 10, "LI"))  # 19 lightning
    L.append(Level("rgbyp", clump=0.6).map(rows(9)).put(3, 3, "A#").put(7, 3, "A#").put(5, 6, "A#")
             .put(2, 8, "A#").put(8, 8, "A#"))                                             # 20 paint
    L.append(Level("rgby", clump=0.55, goal="duck").map(rows(11) + "\n" + """
 # Dr # . . . . # Dg #
""").put(5, 9, "Db").put(3, 5, "WL").put(7, 5, "WL").put(5, 7, "WL"))                      # 21 water balloons
    L.append(Level("rgby", clump=0.55).map(rows(5) + "\n" + """
 # # LG LG LG LG LG LG # #
# # # # # # # # # # #
 # # # # # # # # # #
# # # # . . . # # # #
 # # # . . . . # # #
"""))                                                                                      # 22 bricks
    L.append(Level("rgby", clump=0.55, spinner=True).disc(4).put(5, 3, "CP").put(2, 7, "CP")
             .put(8, 7, "CP").put(5, 10, "CP"))                                            # 23
    L.append(Level("rgby", clump=0.55).map(rows(9)).put(2, 3, "T+").put(8, 3, "T+").put(5, 5, "T-")
             .put(3, 7, "T+").put(7, 7, "T-"))                                             # 24 turn bubbles
    L.append(Level("rgby", clump=0.55, goal="duck").map(rows(11)).put(2, 4, "CA").put(8, 4, "CA")
             .put(5, 7, "CA").put(1, 9, "CA").put(3, 10, "Dr").put(7, 10, "Dg").put(5, 6, "Db")
             .put(9, 8, "Dy"))                                                             # 25 carrots
    L.append(Level("rgbyp", clump=0.55).map(rows(9)).put(2, 3, "G#").put(8, 3, "X#").put(5, 5, "G#")
             .put(1, 7, "X#").put(9, 7, "G#").put(5, 8, "X#"))                             # 26 ghosts
    L.append(Level("rgby", clump=0.55, goal="duck").map("""
# # # # # # # # # # #
 # # # # # # # # # #
# # rg # # # # # gb # #
 # # # # by # # # # #
# # # # # # # # # # #
 . . . . . . . . . .
. # CL # . . . # CL # .
 # # # # . . # # # #
# # Dy # # . # # Dr # #
 # # # # . . # # # #
. . # . . CL . . # . .
 . . . . # # . . . .
. . . . # Dg # . . . .
"""))                                                                                      # 27 clouds and two colours
    L.append(Level("rgbyp", clump=0.55, spinner=True).disc(4).put(5, 2, "G#").put(2, 6, "X#")
             .put(8, 6, "G#").put(5, 10, "X#"))                                            # 28
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 2, "M*").put(8, 2, "M*").put(5, 4, "M*")
             .put(1, 6, "M*").put(9, 6, "M*").put(5, 8, "M*"))                             # 29 morph bubbles
    L.append(Level("rgbyp", clump=0.55, goal="duck").map(rows(12)).put(2, 4, "W2").put(8, 4, "BB")
             .put(5, 6, "W2").put(1, 8, "BB").put(9, 9, "W1").put(5, 3, "Dg").put(2, 9, "Dr")
             .put(5, 11, "Db").put(8, 10, "Dy").put(1, 11, "Dp"))                          # 30

    # Episode 3: covers, creators and the harder kinds.
    L.append(Level("rgby", clump=0.55).map(rows(4) + "\n" + """
. . . . . . . . . . .
 . . . . . . . . . .
. # #/R # . . . # #/R # .
 # # # # . . # # # #
# # # # # . # # # # #
 # # # # . . # # # #
. . # . . . . . # . .
"""))                                                                                      # 31 ropes
    L.append(Level("rgby", clump=0.55, goal="duck").map(rows(3) + "\n" + """
 # # # . . . . # # #
. . . . . #/R . . . . .
 . # #/R # . # # # . .
. # # # # # # # # . .
 # # Dr # # # # Dg # .
. . # # . Db . # # . .
 . . . . . . . . . .
. . . . . . . # #/R # .
 . . . . . . . # Dy .
"""))                                                                                      # 32 ducks on ropes
    L.append(Level("rgby", clump=0.55).map(rows(10)).put(2, 5, "SP").put(8, 5, "SP").put(5, 7, "SP")
             .put(1, 9, "SP").put(9, 9, "SP"))                                             # 33 spikes
    L.append(Level("rgby", clump=0.55, spinner=True).disc(4).put(5, 2, "SP").put(2, 8, "SP")
             .put(9, 6, "SP"))                                                             # 34
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 2, "FU").put(8, 2, "FU").put(5, 4, "FU")
             .put(1, 6, "FU").put(9, 6, "FU").put(5, 8, "FU").put(3, 9, "FU"))             # 35 fusion bubbles
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 3, "#/H").put(8, 3, "#/H").put(5, 5, "#/H")
             .put(3, 7, "#/H").put(7, 7, "#/H").put(1, 9, "#/B").put(8, 9, "#/B"))        # 36 honey and bees
    L.append(Level("rgbyp", clump=0.55, goal="duck").map(rows(11)).put(2, 10, "Dr").put(8, 10, "Dg")
             .put(5, 7, "Db").put(5, 4, "#/H").put(1, 8, "#/B").put(9, 5, "#/B"))         # 37 ducks and bees
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 4, "S+").put(8, 4, "S-").put(5, 6, "S+")
             .put(1, 8, "S-").put(9, 8, "S+").put(5, 9, "S-"))                             # 38 sleepy spikes
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 3, "#/F").put(8, 3, "#/f").put(5, 5, "#/F")
             .put(3, 7, "#/f").put(7, 7, "#/F").put(1, 9, "#/F").put(9, 9, "#/f"))        # 39 frogs
    spin40 = Level("rgbyp", clump=0.55, spinner=True).disc(4)
    for cell in ((1, 6), (1, 7), (2, 8), (2, 9), (3, 10), (9, 6), (8, 7), (8, 8), (7, 9), (7, 10)):
        spin40.put(cell[0], cell[1], "LG")
    L.append(spin40)                                                                       # 40 bricks that turn
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 4, "#/L").put(3, 4, "#/L").put(7, 5, "#/L")
             .put(5, 7, "#/L").put(6, 7, "#/L").put(2, 8, "#/Y").put(8, 9, "#/Y"))        # 41 leaves and ladybirds
    L.append(Level("rgbyp", clump=0.55, goal="duck").map(rows(11)).put(2, 10, "Dr/F").put(8, 10, "Dg/f")
             .put(5, 8, "Db").put(5, 5, "#/F").put(3, 6, "#/f").put(7, 6, "#/F"))         # 42 ducks and frogs
    L.append(Level("rgbyp", clump=0.55).map(rows(10)).put(2, 5, "#/W").put(8, 5, "#/W").put(5, 7, "#/W")
             .put(1, 9, "#/W").put(9, 9, "#/W"))                                           # 43 wings
    L.append(Level("rgbyp", clump=0.55, spinner=True).disc(5).put(5, 2, "#/W").put(1, 6, "#/W")
             .put(9, 6, "#/H").put(5, 10, "#/H").put(3, 3, "#/W"))                         # 44
    L.append(Level("rgbyp", clump=0.5).map(rows(11)).put(2, 3, "FU").put(8, 3, "M*").put(5, 5, "#/H")
             .put(1, 7, "M*").put(9, 7, "FU").put(5, 9, "#/H").put(3, 10, "FU"))           # 45
    L.append(Level("rgbyp", clump=0.5, goal="duck").map(rows(12)).put(2, 11, "Dr/L").put(8, 10, "Dg")
             .put(5, 9, "Db/L").put(1, 6, "Dy").put(4, 6, "#/L").put(3, 9, "#/Y").put(8, 7, "#/Y"))  # 46
    L.append(Level("rgbyp", clump=0.5).map(rows(11)).put(2, 3, "G#").put(8, 3, "X#").put(5, 5, "S+")
             .put(2, 7, "S-").put(8, 7, "G#").put(4, 9, "gy").put(6, 9, "rp").put(5, 2, "bp")
             .put(1, 10, "X#").put(9, 10, "S+"))                                           # 47
    L.append(Level("rgbyp", clump=0.5, goal="duck").map(rows(4) + "\n" + """
. . # # # # # # # . .
 . . . . . . . . . .
. # #/R # . . . # #/R # .
 # # CP # . . # CP # #
. # Dr # . . . # Dg # .
 . # # . . . . # # .
. . # . . . . . # . .
""").put(3, 1, "#/B").put(7, 2, "#/B").put(5, 3, "CP").put(5, 4, "Dy"))           # 48
    L.append(Level("rgbyp", clump=0.5).map(rows(12)).put(2, 2, "LG").put(3, 2, "LG").put(8, 2, "SP")
             .put(5, 4, "BO").put(1, 5, "#/F").put(9, 5, "#/W").put(4, 6, "FU").put(6, 6, "#/f")
             .put(5, 8, "RO").put(2, 9, "LI").put(8, 9, "S+").put(5, 11, "#/W"))           # 49
    spin50 = Level("rgbyp", clump=0.5, spinner=True).disc(5)
    for cell in ((3, 7), (2, 8), (6, 7), (8, 8)):
        spin50.put(cell[0], cell[1], "LG")
    spin50.put(5, 2, "#/H").put(1, 5, "G#").put(9, 5, "X#").put(5, 10, "FU")
    L.append(spin50)                                                                       # 50 bricks that turn
    return L


PACKAGE_SIZES = [10, 20, 20]


# ---- sizing ----------------------------------------------------------------------------------------


def margin(n):
    return 2.6 - 1.2 * (n - 1) / 49


def round_up(value, step=100):
    return int(math.ceil(value / step) * step)


def size_level(args):
    n, record = args
    shots, scores = S.simulate(record, runs=24, seed=n)
    cleared = sorted(s for s in shots if s is not None)
    if len(cleared) < 20:
        return n, None, f"level {n}: the player cleared only {len(cleared)} of {len(shots)} runs"
    q90 = cleared[int(len(cleared) * 0.9) - 1]
    median = cleared[len(cleared) // 2]
    # Rescue levels: the player frees ducks by dropping what holds them, which people
    # spot less readily than it does. Rotating boards: it aims as if the board stood still.
    factor = margin(n) * (1.2 if record["rubberDuckCount"] > 0 else 1.25 if record["isSpinner"] else 1.0)
    floor = 20 if n <= 10 else 18 if n <= 30 else 16
    moves = max(int(math.ceil(q90 * factor)), cleared[-1] + 3, floor)
    star1 = sum(S.MATCH_SCORE.get(t, 0) for (x, y, c, t) in record["bubbles"])
    mean_score = sum(scores) / len(scores)
    star3 = round_up(mean_score + 500 * max(2, moves - median))
    star2 = round_up(star3 / 2)
    star1 = min(star1, star2 - 100)
    return n, {"moveCount": moves, "starScore": [star1, star2, star3]}, \
        f"level {n:2}: {len(record['bubbles']):3} bubbles, shots median {median:3} q90 {q90:3} max {cleared[-1]:3} -> moves {moves}"


# ---- texts -----------------------------------------------------------------------------------------


def write_value(value, depth):
    """The layout of the game's JSON writer: members on their own lines, one tab per depth."""
    if isinstance(value, dict):
        members = [(k, v) for k, v in value.items() if v is not None and v != "" and v != []]
        if not members:
            return "{}"
        inner = ",".join("\n" + "\t" * (depth + 1) + json.dumps(k) + ":" + write_value(v, depth + 1) for k, v in members)
        return "{" + inner + "\n" + "\t" * depth + "}"
    if isinstance(value, list):
        return "[" + ",".join(write_value(v, depth) for v in value) + "]"
    return json.dumps(value)


def level_json(record, key, num):
    def placements(items):
        return [{"x": x, "y": y, "c": c, "t": t} for (x, y, c, t) in items]
    return {"key": key, "num": num, "isSpinner": record["isSpinner"], "rubberDuckCount": record["rubberDuckCount"],
            "bubbles": placements(record["bubbles"]), "covers": placements(record["covers"]),
            "creators": placements(record["creators"]),
            "boardCondition": {"color": record["color"], "startColor": record["startColor"],
                               "starScore": record["starScore"], "moveCount": record["moveCount"]}}


def write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    designs = levels()
    assert len(designs) == sum(PACKAGE_SIZES), len(designs)
    records = []
    for n, design in enumerate(designs, start=1):
        design.colour(random.Random(n))
        records.append(design.record())
    with multiprocessing.Pool() as pool:
        results = pool.map(size_level, list(enumerate(records, start=1)))
    failed = False
    for n, sizing, line in sorted(results):
        print(line)
        if sizing is None:
            failed = True
        else:
            records[n - 1].update(sizing)
    if failed:
        sys.exit("levelgen: some levels are not clearable; nothing written")

    os.makedirs(os.path.join(OUT, "split"), exist_ok=True)
    for name in os.listdir(os.path.join(OUT, "split")):
        os.remove(os.path.join(OUT, "split", name))
    write_text(os.path.join(OUT, "Data.Root.txt"),
               write_value({"userdata": {"key": "userdata"}, "packages": "packages"}, 0))
    packages, first = [], 0
    for i, size in enumerate(PACKAGE_SIZES, start=1):
        name = f"Episode{i}"
        key = f"packages.{name}"
        packages.append({"key": key, "name": name, "levelCount": size, "levels": f"{name}_package"})
        episode = [level_json(records[first + j], f"{key}.levels.{j}", j) for j in range(size)]
        write_text(os.path.join(OUT, f"{name}_package.txt"), write_value(episode, 0))
        first += size
    write_text(os.path.join(OUT, "packages.txt"), write_value(packages, 0))
    for n, record in enumerate(records, start=1):
        write_text(os.path.join(OUT, "split", f"{n}.txt"), write_value(level_json(record, "", 0), 0))
    print(f"levelgen: wrote {len(records)} levels in {len(PACKAGE_SIZES)} packages to {OUT}")


if __name__ == "__main__":
    main()
