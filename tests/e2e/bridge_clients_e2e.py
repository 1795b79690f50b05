#!/usr/bin/env python3
"""Clients that misbehave on the wire, against the headless game's bridge.

Usage: bridge_clients_e2e.py PATH_TO_PELLOQUIN

Each client is a raw socket that writes HTTP/1.1 by hand and reads the answer as
sent, so the test sees exactly what a driver would. Checked: a request nested
30,000 deep is answered with the error and the game stays up; a client that
trickles its request a byte at a time, and ten connections that say nothing, hold
no other client (each of whose requests is answered within a second) and are cut
off once the whole-request deadline has passed; two Host headers are answered 400;
a client that closes its sending side after its request still reads the answer;
a PELLOQUIN_BRIDGE_PORT that is no port stops the start with a clear error.
"""
import json
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bridge_e2e import BANNER, ERROR, Game, decode, expect  # noqa: E402

READ_DEADLINE = 5  # the bridge's whole-request deadline, in seconds
PROMPT = 1.0  # a request of a well-behaved client is answered within this


def connect(port):
    s = socket.create_connection(("127.0.0.1", port), timeout=15)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def read_answer(s):
    """(status, head, body) of the answer on s, read until the server closes;
    status None when it closed without a word."""
    raw = b""
    while True:
        try:
            chunk = s.recv(65536)
        except socket.timeout:
            break
        if not chunk:
            break
        raw += chunk
    if b"\r\n\r\n" not in raw:
        return None, "", raw.decode("utf-8", "replace")
    head, rest = raw.split(b"\r\n\r\n", 1)
    head = head.decode("latin-1")
    status = int(head.split(" ", 2)[1])
    if re.search(r"(?im)^Transfer-Encoding:\s*chunked", head):
        body = b""
        while rest:
            size_line, rest = rest.split(b"\r\n", 1)
            size = int(size_line.split(b";")[0], 16)
            if size == 0:
                break
            body += rest[:size]
            rest = rest[size + 2:]
    else:
        body = rest
    return status, head, body.decode("utf-8")


def exchange(port, request, half_close=False):
    s = connect(port)
    try:
        s.sendall(request.encode("utf-8"))
        if half_close:
            s.shutdown(socket.SHUT_WR)
        return read_answer(s)
    finally:
        s.close()


def post(body, host="127.0.0.1", extra=""):
    data = body.encode("utf-8")
    return ("POST /action/ HTTP/1.1\r\nHost: %s\r\n%sContent-Length: %d\r\nConnection: close\r\n\r\n"
            % (host, extra, len(data))) + body


def get_alive(extra=""):
    return "GET /alive/ HTTP/1.1\r\nHost: 127.0.0.1\r\n%sConnection: close\r\n\r\n" % extra


def action(name, params=None):
    return json.dumps({"cmd": "action", "action": name, "params": params if params is not None else {}})


def timed(port, request):
    start = time.monotonic()
    answer = exchange(port, request)
    return answer, time.monotonic() - start


def check_deep_param(game):
    depth = 30000
    body = ('{"cmd":"action","action":"ChangeScene","params":{"scene":"LevelScene","param":'
            + "[" * depth + "]" * depth + "}}")
    expect(len(body) > 60000, "the deep request is a body of %d bytes" % len(body))
    status, _, text = exchange(game.port, post(body))
    reply = decode(text) if status == 200 else {}
    expect(status == 200 and reply.get("status") == "13" and "nested more than 64 levels deep" in reply.get("value", ""),
           "a param nested 30,000 deep is answered with the error and its reason: %r %r" % (status, text[:200]))
    status, _, text = exchange(game.port, post(action("GetProfile")))
    expect(status == 200 and decode(text)["status"] == "0", "the game still runs commands after it: %r" % text)
    # Just inside the limit the change goes ahead, param and all.
    fits = ('{"cmd":"action","action":"ChangeScene","params":{"scene":"LevelScene","param":'
            + "[" * 60 + "]" * 60 + "}}")
    status, _, text = exchange(game.port, post(fits))
    expect(status == 200 and decode(text)["status"] == "0", "a param nested 60 deep is taken: %r" % text)
    game.wait_for_line(r"\[ LevelScene \]")


class Trickler(threading.Thread):
    """Sends a request one byte at a time, a byte every `gap` seconds, until the
    server answers or closes; records what came back and when."""

    def __init__(self, port, gap):
        super().__init__(daemon=True)
        self.sock = connect(port)
        self.gap = gap
        self.request = get_alive("X-Padding: " + "p" * 200 + "\r\n").encode()
        self.sent = 0
        self.answer = None
        self.answered_after = None

    def run(self):
        start = time.monotonic()
        while self.sent < len(self.request):
            try:
                self.sock.send(self.request[self.sent:self.sent + 1])
            except OSError:
                break
            self.sent += 1
            readable, _, _ = select.select([self.sock], [], [], self.gap)
            if readable:
                break
        self.answer = read_answer(self.sock)
        self.answered_after = time.monotonic() - start
        self.sock.close()


