#!/usr/bin/env python3
"""Kills the self-playing game (SIGKILL) and restarts it on the same data folder.

Usage: prefs_kill_e2e.py PATH_TO_PELLOQUIN

Each round starts the headless self-play bot on the folder the previous kill
left behind and kills it at some moment: as a clear popup opens, in the middle
of a level, a few milliseconds after start. After every kill the progress of
every level whose clear was seen is in the store, the restart logs no error of
the preference store and moves nothing aside. A last run that ends by itself
leaves the log empty, everything in the main file and a last good copy of it.

The store is read by copying the folder first: opening it here would recover and
checkpoint it, which is the game's job on its next start.
"""
import glob
import os
import queue
import shutil
import signal
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import output_lines  # noqa: E402

CLEAR_SHOWN = ">>>>>>>>>>>>>>> [ ClearPopup ]"
TIMEOUT = 60


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def cleared_levels(db_path):
    """The keys of level records marked cleared in a store file."""
    con = sqlite3.connect(db_path)
    try:
        rows = con.execute("SELECT key, value FROM prefs WHERE key LIKE 'packages.%.levels.%'").fetchall()
    finally:
        con.close()
    return {key for key, value in rows if '"isClear":true' in value}


def snapshot_cleared(data_dir):
    """Reads the store as the next start would find it, on a copy of the folder."""
    scratch = tempfile.mkdtemp(prefix="pelloquin-prefs-snap-")
    try:
        for path in glob.glob(os.path.join(data_dir, "prefs.sqlite3*")):
            shutil.copy2(path, scratch)
        return cleared_levels(os.path.join(scratch, "prefs.sqlite3"))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


class SelfPlay:
    def __init__(self, binary, data_dir, frames=None):
        args = [binary, "--headless", "--autoplay", "--seed", "1", "--data-dir", data_dir]
        if frames is not None:
            args += ["--frames", str(frames)]
        # None on the queue after the last line: the output is over.
        self.proc, self.lines = output_lines.start(args, mark_end=True)
        self.log = []

    def next_line(self):
        try:
            line = self.lines.get(timeout=TIMEOUT)
        except queue.Empty:
            fail("the game wrote nothing for %d s" % TIMEOUT)
        if line is not None:
            self.log.append(line)
        return line

    def wait_for_clears(self, count):
        seen = 0
        while seen < count:
            line = self.next_line()
            if line is None:
                fail("the game ended before %d clears" % count)
            if CLEAR_SHOWN in line:
                seen += 1
        return seen

    def skip_lines(self, count):
        for _ in range(count):
            if self.next_line() is None:
                fail("the game ended early")

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=TIMEOUT)
        while self.next_line() is not None:
            pass

    def prefs_errors(self):
        return [line for line in self.log if line.startswith("[Error]") and "PlayerPrefs" in line]


def check_restart(game, data_dir, round_name):
    errors = game.prefs_errors()
    if errors:
        fail("%s: the start logged store errors: %s" % (round_name, errors))
    aside = glob.glob(os.path.join(data_dir, "*.damaged-*"))
    if aside:
        fail("%s: files were moved aside: %s" % (round_name, aside))


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    binary = sys.argv[1]
    data_dir = tempfile.mkdtemp(prefix="pelloquin-prefs-kill-")
    try:
        cleared = set()
        # (name, clears to wait for, lines to let pass after them, or seconds after start)
        rounds = [("as the second clear popup opens", 2, 0, None),
                  ("in the middle of the next level", 1, 4, None),
                  ("as the next clear popup opens", 1, 0, None),
                  ("right after start", 0, 0, 0.05)]
        for name, clears, lines, seconds in rounds:
            game = SelfPlay(binary, data_dir)
            if seconds is not None:
                time.sleep(seconds)
            seen = game.wait_for_clears(clears)
            game.skip_lines(lines)
            game.kill()
            check_restart(game, data_dir, name)
            now = snapshot_cleared(data_dir)
            if not cleared <= now:
                fail("%s: cleared levels lost: %s" % (name, sorted(cleared - now)))
            if len(now) < len(cleared) + seen:
                fail("%s: %d clears seen, but the store holds %d cleared levels (had %d)"
                     % (name, seen, len(now), len(cleared)))
            print("killed %s: %d cleared levels kept" % (name, len(now)))
            cleared = now

        game = SelfPlay(binary, data_dir, frames=600)
        while game.next_line() is not None:
            pass
        if game.proc.wait(timeout=TIMEOUT) != 0:
            fail("the last run ended with %d" % game.proc.returncode)
        check_restart(game, data_dir, "the last run")
        store = os.path.join(data_dir, "prefs.sqlite3")
        if os.path.getsize(store + "-wal") != 0:
            fail("a clean exit leaves %d bytes in the log" % os.path.getsize(store + "-wal"))
        scratch = tempfile.mkdtemp(prefix="pelloquin-prefs-main-")
        try:
            shutil.copy2(store, scratch)  # the main file alone, as a restart without its log finds it
            main_file = cleared_levels(os.path.join(scratch, "prefs.sqlite3"))
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        copy = cleared_levels(store + ".last-good")
        if not cleared <= main_file or main_file != copy:
            fail("after a clean exit the main file holds %d cleared levels, the last good copy %d (had %d)"
                 % (len(main_file), len(copy), len(cleared)))
        print("clean exit: %d cleared levels in the main file and its last good copy" % len(main_file))
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    print("OK")


if __name__ == "__main__":
    main()
