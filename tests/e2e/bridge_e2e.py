#!/usr/bin/env python3
"""Drives the headless game through its automation bridge, as a UI test driver would.

Usage: bridge_e2e.py PATH_TO_PELLOQUIN

The game runs without --frames (as fast as it can, serving one bridge job per
frame) on a fresh data folder and is terminated at the end.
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

ERROR = '{ \n  "status": "13", \n  "value": ""\n  }'
BANNER = "Appium-HCP Socket Server Ready"
TIMEOUT = 30


def decode(text):
    """The bridge's replies put a backslash before | and before raw control
    characters; turn those into standard JSON before parsing."""
    fixes = {"|": "|", "\n": "\\n", "\r": "\\r", "\t": "\\t", "\b": "\\b", "\f": "\\f"}
    return json.loads(re.sub(r'\\([|\n\r\t\b\f])', lambda m: fixes[m.group(1)], text), strict=False)


class Game:
    def __init__(self, binary):
        self.data_dir = tempfile.mkdtemp(prefix="pelloquin-e2e-")
        env = dict(os.environ, PELLOQUIN_BRIDGE_PORT="0")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--bridge", "--seed", "1", "--data-dir", self.data_dir],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
        self.lines = queue.Queue()
        self.log = []
        threading.Thread(target=self._read, daemon=True).start()
        self.port = self._port()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))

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
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        shutil.rmtree(self.data_dir, ignore_errors=True)


def expect(condition, what):
    if not condition:
        raise AssertionError(what)
    print("ok -", what.split(":")[0])


def main(binary):
    game = Game(binary)
    try:
        game.wait_for_line(r"\[ LevelScene \]")
        expect(True, "the game booted into LevelScene")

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

        status, body = game.action("ClosePopup")
        expect(body == '{ \n  "status": "0", \n  "value": ""\n  }', "ClosePopup with none open answers empty: %r" % body)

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
        expect(reply["status"] == "13" and "not available" in reply["value"],
               "an element command answers 13 with its reason: %r" % body)

        status, body = game.action("GetAdConfig", headers={"Origin": "http://example.com"})
        expect(status == 403 and body == ERROR, "a request with an Origin header is refused: %r" % body)

        status, body = game.request("GET", "/alive/", headers={"Host": "attacker.example"})
        expect(status == 403 and body == ERROR, "a foreign Host is refused: %r" % body)

        status, body = game.request("GET", "/alive/")
        expect(body == BANNER, "the bridge still serves after the refusals: %r" % body)
        expect(game.proc.poll() is None, "the game is still running")
    finally:
        game.close()
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
