"""What a screen reader says: Orca listening while the window is driven by
keys alone."""

import os

from desktop_support import (CAPTION, BUTTON, NUMBER_ENTRY_MESSAGE, FIELDS, INPUTS, COMPUTED, WAIT,
                             Failure, run, Program, find_window, application, Controls, key,
                             expect_clean_exit, RESULT_FIELDS, INPUT_FIELDS, Atspi, gi)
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


# Orca's own words and pauses that differ between its releases, by major
# release:
# - typed_over: its message (a name in orca.messages) when a selected text is
#   typed over;
# - window_pause: whether the window around the focus is said with a pause
#   after it, as the focus enters it;
# - message_pause: whether a message box's text is said with a pause after
#   it, as the box appears;
# - role_names: where it takes the word for a role from: ATK's localised
#   name of the role of the same name, or libatspi's own localised names.
ORCA_RELEASES = {
    43: {"typed_over": "SELECTION_DELETED", "window_pause": True, "message_pause": True,
         "role_names": "atk"},
    48: {"typed_over": "SELECTION_REMOVED", "window_pause": False, "message_pause": False,
         "role_names": "atspi"},
}


def paused(text, pause):
    """An utterance that a pause follows: Orca ends it with a full stop if it
    ends in a letter or a digit."""
    return text + "." if pause and text[-1:].isalnum() else text


class OrcaWords:
    """What the installed Orca says for the roles and events the round
    meets, from its own modules and the accessibility library it asks."""

    def __init__(self):
        try:
            from orca import messages, object_properties, orca_platform
        except ImportError as error:
            raise Failure(f"cannot read the installed Orca's own texts: {error}") from None
        release = int(orca_platform.version.split(".")[0])
        if release not in ORCA_RELEASES:
            raise Failure(f"Orca {orca_platform.version} is not one the round knows: "
                          f"it knows {sorted(ORCA_RELEASES)}")
        self._release = ORCA_RELEASES[release]
        self.typed_over = getattr(messages, self._release["typed_over"])
        self._selected = messages.TEXT_SELECTED
        self._read_only = object_properties.STATE_READ_ONLY_SPEECH

    def role(self, role):
        """The word said for an accessible role."""
        if self._release["role_names"] == "atspi":
            return Atspi.role_get_localized_name(role)
        gi.require_version("Atk", "1.0")
        from gi.repository import Atk
        return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))

    def window(self, name, role):
        """The window around the focus, said as the focus enters it."""
        return paused(f"{name} {self.role(role)}", self._release["window_pause"])

    def message(self, text):
        """A message box's text, said after its title."""
        return paused(text, self._release["message_pause"])

    def field(self, name, read_only):
        """A field taking the focus: its label, role and state."""
        role = self.role(Atspi.Role.TEXT)
        return f"{name} {self._read_only} {role}." if read_only else f"{name} {role}."

    def selected(self, text):
        """A text said as selected."""
        return f"{text} {self._selected}."

    def button(self, name):
        return f"{name} {self.role(Atspi.Role.PUSH_BUTTON)}."

    def dialog(self, title, texts):
        """A dialog as it opens: its title and role, then its texts, each
        once, in order."""
        return [f"{title} {self.role(Atspi.Role.DIALOG)} {' '.join(texts)}"]

    def alert(self, title):
        """A message box as it appears: its role, then its title."""
        return f"{self.role(Atspi.Role.ALERT)} {title}."


