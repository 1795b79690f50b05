#!/usr/bin/env python3
"""Kills the game at random moments while the level editor inserts or deletes a level,
ten times each, on a copy of the level folder (PELLOQUIN_LEVEL_DIR), and checks that
every kill leaves the old set of level files or the new one, whole: files 1..L without
a gap, each level where the operation puts it, no temporary file, nothing beside it
once the editor has been opened again (which says in its log what it cleared).

Usage: editor_kill_e2e.py PATH_TO_PELLOQUIN

Each kill falls at a random moment of the operation: a random time after the click
(within one and a half times what a whole insert or delete took in a first run), or
as the files the operation backs up, or the new set it builds beside the old one,
reach a random count, or right after the new set was swapped in. Set
PELLOQUIN_KILL_SEED to replay a run.
"""
import json
import os
import queue
import random
import re
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bridge_e2e import Game, expect  # noqa: E402
from editor_e2e import TEXTS, element, enter_editor, type_into  # noqa: E402

ROUNDS = 10
RECOVERED = re.compile(r"EditScene : (an insert, delete or swap of the levels in .* was cut off|removed the stray temporary file)")


def split_of(folder):
    return os.path.join(folder, "MASTER", "split")


def level_set(folder):
    """The texts of split/1.txt..L.txt, or a reason why the folder holds no whole set."""
    split = split_of(folder)
    if not os.path.isdir(split):
        return None, "there is no split/"
    names = [n for n in os.listdir(split) if n.endswith(".txt")]
    numbers = sorted(int(n[:-4]) for n in names if n[:-4].isdigit())
    if numbers != list(range(1, len(names) + 1)):
        return None, "split/ holds %s" % sorted(names)
    texts = []
    for n in numbers:
        with open(os.path.join(split, "%d.txt" % n), "rb") as f:
            texts.append(f.read())
    return texts, None


def leftovers(folder):
    split = split_of(folder)
    left = [p for p in (split + ".new", split + ".old", os.path.join(split, ".complete")) if os.path.exists(p)]
    if os.path.isdir(split):
        left += [os.path.join(split, n) for n in os.listdir(split) if n.endswith(".tmp")]
    return left


def backups(folder):
    root = os.path.join(folder, "MASTER", "backup")
    return set(os.listdir(root)) if os.path.isdir(root) else set()


def count(folder):
    try:
        return len(os.listdir(folder))
    except OSError:
        return -1


def moment(rng, folder, backups_before, changed, files, window):
    """A random moment of an operation that backs up changed files and builds a set of
    files: what it is, and a test of whether it has come."""
    split = split_of(folder)
    kind = rng.choice(["time", "backup", "staged", "swapped"] if changed else ["time", "staged", "swapped"])
    if kind == "time":
        at = time.monotonic() + rng.uniform(0, window)
        return "%.1f ms after the click" % ((at - time.monotonic()) * 1000), lambda: time.monotonic() >= at
    if kind == "backup":
        k = rng.randint(1, changed)
        root = os.path.join(folder, "MASTER", "backup")

        def backed_up():
            made = backups(folder) - backups_before
            return bool(made) and count(os.path.join(root, made.pop())) >= k
        return "with %d files backed up" % k, backed_up
    if kind == "staged":
        k = rng.randint(0, files)
        return "with %d files in the new set" % k, lambda: count(split + ".new") >= k
    return "right after the swap", lambda: os.path.exists(os.path.join(split, ".complete"))


def is_empty_level(text):
    level = json.loads(text)
    return not level.get("bubbles") and level["boardCondition"]["moveCount"] == 40


def expected_sets(kind, n, old):
    """The old set and a test of whether a set is the new one."""
    if kind == "add":
        return lambda s: len(s) == len(old) + 1 and s[:n - 1] == old[:n - 1] and s[n:] == old[n - 1:] and is_empty_level(s[n - 1])
    return lambda s: s == old[:n - 1] + old[n:]


def ended(game, kind):
    """Whether the game has logged the end of the operation."""
    done = "EditScene : inserted level" if kind == "add" else "EditScene : deleted level"
    try:
        while True:
            game.log.append(game.lines.get_nowait())
    except queue.Empty:
        pass
    return any(line.startswith(done) for line in game.log)