def check_slow_and_idle_clients(game):
    trickler = Trickler(game.port, 0.25)
    trickler.start()
    idle = [connect(game.port) for _ in range(10)]
    opened = time.monotonic()
    slowest = 0.0
    wrong = []
    for i in range(6):
        for request, want in ((get_alive(), BANNER), (post(action("GetAdConfig")), None)):
            (status, _, text), took = timed(game.port, request)
            slowest = max(slowest, took)
            ok = status == 200 and (text == want if want else decode(text)["status"] == "0")
            if not ok:
                wrong.append((status, text))
        time.sleep(0.2)
    expect(not wrong, "every request beside the slow clients is answered: %r" % wrong[:3])
    expect(slowest < PROMPT, "each within %.1f s while one client trickles and ten say nothing (slowest %.3f s)"
           % (PROMPT, slowest))
    expect(trickler.is_alive() and trickler.answer is None, "the trickling client was still sending meanwhile")

    trickler.join(READ_DEADLINE + 5)
    status, _, _ = trickler.answer or (None, "", "")
    expect(status == 408 and trickler.sent < len(trickler.request),
           "the trickling client is answered 408 after %.1f s, %d of its %d bytes sent, though every byte came "
           "within %.2f s of the last" % (trickler.answered_after or -1, trickler.sent, len(trickler.request),
                                           trickler.gap))
    expect(trickler.answered_after < READ_DEADLINE + 2,
           "the deadline counts from its first byte (%.1f s)" % trickler.answered_after)

    closed = 0
    for s in idle:
        s.settimeout(max(0.1, READ_DEADLINE + 3 - (time.monotonic() - opened)))
        try:
            closed += s.recv(1) == b""
        except (socket.timeout, OSError):
            pass
        s.close()
    expect(closed == len(idle), "the ten idle connections are closed unanswered (%d of %d)" % (closed, len(idle)))
    status, _, text = exchange(game.port, get_alive())
    expect(status == 200 and text == BANNER, "the bridge serves as before: %r" % text)


def check_duplicate_host(game):
    for what, extra in (("a foreign", "Host: evil.example\r\n"), ("the same", "host: 127.0.0.1\r\n")):
        status, _, text = exchange(game.port, get_alive(extra))
        expect(status == 400 and text == ERROR, "two Host headers, the second %s one, are answered 400: %r %r"
               % (what, status, text))
    status, _, text = exchange(game.port, post(action("GetAdConfig"), extra="Host: evil.example\r\n"))
    expect(status == 400 and text == ERROR, "an action with two Host headers is answered 400: %r %r" % (status, text))


def check_half_close(game):
    status, _, text = exchange(game.port, get_alive(), half_close=True)
    expect(status == 200 and text == BANNER, "alive answers a client that half-closed: %r %r" % (status, text))
    status, _, text = exchange(game.port, post(action("GetAdConfig")), half_close=True)
    expect(status == 200 and decode(text) == {"status": "0", "value": "{}"},
           "an action answers a client that half-closed: %r %r" % (status, text))


def check_bad_port_settings(binary):
    data_dir = tempfile.mkdtemp(prefix="pelloquin-e2e-port-")
    try:
        for value in ("abc", "70000", "-1", "80x", " 80"):
            check_bad_port(binary, data_dir, value)
        expect(not os.listdir(data_dir), "the refused starts left nothing in the data folder")
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def check_bad_port(binary, data_dir, value):
    proc = subprocess.run([binary, "--headless", "--bridge", "--frames", "1", "--data-dir", data_dir],
                          env=dict(os.environ, PELLOQUIN_BRIDGE_PORT=value), capture_output=True, text=True,
                          timeout=30)
    expect(proc.returncode == 2 and "PELLOQUIN_BRIDGE_PORT must be a port number from 1 to 65535" in proc.stderr
           and "'%s'" % value in proc.stderr,
           "PELLOQUIN_BRIDGE_PORT=%r stops the start with a clear error: %d %r" % (value, proc.returncode, proc.stderr))


def main(binary):
    check_bad_port_settings(binary)
    game = Game(binary)
    try:
        game.wait_for_line(r"\[ (LevelScene|PlayScene) \]")
        check_deep_param(game)
        check_duplicate_host(game)
        check_half_close(game)
        check_slow_and_idle_clients(game)
        expect(game.proc.poll() is None, "the game is still running")
    finally:
        game.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
