#!/usr/bin/env python3
"""Frames per second of the headless game idling on the play screen of level 1, with and
without drawing, and its start-up time. Frames are counted against the CPU time the
runs took, so that other work on a shared machine does not stretch them.

usage: headless_frames.py PELLOQUIN [--baseline OTHER_PELLOQUIN] [--repeat N]

A fresh data folder boots straight into level 1. Two runs of different lengths are timed
from start to exit and the difference in time over the difference in frames gives the
cost of a frame with the boot cancelled out; each figure is the best of --repeat tries.
"With drawing" passes --draw-every-frame (off-screen drawing of every frame); a build
without that option draws every headless frame anyway, so its plain figure is the drawn
one. Start-up is the best wall time of a one-frame run (boot scene loaded, one frame). --baseline measures a second
build in the same run (BASELINE_RESOURCES, if set, is its PELLOQUIN_RESOURCES).
Reports numbers only; it passes or fails nothing.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

from builds import builds

# Frames of the short and the long run: drawn frames cost milliseconds, undrawn ones microseconds.
DRAWN_RUNS = (300, 3300)
UNDRAWN_RUNS = (2000, 62000)


def timed_run(binary, env, frames, extra=(), wall=False):
    """Seconds the run took: of CPU (user and system, which a busy machine does not
    stretch), or of the wall clock."""
    with tempfile.TemporaryDirectory() as data:
        before, start = resource.getrusage(resource.RUSAGE_CHILDREN), time.perf_counter()
        subprocess.run([binary, "--headless", "--frames", str(frames), "--seed", "1", "--data-dir", data, *extra],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=600)
        after, end = resource.getrusage(resource.RUSAGE_CHILDREN), time.perf_counter()
        if wall:
            return end - start
        return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)


def frames_per_second(binary, env, repeat, runs, extra=()):
    short, long = runs
    best = None
    for _ in range(repeat):
        per_frame = (timed_run(binary, env, long, extra) - timed_run(binary, env, short, extra)) / (long - short)
        best = per_frame if best is None else min(best, per_frame)
    return 1.0 / best if best and best > 0 else float("inf")


def start_up_ms(binary, env, repeat):
    return min(timed_run(binary, env, 1, wall=True) for _ in range(repeat)) * 1000


def knows(binary, option):
    out = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=30).stdout
    return option in out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pelloquin")
    parser.add_argument("--baseline")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
    print("headless, level 1 idle; frames/s from runs of %d and %d frames (%d and %d drawn), best of %d" % (
        UNDRAWN_RUNS + DRAWN_RUNS + (args.repeat,)))
    print("%-22s %14s %14s %12s" % ("build", "without drawing", "drawing each", "start-up ms"))
    for label, binary, env in builds(args.pelloquin, args.baseline):
        if knows(binary, "--draw-every-frame"):
            plain = frames_per_second(binary, env, args.repeat, UNDRAWN_RUNS)
            drawn = frames_per_second(binary, env, args.repeat, DRAWN_RUNS, ("--draw-every-frame",))
        else:
            plain, drawn = float("nan"), frames_per_second(binary, env, args.repeat, DRAWN_RUNS)
        print("%-22s %14.0f %14.0f %12.1f" % (label, plain, drawn, start_up_ms(binary, env, args.repeat)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
