#!/usr/bin/env python3
"""A purchase on the desktop, which has no store, in a real window on a virtual X display.

usage: store_alert.py PROGRAM [PROGRAM OPTIONS...]

The game runs with its automation bridge in a window. The first level's aiming tutorial is
touched away, the coin store is opened through the bridge, and a coin pack's buy button is
clicked with the mouse, as a player would. The stand-in's message must come up inside the
game window, in the game's own alert, drawn over the store: its green OK button stands where
the store's list was, and no other window (a system message box) opens beside the game.
A click on that OK answers the purchase: the alert goes and the store is unlocked again.

Exits 77 (skipped) when xvfb-run, xdotool or xwd is not installed.
"""
import http.client
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_shot as ws  # noqa: E402
from window_shot import TIMEOUT_SECONDS, WINDOW_BACKEND_LINE, Failure, Game  # noqa: E402

# Logical points (540 x 960): a popup's camera shows 16 world units of height, 60 pixels
# each, its centre at the screen's.
BUY_COIN15 = (270 + 2.2 * 60, 480 - 1.42 * 60)
ALERT_OK = (270, 480 + 1.6 * 60)
# Left of the button's white label.
ALERT_OK_FACE = (ALERT_OK[0] - 55, ALERT_OK[1])
OK_GREEN = (76, 191, 89)
MESSAGE = "AlertPopup.Ask : Store - Purchases are not available on this device."


def near(rgb, want, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, want))


def colour(window, picture, point):
    """The mean colour of a few pixels around a logical point."""
    cx, cy = window.at(*point)
    samples = [picture.rgb(cx + dx, cy + dy) for dx in (-3, 0, 3) for dy in (-3, 0, 3)]
    return tuple(sum(c[i] for c in samples) // len(samples) for i in range(3))


def bridge(port, action, params):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    try:
        connection.request("POST", "/action/", json.dumps({"cmd": "action", "action": action, "params": params}))
        return connection.getresponse().read().decode("utf-8")
    finally:
        connection.close()


def other_windows(title):
    """Ids of the windows of that exact title (none: xdotool exits 1)."""
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(title)], capture_output=True, text=True)
    return found.stdout.split()


def check(program, options):
    os.environ["PELLOQUIN_BRIDGE_PORT"] = "0"
    game = Game(program, ["--bridge"] + options)
    try:
        game.wait_for(re.escape(WINDOW_BACKEND_LINE))
        game.wait_for(r"Server: listening at http://127\.0\.0\.1:\d+")
        port = int(re.search(r":(\d+)$", game.output[-1]).group(1))
        window = ws.tutorial_away(game, ws.find_window())

        bridge(port, "OpenPopup", {"popup": "StorePopup"})
        game.wait_for(r">+ \[ StorePopup \]")
        time.sleep(1.5)
        before = window.capture()
        if near(colour(window, before, ALERT_OK_FACE), OK_GREEN):
            raise Failure("the store already shows green where the alert's OK will be; the check would prove nothing")

        window.click(BUY_COIN15)
        game.wait_for(re.escape(MESSAGE), timeout=20)
        game.wait_for(r">+ \[ AlertPopup \]", timeout=20)
        time.sleep(1.5)
        boxes = other_windows("Store")
        if boxes:
            raise Failure("a window of its own (a system message box) opened for the alert: %s" % boxes)
        shown = window.capture()
        ok = colour(window, shown, ALERT_OK_FACE)
        if not near(ok, OK_GREEN):
            raise Failure("no green OK button of the game's alert at %s: %s" % (ALERT_OK_FACE, ok))
        print("the alert is drawn in the game window, its OK button at", ALERT_OK_FACE, ok)
        # The bridge is served by the frame loop: the game is not held by a modal box.
        if '"status": "0"' not in bridge(port, "GetCommandList", {}):
            raise Failure("the game stopped serving its bridge while the alert was up")

        window.click(ALERT_OK)
        game.wait_for(r"<+ \[ AlertPopup \]")
        game.wait_for(r"Scene\.UnLock")
        time.sleep(1.5)
        after = colour(window, window.capture(), ALERT_OK_FACE)
        if near(after, OK_GREEN):
            raise Failure("the alert's OK is still drawn after it was clicked: %s" % (after,))
        print("OK answered the purchase; the alert went and the store is unlocked")
        return 0
    except ws.FAULTS + (OSError,) as e:
        return ws.failed(game, e)
    finally:
        game.stop()


def main(argv):
    return ws.driver_main(argv, __file__, __doc__, check, 1, TIMEOUT_SECONDS + 60, "window run")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
