#!/usr/bin/env python3
"""Runs the game in a real window on a virtual X display of a laptop's 1366 x 768 and
checks the screenshot it wrote: a PNG of the portrait screen's logical size, drawn
through the window rather than the off-screen surface the game falls back to when no
window opens, and a window that the game fitted to the display: no taller or wider than
it, at the portrait screen's shape.

usage: window_shot.py PROGRAM SCREENSHOT [PROGRAM OPTIONS...]
Exits 77 (skipped) when xvfb-run is not installed.
"""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys

SKIPPED = 77
EXPECTED_SIZE = (540, 960)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
WINDOW_BACKEND_LINE = "Drawing through the window backend"
DISPLAY_SIZE = (1366, 768)
# The size the window opened at, as the game reports it.
WINDOW_SIZE_LINE = re.compile(r"The window draws (?:in software|through the GPU) at (\d+)x(\d+)")
TIMEOUT_SECONDS = 120


def png_size(path):
    """(width, height) from the PNG header, or None when the file is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    # The signature, then the IHDR chunk: length, type, width, height.
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, screenshot, options = argv[1], argv[2], argv[3:]
    xvfb_run = shutil.which("xvfb-run")
    if not xvfb_run:
        print("xvfb-run is not installed; skipping the window run")
        return SKIPPED
    if os.path.exists(screenshot):
        os.remove(screenshot)
    screen = "-screen 0 %dx%dx24" % DISPLAY_SIZE
    command = [xvfb_run, "-a", "-s", screen, program] + options + ["--screenshot", screenshot]
    print("running:", " ".join(command), flush=True)
    # A session of its own, so that a hung run takes its X server and the game with it.
    run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                           start_new_session=True)
    try:
        output, _ = run.communicate(timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(run.pid, signal.SIGKILL)
        output, _ = run.communicate()
        print(output, end="")
        print(f"the program was still running after {TIMEOUT_SECONDS} s", file=sys.stderr)
        return 1
    print(output, end="")
    if run.returncode != 0:
        print(f"the program exited with {run.returncode}", file=sys.stderr)
        return 1
    if WINDOW_BACKEND_LINE not in output:
        print("the program did not draw through the window backend", file=sys.stderr)
        return 1
    opened = WINDOW_SIZE_LINE.search(output)
    if not opened:
        print("the program did not report its window's size", file=sys.stderr)
        return 1
    width, height = int(opened.group(1)), int(opened.group(2))
    if width > DISPLAY_SIZE[0] or height > DISPLAY_SIZE[1]:
        print(f"a {width}x{height} window does not fit the {DISPLAY_SIZE[0]}x{DISPLAY_SIZE[1]} display", file=sys.stderr)
        return 1
    if abs(width * EXPECTED_SIZE[1] - height * EXPECTED_SIZE[0]) > EXPECTED_SIZE[1]:
        print(f"a {width}x{height} window has not the portrait screen's shape", file=sys.stderr)
        return 1
    print(f"window {width}x{height} on a {DISPLAY_SIZE[0]}x{DISPLAY_SIZE[1]} display")
    if not os.path.isfile(screenshot):
        print(f"no screenshot at {screenshot}", file=sys.stderr)
        return 1
    size = png_size(screenshot)
    if size != EXPECTED_SIZE:
        print(f"{screenshot}: size {size}, expected a PNG of {EXPECTED_SIZE}", file=sys.stderr)
        return 1
    print(f"{screenshot}: PNG {size[0]}x{size[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
