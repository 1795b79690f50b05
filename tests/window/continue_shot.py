#!/usr/bin/env python3
"""Runs out of moves on the first level in a real window, takes the free continue and
shoots on, as a player would with the mouse.

usage: continue_shot.py PROGRAM LEVELC [PROGRAM OPTIONS...]

The game reads a copy of its resources folder (PELLOQUIN_RESOURCES) whose first level
gives three moves instead of twenty, compiled by the level compiler LEVELC, so that the
moves run out after a few shots. On a virtual X display the driver reads the window's
pixels back:

- a click on each booster gauge, on its icon, on the moves label and in the strip beside
  the launcher leaves the moves counter as it was: none of them aims or fires;
- three shots that pop nothing spend the moves, and each of them changes the counter;
- the continue popup's free "Play On" brings the moves back, the launcher and the
  waiting bubble show bubbles, and the next shot lands on the board in the colour the
  launcher showed.

PELLOQUIN_WINDOW_SHOTS names a folder to keep the window's pictures in, as PNG files.
Exits 77 (skipped) when xvfb-run, xdotool or xwd is not installed.
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_shot as ws  # noqa: E402

TIMEOUT_SECONDS = 150
MOVES = 3

# Logical pixels (540 x 960, 60 a world unit, the origin at the centre).
MOVES_NUMBER = (420, 895, 90, 55)        # x, y, width, height: the moves counter's number
BOARD = (0, 96, 540, 540)                 # where a shot would land
SETTLE_SECONDS = 2.0


def logical(x, y):
    return (270 + x * ws.PIXELS_PER_UNIT, 480 - y * ws.PIXELS_PER_UNIT)


def scene_object(tree, path):
    """The world position of an object of a screen file, from the local positions and
    scales along its path (no rotations in these files)."""
    node, x, y, scale = tree, 0.0, 0.0, 1.0
    for name in path.split("/"):
        node = next(c for c in node.get("children", []) if c["name"] == name)
        position = node.get("transform", {}).get("position", [0, 0, 0])
        x, y = x + scale * position[0], y + scale * position[1]
        scale *= node.get("transform", {}).get("scale", [1, 1, 1])[0]
    return x, y


def hud_points(resources):
    with open(os.path.join(resources, "screens", "PlayScene.json"), encoding="utf-8") as f:
        play = json.load(f)
    launcher_y = ws.LAUNCHER[1]
    points = {}
    for name, path in (("bomb gauge", "launcher/bombGauge"), ("bomb gauge icon", "launcher/bombGauge/icon"),
                       ("rocket gauge", "launcher/rocketGauge"), ("rocket gauge icon", "launcher/rocketGauge/icon"),
                       ("moves label", "bottom/moves")):
        x, y = scene_object(play, path)
        points[name] = logical(x, y)
    # Beside the launcher, clear of its plate, of the swap control over the waiting bubble
    # and of the gauges, a little above the launcher's centre.
    points["strip left of the launcher"] = (270 - 3.0 * ws.PIXELS_PER_UNIT, launcher_y - 0.4 * ws.PIXELS_PER_UNIT)
    points["strip right of the launcher"] = (270 + 2.4 * ws.PIXELS_PER_UNIT, launcher_y - 0.4 * ws.PIXELS_PER_UNIT)
    return points


def play_on_free_point(resources):
    with open(os.path.join(resources, "screens", "ContinuePopup.json"), encoding="utf-8") as f:
        popup = json.load(f)
    cam = next(c for c in popup["children"] if c["name"] == "cam")
    size = next(c for c in cam["components"] if c["type"] == "Camera")["orthographicSize"]
    x, y = scene_object(popup, "content/playOnFree")
    per_unit = 960 / (2 * size)
    return (270 + x * per_unit, 480 - y * per_unit)


def prepare_resources(shipped, levelc, work):
    """A copy of the resources whose first level gives MOVES moves."""
    resources = os.path.join(work, "resources")
    shutil.copytree(shipped, resources)
    split = os.path.join(resources, "data", "text", "MASTER", "split", "1.txt")
    with open(split, encoding="utf-8") as f:
        level = json.load(f)
    level["boardCondition"]["moveCount"] = MOVES
    with open(split, "w", encoding="utf-8") as f:
        f.write(json.dumps(level, indent="\t", separators=(",", ":")))
    out = os.path.join(resources, "data", "Data.Root.MASTER.bin")
    compiled = subprocess.run([levelc, "--resources", resources, "--data-set", "MASTER", "--out", out,
                               "--take-split", "yes"], capture_output=True, text=True)
    if compiled.returncode != 0:
        raise ws.Failure("the level compiler refused the short first level: " + compiled.stderr)
    return resources


def keep(picture, name):
    """Writes the picture as a PNG file when a folder for them is named."""
    folder = os.environ.get("PELLOQUIN_WINDOW_SHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    rows = b"".join(b"\x00" + bytes(v for x in range(picture.width) for v in picture.rgb(x, y))
                    for y in range(picture.height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(ws.PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def moves_number(window):
    return ws.region(window, window.capture(), MOVES_NUMBER)


def play(program, levelc, options):
    work = tempfile.mkdtemp(prefix="pelloquin-continue-")
    game = None
    try:
        shipped = os.environ.get("PELLOQUIN_RESOURCES")
        if not shipped:
            raise ws.Failure("PELLOQUIN_RESOURCES names no resources folder")
        resources = prepare_resources(shipped, levelc, work)
        os.environ["PELLOQUIN_RESOURCES"] = resources
        game = ws.Game(program, options)
        game.wait_for(re.escape(ws.WINDOW_BACKEND_LINE))
        window_id = ws.find_window()
        game.wait_for(r"STATE CHANGED : PENDING => PLAY")
        window = ws.tutorial_away(game, window_id)
        time.sleep(1)

        # Clicks on the HUD around and under the launcher fire nothing.
        counter = moves_number(window)
        board = ws.region(window, window.capture(), BOARD)
        for name, point in hud_points(resources).items():
            window.click(point, hold=0.3)
            time.sleep(SETTLE_SECONDS)
            if ws.differing(counter, moves_number(window)):
                raise ws.Failure(f"a click on the {name} at {point} changed the moves counter")
            if ws.differing(board, ws.region(window, window.capture(), BOARD)):
                raise ws.Failure(f"a click on the {name} at {point} put a shot on the board")
            print(f"a click on the {name} fired nothing")
        keep(window.capture(), "after-hud-clicks.png")

        # Shots that pop nothing spend the moves, straight up the fifth column.
        picture = window.capture()
        start = ws.read_board(window, picture, 5)
        chain = []

        def allowed(colour):
            return ws.pops_nothing(start, chain, colour)

        def shoot(label, aim=ws.AIM, keeps=allowed):
            now = window.capture()
            colour = ws.colour_at(window, now, ws.LAUNCHER)
            if colour is None:
                raise ws.Failure(f"{label}: the launcher shows no bubble")
            if not keeps(colour):
                other = ws.colour_at(window, now, ws.WAITING)
                if other is None or not allowed(other):
                    raise ws.Failure(f"{label}: neither {colour} nor {other} would pop nothing")
                colour = ws.swap_in(window, other, label)
            before = moves_number(window)
            window.click(aim, hold=0.4)
            chain.append(colour)
            time.sleep(2.5)
            if not ws.differing(before, moves_number(window)):
                raise ws.Failure(f"{label}: the shot left the moves counter as it was")
            return colour

        for shot in range(MOVES):
            shoot(f"shot {shot + 1}")
        print("shots:", " ".join(chain))

        game.wait_for(r">+ \[ ContinuePopup \]", timeout=30)
        time.sleep(1.5)
        window.click(play_on_free_point(resources))
        game.wait_for(r"<+ \[ ContinuePopup \]", timeout=30)
        time.sleep(1.5)
        after_continue = window.capture()
        keep(after_continue, "after-free-continue.png")
        launcher = ws.colour_at(window, after_continue, ws.LAUNCHER)
        waiting = ws.colour_at(window, after_continue, ws.WAITING)
        if launcher is None or waiting is None:
            raise ws.Failure(f"after the free continue the launcher shows {launcher} and the waiting bubble {waiting}")
        print(f"after the free continue the launcher shows {launcher} and the waiting bubble {waiting}")

        # Into a row-5 cell away from the column of shots, one where the launcher's colour
        # joins no pair, so that the shot stays where it lands.
        def quiet_cell(c):
            for x in (1, 2, 3, 7, 8):
                touching = [n for n in ((x, 4), (x + 1, 4)) if start.get(n) == c]
                if sum(ws.group_size(start, n) for n in touching) + 1 < 3:
                    return (x, 5)
            return None

        cell = quiet_cell(launcher) or quiet_cell(waiting)
        if cell is None:
            raise ws.Failure(f"no cell of row 5 takes a {launcher} or a {waiting} shot without a pop")
        colour = shoot("the shot after the continue", ws.cell_point(*cell),
                       keeps=lambda c: quiet_cell(c) == cell)
        landed_picture = window.capture()
        keep(landed_picture, "shot-after-continue.png")
        landed = ws.colour_at(window, landed_picture, ws.cell_point(*cell))
        if landed != colour:
            raise ws.Failure(f"the launcher showed {colour}, but the shot landed on {cell} as {landed}")
        print(f"the shot landed on {cell} as the {landed} bubble the launcher showed")
        return 0
    except ws.FAULTS as e:
        return ws.failed(game, e)
    finally:
        if game:
            game.stop()
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    return ws.driver_main(argv, __file__, __doc__, play, 2, TIMEOUT_SECONDS, "window continue")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
