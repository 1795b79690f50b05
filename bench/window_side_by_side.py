#!/usr/bin/env python3
"""CPU and peak memory of the game in a real window beside Frozen Bubble's, in the same
virtual X display: each program idles on its first level, then is played with scripted
input (aiming and shooting), and its CPU time is read from /proc over each phase.

usage: window_side_by_side.py PELLOQUIN [--baseline OTHER_PELLOQUIN] [--frozen-bubble PATH]
                              [--display :N] [--idle S] [--play S] [--settle S]

Needs Xvfb and xdotool (Debian packages xvfb, xdotool) and, for the comparison, Frozen
Bubble (Debian package frozen-bubble); without it only the game's own figures are shown.
Both programs get SDL's dummy sound device, so both mix their sound as on a machine with
one (Frozen Bubble stops at start-up when it finds no device at all).
--baseline measures a second build of the game in the same run (its resources come from
the PELLOQUIN_RESOURCES of the environment it is started in, BASELINE_RESOURCES if set).
Reports numbers only; it passes or fails nothing.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

from builds import builds

SCREEN = "1366x768x24"
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the split starts at field 3.
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, capture_output=True,
                          text=True, timeout=30).stdout


def find_window(display, name, pid, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = xdotool(display, "search", "--onlyvisible", "--name", name).split()
        if ids:
            return ids[-1]
        if pid is not None and not os.path.exists(f"/proc/{pid}"):
            return None
        time.sleep(0.2)
    return None


def geometry(display, window):
    values = {}
    for line in xdotool(display, "getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def measure(cpu_pid, seconds, act=None):
    """Cores used over the next seconds, with act() called every quarter second."""
    start_cpu, start = cpu_seconds(cpu_pid), time.monotonic()
    step = 0
    while time.monotonic() - start < seconds:
        if act:
            act(step)
        step += 1
        time.sleep(0.25)
    return (cpu_seconds(cpu_pid) - start_cpu) / (time.monotonic() - start)


def pelloquin_player(display, window):
    x, y, w, h = geometry(display, window)
    aims = [(0.3, 0.3), (0.5, 0.25), (0.7, 0.3), (0.45, 0.35)]

    def act(step):
        # A touch held for a second while the aim moves, then released: one shot every 1.5 s.
        phase = step % 6
        ax, ay = aims[(step // 6) % len(aims)]
        px, py = int(x + w * (ax + 0.02 * phase)), int(y + h * ay)
        if phase == 0:
            xdotool(display, "mousemove", str(px), str(py), "mousedown", "1")
        elif phase < 4:
            xdotool(display, "mousemove", str(px), str(py))
        elif phase == 4:
            xdotool(display, "mouseup", "1")
    return act


def frozen_bubble_player(display, window):
    keys = ["Left", "Left", "Up", "Right", "Right", "Up"]

    def act(step):
        xdotool(display, "key", "--window", window, "--delay", "60", keys[step % len(keys)])
    return act


def run_program(label, command, env, display, window_name, player, args, cpu_pid_of=None):
    proc = subprocess.Popen(command, env={**env, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"}, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        window = find_window(display, window_name, proc.pid)
        if not window:
            print(f"{label}: no window appeared", file=sys.stderr)
            return None
        pid = cpu_pid_of(proc.pid) if cpu_pid_of else proc.pid
        time.sleep(args.settle)
        idle = measure(pid, args.idle)
        playing = measure(pid, args.play, player(display, window))
        x, y, w, h = geometry(display, window)
        return {"label": label, "idle": idle, "playing": playing, "rss": peak_rss_mib(pid), "size": f"{w}x{h}"}
    finally:
        try:
            os.killpg(proc.pid, 15)
            proc.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(proc.pid, 9)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pelloquin")
    parser.add_argument("--baseline")
    parser.add_argument("--frozen-bubble", default="/usr/games/frozen-bubble")
    parser.add_argument("--display", default=":99")
    parser.add_argument("--idle", type=float, default=15)
    parser.add_argument("--play", type=float, default=15)
    parser.add_argument("--settle", type=float, default=4)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is not installed", file=sys.stderr)
            return 2
    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    results = []
    try:
        time.sleep(1.5)
        for label, binary, env in builds(args.pelloquin, args.baseline):
            with tempfile.TemporaryDirectory() as data:
                result = run_program(label, [binary, "--data-dir", data], env, args.display, "Pelloquin",
                                     pelloquin_player, args)
            if result:
                results.append(result)
        if os.path.exists(args.frozen_bubble):
            with tempfile.TemporaryDirectory() as home:
                # A fresh home: no saved settings, the first solo level straight away.
                env = {**os.environ, "HOME": home}
                result = run_program("frozen-bubble", [args.frozen_bubble, "--level", "1"], env, args.display,
                                     "Frozen-Bubble 2", frozen_bubble_player, args)
            if result:
                results.append(result)
        else:
            print(f"no Frozen Bubble at {args.frozen_bubble}; showing the game alone")
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)

    print(f"Xvfb {SCREEN}; idle {args.idle:.0f} s on the first level, then {args.play:.0f} s of scripted play")
    print("%-22s %10s %12s %14s %10s" % ("program", "idle cores", "playing cores", "peak RSS MiB", "window"))
    for r in results:
        print("%-22s %10.3f %12.3f %14.1f %10s" % (r["label"], r["idle"], r["playing"], r["rss"], r["size"]))
    reference = next((r for r in results if r["label"] == "frozen-bubble"), None)
    if reference:
        for r in results:
            if r is reference:
                continue
            ratio = lambda a, b: a / b if b else float("inf")
            print("%-22s CPU idle %.2fx, playing %.2fx, peak RSS %.0f%% of Frozen Bubble's" % (
                r["label"], ratio(r["idle"], reference["idle"]), ratio(r["playing"], reference["playing"]),
                100 * ratio(r["rss"], reference["rss"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
