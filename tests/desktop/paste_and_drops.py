"""Texts that come in from outside: pasted from the clipboard or the X
selection, and dragged in from another program."""

import os
import select
import subprocess
import time

from desktop_support import (Atspi, AT_START, check, wait_for, run, Program, find_window,
                             application, descendants, top_levels, Controls, centre, click, key,
                             type_into, expect_clean_exit, clipboard)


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
