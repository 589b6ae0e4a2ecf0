"""The application title, taken from the executable's name, and help (F1)
from each window and with a menu open."""

import os
import shutil
import tempfile

from desktop_support import (Atspi, GLib, check, wait_for, run, Program, find_window, application,
                             Controls, centre, ShowingWatch, key, expect_clean_exit,
                             open_system_menu, windows_named, expect_box, dismiss_box, states)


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
                controls.wait_start_focus()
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
            controls.wait_start_focus()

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
            controls.wait_start_focus()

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
