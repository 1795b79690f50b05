#!/usr/bin/env python3
"""Runs the game in a real window on a virtual X display.

usage: window_shot.py PROGRAM SCREENSHOT [PROGRAM OPTIONS...]
       window_shot.py --play PROGRAM [PROGRAM OPTIONS...]

The first form runs on a display of a laptop's 1366 x 768 and checks the screenshot the
game wrote at its exit: a PNG of the portrait screen's logical size, drawn through the
window rather than the off-screen surface the game falls back to when no window opens,
and a window that the game fitted to the display: no taller or wider than it, at the
portrait screen's shape.

The second form plays the first level with the mouse, as a player would, and reads the
window's pixels back: the aiming tutorial is touched away, a tap on the waiting bubble swaps it into the launcher, and after
twelve shots that pop nothing (the board grows down and scrolls up under the top bar)
the top bar looks as it did before them; only the mission counter's number, which
counts the bubbles on the board, may change.

Exits 77 (skipped) when xvfb-run, or for --play xdotool or xwd, is not installed.
"""
import os
import queue
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import game_process  # noqa: E402
import output_lines  # noqa: E402

SKIPPED = 77
EXPECTED_SIZE = (540, 960)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
WINDOW_BACKEND_LINE = "Drawing through the window backend"
DISPLAY_SIZE = (1366, 768)
# The size the window opened at, as the game reports it.
WINDOW_SIZE_LINE = re.compile(r"The window draws (?:in software|through the GPU) at (\d+)x(\d+)")
TIMEOUT_SECONDS = 120

# The play screen's layout in logical pixels (540 x 960, 60 pixels a world unit, the
# origin at the centre). The board fills the width with 11 cells; row 0 hangs half a row
# under the top line at y 6.3.
PIXELS_PER_UNIT = 60
CELL = 540 / 11
ROW = CELL * 0.866
ROW0_Y = 480 - (6.3 - 0.5 * 0.866 * 9 / 11) * PIXELS_PER_UNIT
LAUNCHER = (270, 480 + 4.12 * PIXELS_PER_UNIT)
WAITING = (270 - 1.6 * PIXELS_PER_UNIT, LAUNCHER[1] + 0.4 * PIXELS_PER_UNIT)
# Straight up, leaning right of the centre: every shot settles in column 5 of its row, just
# under the one before, touching only it (the first touches cells 5 and 6 of row 4).
AIM = (270 + 0.12 * PIXELS_PER_UNIT, 480 - 2.0 * PIXELS_PER_UNIT)
FIRST_NEIGHBOURS = ((5, 4), (6, 4))
TOP_BAR = (0, 0, 540, 88)                # x, y, width, height
MISSION_NUMBER = (82, 40, 142, 78)       # left, top, right, bottom: counts the board's bubbles
UNDER_THE_BAR = (0, 91, 540, 96)         # the strip the top row reaches once the board scrolls up
SHOTS = 12
TUTORIAL_AWAY = (270, 20)                # a touch here closes the first tutorial and aims nothing


def png_size(path):
    """(width, height) from the PNG header, or None when the file is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    # The signature, then the IHDR chunk: length, type, width, height.
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def run_fixture_shot(program, screenshot, options):
    xvfb_run = shutil.which("xvfb-run")
    if not xvfb_run:
        print("xvfb-run is not installed; skipping the window run")
        return SKIPPED
    if os.path.exists(screenshot):
        os.remove(screenshot)
    screen = "-screen 0 %dx%dx24" % DISPLAY_SIZE
    command = [xvfb_run, "-a", "-s", screen, program] + options + ["--screenshot", screenshot]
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
    opened = WINDOW_SIZE_LINE.search(output)
    if not opened:
        print("the program did not report its window's size", file=sys.stderr)
        return 1
    width, height = int(opened.group(1)), int(opened.group(2))
    if width > DISPLAY_SIZE[0] or height > DISPLAY_SIZE[1]:
        print(f"a {width}x{height} window does not fit the {DISPLAY_SIZE[0]}x{DISPLAY_SIZE[1]} display", file=sys.stderr)
        return 1
    if abs(width * EXPECTED_SIZE[1] - height * EXPECTED_SIZE[0]) > EXPECTED_SIZE[1]:
        print(f"a {width}x{height} window has not the portrait screen's shape", file=sys.stderr)
        return 1
    print(f"window {width}x{height} on a {DISPLAY_SIZE[0]}x{DISPLAY_SIZE[1]} display")
    if not os.path.isfile(screenshot):
        print(f"no screenshot at {screenshot}", file=sys.stderr)
        return 1
    size = png_size(screenshot)
    if size != EXPECTED_SIZE:
        print(f"{screenshot}: size {size}, expected a PNG of {EXPECTED_SIZE}", file=sys.stderr)
        return 1
    print(f"{screenshot}: PNG {size[0]}x{size[1]}")
    return 0


class Failure(Exception):
    pass


# What a driver's step raises when it fails: a check, or an X tool that failed or hung.
FAULTS = (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired)


def failed(game, error):
    """Stops the game (when it was started), prints what it logged and the failure, and
    returns the driver's exit status for it."""
    if game:
        game.stop()
        print("\n".join(game.output))
    print(f"FAILED: {error}", file=sys.stderr)
    return 1


