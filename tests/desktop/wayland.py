"""The window on a Wayland session: through XWayland unless Qt is told
otherwise, and natively with Qt's own Wayland platform on weston, with no X
display in the program's environment to fall back to.

On weston's headless backend, with no seat, the window is read through the
accessibility bus, the compositor's protocol log and a screenshot, and
driven through the accessibility bus. On weston's X11 backend, a compositor
in a window of the test's own X display, keys pressed on that window reach
the program through the compositor's seat, as a Wayland user's keys do.
"""

import os
import re
import signal
import subprocess
import tempfile

from desktop_support import (APP_ID, AT_START, Atspi, BUTTON, CAPTION, COMPUTED, INPUTS,
                             SYSTEM_MENU, WAIT, Controls, Program, ShowingWatch, application,
                             check, client_geometry, descendants, expect_clean_exit, find_window,
                             main_frame, menu_items, run, top_levels, wait_for,
                             check_window_manager_view, key)
from screen_reader_round import ABOUT_TEXTS

ABOUT_TITLE = "关于 Torvane"
# Qt's own title bar (its "bradient" decoration), which weston leaves to the
# client: its margins around the window's contents, and the window icon's
# square in it.
DECORATION_MARGINS = (3, 30, 3, 3)  # left, top, right, bottom
TITLE_BAR_ICON = (8, 4, 22, 22)  # x, y, width, height in the decorated window
# The centre of its maximise button, which it draws whatever the window's
# flags and size hints say: from the decorated window's right edge and top.
MAXIMISE_BUTTON = (40, 15)

# A request of a client in weston's protocol log, such as
#   [proto] client 0x55e1 rq xdg_toplevel@19.set_app_id("io.github.torvane.Torvane")
# (weston 14 writes the client's process id after its address, as
# "client 0x55e1 (PID 1234) rq ...").
TOPLEVEL_REQUEST = re.compile(
    r"\[proto\] client (\S+)(?: \(PID (\d+)\))? rq xdg_toplevel[@#](\d+)\.(\w+)\((.*)\)")


# One plain colour behind the windows and no panel, so that a screenshot
# shows the window against nothing else; no idle blanking.
WESTON_CONFIG = """\
[core]
idle-time=0

[shell]
background-color=0xff204060
panel-position=none
"""


def _weston_options():
    """The pixman renderer, named as the installed weston names it."""
    done = subprocess.run(["weston", "--help"], capture_output=True, text=True, timeout=WAIT,
                          stdin=subprocess.DEVNULL)
    return ["--renderer=pixman"] if "--renderer" in done.stdout + done.stderr else ["--use-pixman"]


