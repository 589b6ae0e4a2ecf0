#!/usr/bin/env python3
"""Drives the calculator's real executable on a desktop from outside.

Keys and clicks go in through xdotool, as a user's would; the window's state
comes back through the accessibility bus (AT-SPI) and the window manager's
properties. Runs inside the session that run_desktop_test.sh sets up.

  desktop_scenario.py EXECUTABLE OUTPUT_DIR [ROUND...]

With round names, runs only those rounds.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from screen_reader import ScreenReader, ScreenReaderFailure  # noqa: E402

CAPTION = "w"
BUTTON = "Torvane Data"
NUMBER_ENTRY_MESSAGE = "请键入一个数。"
HELP_FAILED_MESSAGE = "启动帮助失败。"
WINDOW_CLASS = "Torvane"

# Fields by accessible name, in template order.
FIELDS = [
    "Kp", "T", "Ti", "Td",
    "Ki=Kp*(T/Ti)", "Kd=Kp*(Td/T)",
    "a0=Kp*(1+T/Ti+Td/T)", "a1=(-1)* Kp*(1+2*Td/T)", "a2=Kp*(Td/T)",
    "1/Ki", "1/Kd", "1/a0", "1/a1", "1/a2",
]

INPUTS = {"Kp": "2", "T": "0.1", "Ti": "0.5", "Td": "0.05"}
COMPUTED = dict(INPUTS, **{
    "Ki=Kp*(T/Ti)": "0.4",
    "Kd=Kp*(Td/T)": "1",
    "a0=Kp*(1+T/Ti+Td/T)": "3.4",
    "a1=(-1)* Kp*(1+2*Td/T)": "-4",
    "a2=Kp*(Td/T)": "1",
    "1/Ki": "2.5",
    "1/Kd": "1",
    "1/a0": "0.294117647058824",
    "1/a1": "-0.25",
    "1/a2": "1",
})
AT_START = {name: "0" for name in FIELDS}

WAIT = 15  # seconds for anything the window should do
POLL = 0.05


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=WAIT):
    """Polls probe() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = probe()
            if result:
                return result
        except (GLib.Error, Failure) as error:
            last_error = error
        time.sleep(POLL)
    raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def run(*args, timeout=WAIT):
    done = subprocess.run(list(args), capture_output=True, text=True, timeout=timeout,
                          stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        raise Failure(f"{args[0]} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


# --- the program -------------------------------------------------------------

class Program:
    """The executable under test, started with no standard input."""

    def __init__(self, executable, arguments=(), env=None):
        self.process = subprocess.Popen([executable, *arguments], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=env)
        self.pid = self.process.pid

    def running(self):
        return self.process.poll() is None

    def finish(self, timeout=WAIT):
        """Waits for the program to end; returns (status, stdout, stderr)."""
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failure("the program did not end")
        return self.process.returncode, out.decode(errors="replace"), err.decode(errors="replace")

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.communicate()


# --- the window, as the window manager sees it -------------------------------

def find_window(program):
    out = run("xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(program.pid),
              "--name", f"^{re.escape(CAPTION)}$", timeout=WAIT)
    windows = out.split()
    check(len(windows) == 1, f"expected one visible window captioned {CAPTION!r}, got {windows}")
    return windows[0]


def xprop(window, prop):
    args = ["xprop", "-root"] if window is None else ["xprop", "-id", window]
    return run(*args, prop).strip()


def cardinals(window, prop):
    text = xprop(window, prop)
    check("=" in text, f"{prop} not set: {text}")
    return [int(v) for v in text.split("=", 1)[1].split(",")]


def client_geometry(window):
    info = run("xwininfo", "-id", window)
    value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))  # noqa: E731
    return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
            value("Width"), value("Height"))


def frame_geometry(window):
    x, y, width, height = client_geometry(window)
    left, right, top, bottom = cardinals(window, "_NET_FRAME_EXTENTS")
    return x - left, y - top, width + left + right, height + top + bottom


def settled_frame(window):
    """The frame's geometry once two reads in a row agree (placement is done)."""
    previous = [None]

    def probe():
        now = frame_geometry(window)
        same = now == previous[0]
        previous[0] = now
        return now if same else None

    return wait_for("the window to settle", probe)


def check_window_manager_view(window):
    check(run("xdotool", "getwindowname", window).rstrip("\n") == CAPTION,
          "the title is not exactly the caption")
    net_name = xprop(window, "_NET_WM_NAME")
    check(net_name.endswith(f'= "{CAPTION}"'), f"_NET_WM_NAME is {net_name}")

    fx, fy, fw, fh = settled_frame(window)
    wx, wy, ww, wh = cardinals(None, "_NET_WORKAREA")[:4]
    # Centred frame: equal margins left and right, top and bottom, give or take
    # the pixel an odd difference leaves over.
    check(abs((fx - wx) - (wx + ww - fx - fw)) <= 1 and abs((fy - wy) - (wy + wh - fy - fh)) <= 1,
          f"frame {fw}x{fh}+{fx}+{fy} is not centred in the work area {ww}x{wh}+{wx}+{wy}")

    _, _, cw, ch = client_geometry(window)
    hints = xprop(window, "WM_NORMAL_HINTS")
    check(f"minimum size: {cw} by {ch}" in hints and f"maximum size: {cw} by {ch}" in hints,
          f"the window is not fixed at {cw}x{ch}: {hints}")
    actions = xprop(window, "_NET_WM_ALLOWED_ACTIONS")
    for wanted in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"):
        check(wanted in actions, f"{wanted} missing: {actions}")
    for unwanted in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                     "_NET_WM_ACTION_MAXIMIZE_VERT"):
        check(unwanted not in actions, f"{unwanted} allowed: {actions}")
    wm_class = xprop(window, "WM_CLASS")
    check(wm_class.endswith(f', "{WINDOW_CLASS}"'), f"WM_CLASS is {wm_class}")
    kind = xprop(window, "_NET_WM_WINDOW_TYPE")
    check(kind.endswith("_NET_WM_WINDOW_TYPE_NORMAL"), f"window type: {kind}")
    state = xprop(window, "_NET_WM_STATE")
    check("SKIP_TASKBAR" not in state, f"the window has no task-bar entry: {state}")
    return fx, fy, fw, fh


# --- the window, as the accessibility bus sees it ----------------------------

def application(program):
    def probe():
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == program.pid:
                return app
        return None

    return wait_for("the program on the accessibility bus", probe)


def descendants(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child)


def top_levels(app):
    app.clear_cache()
    return [app.get_child_at_index(i) for i in range(app.get_child_count())]