class Picture:
    """A window's pixels as xwd dumps them (a 24- or 32-bit ZPixmap)."""

    def __init__(self, data):
        fields = struct.unpack(">25I", data[:100])
        header_size, version, pixmap_format, depth, self.width, self.height = fields[:6]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        self.masks = fields[14:17]
        ncolors = fields[19]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise Failure(f"an xwd dump of a kind not read here: version {version}, format {pixmap_format}, "
                          f"{bits_per_pixel} bits a pixel")
        self.order = "little" if byte_order == 0 else "big"
        self.step = bits_per_pixel // 8
        self.line = bytes_per_line
        self.pixels = data[header_size + 12 * ncolors:]

    def rgb(self, x, y):
        at = y * self.line + x * self.step
        value = int.from_bytes(self.pixels[at:at + self.step], self.order)
        out = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            out.append((value & mask) >> shift)
        return tuple(out)


class Window:
    """The game's window, with logical points (540 x 960) mapped onto it, letterboxed."""

    def __init__(self, window_id):
        self.id = window_id
        geometry = dict(line.split("=", 1) for line in
                        subprocess.check_output(["xdotool", "getwindowgeometry", "--shell", window_id],
                                                text=True).split())
        self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        self.scale = min(self.width / 540, self.height / 960)
        self.left = (self.width - 540 * self.scale) / 2
        self.top = (self.height - 960 * self.scale) / 2

    def at(self, x, y):
        return round(self.left + x * self.scale), round(self.top + y * self.scale)

    def capture(self):
        return Picture(subprocess.check_output(["xwd", "-id", self.id, "-silent"]))

    def click(self, point, hold=0.1):
        x, y = self.at(*point)
        subprocess.check_call(["xdotool", "mousemove", "--window", self.id, str(x), str(y)])
        time.sleep(0.1)
        subprocess.check_call(["xdotool", "mousedown", "1"])
        time.sleep(hold)
        subprocess.check_call(["xdotool", "mouseup", "1"])


# Bubble colours by hue, and the dull blue of the play area behind them.
HUES = [("red", 0), ("orange", 30), ("yellow", 55), ("green", 120), ("blue", 220), ("purple", 300), ("red", 360)]


def colour_at(window, picture, point):
    """The bubble colour whose ball covers a logical point, or None for the play area."""
    cx, cy = window.at(*point)
    r = g = b = 0
    n = 0
    for dx in range(-2, 3):
        for dy in range(-2, 3):
            pr, pg, pb = picture.rgb(cx + dx, cy + dy)
            r, g, b, n = r + pr, g + pg, b + pb, n + 1
    r, g, b = r / n / 255, g / n / 255, b / n / 255
    high, low = max(r, g, b), min(r, g, b)
    if high - low < 0.35:
        return None
    if high == r:
        hue = 60 * (((g - b) / (high - low)) % 6)
    elif high == g:
        hue = 60 * ((b - r) / (high - low) + 2)
    else:
        hue = 60 * ((r - g) / (high - low) + 4)
    return min(HUES, key=lambda h: abs(h[1] - hue))[0]


