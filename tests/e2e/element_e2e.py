#!/usr/bin/env python3
"""Drives the headless game through the bridge's element commands only, as a UI test
driver would: no scene, popup or other game command.

Usage: element_e2e.py PATH_TO_PELLOQUIN

1. The real game (a new player starts on the play screen): the pause button is found
   by name, xpath and id, clicked, and the settings popup it opens is looked for among
   the active objects.
2. The engine-UI gallery (resources/scenes/EngineUIGallery.json, booted with --scene),
   the fixture screen of the engine's UI layer: labels and input fields are
   read and written, a toggle is clicked, a long click is counted in frames, the page
   source is parsed and compared with the elements' rectangles, and bad requests answer
   status 13 without stopping the game.
"""
import http.client
import json
import os
import re
import sys
import time
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bridge_e2e import PLAY_SCENE_FILE, TIMEOUT, Game, decode, expect, popups_in_play_file  # noqa: E402

FRAME = 1 / 60.0  # the headless clock's step


def command(game, name, params=None):
    status, body = game.action(name, params)
    if status != 200:
        raise AssertionError("%s answered HTTP %d: %r" % (name, status, body))
    reply = decode(body)
    return reply["status"], reply["value"]


def ok(game, name, params=None):
    status, value = command(game, name, params)
    if status != "0":
        raise AssertionError("%s %r failed: %r" % (name, params, value))
    return value


def find(game, strategy, selector):
    return ok(game, "FindElement", {"strategy": strategy, "selector": selector})["ELEMENT"]


def refused(game, name, params):
    """The command answers 13; its message."""
    status, value = command(game, name, params)
    given = ", ".join("%s=%r" % kv for kv in params.items())
    expect(status == "13", "%s with %s answers 13 (%r)" % (name, given.replace(":", "."), value))
    return value


def processed(lines, command_name):
    return sum(1 for line in lines if line == "Process.HCP.Requests." + command_name)


def check_play_screen(binary):
    game = Game(binary)
    try:
        booted = game.wait_for_line(r"\[ (LevelScene|PlayScene) \]").group(1)
        expect(booted == "PlayScene", "a new player starts on the play screen: %s" % booted)

        pause = find(game, "name", "pause")
        expect(find(game, "name", "pause") == pause, "the same name finds the same id twice: %s" % pause)
        by_path = find(game, "xpath", "/GameScene/PlayScene/top/pause")
        expect(by_path == pause, "the pause button's xpath finds it: %s" % by_path)
        expect(find(game, "id", pause) == pause, "its id finds it again")
        path = ok(game, "ElementReflection", {"elementId": pause, "name": "name", "type": "property"})
        expect(path == "pause", "its element reads as the object pause: %r" % path)

        has_settings = "SettingPopup" in popups_in_play_file()
        game.sync()
        deadline = time.monotonic() + TIMEOUT
        opened = False
        # Pause is offered once the level is in play; until then the click is ignored.
        while time.monotonic() < deadline and not opened:
            ok(game, "ClickElement", {"elementId": pause, "x": 0, "y": 0})
            if has_settings:
                status, value = command(game, "FindElement", {"strategy": "xpath", "selector": "/PopupWnd/SettingPopup"})
                opened = status == "0"
            else:
                opened = any("'SettingPopup'_popup_not_found" in line for line in game.sync())
            if not opened:
                time.sleep(0.05)
        if has_settings:
            expect(opened, "ClickElement on pause opens SettingPopup, found among the active objects")
        else:
            print("note - Play.json has no SettingPopup yet; the pause button asked the screen manager for it")
            expect(opened, "ClickElement on pause reached the pause handler, which asked for SettingPopup")

        status, value = command(game, "GetElementAttribute", {"elementId": pause, "attribute": "selected"})
        expect(status == "0" and value == "false", "the game has a UI event system to ask: %r" % value)
        source = ok(game, "PageSource")
        expect(ET.fromstring(source).tag == "hierarchy", "the play screen's page source parses")
    finally:
        game.close()


