#!/usr/bin/env python3
"""A level saved in the editor reaches the compiled level data: on a copy of the
shipped texts, an edited, an appended, an unsound and a broken split file go through
the level compiler as the build runs it (--take-split yes).

Usage: take_split.py PATH_TO_LEVELC RESOURCES
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile


def run(levelc, resources, out, take=True):
    args = [levelc, "--resources", resources, "--data-set", "MASTER", "--out", out]
    if take:
        args += ["--take-split", "yes"]
    return subprocess.run(args, capture_output=True, text=True)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok -", what)


def main(levelc, shipped):
    work = tempfile.mkdtemp(prefix="pelloquin-take-split-")
    try:
        resources = os.path.join(work, "resources")
        texts = os.path.join(resources, "data", "text", "MASTER")
        shutil.copytree(os.path.join(shipped, "data", "text", "MASTER"), texts)
        out = os.path.join(work, "out.bin")
        split = os.path.join(texts, "split")
        episodes = sorted(f for f in os.listdir(texts) if f.startswith("Episode"))

        first = run(levelc, resources, os.path.join(work, "first.bin"))
        expect(first.returncode == 0, "the shipped texts compile unchanged: " + first.stderr)
        expect("rewrote" not in first.stdout, "and no episode file is rewritten")

        with open(os.path.join(split, "3.txt"), encoding="utf-8") as f:
            level = json.load(f)
        level["boardCondition"]["moveCount"] += 7
        with open(os.path.join(split, "3.txt"), "w", encoding="utf-8") as f:
            f.write(json.dumps(level, indent="\t", separators=(",", ":")))
        refused = run(levelc, resources, out, take=False)
        expect(refused.returncode != 0 and "split/3.txt differs" in refused.stderr,
               "without taking the split files the compiler finds them different")
        taken = run(levelc, resources, out)
        expect(taken.returncode == 0, "the edited level compiles: " + taken.stderr)
        with open(os.path.join(texts, "Episode1_package.txt"), encoding="utf-8") as f:
            episode = json.load(f)
        expect(episode[2]["boardCondition"]["moveCount"] == level["boardCondition"]["moveCount"],
               "level 3 of the episodes is the edited one")
        expect(episode[2]["key"] == "packages.Episode1.levels.2", "and keeps its key")
        with open(out, "rb") as a, open(os.path.join(work, "first.bin"), "rb") as b:
            expect(a.read() != b.read(), "the compiled level data holds the edit")
        again = run(levelc, resources, out)
        expect(again.returncode == 0 and "rewrote" not in again.stdout, "a second build rewrites nothing")

        last = len([f for f in os.listdir(split) if f.endswith(".txt")])
        shutil.copy(os.path.join(split, "%d.txt" % last), os.path.join(split, "%d.txt" % (last + 1)))
        appended = run(levelc, resources, out)
        expect(appended.returncode == 0, "an appended level compiles: " + appended.stderr)
        with open(os.path.join(texts, "packages.txt"), encoding="utf-8") as f:
            packages = json.load(f)
        with open(os.path.join(texts, episodes[-1]), encoding="utf-8") as f:
            tail = json.load(f)
        expect(packages[-1]["levelCount"] == len(tail) and tail[-1]["num"] == len(tail) - 1,
               "the last package takes it: %d levels" % len(tail))

        before = open(os.path.join(texts, "Episode1_package.txt"), encoding="utf-8").read()
        level["bubbles"].append({"x": 5, "y": 30, "c": 0, "t": 0})
        with open(os.path.join(split, "3.txt"), "w", encoding="utf-8") as f:
            f.write(json.dumps(level, indent="\t", separators=(",", ":")))
        unsound = run(levelc, resources, out)
        expect(unsound.returncode != 0 and "hangs from nothing" in unsound.stderr,
               "a level that would not compile fails the build and says why")
        expect(open(os.path.join(texts, "Episode1_package.txt"), encoding="utf-8").read() == before,
               "and is not taken into the episodes")

        with open(os.path.join(split, "2.txt"), "w", encoding="utf-8") as f:
            f.write("{ not a level")
        broken = run(levelc, resources, out)
        expect(broken.returncode != 0 and "split/2.txt" in broken.stderr.replace(os.sep, "/"),
               "a broken split file fails the build and says which")
        expect(open(os.path.join(texts, "Episode1_package.txt"), encoding="utf-8").read() == before,
               "and no episode file changes")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
