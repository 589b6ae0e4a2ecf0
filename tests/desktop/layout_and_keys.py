"""The window as it starts, is laid out and is driven by keys and clicks:
its place and hints, compute and Escape, Enter in a field, the system menu
and the about box, Qt's options, long and negative values, the read-only
results."""

import os
import re
import shutil
import subprocess
import tempfile
import time

from desktop_support import (Atspi, CAPTION, NUMBER_ENTRY_MESSAGE, FIELDS, COMPUTED, AT_START,
                             WAIT, check, wait_for, run, Program, find_window, xprop,
                             client_geometry, settled_frame, check_window_manager_view,
                             application, descendants, top_levels, Controls, centre, ShowingWatch,
                             menu_items, click, key, type_into, fill_inputs, compute, screenshot,
                             expect_clean_exit, open_system_menu, RESULT_FIELDS, INPUT_FIELDS,
                             caret, first_visible_offset, states, clipboard, windows_named)


# The README's picture of the window is the first round's screenshot, after
# the compute with the README's example values (INPUTS). It is written only
# when asked for, by running this test with TORVANE_README_SCREENSHOT=1, e.g.
#   TORVANE_README_SCREENSHOT=1 ctest --preset asan -R '^desktop.compute_then_escape$'
# and stripped of the capture's dates, so the same window gives the same file.
README_SCREENSHOT = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                 "..", "..", "docs", "torvane-window.png")


def keep_for_readme(out_dir):
    if os.environ.get("TORVANE_README_SCREENSHOT") != "1":
        return
    run("convert", os.path.join(out_dir, "torvane-window.png"), "-strip",
        os.path.normpath(README_SCREENSHOT))


def compute_then_escape(executable, out_dir):
    """Start, check the window, compute, keep a screenshot, Escape: status 0."""
    program = Program(executable)
    try:
        window = find_window(program)
        frame = check_window_manager_view(window)
        controls = Controls(application(program))
        controls.wait_texts(AT_START, "every field to show 0 at start")
        controls.wait_start_focus()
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


def system_menu_without_alt_space(executable, out_dir):
    """Where the desktop keeps Alt+Space for its own window menu (GNOME),
    Shift+F10, the Menu key and a right click on the window's background
    open the window's system menu, whose about item opens the about box."""
    program = Program(executable)
    try:
        window = find_window(program)
        controls = Controls(application(program))
        controls.wait_start_focus()
        x, y, _, _ = client_geometry(window)
        # The window's top-left corner holds no control.
        for keys, right_click_at in (("shift+F10", None), ("Menu", None), (None, (x + 8, y + 8))):
            open_system_menu(program, keys, right_click_at)
            key("a")
            how = keys or "a right click"
            about = wait_for(f"the about box from the system menu opened by {how}",
                             lambda: windows_named(program, "关于 Torvane"))
            check(len(about) == 1, f"{how}: {len(about)} about boxes")
            key("Escape")
            wait_for(f"the about box opened by {how} to close",
                     lambda: not windows_named(program, "关于 Torvane"))
        check(controls.texts() == AT_START, "a text changed with the system menu")
        key("Escape")
        expect_clean_exit(program, "Escape after the system menus")
    finally:
        program.kill()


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
        controls.wait_start_focus()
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
            controls.wait_start_focus()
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