def main_frame(app):
    frames = [f for f in top_levels(app) if f is not None and f.get_name() == CAPTION]
    check(len(frames) == 1, f"expected one accessible window named {CAPTION!r}")
    return frames[0]


class Controls:
    """The fourteen fields and the compute button, found by accessible name."""

    def __init__(self, app):
        frame = wait_for("the window's controls", lambda: main_frame(app))
        self.fields = {}
        self.button = None
        for node in descendants(frame):
            name = node.get_name()
            role = node.get_role()
            if role == Atspi.Role.PUSH_BUTTON and name == BUTTON:
                self.button = node
            elif name in FIELDS and "Text" in node.get_interfaces():
                check(name not in self.fields, f"two fields named {name!r}")
                self.fields[name] = node
        check(self.button is not None, f"no button named {BUTTON!r}")
        missing = [name for name in FIELDS if name not in self.fields]
        check(not missing, f"fields not found by accessible name: {missing}")

    def texts(self):
        result = {}
        for name, node in self.fields.items():
            count = Atspi.Text.get_character_count(node)
            result[name] = Atspi.Text.get_text(node, 0, count)
        return result

    def wait_texts(self, expected, what):
        def probe():
            return self.texts() == expected

        try:
            wait_for(what, probe)
        except Failure:
            got = self.texts()
            wrong = {k: (got[k], v) for k, v in expected.items() if got[k] != v}
            raise Failure(f"{what}: (shown, expected) {wrong}")

    def focused(self, node):
        return node.get_state_set().contains(Atspi.StateType.FOCUSED)

    def selection(self, node):
        if Atspi.Text.get_n_selections(node) != 1:
            return None
        span = Atspi.Text.get_selection(node, 0)
        return span.start_offset, span.end_offset


def centre(node):
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


class ShowingWatch:
    """Collects what becomes showing: popup menus are not children of the
    application's accessible object, so they are found only this way."""

    def __init__(self):
        self.shown = []
        self.listener = Atspi.EventListener.new(self._on_event)
        self.listener.register("object:state-changed:showing")

    def _on_event(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.shown.append(event.source)

    def close(self):
        self.listener.deregister("object:state-changed:showing")

    def popup_menu(self, program):
        def probe():
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            for node in self.shown:
                try:
                    if (node.get_role() == Atspi.Role.POPUP_MENU
                            and node.get_process_id() == program.pid
                            and node.get_state_set().contains(Atspi.StateType.SHOWING)):
                        return node
                except GLib.Error:
                    pass
            return None

        return wait_for("a popup menu", probe)


def menu_items(menu):
    """(name without mnemonic marks or shortcut, enabled) for each item."""
    items = []
    for i in range(menu.get_child_count()):
        node = menu.get_child_at_index(i)
        if node.get_role() == Atspi.Role.SEPARATOR:
            items.append(("-", False))
            continue
        name = node.get_name().split("\t")[0].replace("&", "")
        items.append((name, node.get_state_set().contains(Atspi.StateType.ENABLED)))
    return items


SYSTEM_MENU = [
    ("还原(R)", False), ("移动(M)", True), ("大小(S)", False), ("最小化(N)", True),
    ("最大化(X)", False), ("-", False), ("关闭(C)", True), ("-", False),
    ("关于 Torvane(A)...", True),
]


# --- input -------------------------------------------------------------------

def click(node):
    x, y = centre(node)
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def key(*names):
    run("xdotool", "key", "--clearmodifiers", *names)


def type_into(controls, name, text):
    field = controls.fields[name]
    click(field)
    wait_for(f"{name} to take the focus", lambda: controls.focused(field))
    key("ctrl+a")
    run("xdotool", "type", "--delay", "15", "--", text)
    controls.wait_texts({**controls.texts(), name: text}, f"{name} to show {text!r}")


def fill_inputs(controls):
    for name, text in INPUTS.items():
        type_into(controls, name, text)


def compute(controls):
    click(controls.button)
    controls.wait_texts(COMPUTED, "the compute click's results")


def screenshot(frame, out_dir, name="torvane-window.png"):
    fx, fy, fw, fh = frame
    if name == "torvane-window.png":
        run("import", "-window", "root", os.path.join(out_dir, "torvane-screen.png"))
    run("import", "-window", "root", "-crop", f"{fw}x{fh}+{fx}+{fy}", "+repage",
        os.path.join(out_dir, name))


# The README's picture of the window is the first round's screenshot, after
# the compute with the README's example values (INPUTS). It is written only
# when asked for, by running this test with TORVANE_README_SCREENSHOT=1, e.g.
#   TORVANE_README_SCREENSHOT=1 ctest --preset asan -R '^desktop$'
# and stripped of the capture's dates, so the same window gives the same file.
README_SCREENSHOT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                 "..", "..", "docs", "torvane-window.png")


def keep_for_readme(out_dir):
    if os.environ.get("TORVANE_README_SCREENSHOT") != "1":
        return
    run("convert", os.path.join(out_dir, "torvane-window.png"), "-strip",
        os.path.normpath(README_SCREENSHOT))


def expect_clean_exit(program, how):
    status, out, err = program.finish()
    check(status == 0, f"{how}: exit status {status}, stderr {err!r}")
    check(out == "" and err == "", f"{how}: the program wrote {out!r} / {err!r}")


# --- the rounds --------------------------------------------------------------

def compute_then_escape(executable, out_dir):
    """Start, check the window, compute, keep a screenshot, Escape: status 0."""
    program = Program(executable)
    try:
        window = find_window(program)
        frame = check_window_manager_view(window)
        controls = Controls(application(program))
        controls.wait_texts(AT_START, "every field to show 0 at start")
        wait_for("the compute button to hold the focus at start",
                 lambda: controls.focused(controls.button))
        fill_inputs(controls)
        compute(controls)
        screenshot(frame, out_dir)
        keep_for_readme(out_dir)
        click(controls.fields["Ti"])
        wait_for("Ti to take the focus", lambda: controls.focused(controls.fields["Ti"]))
        system_menu_about(program, window, out_dir)
        check(controls.texts() == COMPUTED, "a text changed while the menu or box was open")
        key("Escape")
        expect_clean_exit(program, "Escape")
    finally:
        program.kill()


def visible_window_names(program):
    done = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                           str(program.pid), "--name", "."], capture_output=True, text=True,
                          timeout=WAIT)
    return [run("xdotool", "getwindowname", w).strip() for w in done.stdout.split()]