class Compositor:
    """weston on a socket of its own in the session's runtime folder, in a
    process group of its own (with the shell's background and the input
    method it starts), ended by close(). Its protocol log goes to out_dir."""

    def __init__(self, out_dir, backend, name):
        self.socket = f"wayland-torvane-{name}"
        self.log = os.path.join(out_dir, f"weston-{name}.log")
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], self.socket)
        if os.path.exists(self.log):
            os.remove(self.log)  # weston adds to it
        config = os.path.join(out_dir, f"weston-{name}.ini")
        with open(config, "w") as f:
            f.write(WESTON_CONFIG)
        command = ["weston", f"--backend={backend}-backend.so", *_weston_options(),
                   # Smaller than the test's X screen, so that the X11 backend's window
                   # is not cut to fit and its pixels are the output's.
                   f"--socket={self.socket}", "--width=1024", "--height=768",
                   f"--config={config}", f"--log={self.log}", "--logger-scopes=log,proto",
                   # Lets weston-screenshooter read the output back.
                   "--debug"]
        self._output = open(os.path.join(out_dir, f"weston-{name}.out"), "w")
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=self._output,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        try:
            wait_for(f"weston's socket {self.socket}",
                     lambda: self.process.poll() is not None or os.path.exists(path))
            check(self.process.poll() is None,
                  f"weston ended ({self.process.returncode}) as it started: see {self.log}")
        except BaseException:
            self.close()
            raise

    def environment(self):
        """The program's environment on this compositor: Wayland only."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XAUTHORITY")}
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=self.socket,
                   XDG_SESSION_TYPE="wayland")
        return env

    def toplevel(self, title):
        """The requests of the one toplevel given that title, by name."""
        toplevels = {}
        with open(self.log, encoding="utf-8", errors="replace") as f:
            for line in f:
                request = TOPLEVEL_REQUEST.search(line)
                if request:
                    client, pid, number, name, arguments = request.groups()
                    toplevel = toplevels.setdefault((client, number), {"client": client})
                    toplevel[name] = arguments
                    if pid:
                        toplevel["pid"] = int(pid)
        titled = [t for t in toplevels.values() if t.get("set_title") == f'"{title}"']
        return titled[0] if len(titled) == 1 else None

    def selections_offered(self, client):
        """How many times the compositor has offered that client a clipboard
        (as it does when the client gets the keyboard back)."""
        offered = re.compile(rf"client {re.escape(client)}(?: \(PID \d+\))? ev "
                             rf"wl_data_device[@#]\d+\.selection\(wl_data_offer")
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return sum(1 for line in f if offered.search(line))

    def screenshot(self, path):
        with tempfile.TemporaryDirectory(prefix="torvane-weston-") as scratch:
            subprocess.run(["weston-screenshooter"], cwd=scratch, env=self.environment(),
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=WAIT)
            shots = [n for n in os.listdir(scratch) if n.endswith(".png")]
            check(len(shots) == 1, f"weston-screenshooter wrote {shots}")
            os.replace(os.path.join(scratch, shots[0]), path)

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=5)
        except ProcessLookupError:
            pass
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self._output.close()


def size_pair(arguments):
    return tuple(int(v) for v in arguments.split(","))


def layout(controls, origin):
    """Each field's and the button's rectangle, relative to the window."""
    ox, oy = origin
    rectangles = {}
    for name, node in [*controls.fields.items(), (BUTTON, controls.button)]:
        box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
        rectangles[name] = (box.x - ox, box.y - oy, box.width, box.height)
    return rectangles


def x11_layout(executable):
    """The window's size and its controls' layout on X11, for comparison."""
    program = Program(executable)
    try:
        window = find_window(program)
        controls = Controls(application(program))
        x, y, width, height = client_geometry(window)
        return (width, height), layout(controls, (x, y))
    finally:
        program.kill()


class Screenshot:
    """An RGB screenshot, read from ImageMagick's plain pixel map."""

    def __init__(self, path):
        data = run("convert", path, "-depth", "8", "ppm:-", text=False)
        # One white-space byte ends the header: the pixels may begin with more.
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        check(header is not None, f"not an 8-bit pixel map: {data[:20]!r}")
        self.width, self.height = int(header[1]), int(header[2])
        self.pixels = data[header.end():]
        check(len(self.pixels) == 3 * self.width * self.height, f"{path}: pixels missing")

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def window(self, width, height):
        """The top-left corner of the one window of that size, its title bar
        included, drawn on the plain background, whatever else is drawn
        beside it (a pointer): where rows of exactly that width stand out
        from the background, between the title bar's and the frame's rounded
        corners."""
        corners = [self.at(0, 0), self.at(self.width - 1, 0), self.at(0, self.height - 1),
                   self.at(self.width - 1, self.height - 1)]
        background = bytes(max(corners, key=corners.count))
        stride = 3 * self.width
        rows_at = {}
        for y in range(self.height):
            row = self.pixels[y * stride:(y + 1) * stride]
            x = 0
            while x < self.width:
                if row[3 * x:3 * x + 3] == background:
                    x += 1
                    continue
                start = x
                while x < self.width and row[3 * x:3 * x + 3] != background:
                    x += 1
                if x - start == width:
                    rows_at.setdefault(start, []).append(y)
        check(rows_at, f"no window {width} wide drawn on the background")
        x, rows = max(rows_at.items(), key=lambda item: len(item[1]))
        rounded = height - len(rows)
        check(rows == list(range(rows[0], rows[-1] + 1)) and 0 <= rounded <= 8,
              f"the window {width} wide at x {x} is drawn on rows {rows[0]} to {rows[-1]},"
              f" not {height} high")
        return x, rows[0] - rounded // 2