def cell_point(x, y):
    return (CELL * (x + 0.5 * (1 + y % 2)), ROW0_Y + ROW * y)


def neighbours(x, y):
    # Odd rows sit half a cell right of even rows.
    side = [(x - 1, y), (x + 1, y)]
    if y % 2 == 0:
        return side + [(x - 1, y - 1), (x, y - 1), (x - 1, y + 1), (x, y + 1)]
    return side + [(x, y - 1), (x + 1, y - 1), (x, y + 1), (x + 1, y + 1)]


def read_board(window, picture, rows):
    return {(x, y): colour_at(window, picture, cell_point(x, y))
            for y in range(rows) for x in range(11 - y % 2)}


def group_size(board, start):
    colour = board.get(start)
    if colour is None:
        return 0
    seen, todo = {start}, [start]
    while todo:
        for n in neighbours(*todo.pop()):
            if n not in seen and board.get(n) == colour:
                seen.add(n)
                todo.append(n)
    return len(seen)


def region(window, picture, box, skip=None):
    left, top, width, height = box
    out = {}
    for y in range(top, top + height):
        for x in range(left, left + width):
            if skip and skip[0] <= x < skip[2] and skip[1] <= y < skip[3]:
                continue
            out[(x, y)] = picture.rgb(*window.at(x, y))
    return out


def differing(a, b, tolerance=12):
    return [p for p in a if max(abs(u - v) for u, v in zip(a[p], b[p])) > tolerance]


class Game:
    def __init__(self, program, options):
        self.data_dir = tempfile.mkdtemp(prefix="pelloquin-window-")
        command = [program, "--seed", "1", "--data-dir", self.data_dir] + options
        print("running:", " ".join(command), flush=True)
        self.proc, self.lines = output_lines.start(command)
        self.output = []

    def wait_for(self, pattern, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=0.2)
            except queue.Empty:
                if self.proc.poll() is not None:
                    break
                continue
            self.output.append(line)
            if re.search(pattern, line):
                return
        raise Failure(f"the game never logged {pattern!r}")

    def stop(self):
        game_process.end(self.proc)
        while not self.lines.empty():
            self.output.append(self.lines.get())
        shutil.rmtree(self.data_dir, ignore_errors=True)


def find_window():
    """The id of the game's window, once there is one."""
    return subprocess.check_output(["xdotool", "search", "--sync", "--name", "^Pelloquin$"],
                                   text=True, timeout=30).split()[0]


def tutorial_away(game, window_id):
    """Waits for the aiming tutorial and touches it away on the top bar, away from the play
    area, so that nothing is aimed; returns the window as it is then."""
    game.wait_for(r">+ \[ TutorialPopup \]")
    time.sleep(1)
    window = Window(window_id)
    window.click(TUTORIAL_AWAY)
    game.wait_for(r"<+ \[ TutorialPopup \]")
    return window


def pops_nothing(board, chain, colour):
    """Whether a shot of COLOUR at AIM pops nothing after the shots of CHAIN, each of which
    settled under the one before: the first joins the groups of FIRST_NEIGHBOURS on BOARD
    of its colour, a later one the run of its colour at the end of CHAIN."""
    if not chain:
        return sum(group_size(board, n) for n in FIRST_NEIGHBOURS if board.get(n) == colour) + 1 < 3
    run = 0
    for earlier in reversed(chain):
        if earlier != colour:
            break
        run += 1
    return run + 1 < 3


def swap_in(window, other, label):
    """Taps the waiting bubble and fails unless OTHER, its colour, is in the launcher then."""
    window.click(WAITING)
    time.sleep(1)
    colour = colour_at(window, window.capture(), LAUNCHER)
    if colour != other:
        raise Failure(f"{label}: the swap left {colour} in the launcher, not {other}")
    return colour