def open_system_menu(program):
    """Alt+Space reaches the window (not the window manager) and opens the
    window's own system menu, with the about item appended."""
    watch = ShowingWatch()
    try:
        key("alt+space")
        menu = watch.popup_menu(program)
    except Failure as failure:
        raise Failure(f"Alt+Space opened no system menu; windows now shown: "
                      f"{visible_window_names(program)}") from failure
    finally:
        watch.close()
    items = menu_items(menu)
    check(items == SYSTEM_MENU, f"system menu items: {items}")
    return menu


def system_menu_about(program, window, out_dir):
    """The about item's mnemonic opens the about box, owned by the window;
    Escape ends the box and leaves the window."""
    open_system_menu(program)
    run("import", "-window", "root", os.path.join(out_dir, "torvane-system-menu.png"))
    key("a")
    about_title = "^关于 Torvane$"
    out = run("xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
              str(program.pid), "--name", about_title)
    about = out.split()[0]
    owner = xprop(about, "WM_TRANSIENT_FOR")
    check(owner.endswith(f"# {int(window):#x}"), f"the about box's owner: {owner}")
    time.sleep(0.3)  # only so that the screenshot shows the box painted
    run("import", "-window", "root", os.path.join(out_dir, "torvane-about-box.png"))
    key("Escape")
    wait_for("the about box to close", lambda: subprocess.run(
        ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid),
         "--name", about_title], capture_output=True, timeout=WAIT).returncode != 0)
    check(program.running(), "the window ended with the about box")


def message_box_text(app):
    """The number-entry message box's text node, or None while none is open."""
    for top in top_levels(app):
        if top is None or top.get_name() == CAPTION:
            continue
        for node in descendants(top):
            if node.get_name() == NUMBER_ENTRY_MESSAGE:
                return node
    return None


def enter_in_fields(executable, out_dir):
    """Enter in a field: a refused text keeps the window, valid ones end it."""
    program = Program(executable)
    try:
        window = find_window(program)
        app = application(program)
        controls = Controls(app)
        # Alt+Space while the compute button holds the focus, as at start,
        # opens the menu too (it must not reach the button as a Space).
        wait_for("the compute button to hold the focus at start",
                 lambda: controls.focused(controls.button))
        open_system_menu(program)
        key("Escape")
        check(controls.texts() == AT_START, "Alt+Space on the button changed a text")
        type_into(controls, "Kp", "abc")
        key("Return")
        wait_for("the number-entry message box", lambda: message_box_text(app))
        box_title = os.path.basename(executable)
        out = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(program.pid),
                  "--name", f"^{re.escape(box_title)}$")
        check(len(out.split()) == 1, f"no visible message box titled {box_title!r}")
        owner = xprop(out.split()[0], "WM_TRANSIENT_FOR")
        check(owner.endswith(f"# {int(window):#x}"), f"the box is not owned by the window: {owner}")
        run("import", "-window", "root", os.path.join(out_dir, "torvane-message-box.png"))
        key("Return")
        wait_for("the message box to close", lambda: message_box_text(app) is None)
        check(program.running(), "the window ended on a refused text")
        kp = controls.fields["Kp"]
        wait_for("Kp to get the focus back", lambda: controls.focused(kp))
        check(controls.selection(kp) == (0, 3), f"Kp's selection is {controls.selection(kp)}")
        check(controls.texts() == {**AT_START, "Kp": "abc"}, "a text changed after the refusal")

        fill_inputs(controls)
        compute(controls)
        # Enter in a read-only field ends the window too.
        click(controls.fields["1/a0"])
        wait_for("1/a0 to take the focus", lambda: controls.focused(controls.fields["1/a0"]))
        key("Return")
        expect_clean_exit(program, "Enter in a field")
    finally:
        program.kill()


# --- the application title and help -----------------------------------------

def windows_named(program, title):
    done = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                           str(program.pid), "--name", f"^{re.escape(title)}$"],
                          capture_output=True, text=True, timeout=WAIT)
    return done.stdout.split()


def expect_box(program, title, owner, what):
    """Waits for the one message box titled title, owned by owner; returns it."""
    boxes = wait_for(f"a message box titled {title!r} ({what})",
                     lambda: windows_named(program, title))
    check(len(boxes) == 1, f"{what}: {len(boxes)} windows titled {title!r}")
    transient = xprop(boxes[0], "WM_TRANSIENT_FOR")
    check(transient.endswith(f"# {int(owner):#x}"), f"{what}: the box's owner is {transient}")
    return boxes[0]


def dismiss_box(program, title):
    key("Return")
    wait_for(f"the box titled {title!r} to close", lambda: not windows_named(program, title))


def open_about_box(program):
    open_system_menu(program)
    key("a")
    out = run("xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid",
              str(program.pid), "--name", "^关于 Torvane$")
    return out.split()[0]


def title_follows_the_executable(executable, out_dir):
    """Copies named calc.bin and calc.v2.bin are called calc and calc.v2; a
    symbolic link is still Torvane. A refused compute shows the title."""
    scratch = tempfile.mkdtemp(prefix="torvane-names-")
    try:
        started = []
        for name in ("calc.bin", "calc.v2.bin"):
            shutil.copy2(executable, os.path.join(scratch, name))
            started.append((name, name.rsplit(".", 1)[0]))
        os.symlink(executable, os.path.join(scratch, "other.bin"))
        started.append(("other.bin", os.path.basename(executable)))
        for name, title in started:
            program = Program(os.path.join(scratch, name))
            try:
                window = find_window(program)
                controls = Controls(application(program))
                wait_for("the compute button to hold the focus at start",
                         lambda: controls.focused(controls.button))
                key("Return")  # computes on the zeros: refused, with its message
                expect_box(program, title, window, f"started as {name}")
                dismiss_box(program, title)
                key("Escape")
                expect_clean_exit(program, f"Escape, started as {name}")
            finally:
                program.kill()
    finally:
        shutil.rmtree(scratch)


RECORDING_OPENER = """#!/bin/sh
printf '%s\\0' "$#" "$@" > "${0%/*}/argv.record"
"""


def recorded_arguments(record):
    def probe():
        if not os.path.exists(record):
            return None
        with open(record, "rb") as f:
            fields = f.read().split(b"\0")
        # The count, then each argument, each NUL-terminated.
        if not fields or fields[-1] != b"" or not fields[0].isdigit():
            return None
        if len(fields) - 2 != int(fields[0]):
            return None
        return [field.decode() for field in fields[1:-1]]

    return wait_for("the opener's record", probe)