def check_native(program, compositor, size):
    """The program is a client of the compositor, not of an X server: no
    X display in its environment, no X window of its own on the test's X
    display, and its toplevel in the compositor's protocol log (from its
    process, where the log names it), carrying the desktop entry's ID as app
    id, the caption as title, and one size as both its least and its
    greatest."""
    check("DISPLAY" not in compositor.environment(), "the program was given an X display")
    done = subprocess.run(["xdotool", "search", "--all", "--pid", str(program.pid), "--name", "."],
                          capture_output=True, text=True, timeout=WAIT, stdin=subprocess.DEVNULL)
    check(done.stdout.split() == [], f"the program has X windows: {done.stdout.split()}")
    toplevel = wait_for("the window's toplevel in the compositor's log",
                        lambda: (lambda t: t if t and "set_app_id" in t else None)(
                            compositor.toplevel(CAPTION)))
    check(toplevel["set_app_id"] == f'"{APP_ID}"', f"app id {toplevel['set_app_id']}, not {APP_ID}")
    check(toplevel.get("pid", program.pid) == program.pid,
          f"the toplevel titled {CAPTION!r} is process {toplevel.get('pid')}'s")
    least = size_pair(toplevel.get("set_min_size", "0, 0"))
    greatest = size_pair(toplevel.get("set_max_size", "0, 0"))
    # Qt 6.4 gives the contents' size, later releases the decorated window's,
    # as the compositor counts it.
    left, top, right, bottom = DECORATION_MARGINS
    decorated = (size[0] + left + right, size[1] + top + bottom)
    check(least == greatest and least in (size, decorated),
          f"the window is not fixed at {size}: least {least}, greatest {greatest}")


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


def wayland_without_x(executable, out_dir):
    """On a Wayland session with no X server, where nothing names Qt's
    platform (neither DISPLAY nor QT_QPA_PLATFORM), on weston's headless
    backend: the program starts natively on Wayland, as a client of the
    compositor with the desktop entry's ID as its app id, and computes the
    README's example there."""
    compositor = Compositor(out_dir, "headless", "only")
    program = None
    try:
        env = {k: v for k, v in compositor.environment().items() if k != "QT_QPA_PLATFORM"}
        program = Program(executable, env=env)
        app = application(program)
        controls = Controls(app)
        controls.wait_texts(AT_START, "every field to show 0 at start, with Wayland alone")
        done = subprocess.run(["xdotool", "search", "--all", "--pid", str(program.pid), "--name",
                               "."], capture_output=True, text=True, timeout=WAIT,
                              stdin=subprocess.DEVNULL)
        check(done.stdout.split() == [], f"the program has X windows: {done.stdout.split()}")
        toplevel = wait_for("the window's toplevel in the compositor's log",
                            lambda: (lambda t: t if t and "set_app_id" in t else None)(
                                compositor.toplevel(CAPTION)))
        check(toplevel["set_app_id"] == f'"{APP_ID}"',
              f"app id {toplevel['set_app_id']}, not {APP_ID}")
        check(toplevel.get("pid", program.pid) == program.pid,
              f"the toplevel titled {CAPTION!r} is process {toplevel.get('pid')}'s")
        for name, text in INPUTS.items():
            check(Atspi.EditableText.set_text_contents(controls.fields[name], text),
                  f"{name} took no text")
        check(Atspi.Action.do_action(controls.button, 0), "the button took no press")
        controls.wait_texts(COMPUTED, "the compute pressed through the accessibility bus")
        check(program.running(), "the program ended on Wayland")
    finally:
        if program is not None:
            program.kill()
        compositor.close()


def wayland_window(executable, out_dir):
    """On weston's headless backend, natively on Wayland: the app id, title
    and fixed size the compositor is given; the window and its fourteen
    fields and button where they are on X11, drawn there with the window
    icon in Qt's title bar; a compute through the accessibility bus with the
    README's example values."""
    size, x11 = x11_layout(executable)
    compositor = Compositor(out_dir, "headless", "headless")
    program = None
    try:
        program = Program(executable, env=compositor.environment())
        app = application(program)
        check(app.get_toolkit_name() == "Qt", f"toolkit {app.get_toolkit_name()!r}")
        controls = Controls(app)
        controls.wait_texts(AT_START, "every field to show 0 at start, on Wayland")
        check_native(program, compositor, size)
        frame = Atspi.Component.get_extents(main_frame(app), Atspi.CoordType.SCREEN)
        check((frame.width, frame.height) == size,
              f"the window is {frame.width}x{frame.height} on Wayland, {size} on X11")
        wayland = layout(controls, (frame.x, frame.y))
        moved = {name: (x11[name], rectangle) for name, rectangle in wayland.items()
                 if rectangle != x11[name]}
        check(not moved, f"laid out otherwise than on X11 (X11, Wayland): {moved}")

        for name, text in INPUTS.items():
            check(Atspi.EditableText.set_text_contents(controls.fields[name], text),
                  f"{name} took no text")
        check(Atspi.Action.do_action(controls.button, 0), "the button took no press")
        controls.wait_texts(COMPUTED, "the compute pressed through the accessibility bus")

        picture = os.path.join(out_dir, "torvane-wayland.png")
        compositor.screenshot(picture)
        check_drawn(Screenshot(picture), size, wayland)
    finally:
        if program is not None:
            program.kill()
        compositor.close()


