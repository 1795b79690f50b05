#!/usr/bin/env python3
"""Drives the level editor of the headless game through the bridge, as a UI test driver
would, on a copy of the level folder (PELLOQUIN_LEVEL_DIR): never the checkout's files.

Usage: editor_e2e.py PATH_TO_PELLOQUIN

1. ChangeScene to "EditScene"; the panel's controls are found by name and show level 1.
2. Level 2 is loaded, painted through the panel (a preset hexagon in one colour, the
   brush chosen on the palette) and saved: the level file holds it and the backup
   folder the level it replaced.
3. A delete at a number past the last level is refused and changes no file; so are a
   save (also of a number the field cuts to 8 digits), a copy and a swap to a number
   past the last level + 1. An append and a delete still work after them.
4. The play-test opens "PlayScene" with isEdit true; the game's self-play bot (--autoplay)
   shoots, the level clears, and the game comes back to "EditScene" at level 2.
5. A play-test of level 1 left by ChangeScene back to "EditScene" ends its event-log
   stage: the next play-test opens its own without the assertion of a second stage.
"""
import json
import os
import queue
import re
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bridge_e2e import TIMEOUT, Game, decode, expect  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTS = os.path.join(HERE, "..", "..", "resources", "data", "text")


def ok(game, name, params=None):
    status, body = game.action(name, params)
    reply = decode(body)
    if status != 200 or reply["status"] != "0":
        raise AssertionError("%s %r failed: %r" % (name, params, body))
    return reply["value"]


def element(game, name):
    return ok(game, "FindElement", {"strategy": "name", "selector": name})["ELEMENT"]


def click(game, name):
    ok(game, "ClickElement", {"elementId": element(game, name), "x": 0, "y": 0})


def text(game, name):
    return ok(game, "GetElementText", {"elementId": element(game, name)})


def caption(game, name):
    """The label of a button of the panel."""
    path = "/GameScene/EditScene/panel/Back/%s/Label:Text" % name
    return ok(game, "GetElementText", {"elementId": ok(game, "FindElement", {"strategy": "xpath", "selector": path})["ELEMENT"]})


def type_into(game, name, value):
    ok(game, "SetElementText", {"elementId": element(game, name), "text": value, "replace": "true"})


def settle(game, scene, timeout=TIMEOUT):
    """Waits until the change to scene has finished: its trace line, then the unlock
    that follows it (an unlock logged before the trace belongs to something earlier)."""
    trace = "[ %s ]" % scene
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for i, line in enumerate(game.log):
            if trace in line and line.startswith("==="):
                game.log = game.log[i + 1:]
                game.wait_for_line(r"^Scene\.UnLock$")
                return
        try:
            game.log.append(game.lines.get(timeout=0.2))
        except queue.Empty:
            if game.proc.poll() is not None:
                break
    raise AssertionError("the game never settled on %s; it logged:\n%s" % (scene, "\n".join(game.log[-40:])))


def enter_editor(game):
    """Changes to the editor and waits until it has been entered: its change locks the
    screen once to leave the scene before and once to enter, so the second unlock."""
    ok(game, "ChangeScene", {"scene": "EditScene"})
    settle(game, "EditScene")
    game.wait_for_line(r"^Scene\.UnLock$")


def read_level(folder, n):
    with open(os.path.join(folder, "MASTER", "split", "%d.txt" % n), encoding="utf-8") as f:
        return json.load(f)


def level_files(folder):
    return sorted(os.listdir(os.path.join(folder, "MASTER", "split")))


def snapshot(folder):
    """Every entry of the data set's folder but the backups, with the bytes of each file."""
    root = os.path.join(folder, "MASTER")
    seen = {}
    for here, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if not (here == root and d == "backup")]
        for name in files:
            path = os.path.join(here, name)
            with open(path, "rb") as f:
                seen[os.path.relpath(path, root)] = f.read()
    return seen


def expect_refused(game, folder, what, alert, act):
    """Acts, then expects the alert and that no file of the data set changed."""
    before = snapshot(folder)
    act()
    lines = game.sync()
    expect(any(line.startswith(alert) for line in lines), "%s is refused with the panel's alert: %s" % (what, lines[-3:]))
    expect(snapshot(folder) == before, "%s changes no file" % what)