def open_editor(binary, folder):
    game = Game(binary, (), env={"PELLOQUIN_LEVEL_DIR": folder})
    game.wait_for_line(r"STATE CHANGED : PENDING => PLAY")
    enter_editor(game)
    return game


def start(game, kind, n):
    """Types N and clicks the operation's button; the click's reply comes after an insert
    has run, and before a delete, which runs when the scripted answer says yes."""
    type_into(game, "EditLevelNumber", str(n))
    button = element(game, "EditAdd" if kind == "add" else "EditDelete")

    def click():
        try:
            game.action("ClickElement", {"elementId": button, "x": 0, "y": 0})
        except OSError:
            pass  # the game was killed while it ran the click
    clicker = threading.Thread(target=click, daemon=True)
    clicker.start()
    return clicker


def timed_run(binary, folder, kind, n):
    """One operation run to its end: the seconds from the click to its log line."""
    game = open_editor(binary, folder)
    try:
        old, _ = level_set(folder)
        began = time.monotonic()
        start(game, kind, n).join()
        game.wait_for_line(re.escape("EditScene : inserted level" if kind == "add" else "EditScene : deleted level"))
        took = time.monotonic() - began
        now, why = level_set(folder)
        expect(now is not None and expected_sets(kind, n, old)(now), "a whole %s at %d gives the new set (%s)" % (kind, n, why))
        return took
    finally:
        game.close()


def main(binary):
    seed = int(os.environ.get("PELLOQUIN_KILL_SEED", str(time.time_ns() % 1000000)))
    rng = random.Random(seed)
    print("seed", seed)
    work = tempfile.mkdtemp(prefix="pelloquin-editor-kill-")
    folder = os.path.join(work, "text")
    shutil.copytree(TEXTS, folder, ignore=shutil.ignore_patterns("backup"))
    try:
        window = 1.5 * max(timed_run(binary, folder, "add", 3), timed_run(binary, folder, "delete", 3))
        print("kills fall within %.1f ms of the click" % (window * 1000))
        outcomes = {"add": [], "delete": []}
        game = open_editor(binary, folder)
        for kind in ["add", "delete"] * ROUNDS:
            old, why = level_set(folder)
            expect(old is not None, "the editor opens on a whole set: %s" % why)
            n = rng.randint(1, len(old) + 1 if kind == "add" else len(old))
            backups_before = backups(folder)
            # Files n..L move or go; the new set holds L + 1 or L - 1 of them.
            files = len(old) + (1 if kind == "add" else -1)
            when, has_come = moment(rng, folder, backups_before, len(old) - n + 1, files, window)
            clicker = start(game, kind, n)
            deadline = time.monotonic() + 5
            # A moment the operation passed too fast to be seen is taken to be its end.
            while not has_come() and not ended(game, kind) and time.monotonic() < deadline:
                pass
            game.proc.kill()
            game.proc.wait()
            clicker.join(10)
            game.close()

            now, why = level_set(folder)
            expect(now is not None, "a kill %s of a %s at %d leaves a whole set: %s" % (when, kind, n, why))
            is_new = expected_sets(kind, n, old)(now)
            expect(is_new or now == old, "the %s at %d leaves the old set or the new one" % (kind, n))
            left = leftovers(folder)
            if left:
                outcome = "cut after the swap" if is_new else "cut while the new set was built"
            elif is_new:
                outcome = "done"
            elif backups(folder) - backups_before:
                outcome = "cut while backing up"
            else:
                outcome = "not begun"
            outcomes[kind].append(outcome)

            game = open_editor(binary, folder)
            if left:
                expect(any(RECOVERED.search(line) for line in game.log), "the editor logs what it cleared: %s" % left)
            expect(not leftovers(folder), "and nothing stays beside the level files: %s" % leftovers(folder))
            again, _ = level_set(folder)
            expect(again == now, "opening the editor keeps the set the kill left")
        game.close()
        for kind, seen in outcomes.items():
            print("%s: %s" % (kind, ", ".join("%s %d" % (o, seen.count(o)) for o in sorted(set(seen)))))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
    print("editor kill e2e passed")
