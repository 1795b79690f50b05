#!/usr/bin/env python3
"""Drives the headless game through its automation bridge, as a UI test driver would.

Usage: bridge_e2e.py PATH_TO_PELLOQUIN

The game runs without --frames (as fast as it can, serving one bridge job per
frame) on a fresh data folder and is terminated at the end. A second run with
--frames ends on its own while clients are still sending.

No command reports the frame counter, so "one job per frame" is checked as
"every job processed exactly once, every reply arrives once and is its own";
the frame-bounded run adds jobs <= frames run.
"""
import http.client
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import game_process  # noqa: E402
import output_lines  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY_SCENE_FILE = os.path.join(HERE, "..", "..", "resources", "scenes", "Play.json")
EMPTY = '{ \n  "status": "0", \n  "value": ""\n  }'

ERROR = '{ \n  "status": "13", \n  "value": ""\n  }'
BANNER = "Appium-HCP Socket Server Ready"
TIMEOUT = 30


def decode(text):
    """The bridge's replies put a backslash before | and before raw control
    characters; turn those into standard JSON before parsing."""
    fixes = {"|": "|", "\n": "\\n", "\r": "\\r", "\t": "\\t", "\b": "\\b", "\f": "\\f"}
    return json.loads(re.sub(r'\\([|\n\r\t\b\f])', lambda m: fixes[m.group(1)], text), strict=False)