class Listener:
    """Keys pressed with a screen reader listening. All it says comes in one
    stream, in order: each press must be followed by exactly what is wanted,
    so anything said twice, early or out of place shows up at the next.
    Every judgement is made: a press that brought something else is noted,
    and the next one listens from where the speech it brought fell quiet."""

    SETTLE = 1.0  # seconds of quiet after a judgement that failed

    def __init__(self, reader, words):
        self.reader = reader
        self.words = words
        self.heard = reader.mark()
        self.log = []  # (keys, what they brought), for the round's record
        self.failures = []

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
            self._missed(label, str(failure))
            return
        said = said[:len(wanted)]
        if said != wanted:
            self._missed(label, f"{label}: heard {said}, expected {wanted}")
            return
        self.log.append((label, said))
        self.heard += len(wanted)

    def _missed(self, label, failure):
        self.failures.append(failure)
        try:
            end = self.reader.quiet(self.SETTLE)
        except ScreenReaderFailure as error:  # Orca or its speech server ended
            self.failures.append(str(error))
            end = None
        self.log.append((label, self.reader.since(self.heard)))
        if end is None:
            self.verdict()
        self.heard = end

    def tab_to(self, name, value):
        """Tab to a field: its label, role and state, then its value, whole
        and once."""
        # The label is the field's name and "=".
        self.press(["Tab"], [self.words.field(f"{name}=", name not in INPUT_FIELDS),
                             self.words.selected(value)])

    def type_over(self, text):
        """Types over the selected text of the field with the focus."""
        self.press([], [self.words.typed_over], typed=text)

    def verdict(self):
        """Fails with every judgement that failed, if any did."""
        if self.failures:
            raise Failure(f"{len(self.failures)} of its judgements failed:\n  "
                          + "\n  ".join(self.failures))

    def record(self):
        return "\n".join(f"[{keys}] " + " | ".join(said) for keys, said in self.log) + "\n"


def screen_reader_hears_the_window(executable, out_dir):
    """Driven by keys alone with Orca listening: each control is heard by its
    label, role and state, then its value whole and once; each box's text
    once as the box appears; the system menu as it opens from the keyboard;
    every text of the about box once as it opens, then line by line;
    Escape."""
    words = OrcaWords()
    try:
        reader = ScreenReader(out_dir, WAIT)
    except ScreenReaderFailure as failure:
        raise Failure(str(failure)) from None
    program = None
    listener = Listener(reader, words)
    title = os.path.basename(executable)
    window = words.window(CAPTION, Atspi.Role.DIALOG)
    button = words.button(BUTTON)
    ok = words.button("确定")
    try:
        program = Program(executable, env=dict(os.environ, **QT_KEY_QUEUE_LEAK))
        find_window(program)
        controls = Controls(application(program))
        listener.press([], [window, button])
        for name in INPUT_FIELDS:
            listener.tab_to(name, "0")
            # Typed over the selected "0".
            listener.type_over(INPUTS[name])
        for name in RESULT_FIELDS:
            listener.tab_to(name, "0")
        listener.press(["Tab"], [button])
        # The results change where the focus is not: nothing to hear.
        listener.press(["Return"], [])
        controls.wait_texts(COMPUTED, "the results computed with Orca listening")
        for name in FIELDS:
            listener.tab_to(name, COMPUTED[name])
        listener.press(["Tab"], [button])
        listener.tab_to("Kp", "2")
        listener.type_over("abc")
        listener.press(["Return"], [words.alert(title), words.message(NUMBER_ENTRY_MESSAGE), ok])
        # The field refused gets the focus back with its text selected.
        listener.press(["Return"], [window, words.field("Kp=", False), words.selected("abc")])
        listener.type_over("0")
        listener.press(["shift+Tab"], [button])
        listener.press(["Return"], [words.alert(title), words.message(REFUSAL_MESSAGE), ok])
        listener.press(["Return"], [window, button])
        # The system menu opened from the keyboard: its first enabled item.
        listener.press(["alt+space"], ["移动(M)"])
        # The about box as it opens: its title, then every text once, in
        # order, the two-word notice line among them; then its button. Then the texts as a user reads them again, line by line
        # (flat review: keypad 8, then 9).
        listener.press(["a"], words.dialog("关于 Torvane", ABOUT_TEXTS) + [ok])
        listener.press(["KP_Up"], [f"{ABOUT_TEXTS[0]} 确定"])
        listener.press(["KP_Page_Up"], [ABOUT_TEXTS[1]])
        listener.press(["KP_Page_Up"], [ABOUT_TEXTS[2]])
        listener.press(["Escape"], [window, button])
        key("Escape")
        try:
            expect_clean_exit(program, "Escape with a screen reader listening")
        except Failure as failure:
            listener.failures.append(str(failure))
        listener.verdict()
    finally:
        with open(os.path.join(out_dir, "orca-speech.txt"), "w") as f:
            f.write(listener.record())
        if program is not None:
            program.kill()
        reader.close()