def check_drawn(shot, size, rectangles):
    """The decorated window is found in the screenshot by its size; in it, Qt's title bar shows the window icon, and each field
    is drawn where the accessibility bus says it is."""
    left, top, right, bottom = DECORATION_MARGINS
    x, y = shot.window(size[0] + left + right, size[1] + top + bottom)
    ix, iy, iw, ih = TITLE_BAR_ICON
    title_bar = shot.at(x + ix + iw + 4, y + iy + ih // 2)
    icon = [shot.at(x + ix + i, y + iy + j) for i in range(iw) for j in range(ih)]
    drawn = sum(1 for pixel in icon if pixel != title_bar)
    check(drawn > len(icon) // 3, f"no icon in the title bar: {drawn} of {len(icon)} pixels drawn")
    # Each field's inside, above its text, in the field's colour; just above
    # its frame, the window's.
    window = shot.at(x + left + 2, y + top + 2)
    insides = {}
    for name, (fx, fy, fw, fh) in rectangles.items():
        if name == BUTTON:
            continue
        insides[name] = shot.at(x + left + fx + fw - 5, y + top + fy + 4)
        above = shot.at(x + left + fx + fw // 2, y + top + fy - 3)
        check(above == window, f"{name}: the window's colour is not just above it: {above}")
    check(len(set(insides.values())) == 1 and window not in insides.values(),
          f"the fields are not drawn where they are reported: {insides}, the window {window}")


def hold(*names):
    """Presses each key for a moment, as a hand does: weston grants a popup
    menu only to the serial of a key still down (xdotool's quick presses are
    released before Qt asks)."""
    for name in names:
        run("xdotool", "keydown", name, "sleep", "0.3", "keyup", name)


def wayland_keys(executable, out_dir):
    """On weston in a window of the test's X display, keys reach the
    window through the compositor's seat: the button's focus at start, Tab
    and typing into the inputs (Ctrl+V of a number and its line break into
    Kp pastes the number), Enter on the button computes, Alt+Space
    opens the system menu and its A the about box, which Escape closes;
    Escape then ends the program cleanly."""
    compositor = Compositor(out_dir, "x11", "nested")
    program = None
    try:
        nested = run("xdotool", "search", "--sync", "--classname", "^weston").split()
        check(len(nested) == 1, f"expected one weston window, got {nested}")
        run("xdotool", "windowactivate", "--sync", nested[0])
        program = Program(executable, env=dict(compositor.environment(), **QT_WAYLAND_EXIT_LEAKS))
        app = application(program)
        controls = Controls(app)
        frame = Atspi.Component.get_extents(main_frame(app), Atspi.CoordType.SCREEN)
        check_native(program, compositor, (frame.width, frame.height))
        controls.wait_start_focus()
        for name, text in INPUTS.items():
            hold("Tab")
            wait_for(f"{name} to take the focus", lambda: controls.focused(controls.fields[name]))
            if name == "Kp":
                paste_with_its_line_break(compositor, controls, name, text)
                continue
            hold("ctrl+a")
            run("xdotool", "type", "--delay", "15", "--", text)
            controls.wait_texts({**controls.texts(), name: text}, f"{name} to show {text!r}")
        hold("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        wait_for("the button to take the focus back", lambda: controls.focused(controls.button))
        hold("Return")
        controls.wait_texts(COMPUTED, "Enter on the button's results, on Wayland")

        # Alt+Space stays down until the menu shows: a window slowed by load
        # can ask for its popup after a fixed hold has ended, when weston no
        # longer grants it.
        watch = ShowingWatch()
        run("xdotool", "keydown", "alt+space")
        try:
            menu = watch.popup_menu(program)
        finally:
            run("xdotool", "keyup", "alt+space")
            watch.close()
        check(menu_items(menu) == SYSTEM_MENU, f"system menu items: {menu_items(menu)}")
        hold("a")
        about = wait_for("the about box", lambda: next(
            (t for t in top_levels(app) if t is not None and t.get_name() == ABOUT_TITLE), None))
        texts = [n.get_name() for n in descendants(about) if n.get_role() == Atspi.Role.LABEL]
        check(all(text in texts for text in ABOUT_TEXTS), f"the about box says {texts}")
        run("import", "-window", "root", os.path.join(out_dir, "torvane-wayland-about.png"))
        hold("Escape")
        wait_for("the about box to close", lambda: not any(
            t is not None and t.get_name() == ABOUT_TITLE for t in top_levels(app)))
        check(controls.texts() == COMPUTED, "a text changed while the about box was open")
        wait_for("the window to take the keys back", lambda: controls.focused(controls.button))
        click_maximise(compositor, nested[0], app)
        hold("Escape")
        expect_clean_exit(program, "Escape, on Wayland")
    finally:
        if program is not None:
            program.kill()
        compositor.close()


def paste_with_its_line_break(compositor, controls, name, text):
    """Ctrl+V of the text and a line break, from a clipboard another Wayland
    client owns, pastes the text alone."""
    client = compositor.toplevel(CAPTION)["client"]
    offered = compositor.selections_offered(client)
    # wl-copy takes the keyboard for a moment to own the clipboard; the
    # compositor offers the clipboard to the window as the keyboard comes back.
    owner = subprocess.Popen(["wl-copy", "--foreground", text + "\r\n"],
                             env=compositor.environment(), stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("the clipboard offered back to the window",
                 lambda: compositor.selections_offered(client) > offered)
        wait_for(f"{name} to have the focus back", lambda: controls.focused(controls.fields[name]))
        hold("ctrl+a", "ctrl+v")
        controls.wait_texts({**controls.texts(), name: text}, f"{name} to show {text!r} pasted")
    finally:
        owner.kill()
        owner.wait()


def click_maximise(compositor, nested, app):
    """A click on the maximise button of Qt's title bar: the compositor is
    asked to maximise, the window at once asks to be restored, and it keeps
    its size."""
    frame = Atspi.Component.get_extents(main_frame(app), Atspi.CoordType.SCREEN)
    size = (frame.width, frame.height)
    left, top, right, bottom = DECORATION_MARGINS
    width = size[0] + left + right
    shot_path = os.path.join(os.path.dirname(compositor.log), "torvane-wayland-keys.png")
    run("import", "-window", nested, shot_path)
    x, y = Screenshot(shot_path).window(width, size[1] + top + bottom)
    nx, ny, _, _ = client_geometry(nested)
    bx, by = MAXIMISE_BUTTON
    # Into the compositor's window from outside it, then onto the button: the
    # compositor follows the pointer by its motion in that window.
    tx, ty = nx + x + width - bx, ny + y + by
    run("xdotool", "mousemove", str(nx + client_geometry(nested)[2] + 5), str(ty), "sleep", "0.2",
        "mousemove", str(tx - 5), str(ty), "sleep", "0.2", "mousemove", str(tx), str(ty),
        "sleep", "0.3", "mousedown", "1", "sleep", "0.2", "mouseup", "1")
    requests = wait_for("the maximise asked for and taken back", lambda: (
        lambda t: t if t and "unset_maximized" in t else None)(compositor.toplevel(CAPTION)))
    check("set_maximized" in requests, f"no maximise asked for: {sorted(requests)}")
    frame = Atspi.Component.get_extents(main_frame(app), Atspi.CoordType.SCREEN)
    check((frame.width, frame.height) == size,
          f"the window is {frame.width}x{frame.height} after the maximise, {size} before")


# Qt's Wayland platform keeps its keyboard's key map and a few protocol
# objects to the end of the process; only those, inside the libraries that
# hold them, are let pass. (Under the sanitizers' leak check.)
QT_WAYLAND_EXIT_LEAKS = {
    "LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                   "qt-wayland-exit.supp") + ":print_suppressions=0",
    "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                           "fast_unwind_on_malloc=0"])),
}