def install_recording_opener(scratch):
    """A desktop opener in scratch/bin that records its arguments, first on
    PATH: returns its folder, the record's path and the environment."""
    bin_dir = os.path.join(scratch, "bin")
    os.mkdir(bin_dir)
    opener = os.path.join(bin_dir, "xdg-open")
    with open(opener, "w") as f:
        f.write(RECORDING_OPENER)
    os.chmod(opener, 0o755)
    record = os.path.join(bin_dir, "argv.record")
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
    return bin_dir, record, env


def help_in_each_window(executable, out_dir):
    """F1 in the main window and in the about box: without a help file, the
    failure message over that window; with one, the opener gets its path as
    one argument, in a directory whose name a shell would act on."""
    scratch = tempfile.mkdtemp(prefix="torvane-help-")
    try:
        bin_dir, record, env = install_recording_opener(scratch)
        awkward = os.path.join(scratch, "help dir; touch pwned; $(touch pwned2) 'q' *")
        os.mkdir(awkward)
        program_path = os.path.join(awkward, "calc.bin")
        shutil.copy2(executable, program_path)
        help_file = os.path.join(awkward, "calc.HLP")

        program = Program(program_path, env=env)
        try:
            window = find_window(program)
            controls = Controls(application(program))
            wait_for("the compute button to hold the focus at start",
                     lambda: controls.focused(controls.button))

            key("F1")
            expect_box(program, "calc", window, "F1 in the main window, no help file")
            run("import", "-window", "root", os.path.join(out_dir, "torvane-help-failed.png"))
            dismiss_box(program, "calc")

            open(help_file, "w").close()
            key("F1")
            check(recorded_arguments(record) == [help_file],
                  f"the opener got {recorded_arguments(record)}")
            os.remove(record)

            about = open_about_box(program)
            key("F1")
            check(recorded_arguments(record) == [help_file],
                  f"the opener got {recorded_arguments(record)} from the about box")
            check(not windows_named(program, "calc"), "a message box after a started opener")

            os.remove(help_file)
            key("F1")
            expect_box(program, "calc", about, "F1 in the about box, no help file")
            dismiss_box(program, "calc")
            key("Escape")
            wait_for("the about box to close",
                     lambda: not windows_named(program, "关于 Torvane"))
            key("Escape")
            expect_clean_exit(program, "Escape after help")
        finally:
            program.kill()
        for leftover in ("pwned", "pwned2"):
            for where in (scratch, awkward, bin_dir, os.getcwd()):
                check(not os.path.exists(os.path.join(where, leftover)),
                      f"a shell ran part of the help file's path: {leftover} in {where}")
    finally:
        shutil.rmtree(scratch)


# --- what every user reads: visible starts, read-only fields, help from a
# menu, pasted line breaks ---------------------------------------------------

RESULT_FIELDS = FIELDS[4:]
INPUT_FIELDS = FIELDS[:4]


def caret(node):
    return Atspi.Text.get_caret_offset(node)


def first_visible_offset(node):
    """The offset of the character at the field's left edge, inside its frame."""
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return Atspi.Text.get_offset_at_point(node, box.x + 4, box.y + box.height // 2,
                                          Atspi.CoordType.SCREEN)


def check_every_start_in_view(controls, names, what):
    for name in names:
        node = controls.fields[name]
        wait_for(f"{name}'s caret at 0 ({what})", lambda: caret(node) == 0)
        check(first_visible_offset(node) == 0,
              f"{what}: {name} shows from offset {first_visible_offset(node)}")


def long_values_show_their_start(executable, out_dir):
    """After a compute, every long text shows from its sign and first digit,
    caret at 0; a negative result reads as negative."""
    program = Program(executable)
    try:
        window = find_window(program)
        frame = settled_frame(window)
        controls = Controls(application(program))
        for name, text in (("Kp", "-1234567890123456789"), ("T", "0.02"), ("Ti", "3.7"),
                           ("Td", "0.0045")):
            type_into(controls, name, text)
        click(controls.button)
        wait_for("Kp in its normal form",
                 lambda: controls.texts()["Kp"] == "-1.23456789012346e+018")
        # T, Ti and Td were typed in their normal form: their texts, and with
        # them their carets, stay as typed.
        rewritten = [name for name in FIELDS if name not in ("T", "Ti", "Td")]
        check_every_start_in_view(controls, rewritten, "after the first compute")
        screenshot(frame, out_dir, "torvane-long-values.png")
        type_into(controls, "Kp", "123456.7890")
        click(controls.button)
        wait_for("1/a1 to be recomputed",
                 lambda: controls.texts()["1/a1"] == "-5.58620694738621e-006")
        check_every_start_in_view(controls, rewritten, "after the second compute")
        screenshot(frame, out_dir, "torvane-negative-result.png")
        key("Escape")
        expect_clean_exit(program, "Escape after long values")
    finally:
        program.kill()


def states(node):
    return node.get_state_set()


def clipboard(selection="clipboard"):
    done = subprocess.run(["xclip", "-selection", selection, "-o"], capture_output=True,
                          timeout=WAIT, stdin=subprocess.DEVNULL)
    return done.stdout.decode(errors="replace") if done.returncode == 0 else None


class ClipboardOwner:
    """xclip in the foreground, owning the clipboard (or the X selection)
    with the given bytes until it is ended or another owner takes over."""

    def __init__(self, data, selection="clipboard"):
        self.process = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.process.stdin.write(data)
        self.process.stdin.close()
        wait_for(f"xclip to own the {selection}",
                 lambda: clipboard(selection) == data.decode())

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def result_fields_are_read_only(executable, out_dir):
    """A screen reader hears the ten results as read only, the four inputs
    as editable; the results still take the focus, move their caret, select,
    copy and select all."""
    program = Program(executable)
    try:
        find_window(program)
        controls = Controls(application(program))
        for name in RESULT_FIELDS:
            node = controls.fields[name]
            check(states(node).contains(Atspi.StateType.READ_ONLY), f"{name} is not read only")
            check(not states(node).contains(Atspi.StateType.EDITABLE), f"{name} is editable")
            check(states(node).contains(Atspi.StateType.FOCUSABLE), f"{name} is not focusable")
            check("EditableText" not in node.get_interfaces(), f"{name} offers editable text")
        for name in INPUT_FIELDS:
            node = controls.fields[name]
            check(states(node).contains(Atspi.StateType.EDITABLE), f"{name} is not editable")
            check(not states(node).contains(Atspi.StateType.READ_ONLY), f"{name} is read only")
            check("EditableText" in node.get_interfaces(), f"{name} offers no editable text")
        fill_inputs(controls)
        compute(controls)
        name = "1/a0"
        field = controls.fields[name]
        text = COMPUTED[name]
        click(field)
        wait_for(f"{name} to take the focus", lambda: controls.focused(field))
        key("End")
        wait_for(f"{name}'s caret at its end", lambda: caret(field) == len(text))
        key("Home")
        wait_for(f"{name}'s caret at its start", lambda: caret(field) == 0)
        key("shift+End")
        wait_for(f"{name} selected by Shift+End",
                 lambda: controls.selection(field) == (0, len(text)))
        key("ctrl+c")
        wait_for(f"{name}'s text on the clipboard", lambda: clipboard() == text)
        key("Home")
        wait_for(f"{name}'s selection to go", lambda: controls.selection(field) is None)
        watch = ShowingWatch()
        try:
            x, y = centre(field)
            run("xdotool", "mousemove", str(x), str(y), "click", "3")
            menu = watch.popup_menu(program)
        finally:
            watch.close()
        items = dict(menu_items(menu))
        check(items.get("全选(A)") and items.get("复制(C)") is False and
              items.get("粘贴(P)") is False, f"{name}'s edit menu: {menu_items(menu)}")
        key("a")
        wait_for(f"{name} selected by Select All",
                 lambda: controls.selection(field) == (0, len(text)))
        check(controls.texts() == COMPUTED, "a text changed in a read-only field")
        key("Escape")
        expect_clean_exit(program, "Escape after the read-only fields")
    finally:
        program.kill()


