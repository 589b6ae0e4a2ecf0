"""What the accessibility bus reports for a screen reader to use: where the
window and its controls are at a scale, each field's attribute run, and the
events of a Tab through the window."""

import os

from desktop_support import (Atspi, GLib, BUTTON, FIELDS, COMPUTED, check, wait_for, run, Program,
                             find_window, client_geometry, settled_frame, application, descendants,
                             top_levels, main_frame, Controls, click, key, type_into, fill_inputs,
                             compute, expect_clean_exit, windows_named, expect_box, caret,
                             first_visible_offset)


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
        check(gained == [f"{name}=" for name in FIELDS],
              f"the focus was told as moving through {gained}")
        key("Escape")
        expect_clean_exit(program, "Escape after the accessibility events")
    finally:
        if record is not None:
            record.close()
        program.kill()
