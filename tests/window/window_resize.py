#!/usr/bin/env python3
"""Resizes the game's window on a virtual X display and reads its pixels back.

usage: window_resize.py PROGRAM [PROGRAM OPTIONS...]

The window is made small and tall (200 x 300), then wide (1000 x 700), as a player
dragging its corner would, and after each step (and after the window was covered and
uncovered again) the whole window is read: the letterbox bars beside the portrait
screen must be uniformly black, with no copy of an earlier frame left in them, and the
screen between them must be drawn at the new size.

Exits 77 (skipped) when xvfb-run, xdotool or xwd is not installed.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_shot as ws  # noqa: E402
from window_shot import Failure, Game, Window, WINDOW_BACKEND_LINE  # noqa: E402

TIMEOUT_SECONDS = 120
# Each size the window is given, in window pixels; the last one leaves wide bars.
SIZES = [(200, 300), (1000, 700)]
SETTLE_SECONDS = 1.5
# The bars are compared with black exactly; the picture's edge may blend one pixel.
EDGE = 1


def xdotool(*args):
    return subprocess.check_output(["xdotool", *map(str, args)], text=True, timeout=30)


def check_bars(window, picture, when):
    """Fails unless every pixel outside the letterboxed screen is black and the screen is drawn."""
    left, top = window.at(0, 0)
    right, bottom = window.at(540, 960)
    stale = []
    for y in range(window.height):
        for x in range(window.width):
            inside = left - EDGE <= x < right + EDGE and top - EDGE <= y < bottom + EDGE
            if not inside and picture.rgb(x, y) != (0, 0, 0):
                stale.append((x, y))
    if stale:
        raise Failure(f"{when}: {len(stale)} pixels of the bars are not black, first at {stale[0]} "
                      f"({picture.rgb(*stale[0])})")
    drawn = sum(1 for y in range(top, bottom, 8) for x in range(left, right, 8) if picture.rgb(x, y) != (0, 0, 0))
    if drawn == 0:
        raise Failure(f"{when}: the screen between the bars is black")
    print(f"{when}: window {window.width}x{window.height}, screen at x {left}..{right}, y {top}..{bottom}; "
          f"the bars are black")


def run(program, options):
    game = Game(program, options)
    try:
        game.wait_for(re.escape(WINDOW_BACKEND_LINE))
        window_id = ws.find_window()
        game.wait_for(r"STATE CHANGED : PENDING => PLAY")
        for width, height in SIZES:
            xdotool("windowsize", "--sync", window_id, width, height)
            time.sleep(SETTLE_SECONDS)
            window = Window(window_id)
            if (window.width, window.height) != (width, height):
                raise Failure(f"the window is {window.width}x{window.height}, not {width}x{height}")
            check_bars(window, window.capture(), f"resized to {width}x{height}")
        # Covered and shown again: what the display lost comes back, bars included.
        xdotool("windowunmap", "--sync", window_id)
        time.sleep(0.5)
        xdotool("windowmap", "--sync", window_id)
        time.sleep(SETTLE_SECONDS)
        check_bars(Window(window_id), Window(window_id).capture(), "shown again")
        return 0
    except ws.FAULTS as e:
        return ws.failed(game, e)
    finally:
        game.stop()


def main(argv):
    return ws.driver_main(argv, __file__, __doc__, run, 1, TIMEOUT_SECONDS, "window resize")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