def showing(node):
    try:
        return states(node).contains(Atspi.StateType.SHOWING)
    except GLib.Error:
        return False


def open_menu(program, *how):
    """Opens a menu by a key or a right click; returns its accessible node."""
    watch = ShowingWatch()
    try:
        run(*how)
        return watch.popup_menu(program)
    finally:
        watch.close()


def help_with_a_menu_open(executable, out_dir):
    """F1 with the system menu (Shift+F10, Alt+Space) or a field's edit menu
    (right click) open closes the menu, and help follows as from the window
    owning the menu: the opener gets the help file, or the failure message
    comes over that window."""
    scratch = tempfile.mkdtemp(prefix="torvane-menu-help-")
    try:
        _, record, env = install_recording_opener(scratch)
        program_path = os.path.join(scratch, "calc.bin")
        shutil.copy2(executable, program_path)
        help_file = os.path.join(scratch, "calc.HLP")

        program = Program(program_path, env=env)
        try:
            window = find_window(program)
            controls = Controls(application(program))
            wait_for("the compute button to hold the focus at start",
                     lambda: controls.focused(controls.button))

            def right_click(name):
                x, y = centre(controls.fields[name])
                return ("xdotool", "mousemove", str(x), str(y), "click", "3")

            keys = lambda combo: ("xdotool", "key", "--clearmodifiers", combo)  # noqa: E731
            cases = [
                ("the system menu by Shift+F10", keys("shift+F10"), False),
                ("the system menu by Alt+Space", keys("alt+space"), True),
                ("the edit menu of a result", right_click("1/a1"), True),
                ("the edit menu of an input", right_click("Kp"), False),
            ]
            for what, how, with_file in cases:
                if with_file:
                    open(help_file, "w").close()
                menu = open_menu(program, *how)
                if what == "the edit menu of an input":
                    run("import", "-window", "root", os.path.join(out_dir,
                                                                 "torvane-edit-menu.png"))
                key("F1")
                wait_for(f"{what} to close on F1", lambda: not showing(menu))
                if with_file:
                    check(recorded_arguments(record) == [help_file],
                          f"F1 with {what} open: the opener got {recorded_arguments(record)}")
                    os.remove(record)
                    os.remove(help_file)
                    check(not windows_named(program, "calc"), f"a box after F1 with {what}")
                else:
                    expect_box(program, "calc", window, f"F1 with {what} open, no help file")
                    run("import", "-window", "root",
                        os.path.join(out_dir, "torvane-help-from-menu.png"))
                    dismiss_box(program, "calc")
                check(program.running(), f"the window ended after F1 with {what}")

            about = open_about_box(program)
            menu = open_menu(program, *keys("alt+space"))
            key("F1")
            wait_for("the about box's system menu to close on F1", lambda: not showing(menu))
            expect_box(program, "calc", about, "F1 with the about box's system menu open")
            dismiss_box(program, "calc")
            key("Escape")
            wait_for("the about box to close", lambda: not windows_named(program, "关于 Torvane"))
            key("Escape")
            expect_clean_exit(program, "Escape after help from the menus")
        finally:
            program.kill()
    finally:
        shutil.rmtree(scratch)


def pasted_line_breaks(executable, out_dir):
    """A number pasted with its line break, as a spreadsheet cell or a
    terminal line is copied, pastes as its first line; a middle click pastes
    the X selection the same way; a read-only field takes no paste."""
    program = Program(executable)
    owner = None
    try:
        find_window(program)
        controls = Controls(application(program))
        kp = controls.fields["Kp"]
        for data, expected, keys_ in ((b"12\r\n", "12", "ctrl+v"), (b"2.5\n", "2.5", "shift+Insert"),
                                      (b"1\n2", "1", "ctrl+v")):
            owner = ClipboardOwner(data)
            click(kp)
            wait_for("Kp to take the focus", lambda: controls.focused(kp))
            key("ctrl+a")
            key(keys_)
            controls.wait_texts({**AT_START, "Kp": expected}, f"{data!r} pasted by {keys_}")
            owner.close()
        # Selecting takes the X selection, so the field is emptied first.
        key("ctrl+a", "BackSpace")
        controls.wait_texts({**AT_START, "Kp": ""}, "Kp emptied")
        owner = ClipboardOwner(b"7\r\n", selection="primary")
        x, y = centre(kp)
        run("xdotool", "mousemove", str(x), str(y), "click", "2")
        controls.wait_texts({**AT_START, "Kp": "7"}, "the X selection pasted by a middle click")
        key("BackSpace")
        controls.wait_texts({**AT_START, "Kp": ""}, "Kp emptied")
        key("ctrl+shift+Insert")
        controls.wait_texts({**AT_START, "Kp": "7"}, "the X selection pasted by Ctrl+Shift+Insert")
        owner.close()
        owner = ClipboardOwner(b"9\n")
        result = controls.fields["1/a0"]
        click(result)
        wait_for("1/a0 to take the focus", lambda: controls.focused(result))
        key("ctrl+v")
        run("xdotool", "mousemove", *map(str, centre(result)), "click", "2")
        # The fields answer in order: once Kp reads back, the paste was refused.
        type_into(controls, "Kp", "3")
        check(controls.texts() == {**AT_START, "Kp": "3"}, "a read-only field took a paste")
        key("Escape")
        expect_clean_exit(program, "Escape after pasting")
    finally:
        if owner is not None:
            owner.close()
        program.kill()


