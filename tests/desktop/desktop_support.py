"""What every round of the desktop test shares: the window's texts, the
program under test, the window as the window manager and the accessibility
bus see it, keys and clicks through xdotool, and the one wait that every
round polls with."""

import os
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

CAPTION = "w"
BUTTON = "Torvane Data"
NUMBER_ENTRY_MESSAGE = "请键入一个数。"
HELP_FAILED_MESSAGE = "启动帮助失败。"


def _desktop_entry():
    """The desktop entry's file and its [Desktop Entry] keys."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging")
    [name] = [n for n in os.listdir(folder) if n.endswith(".desktop")]
    with open(os.path.join(folder, name), encoding="utf-8") as f:
        keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    return name, keys


DESKTOP_ENTRY, _DESKTOP_KEYS = _desktop_entry()
# What a desktop matches a window against to find its launcher and icon: on
# X11 the WM_CLASS class against StartupWMClass, on Wayland the app id
# against the desktop entry's ID (its file name without ".desktop").
WINDOW_CLASS = _DESKTOP_KEYS["StartupWMClass"]
APP_ID = DESKTOP_ENTRY[:-len(".desktop")]

# Fields in template order, each named by its label less the "=" (the field
# named here "Kp" has the accessible name "Kp=", its label's text).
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
    """Polls probe() until it returns something true; returns that. A
    Failure or an accessibility error raised by probe() is tried again until
    the time is up; any other exception ends the wait at once."""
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


def run(*args, timeout=WAIT, text=True):
    """The command's output (bytes with text=False); a failure if it fails."""
    done = subprocess.run(list(args), capture_output=True, text=text, timeout=timeout,
                          stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        error = done.stderr if text else done.stderr.decode(errors="replace")
        raise Failure(f"{args[0]} failed ({done.returncode}): {error.strip()}")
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
            elif name.endswith("=") and name[:-1] in FIELDS and "Text" in node.get_interfaces():
                name = name[:-1]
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

    def wait_start_focus(self):
        """The window takes keys once the compute button holds the focus, as
        it does at start."""
        wait_for("the compute button to hold the focus at start",
                 lambda: self.focused(self.button))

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


def expect_clean_exit(program, how):
    status, out, err = program.finish()
    check(status == 0, f"{how}: exit status {status}, stderr {err!r}")
    check(out == "" and err == "", f"{how}: the program wrote {out!r} / {err!r}")


def visible_window_names(program):
    done = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                           str(program.pid), "--name", "."], capture_output=True, text=True,
                          timeout=WAIT)
    return [run("xdotool", "getwindowname", w).strip() for w in done.stdout.split()]


def open_system_menu(program, keys="alt+space", right_click_at=None):
    """The keys (Alt+Space unless given) reach the window (not the window
    manager), or a right click at a screen position does, and open the
    window's own system menu, with the about item appended."""
    watch = ShowingWatch()
    how = f"a right click at {right_click_at}" if right_click_at else keys
    try:
        if right_click_at:
            run("xdotool", "mousemove", *map(str, right_click_at), "click", "3")
        else:
            key(keys)
        menu = watch.popup_menu(program)
    except Failure as failure:
        raise Failure(f"{how} opened no system menu; windows now shown: "
                      f"{visible_window_names(program)}") from failure
    finally:
        watch.close()
    items = menu_items(menu)
    check(items == SYSTEM_MENU, f"system menu items opened by {how}: {items}")
    return menu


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


RESULT_FIELDS = FIELDS[4:]
INPUT_FIELDS = FIELDS[:4]


def caret(node):
    return Atspi.Text.get_caret_offset(node)


def first_visible_offset(node):
    """The offset of the character at the field's left edge, inside its frame."""
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return Atspi.Text.get_offset_at_point(node, box.x + 4, box.y + box.height // 2,
                                          Atspi.CoordType.SCREEN)


def states(node):
    return node.get_state_set()


def clipboard(selection="clipboard"):
    done = subprocess.run(["xclip", "-selection", selection, "-o"], capture_output=True,
                          timeout=WAIT, stdin=subprocess.DEVNULL)
    return done.stdout.decode(errors="replace") if done.returncode == 0 else None
