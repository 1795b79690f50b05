#!/usr/bin/env python3
"""Runs the game in a real window on a virtual X display and checks the screenshot it
wrote: a PNG of the portrait window's size, drawn through the window rather than the
off-screen surface the game falls back to when no window opens.

usage: window_shot.py PROGRAM SCREENSHOT [PROGRAM OPTIONS...]
Exits 77 (skipped) when xvfb-run is not installed.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys

SKIPPED = 77
EXPECTED_SIZE = (540, 960)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
WINDOW_BACKEND_LINE = "Drawing through the window backend"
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
    command = [xvfb_run, "-a", program] + options + ["--screenshot", screenshot]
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