class Peer(Program):
    """The other program on the desktop (peer_program.cpp): a label that
    drags the given text out, and a stock QLineEdit named "stock"."""

    def __init__(self, text):
        super().__init__(os.environ["TORVANE_PEER_PROGRAM"], [text])
        out = run("xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.pid),
                  "--name", "^peer$")
        self.window = out.split()[0]
        app = application(self)
        nodes = wait_for("the peer's controls", lambda: {
            n.get_name(): n for n in descendants(wait_for("the peer's window", lambda: next(
                (t for t in top_levels(app) if t is not None and t.get_name() == "peer"),
                None)))} or None)
        self.source = nodes["drag source"]
        self.stock = nodes["stock"]

    def drag_to(self, node):
        """Drags the text from the label onto node, with the mouse held down
        the whole way, as a user does; returns the drop action the peer saw."""
        sx, sy = centre(self.source)
        tx, ty = centre(node)
        run("xdotool", "mousemove", str(sx), str(sy), "mousedown", "1",
            "sleep", "0.2", "mousemove", str(sx + 15), str(sy + 15),
            "sleep", "0.3", "mousemove", str(tx - 10), str(ty),
            "sleep", "0.3", "mousemove", str(tx + 20), str(ty),
            "sleep", "0.3", "mouseup", "1")
        out = self.process.stdout
        wait_for("the peer to say where the drag ended",
                 lambda: select.select([out], [], [], 0)[0] or None)
        return out.readline().decode().strip()


def middle_click_undo_and_drops(executable, out_dir):
    """A middle-click paste into a field just emptied is one undo step, as a
    stock field's is; a text dragged in from another program keeps its first
    line, as a paste does; a read-only field takes no drop; Ctrl+Shift+Insert
    pastes the X selection another program owns, as it does in that
    program's stock field, but only its first line."""
    program = Program(executable)
    peer = None
    owner = None
    try:
        find_window(program)
        controls = Controls(application(program))
        kp = controls.fields["Kp"]
        type_into(controls, "Kp", "2")
        key("ctrl+a", "BackSpace")
        controls.wait_texts({**AT_START, "Kp": ""}, "Kp emptied")
        owner = ClipboardOwner(b"12\r\n", selection="primary")
        run("xdotool", "mousemove", *map(str, centre(kp)), "click", "2")
        controls.wait_texts({**AT_START, "Kp": "12"}, "the X selection pasted by a middle click")
        key("ctrl+z")
        controls.wait_texts({**AT_START, "Kp": ""}, "Ctrl+Z after the middle click")
        owner.close()
        owner = None

        type_into(controls, "Kp", "2")
        peer = Peer("12\n34")
        check(peer.drag_to(kp) == "dropped 1", "Kp did not take the drop as a copy")
        controls.wait_texts({**AT_START, "Kp": "212"}, "12\\n34 dropped onto Kp")
        result = controls.fields["1/a0"]
        check(peer.drag_to(result) == "dropped 0", "1/a0 took a drop")
        check(controls.texts() == {**AT_START, "Kp": "212"}, "a drop changed a read-only field")

        # Ctrl+Shift+Insert, with the clipboard and the X selection owned by
        # other programs, in the peer's stock field and in Kp. Selecting
        # takes the X selection, so Kp is emptied before xclip owns it.
        click(kp)
        wait_for("Kp to take the focus", lambda: controls.focused(kp))
        key("ctrl+a", "BackSpace")
        controls.wait_texts({**AT_START, "Kp": ""}, "Kp emptied")
        seen = {}
        for name, node in (("the stock field", peer.stock), ("Kp", kp)):
            owner = ClipboardOwner(b"7\r\n", selection="primary")
            clip = ClipboardOwner(b"5")
            try:
                click(node)
                wait_for(f"{name} to take the focus", lambda: controls.focused(node))
                key("ctrl+shift+Insert")
                time.sleep(0.5)
                seen[name] = Atspi.Text.get_text(node, 0, -1)
            finally:
                clip.close()
                owner.close()
                owner = None
        # Both paste the X selection, the stock field whole, Kp its first line.
        check(seen == {"the stock field": "7\r\n", "Kp": "7"},
              f"Ctrl+Shift+Insert with the X selection from outside: {seen}")
        peer.kill()
        peer = None
        key("Escape")
        expect_clean_exit(program, "Escape after the drops")
    finally:
        for other in (owner, peer):
            if other is not None:
                other.close() if other is owner else other.kill()
        program.kill()


# Kp's place in the window's client area at scale 1, in pixels.
KP_AT_SCALE_1 = (66, 57, 86, 27)