def play(program, options):
    game = Game(program, options)
    try:
        game.wait_for(re.escape(WINDOW_BACKEND_LINE))
        window_id = find_window()
        # The ready ribbon closes by itself and play starts with the aiming tutorial.
        game.wait_for(r"STATE CHANGED : PENDING => PLAY")
        window = tutorial_away(game, window_id)
        print(f"window {window.width}x{window.height}, {window.scale:.3f} pixels a logical pixel")
        time.sleep(1)

        # A tap on the waiting bubble brings it into the launcher.
        before = window.capture()
        launcher, waiting = colour_at(window, before, LAUNCHER), colour_at(window, before, WAITING)
        print(f"launcher {launcher}, waiting {waiting}")
        if launcher is None or waiting is None or launcher == waiting:
            raise Failure(f"two bubbles of different colours are needed for the swap, not {launcher} and {waiting}")
        window.click(WAITING)
        time.sleep(1)
        swapped = window.capture()
        if colour_at(window, swapped, LAUNCHER) != waiting or colour_at(window, swapped, WAITING) != launcher:
            raise Failure(f"after the tap the launcher holds {colour_at(window, swapped, LAUNCHER)} and the "
                          f"waiting bubble {colour_at(window, swapped, WAITING)}")
        print("the tap swapped the launcher and the waiting bubble")

        # Twelve shots that pop nothing: each is of another colour than the shot it lands
        # under, or the second of a pair at most.
        top_before = region(window, swapped, TOP_BAR, skip=MISSION_NUMBER)
        under_before = region(window, swapped, UNDER_THE_BAR)
        board = read_board(window, swapped, 5)
        chain = []
        for shot in range(SHOTS):
            now = window.capture()
            colour = colour_at(window, now, LAUNCHER)
            if not pops_nothing(board, chain, colour):
                other = colour_at(window, now, WAITING)
                if not pops_nothing(board, chain, other):
                    raise Failure(f"shot {shot + 1}: neither {colour} nor {other} would pop nothing")
                colour = swap_in(window, other, f"shot {shot + 1}")
            window.click(AIM, hold=0.4)
            chain.append(colour)
            time.sleep(2.5)
        print("shots:", " ".join(chain))

        time.sleep(1)
        after = window.capture()
        if not differing(under_before, region(window, after, UNDER_THE_BAR)):
            raise Failure("the board never reached the top bar: the strip under the bar is unchanged")
        changed = differing(top_before, region(window, after, TOP_BAR, skip=MISSION_NUMBER))
        if changed:
            raise Failure(f"{len(changed)} pixels of the top bar changed, first at {sorted(changed)[0]}")
        print("the board scrolled up under the top bar and the bar is unchanged")
        return 0
    except FAULTS as e:
        return failed(game, e)
    finally:
        game.stop()


def run_in_display(script, inside_flag, args, timeout, what):
    """Runs SCRIPT INSIDE_FLAG ARGS... in a virtual X display of its own; 77 (skipped) when
    xvfb-run, xdotool or xwd is missing."""
    for tool in ("xvfb-run", "xdotool", "xwd"):
        if not shutil.which(tool):
            print(f"{tool} is not installed; skipping the {what}")
            return SKIPPED
    # The driver runs inside the virtual display, on a screen deep enough for true colours.
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, os.path.abspath(script),
               inside_flag] + list(args)
    # A session of its own, so that a hung run takes its X server and the game with it.
    run = subprocess.Popen(command, start_new_session=True)
    try:
        return run.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(run.pid, signal.SIGKILL)
        print(f"the {what} was still going after {timeout} s", file=sys.stderr)
        return 1


def driver_main(argv, script, doc, drive, positional, timeout, what):
    """The command line of a window driver SCRIPT: run with POSITIONAL arguments (the game
    first) and the game's options, it runs itself again inside a virtual display, where
    it is told --inside and calls DRIVE(the positional arguments..., the options)."""
    if len(argv) >= 2 + positional and argv[1] == "--inside":
        return drive(*argv[2:2 + positional], argv[2 + positional:])
    if len(argv) < 1 + positional:
        print(doc, file=sys.stderr)
        return 2
    return run_in_display(script, "--inside", argv[1:], timeout, what)


def run_play(program, options):
    return run_in_display(__file__, "--play-inside", [program] + options, TIMEOUT_SECONDS + 60, "window play")


def main(argv):
    if len(argv) >= 3 and argv[1] == "--play":
        return run_play(argv[2], argv[3:])
    if len(argv) >= 3 and argv[1] == "--play-inside":
        return play(argv[2], argv[3:])
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run_fixture_shot(argv[1], argv[2], argv[3:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
