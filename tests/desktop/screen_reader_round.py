"""What a screen reader says: Orca listening while the window is driven by
keys alone."""

import os

from desktop_support import (BUTTON, NUMBER_ENTRY_MESSAGE, FIELDS, INPUTS, COMPUTED, WAIT, Failure,
                             check, run, Program, find_window, application, Controls, key,
                             expect_clean_exit, RESULT_FIELDS, INPUT_FIELDS)
from screen_reader import ScreenReader, ScreenReaderFailure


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