def extents_at_a_scale(executable, out_dir):
    """At a scale factor (QT_SCALE_FACTOR=2) or a font resolution (Xft.dpi
    144), AT-SPI reports the window and its controls where they are drawn,
    in the screen's pixels, so that what follows them lands on them."""
    for what, scale, env_update, dpi in (("QT_SCALE_FACTOR=2", 2.0, {"QT_SCALE_FACTOR": "2"}, None),
                                         ("Xft.dpi 144", 1.5, {}, 144)):
        if dpi:
            run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                f"Xft.dpi:\t{dpi}\n")
        program = Program(executable, env=dict(os.environ, **env_update))
        try:
            window = find_window(program)
            settled_frame(window)
            controls = Controls(application(program))
            cx, cy, cw, ch = client_geometry(window)
            box = Atspi.Component.get_extents(main_frame(application(program)),
                                              Atspi.CoordType.SCREEN)
            check((box.x, box.y, box.width, box.height) == (cx, cy, cw, ch),
                  f"{what}: the window is reported at {box.x},{box.y} {box.width}x{box.height},"
                  f" drawn at {cx},{cy} {cw}x{ch}")
            kp = controls.fields["Kp"]
            expected = [round(v * scale) for v in KP_AT_SCALE_1]
            # Qt's bridge moves only the top-left corner of a window-relative
            # rectangle, so only its position is compared.
            for coords, origin, compared in ((Atspi.CoordType.SCREEN, (cx, cy), 4),
                                             (Atspi.CoordType.WINDOW, (0, 0), 2)):
                got = Atspi.Component.get_extents(kp, coords)
                want = (origin[0] + expected[0], origin[1] + expected[1], expected[2], expected[3])
                check(all(abs(a - b) <= 1 for a, b in
                          list(zip((got.x, got.y, got.width, got.height), want))[:compared]),
                      f"{what}: Kp is reported at {got.x},{got.y} {got.width}x{got.height}"
                      f" ({coords.value_nick}), drawn at {want}")
            # A click where Kp and the button are reported lands on them.
            type_into(controls, "Kp", "-123456789012345678901")
            check(first_visible_offset(kp) > 0, f"{what}: Kp does not show its caret's end")
            click(controls.button)
            title = os.path.basename(executable)
            box_window = expect_box(program, title, window,
                                    f"{what}: the compute button, clicked where it is reported")
            # The message box too, and its button, dismissed where it is reported.
            bx, by, bw, bh = client_geometry(box_window)
            app = application(program)
            box = wait_for(f"{what}: the message box on the accessibility bus", lambda: next(
                (t for t in top_levels(app) if t is not None and t.get_name() == title), None))
            got = Atspi.Component.get_extents(box, Atspi.CoordType.SCREEN)
            check((got.x, got.y, got.width, got.height) == (bx, by, bw, bh),
                  f"{what}: the box is reported at {got.x},{got.y} {got.width}x{got.height},"
                  f" drawn at {bx},{by} {bw}x{bh}")
            ok = next((n for n in descendants(box)
                       if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name() == "确定"), None)
            check(ok is not None, f"{what}: no 确定 button in the box")
            click(ok)
            wait_for(f"{what}: the box to close on a click of its button",
                     lambda: not windows_named(program, title))
            wait_for(f"{what}: Kp's caret at 0", lambda: caret(kp) == 0)
            check(first_visible_offset(kp) == 0, f"{what}: Kp does not show its start")
            key("Escape")
            expect_clean_exit(program, f"Escape at {what}")
        finally:
            program.kill()
            if dpi:
                run("xprop", "-root", "-remove", "RESOURCE_MANAGER")


RED_STYLE_SHEET = "* { background: #ff0000; color: #ff0000; }\n"


def arguments_change_nothing(executable, out_dir):
    """Qt's own options and --help are not read: the window opens as ever,
    unstyled, and ends as ever."""
    scratch = tempfile.mkdtemp(prefix="torvane-args-")
    try:
        style = os.path.join(scratch, "red.qss")
        with open(style, "w") as f:
            f.write(RED_STYLE_SHEET)
        program = Program(executable, ["-stylesheet", style, "--help", "-reverse", "--version"])
        try:
            window = find_window(program)
            controls = Controls(application(program))
            wait_for("the compute button to hold the focus at start",
                     lambda: controls.focused(controls.button))
            x, y, _, _ = client_geometry(window)

            def background():
                pixel = run("import", "-window", "root", "-crop", f"1x1+{x + 4}+{y + 4}", "txt:-")
                colour = re.search(r"#([0-9A-Fa-f]{6})", pixel)
                check(colour is not None, f"no colour read back: {pixel!r}")
                # The root is black: a black pixel is a window not yet painted.
                return None if colour.group(1) == "000000" else colour.group(1).upper()

            colour = wait_for("the window to be painted", background)
            check(colour != "FF0000", "the style sheet was applied")
            key("Escape")
            expect_clean_exit(program, "Escape, started with Qt's options")
        finally:
            program.kill()
    finally:
        shutil.rmtree(scratch)


def wayland_session_runs_on_x11(executable, out_dir):
    """On a Wayland session that names no Qt platform, the window still runs
    on X11 (XWayland), where it can place itself."""
    env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
    env.update(WAYLAND_DISPLAY="wayland-torvane-test", XDG_SESSION_TYPE="wayland")
    program = Program(executable, env=env)
    try:
        window = find_window(program)
        check_window_manager_view(window)
        key("Escape")
        expect_clean_exit(program, "Escape, on a Wayland session")
    finally:
        program.kill()


class EventRecord:
    """The program's accessibility events of the given kinds, in the order
    they came over the bus."""

    def __init__(self, program, *kinds):
        self.program = program
        self.kinds = kinds
        self.events = []
        self.listener = Atspi.EventListener.new(self._on_event)
        for kind in kinds:
            self.listener.register(kind)

    def _on_event(self, event):
        try:
            if event.source is not None and event.source.get_process_id() == self.program.pid:
                self.events.append((event.type, event.source.get_name(), event.detail1))
        except GLib.Error:
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return self.events

    def close(self):
        for kind in self.kinds:
            self.listener.deregister(kind)


def fields_as_a_screen_reader_asks(executable, out_dir):
    """What a screen reader is told over the accessibility bus: each field's
    attribute run covers its whole text (a reader ends the line it speaks
    where the run ends), and Tab through the window tells each field's focus
    and no selection change of its own (the select-all on Tab, the deselect
    of the field left)."""
    program = Program(executable)
    record = None
    try:
        find_window(program)
        controls = Controls(application(program))
        fill_inputs(controls)
        compute(controls)
        for name, node in controls.fields.items():
            length = len(COMPUTED[name])
            for offset in (0, length - 1, length):
                _, start, end = Atspi.Text.get_attribute_run(node, offset, False)
                check((start, end) == (0, length),
                      f"{name} {COMPUTED[name]!r}: the run at {offset} is {start} to {end}")
        wait_for("the button to hold the focus after the click",
                 lambda: controls.focused(controls.button))
        record = EventRecord(program, "object:text-selection-changed",
                             "object:state-changed:focused")
        for name in FIELDS:
            key("Tab")
            wait_for(f"{name} to take the focus", lambda: controls.focused(controls.fields[name]))
            check(controls.selection(controls.fields[name]) == (0, len(COMPUTED[name])),
                  f"{name}'s text is not selected on Tab")
        key("Tab")
        # Events come in the order they went out: once the button's focus is
        # here, so is everything the Tabs before it sent.
        focused = ("object:state-changed:focused", BUTTON, 1)
        wait_for("the button's focus event", lambda: focused in record.pump())
        events = record.events[:record.events.index(focused)]
        selections = [e for e in events if e[0] == "object:text-selection-changed"]
        check(not selections, f"selection changes sent on Tab: {selections}")
        gained = [e[1] for e in events if e[0] == "object:state-changed:focused" and e[2] == 1]
        check(gained == FIELDS, f"the focus was told as moving through {gained}")
        key("Escape")
        expect_clean_exit(program, "Escape after the accessibility events")
    finally:
        if record is not None:
            record.close()
        program.kill()


# --- what a screen reader says -----------------------------------------------

