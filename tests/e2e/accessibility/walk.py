#!/usr/bin/python3
"""Walks Quorlin Player's accessibility tree through AT-SPI, as a screen reader does, and checks
what it reads there against a table of expectations; uses the controls through their actions
(and one tab with a real click) and sees the states follow. Prints "ok"/"FAIL" per expectation
and exits 1 when any failed.

Usage: walk.py APPLICATION_NAME
"""
import subprocess
import sys
import time

import pyatspi

failures = 0


def check(what, passed):
    global failures
    print(("ok   - " if passed else "FAIL - ") + what, flush=True)
    if not passed:
        failures += 1


def require(what, passed):
    """An expectation the rest of the walk stands on: the walk ends when it fails."""
    check(what, passed)
    if not passed:
        print(f"walk: {failures} expectation(s) failed, the rest not walked", flush=True)
        sys.exit(1)


def wait_until(seconds, condition):
    """Asks the condition afresh until it holds or the time is up; returns its last answer."""
    deadline = time.monotonic() + seconds
    while True:
        answer = condition()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(0.2)


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def all_of(root, role, name=None):
    return [n for n in descendants(root)
            if n.getRoleName() == role and (name is None or n.name == name)]


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise LookupError(f"{node.name!r} has no action {name!r}")


def click(node):
    """A real click in the middle of the node's place on the screen."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in desktop if a is not None and a.name == name), None)


app = wait_until(20, lambda: find_application(sys.argv[1]))
require(f"the application {sys.argv[1]!r} is on the accessibility bus", app is not None)

# --- The window --------------------------------------------------------------------------------
bars = [w for w in app if w is not None and w.name == "Quorlin Player"]
require("one window is named 'Quorlin Player'", len(bars) == 1)
bar = bars[0]
check(f"the window's role is frame (read: {bar.getRoleName()!r})", bar.getRoleName() == "frame")

# --- The caption strip's buttons and the page-list button ----------------------------------------
strip = bar[0]
strip_buttons = [(b.getRoleName(), b.name) for b in strip]
check(f"the caption strip holds the buttons Minimize, Maximize, Close (read: {strip_buttons})",
      strip_buttons == [("push button", "Minimize"), ("push button", "Maximize"),
                        ("push button", "Close")])
check("only the caption strip's Maximize is unavailable, as on screen",
      [("sensitive" in states(b)) for b in strip] == [True, False, True])
check("the page-list button is named 'Page List'",
      len(all_of(bar, "push button", "Page List")) == 1)
nameless = [n.getRoleName() for n in descendants(bar)
            if n.getRoleName() in ("push button", "toggle button", "radio button", "check box",
                                   "page tab", "slider", "link", "combo box") and not n.name]
check(f"every control has a name (nameless: {nameless})", not nameless)

# --- The page tabs -------------------------------------------------------------------------------
tab_lists = all_of(bar, "page tab list")
require(f"one page tab list (found {len(tab_lists)})", len(tab_lists) == 1)
tab_list = tab_lists[0]
tabs = list(tab_list)
require(f"its children are the page tabs DVD, YouTube, Config (read: "
        f"{[(t.getRoleName(), t.name) for t in tabs]})",
        [(t.getRoleName(), t.name) for t in tabs] ==
        [("page tab", "DVD"), ("page tab", "YouTube"), ("page tab", "Config")])
tab = {t.name: t for t in tabs}


def selected_tabs():
    return [t.name for t in tab_list if "selected" in states(t)]


check(f"the shown page's tab, DVD, is the one selected (read: {selected_tabs()})",
      selected_tabs() == ["DVD"])
check("each tab offers a press", all("Press" in actions(t) for t in tabs))
check("each tab's parent is the tab list, at its own index",
      all(t.parent == tab_list and t.getIndexInParent() == i for i, t in enumerate(tabs)))

theme_group = next(iter(all_of(bar, "panel", "Theme")), None)
position_group = next(iter(all_of(bar, "panel", "Position")), None)
require("the Config page's groups 'Theme' and 'Position' are there",
      theme_group is not None and position_group is not None)


def showing(node):
    return "showing" in states(node)


check("the theme choices are not on screen while the DVD page shows",
      not any(showing(r) for r in theme_group))

do(tab["Config"], "Press")
check("after Config's press action, Config is the one selected",
      wait_until(10, lambda: selected_tabs() == ["Config"]))
check("and the theme choices are on screen",
      wait_until(10, lambda: all(showing(r) for r in theme_group)))

click(tab["YouTube"])
check("after a click on YouTube's tab, YouTube is the one selected",
      wait_until(10, lambda: selected_tabs() == ["YouTube"]))

# --- The radio choices ------------------------------------------------------------------------
def checked(group):
    return [r.name for r in group if "checked" in states(r)]


for group, expected_first in ((theme_group, "Office 2007 Obsidian"),
                              (position_group, "Left side of screen")):
    roles = {r.getRoleName() for r in group}
    check(f"the {group.name} group's choices are radio buttons (read: {roles})",
          roles == {"radio button"})
    check(f"exactly one {group.name} choice is checked, the one kept: {expected_first} "
          f"(read: {checked(group)})", checked(group) == [expected_first])
check("no check box is left in the window", not all_of(bar, "check box"))

do(tab["Config"], "Press")
wait_until(10, lambda: selected_tabs() == ["Config"])
whidbey = next(r for r in theme_group if r.name == "Whidbey")
whidbey.queryAction().doAction(0)  # its default action, as a screen reader's Enter does
check("Whidbey's default action checks it and only it",
      wait_until(10, lambda: checked(theme_group) == ["Whidbey"]))
check("the edge choice stays as it was", checked(position_group) == ["Left side of screen"])

# --- The result links and the players' controls, named as before -----------------------------------
do(tab["YouTube"], "Press")
wait_until(10, lambda: selected_tabs() == ["YouTube"])
keyword = next(iter(all_of(bar, "combo box", "Keyword")), None)
require("the keyword box is named 'Keyword'", keyword is not None)
entry = next(n for n in descendants(keyword) if n.getRoleName() == "text")
entry.queryEditableText().setTextContents("demo")
do(next(iter(all_of(bar, "push button", "Search"))), "Press")


def player_links():
    return [n for n in all_of(bar, "link") if n.name.startswith("Player: ")]


require("the results' links read 'Player: <title>'",
        wait_until(20, lambda: len(player_links()) > 0))
check("and 'Browser: <title>'",
      any(n.name.startswith("Browser: ") for n in all_of(bar, "link")))
do(player_links()[0], "Press")
strips = wait_until(20, lambda: all_of(bar, "filler", "Video controls"))
check("a video chosen with Player brings the pane's named controls", len(strips) == 1)
pane_controls = {(n.getRoleName(), n.name) for n in descendants(strips[0])} if strips else set()
for role, name in (("slider", "Seek"), ("push button", "Full screen"), ("slider", "Volume")):
    check(f"the pane's {role} {name!r}", (role, name) in pane_controls)
disc = next(iter(all_of(bar, "filler", "Disc player")), None)
disc_controls = {(n.getRoleName(), n.name) for n in descendants(disc)} if disc else set()
for role, name in (("push button", "Play"), ("push button", "Stop"), ("slider", "Seek"),
                   ("push button", "Full screen")):
    check(f"the disc player's {role} {name!r}", (role, name) in disc_controls)

print(f"walk: {failures} expectation(s) failed", flush=True)
sys.exit(1 if failures else 0)