def main(binary):
    work = tempfile.mkdtemp(prefix="pelloquin-editor-e2e-")
    folder = os.path.join(work, "text")
    shutil.copytree(TEXTS, folder, ignore=shutil.ignore_patterns("backup"))
    files_before = level_files(folder)
    game = Game(binary, ("--autoplay",), env={"PELLOQUIN_LEVEL_DIR": folder})
    try:
        game.wait_for_line(r"STATE CHANGED : PENDING => PLAY")
        enter_editor(game)
        expect(text(game, "DataSetLabel") == "DataSet : MASTER", "the editor shows its data set")
        expect(text(game, "EditLevelNumber") == "1", "and level 1")
        expect(text(game, "EditMove") == str(read_level(folder, 1)["boardCondition"]["moveCount"]),
               "the panel shows level 1's moves")

        type_into(game, "EditLevelNumber", "2")
        click(game, "EditLoad")
        old = read_level(folder, 2)
        expect(text(game, "EditMove") == str(old["boardCondition"]["moveCount"]), "Load shows level 2")

        click(game, "BrushBlue")
        click(game, "EditShape")
        expect(caption(game, "EditShape") == "HEXAGON", "the shape control offers the hexagon")
        type_into(game, "EditShapeSize", "2")
        click(game, "EditMakeBoard")
        type_into(game, "EditColors", "0")
        type_into(game, "EditMove", "20")
        type_into(game, "EditStar2", "400")
        type_into(game, "EditStar3", "800")
        click(game, "EditSave")
        game.sync()
        saved = read_level(folder, 2)
        cells = sorted((b["y"], b["x"]) for b in saved["bubbles"])
        expect(len(cells) == 19 and cells[0] == (4, 4) and cells[-1] == (8, 6),
               "level 2 is saved as the hexagon of 19 bubbles")
        expect(all(b["c"] == 99 and b["t"] == 0 for b in saved["bubbles"]), "of random colour")
        expect(saved["boardCondition"]["color"] == [0] and saved["boardCondition"]["moveCount"] == 20,
               "with the panel's palette and moves")
        expect(saved["boardCondition"]["starScore"] == [190, 400, 800], "and the one-star score of its bubbles")
        backups = os.path.join(folder, "MASTER", "backup")
        kept = [os.path.join(backups, d, "2.txt") for d in os.listdir(backups)]
        expect(len(kept) == 1 and json.load(open(kept[0], encoding="utf-8")) == old,
               "the backup folder holds the level it replaced")

        type_into(game, "EditLevelNumber", "%d" % (len(files_before) + 4))
        click(game, "EditDelete")
        refused = game.sync()
        expect(any(line.startswith("Alert: error - delete") for line in refused), "a delete past the last level is refused")
        expect(level_files(folder) == files_before, "and no level file changed")

        last = len(files_before)
        past = "Alert: error - %%s : 레벨 번호 %%d은(는) 1 ~ %d 범위를 벗어났습니다." % (last + 1)

        def save_at(number):
            type_into(game, "EditLevelNumber", number)
            click(game, "EditSave")
        expect_refused(game, folder, "a save at 99999", past % ("save", 99999), lambda: save_at("99999"))
        expect_refused(game, folder, "a save at 2147483648", past % ("save", 21474836), lambda: save_at("2147483648"))
        expect(text(game, "EditLevelNumber") == "21474836", "the level number field keeps 8 digits")
        type_into(game, "EditLevelNumber", "2")

        def copy_to(number):
            type_into(game, "EditCopyTo", number)
            type_into(game, "EditCopyFrom", "1")
            click(game, "EditCopy")
        expect_refused(game, folder, "a copy to 99999", past % ("copy", 99999), lambda: copy_to("99999"))
        expect_refused(game, folder, "a copy to %d" % (last + 2), past % ("copy", last + 2), lambda: copy_to(str(last + 2)))

        def swap_with(number):
            type_into(game, "EditSwapLevel1", "1")
            type_into(game, "EditSwapLevel2", number)
            click(game, "EditSwap")
        missing = os.path.join(folder, "MASTER", "split", "99999.txt")
        expect_refused(game, folder, "a swap with 99999", "Alert: error - %s 파일이 존재하지 않습니다." % missing,
                lambda: swap_with("99999"))

        before = snapshot(folder)
        click(game, "EditNew")
        game.sync()
        expect(text(game, "EditLevelNumber") == str(last + 1) and level_files(folder) == sorted(files_before + ["%d.txt" % (last + 1)]),
               "after the refusals an append still works")
        click(game, "EditDelete")
        game.wait_for_line(re.escape("EditScene : deleted level %d" % (last + 1)))
        expect(snapshot(folder) == before, "and so does a delete, which leaves the folder as it was")
        type_into(game, "EditLevelNumber", "2")
        click(game, "EditLoad")

        click(game, "EditPlay")
        settle(game, "PlayScene")
        play = ok(game, "FindElement", {"strategy": "xpath", "selector": "/GameScene/PlayScene:PlaySceneHandler"})["ELEMENT"]
        is_edit = ok(game, "ElementReflection", {"elementId": play, "name": "isEdit", "type": "property"})
        expect(is_edit.lower() == "true", "the play-test is on the play screen in edit mode: %r" % is_edit)
        game.wait_for_line(re.escape(">>>>>>>>>>>>>>> [ ClearPopup ]"), TIMEOUT * 3)
        expect(True, "the bot cleared the level")
        settle(game, "EditScene", TIMEOUT * 2)
        expect(True, "the clear leads back to the editor")
        expect(text(game, "EditLevelNumber") == "2" and text(game, "EditMove") == "20", "at level 2 as it was saved")
        panel = ok(game, "FindElement", {"strategy": "xpath", "selector": "/GameScene/EditScene/panel:EditLevelConditions"})["ELEMENT"]
        number = ok(game, "ElementReflection", {"elementId": panel, "name": "levelNumber", "type": "property"})
        expect(number == "2", "the panel's level number reads 2 through reflection")
        expect(level_files(folder) == files_before, "the round trip kept every level file")

        # Level 1 takes the bot many shots, so its stage is still open when the editor is
        # called back by name.
        ribbon = re.escape(">>>>>>>>>>>>>>> [ ReadyRibbonPopup ]")
        type_into(game, "EditLevelNumber", "1")
        click(game, "EditLoad")
        game.sync()
        click(game, "EditPlay")
        game.wait_for_line(ribbon)
        ok(game, "ChangeScene", {"scene": "EditScene"})
        settle(game, "EditScene")
        # settle returns at the unlock between the way out and the way in.
        game.wait_for_line(r"^Scene\.UnLock$")
        click(game, "EditPlay")
        game.wait_for_line(ribbon)
        lines = game.sync()
        expect(not any("stageEvent_can_only_one_at_a_time" in line for line in lines),
               "a play-test left by a scene change leaves no stage open for the next one")
    finally:
        game.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
    print("editor e2e passed")