REFUSAL_MESSAGE = "Kp or T or Ti  can't be =0"
# While a screen reader listens to keys, Qt holds each key until the reader
# has seen it; the ones still held when the program ends are not freed. Only
# that leak, inside Qt's application-wide key filter, is let pass.
# (Under the sanitizers, whose quick unwinding stops inside Qt.)
QT_KEY_QUEUE_LEAK = {
    "LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                   "qt-key-queue.supp") + ":print_suppressions=0",
    "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                           "fast_unwind_on_malloc=0"])),
}
ABOUT_TEXTS = ["Torvane 1.0 版", "PID 增量式系数计算器", "du=a0*e(n) + a1*e(n-1) + a2*e(n-2)"]


class Listener:
    """Keys pressed with a screen reader listening. All it says comes in one
    stream, in order: each press must be followed by exactly what is wanted,
    so anything said twice, early or out of place shows up at the next."""

    def __init__(self, reader):
        self.reader = reader
        self.heard = reader.mark()
        self.log = []  # (keys, what they brought), for the round's record

    def press(self, keys, wanted, typed=None):
        """Presses keys (or types a text, or neither) and checks what comes
        next."""
        if typed is not None:
            run("xdotool", "type", "--delay", "15", "--", typed)
        elif keys:
            key(*keys)
        label = typed if typed is not None else " ".join(keys) or "(no key)"
        try:
            said = self.reader.wait_for(f"{wanted} after {label}",
                                        lambda said: len(said) >= len(wanted), self.heard)
        except ScreenReaderFailure as failure:
            self.log.append((label, self.reader.since(self.heard)))
            raise Failure(str(failure)) from None
        said = said[:len(wanted)]
        self.log.append((label, said))
        check(said == wanted, f"{label}: heard {said}, expected {wanted}")
        self.heard += len(wanted)

    def tab_to(self, name, value):
        """Tab to a field: its label, role and state, then its value, whole
        and once."""
        role = "text" if name in INPUT_FIELDS else "read only text"
        # The label is the field's name and "=".
        self.press(["Tab"], [f"{name}= {role}.", f"{value} selected."])

    def record(self):
        return "\n".join(f"[{keys}] " + " | ".join(said) for keys, said in self.log) + "\n"


def screen_reader_hears_the_window(executable, out_dir):
    """Driven by keys alone with Orca listening: each control is heard by its
    label, role and state, then its value whole and once; each box's text
    once as the box appears; the system menu as it opens from the keyboard;
    the about box's texts, line by line; Escape."""
    try:
        reader = ScreenReader(out_dir, WAIT)
    except ScreenReaderFailure as failure:
        raise Failure(str(failure)) from None
    program = None
    listener = Listener(reader)
    title = os.path.basename(executable)
    try:
        program = Program(executable, env=dict(os.environ, **QT_KEY_QUEUE_LEAK))
        find_window(program)
        controls = Controls(application(program))
        listener.press([], ["w dialog.", f"{BUTTON} push button."])
        for name in INPUT_FIELDS:
            listener.tab_to(name, "0")
            # Typed over the selected "0".
            listener.press([], ["Selection deleted."], typed=INPUTS[name])
        for name in RESULT_FIELDS:
            listener.tab_to(name, "0")
        listener.press(["Tab"], [f"{BUTTON} push button."])
        # The results change where the focus is not: nothing to hear.
        listener.press(["Return"], [])
        controls.wait_texts(COMPUTED, "the results computed with Orca listening")
        for name in FIELDS:
            listener.tab_to(name, COMPUTED[name])
        listener.press(["Tab"], [f"{BUTTON} push button."])
        listener.tab_to("Kp", "2")
        listener.press([], ["Selection deleted."], typed="abc")
        listener.press(["Return"], [f"alert {title}.", NUMBER_ENTRY_MESSAGE, "确定 push button."])
        # The field refused gets the focus back with its text selected.
        listener.press(["Return"], ["w dialog.", "Kp= text.", "abc selected."])
        listener.press([], ["Selection deleted."], typed="0")
        listener.press(["shift+Tab"], [f"{BUTTON} push button."])
        listener.press(["Return"], [f"alert {title}.", REFUSAL_MESSAGE + ".", "确定 push button."])
        listener.press(["Return"], ["w dialog.", f"{BUTTON} push button."])
        # The system menu opened from the keyboard: its first enabled item.
        listener.press(["alt+space"], ["移动(M)"])
        # Orca reads a dialog's longer texts as it opens; the rest of them,
        # as a user would, line by line (flat review: keypad 8, then 9).
        listener.press(["a"], [f"关于 Torvane dialog {ABOUT_TEXTS[0]} {ABOUT_TEXTS[2]}",
                               "确定 push button."])
        listener.press(["KP_Up"], [f"{ABOUT_TEXTS[0]} 确定"])
        listener.press(["KP_Page_Up"], [ABOUT_TEXTS[1]])
        listener.press(["KP_Page_Up"], [ABOUT_TEXTS[2]])
        listener.press(["Escape"], ["w dialog.", f"{BUTTON} push button."])
        key("Escape")
        expect_clean_exit(program, "Escape with a screen reader listening")
    finally:
        with open(os.path.join(out_dir, "orca-speech.txt"), "w") as f:
            f.write(listener.record())
        if program is not None:
            program.kill()
        reader.close()


ROUNDS = [compute_then_escape, enter_in_fields, title_follows_the_executable,
          help_in_each_window, arguments_change_nothing, wayland_session_runs_on_x11,
          long_values_show_their_start, result_fields_are_read_only, help_with_a_menu_open,
          pasted_line_breaks, middle_click_undo_and_drops, extents_at_a_scale,
          fields_as_a_screen_reader_asks, screen_reader_hears_the_window]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    executable, out_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    chosen = sys.argv[3:]
    unknown = set(chosen) - {round_.__name__ for round_ in ROUNDS}
    if unknown:
        print(f"no such round: {sorted(unknown)}", file=sys.stderr)
        return 2
    os.makedirs(out_dir, exist_ok=True)
    # Ended from outside (the run's time limit), each round still ends what
    # it started.
    signal.signal(signal.SIGTERM, lambda signum, _: sys.exit(128 + signum))
    Atspi.init()
    Atspi.set_timeout(5000, 15000)
    failures = 0
    for round_ in ROUNDS:
        if chosen and round_.__name__ not in chosen:
            continue
        try:
            round_(executable, out_dir)
            print(f"PASS {round_.__name__}")
        except (Failure, subprocess.TimeoutExpired) as error:
            failures += 1
            print(f"FAIL {round_.__name__}: {error}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