class Game:
    def __init__(self, binary, extra_args=(), env=None):
        self.data_dir = tempfile.mkdtemp(prefix="pelloquin-e2e-")
        env = dict(os.environ, PELLOQUIN_BRIDGE_PORT="0", **(env or {}))
        self.proc, self.lines = output_lines.start(
            [binary, "--headless", "--bridge", "--seed", "1", "--data-dir", self.data_dir, *extra_args], env=env)
        self.log = []
        self.port = self._port()

    def wait_for_line(self, pattern, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for seen in self.log:
                m = re.search(pattern, seen)
                if m:
                    self.log.remove(seen)
                    return m
            try:
                self.log.append(self.lines.get(timeout=0.2))
            except queue.Empty:
                if self.proc.poll() is not None:
                    break
        raise AssertionError("the game never logged %r; it logged:\n%s" % (pattern, "\n".join(self.log)))

    def seen_line(self, pattern, timeout):
        """Like wait_for_line, but None instead of failing when the line does not come."""
        try:
            return self.wait_for_line(pattern, timeout)
        except AssertionError:
            return None

    def sync(self):
        """Sends a marker the game logs on the HTTP side after it logged everything
        for the requests answered before; returns (and forgets) the lines logged
        since the last sync, in order."""
        marker = "Marker" + uuid.uuid4().hex
        self.action(marker)
        pattern = "Server: unhandled action: " + marker
        self.wait_for_line(re.escape(pattern))
        # wait_for_line keeps every line it read; the marker itself was removed.
        lines, self.log = self.log, []
        return lines

    def _port(self):
        return int(self.wait_for_line(r"Server: listening at http://127\.0\.0\.1:(\d+)").group(1))

    def request(self, method, path, body=None, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=TIMEOUT)
        try:
            conn.request(method, path, body=body, headers=headers or {})
            reply = conn.getresponse()
            return reply.status, reply.read().decode("utf-8")
        finally:
            conn.close()

    def action(self, name, params=None, headers=None):
        body = json.dumps({"cmd": "action", "action": name, "params": params if params is not None else {}})
        return self.request("POST", "/action/", body, headers)

    def close(self):
        game_process.end(self.proc)
        shutil.rmtree(self.data_dir, ignore_errors=True)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok -", what.split(":")[0])


def main(binary):
    game = Game(binary)
    try:
        # Play.json decides which of its scenes the game shows first.
        booted = game.wait_for_line(r"\[ (LevelScene|PlayScene) \]").group(1)
        expect(True, "the game booted into %s" % booted)

        status, body = game.request("GET", "/alive/")
        expect(status == 200 and body == BANNER, "alive answers its banner: %r" % body)

        status, body = game.action("GetCommandList")
        reply = decode(body)
        names = json.loads(reply["value"])["commands"].split(", ")
        expect(reply["status"] == "0" and names[-1] == "" and len(names[:-1]) == 30
               and names[0] == "AdShow" and names[-2] == "TouchUpElement",
               "the command list names the thirty commands in order: %r" % body)

        status, body = game.action("GetSceneGraph")
        graph = json.loads(decode(body)["value"])
        play = [f for f in graph["uScenes"] if f["name"] == "Play"]
        expect(play and "LevelScene" in play[0]["scenes"] and "ReadyPopup" in play[0]["popups"],
               "the scene graph lists the Play scene file: %r" % body)
        play_scenes = play[0]["scenes"]

        status, body = game.action("GetAdConfig")
        expect(body == '{ \n  "status": "0", \n  "value": "{}"\n  }', "GetAdConfig answers an empty object: %r" % body)

        status, body = game.action("ChangeScene", {"scene": "LevelScene"})
        expect(body == '{ \n  "status": "0", \n  "value": ""\n  }', "ChangeScene answers at once: %r" % body)
        game.wait_for_line(r"\[ LevelScene \]")
        expect(True, "the game entered LevelScene again after the change")

        status, body = game.action("Teleport")
        expect(status == 200 and body == ERROR, "an unknown command answers the error: %r" % body)
        game.wait_for_line(r"Server: unhandled action: Teleport")

        status, body = game.request("POST", "/action/", "{not json")
        expect(body == ERROR, "a body that is not JSON answers the error: %r" % body)

        # The first screen may have left its ribbon or tutorial card up (popups outlive a
        # scene change); ClosePopup takes them down one by one, then answers empty.
        empty = '{ \n  "status": "0", \n  "value": ""\n  }'
        deadline = time.monotonic() + TIMEOUT
        while True:
            status, body = game.action("ClosePopup")
            if body == empty or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        expect(body == empty, "ClosePopup with none open answers empty: %r" % body)

        status, body = game.action("OpenPopup", {"popup": "NoSuchPopup"})
        reply = decode(body)
        expect(reply["status"] == "13" and "NoSuchPopup" in reply["value"],
               "OpenPopup of an unknown popup answers 13: %r" % body)

        status, body = game.action("LoadLevel", {"name": "../../etc/passwd"})
        game.wait_for_line(r"LoadLevel: no scene file named '\.\./\.\./etc/passwd'")
        expect(body == '{ \n  "status": "0", \n  "value": ""\n  }',
               "LoadLevel loads no path; the game logs the refusal: %r" % body)

        status, body = game.request("POST", "/action/", "x" * (1024 * 1024 + 1))
        expect(status == 413 and body == ERROR, "a body over 1 MiB is refused: %r" % body[:80])

        status, body = game.action("FindElement", {"strategy": "name", "selector": "LevelScene"})
        reply = decode(body)
        expect(reply["status"] == "0" and reply["value"]["ELEMENT"].isdigit(),
               "FindElement answers an element id: %r" % body)

        status, body = game.action("GetAdConfig", headers={"Origin": "http://example.com"})
        expect(status == 403 and body == ERROR, "a request with an Origin header is refused: %r" % body)

        status, body = game.request("GET", "/alive/", headers={"Host": "attacker.example"})
        expect(status == 403 and body == ERROR, "a foreign Host is refused: %r" % body)

        status, body = game.request("GET", "/alive/")
        expect(body == BANNER, "the bridge still serves after the refusals: %r" % body)

        check_sequential(game, 1000)
        check_concurrent(game, clients=8, each=40)
        check_popup(game)
        check_level_popups(game)
        check_scene_round_trip(game, play_scenes)
        expect(game.proc.poll() is None, "the game is still running")
    finally:
        game.close()
    check_frame_bounded(binary, frames=3000, clients=8)
    return 0


def processed(lines, command):
    return sum(1 for line in lines if line == "Process.HCP.Requests." + command)


def check_sequential(game, count):
    game.sync()
    wrong = []
    for i in range(count):
        status, body = game.action("GetProfile")
        if status != 200 or body != '{ \n  "status": "0", \n  "value": "{}"\n  }':
            wrong.append((i, status, body))
    lines = game.sync()
    expect(not wrong, "%d sequential requests are all answered with their reply: %r" % (count, wrong[:3]))
    ran = processed(lines, "GetProfile")
    expect(ran == count, "the game processed each sequential request once: %d jobs for %d requests" % (ran, count))


def probe_name(client, i):
    # No blanks: the game's assert message turns them into underscores.
    return "Probe-%d-%d" % (client, i)


def check_concurrent(game, clients, each):
    """Each client names its own missing popup per request, so each reply says
    which request it answers and a swapped or repeated reply shows."""
    game.sync()
    replies = {}
    failures = []
    lock = threading.Lock()
    start = threading.Barrier(clients)

    def client(c):
        start.wait(TIMEOUT)
        for i in range(each):
            name = probe_name(c, i)
            try:
                status, body = game.action("OpenPopup", {"popup": name})
            except (OSError, http.client.HTTPException) as e:
                with lock:
                    failures.append((name, repr(e)))
                continue
            with lock:
                replies.setdefault(name, []).append((status, body))

    threads = [threading.Thread(target=client, args=(c,), daemon=True) for c in range(clients)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(TIMEOUT * each)
    expect(not any(t.is_alive() for t in threads), "every concurrent client finished")
    expect(not failures, "no concurrent request failed on the wire: %r" % failures[:3])

    expected = {probe_name(c, i) for c in range(clients) for i in range(each)}
    expect(set(replies) == expected and all(len(v) == 1 for v in replies.values()),
           "every one of %d concurrent requests got exactly one reply: missing %r" %
           (len(expected), sorted(expected - set(replies))[:3]))
    wrong = []
    for name, [(status, body)] in replies.items():
        want = '{ \n  "status": "13", \n  "value": "OpenPopup: no popup named \'%s\'"\n  }' % name
        if status != 200 or body != want:
            wrong.append((name, status, body))
    expect(not wrong, "each concurrent reply answers its own request: %r" % wrong[:3])

    lines = game.sync()
    ran = processed(lines, "OpenPopup")
    expect(ran == len(expected), "the game processed each concurrent request once: %d jobs for %d requests" %
           (ran, len(expected)))
    asserted = {}
    for line in lines:
        m = re.search(r"\[ASSERT\]_'(Probe-\d+-\d+)'_popup_not_found", line)
        if m:
            asserted[m.group(1)] = asserted.get(m.group(1), 0) + 1
    expect(set(asserted) == expected and set(asserted.values()) == {1},
           "the game looked up each concurrent popup name once: %r" %
           sorted((k, v) for k, v in asserted.items() if v != 1)[:3])


def popups_in_play_file():
    with open(PLAY_SCENE_FILE, encoding="utf-8") as f:
        scene_file = json.load(f)
    for root in scene_file.get("roots", []):
        if root.get("name") == "PopupWnd":
            return [screen_name(child) for child in root.get("children", [])]
    return []


def screen_name(child):
    """A screen is written in place or included from a file of its own."""
    if "include" not in child:
        return child["name"]
    path = os.path.join(os.path.dirname(os.path.dirname(PLAY_SCENE_FILE)), child["include"] + ".json")
    with open(path, encoding="utf-8") as f:
        return json.load(f)["name"]


def check_popup(game):
    popups = popups_in_play_file()
    if not popups:
        print("note - Play.json registers no popup under PopupWnd; the popup open/close check is skipped")
        return
    name = popups[0]
    status, body = game.action("OpenPopup", {"popup": name})
    expect(body == '{ \n  "status": "0", \n  "value": "%s"\n  }' % name, "OpenPopup %s answers its name: %r" % (name, body))
    game.wait_for_line(r">+ \[ %s \]" % re.escape(name))
    expect(True, "the game opened %s" % name)
    # A close is refused while the popup still animates in; ask again until it goes.
    closed = None
    for _ in range(20):
        status, body = game.action("ClosePopup")
        expect(status == 200 and decode(body)["status"] == "0", "ClosePopup answers: %r" % body)
        closed = game.seen_line(r"<+ \[ %s \]" % re.escape(name), 1)
        if closed:
            break
    expect(closed is not None, "the game closed %s after ClosePopup" % name)
    status, body = game.action("ClosePopup")
    expect(body == EMPTY, "ClosePopup after the close finds none open: %r" % body)


LEVEL_POPUPS = ["ClearPopup", "ContinuePopup", "FailPopup", "StarBoxPopup", "RewardPopup", "StorePopup",
                "MoreBubblesPopup", "ExitPopup", "AlertPopup", "HavingFunPopup", "RatePopup", "FeedBackPopup",
                "HavingFunCompletePopup"]


def open_and_close(game, name):
    status, body = game.action("OpenPopup", {"popup": name})
    expect(body == '{ \n  "status": "0", \n  "value": "%s"\n  }' % name, "OpenPopup %s answers its name: %r" % (name, body))
    game.wait_for_line(r">+ \[ %s \]" % re.escape(name))
    closed = None
    for _ in range(20):
        game.action("ClosePopup")
        closed = game.seen_line(r"<+ \[ %s \]" % re.escape(name), 1)
        if closed:
            break
    expect(closed is not None, "ClosePopup closes %s" % name)


def check_level_popups(game):
    """Every popup of the level loop opens by name without its parameter and closes
    again; those that need one say so in the log and the game goes on."""
    for name in LEVEL_POPUPS:
        open_and_close(game, name)
    lines = game.sync()
    for name in ("ClearPopup", "ContinuePopup", "FailPopup"):
        expect(any(name + " : opened without" in line for line in lines),
               "%s opened without its parameter logs the problem" % name)
    status, body = game.request("GET", "/alive/")
    expect(body == BANNER, "the bridge still serves after the popups: %r" % body)


def check_scene_round_trip(game, play_scenes):
    """PlayScene named without its parameter has no level to play: it says so and goes on
    to the level map by itself, once its own entry is over."""
    there = "LevelScene"
    back = "PlayScene" if "PlayScene" in play_scenes else "LevelScene"
    if back == there:
        print("note - Play.json has no PlayScene; the round trip goes LevelScene to LevelScene")
    for scene in (back, there, back):
        game.sync()
        status, body = game.action("ChangeScene", {"scene": scene})
        expect(body == EMPTY, "ChangeScene %s answers at once: %r" % (scene, body))
        game.wait_for_line(r"\[ %s \]" % scene)
        expect(True, "the game entered %s" % scene)
        if scene == "PlayScene":
            game.wait_for_line(r'PlayScene : entered without "isEdit"')
            game.wait_for_line(r"\[ LevelScene \]")
            expect(True, "PlayScene without its parameter says so and goes on to LevelScene")
        # The unlocks of this change's way out and way in, not one logged before its trace.
        game.log = []
        game.wait_for_line(r"^Scene\.UnLock$")
        game.wait_for_line(r"^Scene\.UnLock$")
        lines = game.sync()
        expect(not any("starts while another change runs" in line for line in lines),
               "one scene change after the other: %s" % "\n".join(lines))


def check_frame_bounded(binary, frames, clients):
    """The game ends by itself after a frame count while clients keep sending:
    each request in flight gets its reply or the error text, no client hangs, and
    the game processed no more jobs than it ran frames."""
    game = Game(binary, ("--frames", str(frames)))
    try:
        answered = [0] * clients
        bad = []
        lock = threading.Lock()

        def client(c):
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline:
                try:
                    status, body = game.action("GetProfile")
                except (OSError, http.client.HTTPException):
                    # The listener is gone: the game ended. A refused or cut
                    # connection is only fine once it did.
                    try:
                        game.proc.wait(timeout=TIMEOUT)
                    except subprocess.TimeoutExpired:
                        with lock:
                            bad.append((c, "cut while the game ran"))
                    return
                if status == 200 and body in ('{ \n  "status": "0", \n  "value": "{}"\n  }', ERROR):
                    answered[c] += 1
                else:
                    with lock:
                        bad.append((c, status, body))
                    return

        threads = [threading.Thread(target=client, args=(c,), daemon=True) for c in range(clients)]
        for t in threads:
            t.start()
        for t in threads:
            t.join(90)
        expect(not any(t.is_alive() for t in threads), "no client hangs when the game ends by itself")
        expect(not bad, "every request to the ending game got its reply or the error text: %r" % bad[:3])
        ran = int(game.wait_for_line(r"Ran (\d+) frames").group(1))
        expect(ran == frames, "the game ran its %d frames and ended: %d" % (frames, ran))
        game.proc.wait(timeout=TIMEOUT)
        lines = game.log + drain(game)
        jobs = sum(1 for line in lines if line.startswith("Process.HCP.Requests."))
        print("   %d jobs processed, %d replies read in %d frames" % (jobs, sum(answered), ran))
        expect(0 < jobs <= ran, "the game processed at most one job per frame: %d jobs in %d frames (%d answered)" %
               (jobs, ran, sum(answered)))
    finally:
        game.close()


def drain(game):
    """The lines logged but not yet read, once the game has ended."""
    lines = []
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        try:
            lines.append(game.lines.get(timeout=0.5))
        except queue.Empty:
            break
    return lines


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
