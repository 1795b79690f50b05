#!/usr/bin/env python3
"""Round trips through the automation bridge of the headless game.

Usage: bridge_bench.py PATH_TO_PELLOQUIN [REQUESTS]

Reports requests per second and p50/p99 latency, sequential and with 8 clients, and
then of element commands (finding the play screen's pause button, an attribute, the
page source) one after another.
No command reports the frame counter, so frames come from --frames runs: two
games of different lengths under the same load, timed from start to exit; the
difference in time over the difference in frames gives milliseconds per frame
with the boot cost cancelled out, and latency in frames is latency in ms over
that. Requests per frame is the longer run's replies over its frames, boot
frames included, so it slightly understates the rate under load. On a busy
machine the two runs see different CPU contention; repeat to judge the spread.
Reports numbers only; it passes or fails nothing.
"""
import http.client
import math
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from bridge_e2e import Game, decode  # noqa: E402

PROFILE = '{ \n  "status": "0", \n  "value": "{}"\n  }'
CLIENTS = 8
SHORT_RUN, LONG_RUN = 2000, 12000  # frames
WALL_LIMIT = 120  # seconds; every loop below also stops by itself before this


def percentile(sorted_values, p):
    if not sorted_values:
        return float("nan")
    # Nearest rank.
    i = min(len(sorted_values) - 1, max(0, math.ceil(p / 100.0 * len(sorted_values)) - 1))
    return sorted_values[i]


def load(game, clients, per_client=None, stop_when_gone=False):
    """clients threads each send GetProfile per_client times (or until the game is
    gone); returns (latencies in s, wrong replies, wall seconds)."""
    latencies, wrong = [], []
    lock = threading.Lock()
    deadline = time.monotonic() + WALL_LIMIT

    def client():
        mine, bad = [], []
        n = 0
        while time.monotonic() < deadline and (per_client is None or n < per_client):
            t = time.perf_counter()
            try:
                status, body = game.action("GetProfile")
            except (OSError, http.client.HTTPException) as e:
                if not stop_when_gone:
                    bad.append(repr(e))
                break
            mine.append(time.perf_counter() - t)
            if status != 200 or body != PROFILE:
                # The ending game fails its queued job with the error text.
                if not stop_when_gone:
                    bad.append(body)
            n += 1
        with lock:
            latencies.extend(mine)
            wrong.extend(bad)

    threads = [threading.Thread(target=client, daemon=True) for _ in range(clients)]
    start = time.perf_counter()
    for t in threads:
        t.start()
    for t in threads:
        t.join(WALL_LIMIT + 10)
    return sorted(latencies), wrong, time.perf_counter() - start


def report(label, latencies, wall, ms_per_frame=None):
    ms = [x * 1000 for x in latencies]
    line = "%-28s %6d req  %8.0f req/s  p50 %6.3f ms  p99 %6.3f ms" % (
        label, len(ms), len(ms) / wall if wall else 0, percentile(ms, 50), percentile(ms, 99))
    if ms_per_frame:
        line += "  p50 %5.2f fr  p99 %5.2f fr" % (percentile(ms, 50) / ms_per_frame, percentile(ms, 99) / ms_per_frame)
    print(line)


def bounded_run(binary, frames, clients):
    """A game that ends after `frames` frames under load from the start; returns
    (seconds from launch to exit, requests answered)."""
    started = time.perf_counter()
    game = Game(binary, ("--frames", str(frames)))
    ended = []
    waiter = threading.Thread(target=lambda: (game.proc.wait(), ended.append(time.perf_counter())), daemon=True)
    waiter.start()
    try:
        latencies, _, _ = load(game, clients, stop_when_gone=True)
        waiter.join(WALL_LIMIT)
    finally:
        game.close()
    if not ended:
        raise SystemExit("the frame-bounded game did not end by itself")
    return ended[0] - started, len(latencies)


def frame_costs(binary, clients):
    short_s, short_n = bounded_run(binary, SHORT_RUN, clients)
    long_s, long_n = bounded_run(binary, LONG_RUN, clients)
    return (long_s - short_s) * 1000 / (LONG_RUN - SHORT_RUN), long_n / LONG_RUN


def element_commands(game, requests):
    """Sequential element commands on the play screen, each timed: a search by name,
    by xpath, an attribute of the found element, and the page source."""
    found = decode(game.action("FindElement", {"strategy": "name", "selector": "pause"})[1])["value"]["ELEMENT"]
    kinds = [
        ("FindElement by name", "FindElement", {"strategy": "name", "selector": "pause"}),
        ("FindElement by xpath", "FindElement", {"strategy": "xpath", "selector": "/GameScene/PlayScene/top/pause"}),
        ("GetElementAttribute", "GetElementAttribute", {"elementId": found, "attribute": "displayed"}),
        ("PageSource", "PageSource", {}),
    ]
    results = []
    for label, name, params in kinds:
        latencies, wrong = [], 0
        start = time.perf_counter()
        for _ in range(requests):
            t = time.perf_counter()
            status, body = game.action(name, params)
            latencies.append(time.perf_counter() - t)
            if status != 200 or decode(body)["status"] != "0":
                wrong += 1
        results.append((label, sorted(latencies), time.perf_counter() - start, wrong))
    return results


def main(binary, requests):
    game = Game(binary)
    try:
        game.wait_for_line(r"\[ (LevelScene|PlayScene) \]")
        load(game, 1, per_client=200)  # warm-up
        t = time.perf_counter()
        alive = []
        for _ in range(requests):
            s = time.perf_counter()
            game.request("GET", "/alive/")
            alive.append(time.perf_counter() - s)
        alive_wall = time.perf_counter() - t
        seq, seq_wrong, seq_wall = load(game, 1, per_client=requests)
        par, par_wrong, par_wall = load(game, CLIENTS, per_client=max(1, requests // CLIENTS))
        elements = element_commands(game, max(1, requests // 4))
    finally:
        game.close()

    seq_ms_frame, seq_req_frame = frame_costs(binary, 1)
    par_ms_frame, par_req_frame = frame_costs(binary, CLIENTS)

    print("headless game, GetProfile through /action/ (one job per frame), one connection per request")
    report("/alive/ (no main thread)", sorted(alive), alive_wall)
    report("/action/ sequential", seq, seq_wall, seq_ms_frame)
    report("/action/ %d clients" % CLIENTS, par, par_wall, par_ms_frame)
    print("frame cost under load (ms/frame from %d- and %d-frame runs; requests/frame over the %d-frame run):" %
          (SHORT_RUN, LONG_RUN, LONG_RUN))
    print("  sequential: %.3f ms/frame, %.3f requests/frame (%.2f frames/request)" %
          (seq_ms_frame, seq_req_frame, 1 / seq_req_frame if seq_req_frame else float("nan")))
    print("  %d clients:  %.3f ms/frame, %.3f requests/frame (%.2f frames/request)" %
          (CLIENTS, par_ms_frame, par_req_frame, 1 / par_req_frame if par_req_frame else float("nan")))
    print("element commands on the play screen, sequential:")
    for label, latencies, wall, wrong in elements:
        report("  " + label, latencies, wall, seq_ms_frame)
        if wrong:
            print("    %d answered other than status 0" % wrong)
    if seq_wrong or par_wrong:
        print("wrong or lost replies: sequential %d, %d clients %d; first: %r" %
              (len(seq_wrong), CLIENTS, len(par_wrong), (seq_wrong + par_wrong)[0]))
    return 0


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 2000))