def check_fixture(binary):
    game = Game(binary, ("--scene", "EngineUIGallery"))
    try:
        game.wait_for_line(r"Loaded scene file EngineUIGallery")
        expect(True, "the game booted into the engine-UI gallery")

        score = find(game, "xpath", "/UIFixture/Score:Text")
        expect(ok(game, "GetElementText", {"elementId": score}) == "Score 1,250", "a label's text reads back")
        field = find(game, "name", "NameField")
        expect(ok(game, "GetElementText", {"elementId": field}) == "Ada", "an input field's text reads back")
        for text, replace, want in (("Zoë <&> \"|\"", "true", "Zoë <&> \"|\""), ("!", "false", "Zoë <&> \"|\"!")):
            ok(game, "SetElementText", {"elementId": field, "text": text, "replace": replace})
            got = ok(game, "GetElementText", {"elementId": field})
            expect(got == want, "SetElementText (replace %s) then GetElementText round-trips: %r" % (replace, got))
        shown = ok(game, "GetElementText", {"elementId": find(game, "xpath", "/UIFixture/NameField/Text:Text")})
        expect(shown == want, "the field shows its text through its label: %r" % shown)
        refused(game, "ClearElementText", {"elementId": field})
        ok(game, "ClearElementText", {"elementId": score})
        expect(ok(game, "GetElementText", {"elementId": score}) == "", "ClearElementText empties the label")

        toggle = find(game, "name", "SoundToggle:Toggle")
        before = ok(game, "ElementReflection", {"elementId": toggle, "name": "isOn", "type": "property"})
        ok(game, "ClickElement", {"elementId": toggle, "x": 300, "y": 300})
        after = ok(game, "ElementReflection", {"elementId": toggle, "name": "isOn", "type": "property"})
        expect((before, after) == ("true", "false"), "ClickElement flips the engine-UI toggle once: %s -> %s" % (before, after))

        button = find(game, "name", "OkButton")
        game.sync()
        ok(game, "TouchLongClickElement", {"elementId": button, "x": 10, "y": 10, "duration": 0.5})
        frames = processed(game.sync(), "TouchLongClickElement")
        expect(31 <= frames <= 32, "a long click of 0.5 s holds the bridge for its 30 frames and answers after "
                                   "(processed on %d frames, the down's included)" % frames)

        check_page_source(game, button)
        check_bad_input(game, field)
        expect(game.proc.poll() is None, "the game is still running")
    finally:
        game.close()


def check_page_source(game, button):
    conn = http.client.HTTPConnection("127.0.0.1", game.port, timeout=TIMEOUT)
    try:
        conn.request("POST", "/action/", json.dumps({"cmd": "action", "action": "PageSource", "params": {}}))
        reply = conn.getresponse()
        chunked = reply.getheader("Transfer-Encoding") == "chunked"
        body = reply.read().decode("utf-8")
    finally:
        conn.close()
    source = decode(body)["value"]
    expect(chunked and len(body) > 1000, "the page source (%d bytes) arrives in chunks" % len(body))
    root = ET.fromstring(source)
    canvas = root.find("UIFixture")
    expect(root.tag == "hierarchy" and canvas is not None, "the page source parses and holds the fixture's canvas")
    children = [e.get("name") for e in canvas]
    expect(children[:6] == ["Background", "Title", "Score", "NameField", "OkButton", "SoundToggle"],
           "the canvas's elements nest under it in order: %r" % children)
    # Objects without a widget (the pager's content, the list's rows holder) add no element.
    rows = canvas.findall("Pager/Page2/List/*")
    expect(len(rows) == 8 and rows[0].get("xpath") == "/UIFixture/Pager/Content/Page2/List/Rows/Row0"
           and rows[0].get("index") == "0" and rows[7].get("index") == "7",
           "the rows of the list in the pager's second page nest under it, past the plain objects: %d" % len(rows))
    ok_button = canvas.find("OkButton")
    location = ok(game, "GetElementLocation", {"elementId": button})
    size = ok(game, "GetElementSize", {"elementId": button})
    bounds = "[%s,%s][%s,%s]" % (location["x"], location["y"], size["width"], size["height"])
    expect(ok_button.get("bounds") == bounds, "the button's bounds are its rectangle: %s" % bounds)
    expect(ok_button.get("clickable") == "true" and ok_button.get("checkable") == "false"
           and canvas.find("SoundToggle").get("checkable") == "true" and canvas.find("Title").get("clickable") == "false",
           "buttons, fields and toggles are clickable, toggles checkable")
    dots = canvas.findall("Indicators/Indicator")
    expect(len(dots) == 3 and dots[0].get("checkable") == "true", "the pager's three page toggles are there: %d" % len(dots))


def check_bad_input(game, field):
    for selector in ("", ":::", "NameField:NoSuchKind", "/UIFixture/NoSuchChild"):
        message = refused(game, "FindElement", {"strategy": "xpath", "selector": selector})
        expect(message.startswith("Could not find <"), "the bad selector says what it missed: %r" % message)
    refused(game, "FindElement", {"strategy": "css", "selector": "x"})
    for element_id in ("", "abc", "999999999", "-5", "HCP-gone:Text", "1" * 40):
        refused(game, "GetElementText", {"elementId": element_id})
    refused(game, "GetElementAttribute", {"elementId": field, "attribute": "Displayed"})
    # No backslash: the wire leaves it single, as the driver's peers expect, so no JSON reader takes it.
    hostile = "a\u0001b|c\"d<&>\te"
    ok(game, "SetElementText", {"elementId": field, "text": hostile, "replace": True})
    expect(ok(game, "GetElementText", {"elementId": field}) == hostile,
           "a text with a control character, a bar, a quote, markup and a tab round-trips")
    status, body = game.request("POST", "/action/", '{"cmd":"action","action":"FindElement","params":{"selector":')
    expect(status == 200 and decode(body)["status"] == "13", "a malformed request answers 13")
    expect(ok(game, "GetElementText", {"elementId": field}) == hostile, "and the bridge goes on serving")


def main(binary):
    check_play_screen(binary)
    check_fixture(binary)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
