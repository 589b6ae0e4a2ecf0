"""The Windows installer in a fresh Wine prefix, driven from outside on the
private X display installer_test.sh made: a silent install writes exactly
the program's files under Program Files, the Start-menu shortcut and the
Apps & features entry; the installed program's window, found by its title,
computes the example typed into it with xdotool, each field read back
through the clipboard (selected as Tab reaches it, copied with Ctrl+C);
Escape ends it with status 0; a silent uninstall leaves none of it behind.

    python3 installer_test.py SETUP.exe FOLDER OUT_DIR
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_support import (CAPTION, COMPUTED, FIELDS, INPUTS, Failure,  # noqa: E402
                             check, clipboard, key, run, screenshot, settled_frame, wait_for)

APP = "Torvane"
PUBLISHER = "The Torvane developers"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Torvane"
INSTALLED = r"C:\Program Files\Torvane"
WAIT_WINE = 120  # seconds for Wine to install, start or uninstall


def drive_c(*parts):
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *parts)


INSTALL_DIR = drive_c("Program Files", APP)
SHORTCUT = drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", APP + ".lnk")


class Wine:
    """A Windows program under Wine, its output in a file: the helpers Wine
    starts beside a program (the services, the desktop) inherit its output
    and outlive it, so a pipe would not end when the program does."""

    def __init__(self, *args):
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["wine", *args], stdin=subprocess.DEVNULL,
                                        stdout=self.output, stderr=subprocess.STDOUT)

    def finish(self, timeout=WAIT_WINE):
        """Waits for the program to end; returns (status, output)."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failure(f"{self.process.args[1:]} did not end")
        self.output.seek(0)
        return status, self.output.read().decode(errors="replace")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def wine(*args):
    """The program's output once it has ended well; a failure otherwise."""
    status, output = Wine(*args).finish()
    check(status == 0, f"{args[0]} failed ({status}): {output.strip()}")
    return output


def files_under(folder):
    return {os.path.relpath(os.path.join(root, name), folder)
            for root, _, names in os.walk(folder) for name in names}


def uninstall_entry():
    """The Apps & features entry's values, or None when there is none."""
    status, output = Wine("reg", "query", UNINSTALL_KEY).finish()
    if status != 0:
        return None
    values = {}
    for line in output.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) >= 2 and parts[1].startswith("REG_"):
            values[parts[0]] = parts[2] if len(parts) == 3 else ""
    return values


def install(setup, folder, version):
    wine(setup, "/S")
    installed = files_under(INSTALL_DIR)
    expected = files_under(folder) | {"Uninstall.exe"}
    check(installed == expected, f"installed {sorted(installed ^ expected)} differently")
    check(os.path.isfile(SHORTCUT), "no Start-menu shortcut")
    entry = wait_for("the Apps & features entry", uninstall_entry)
    exe = INSTALLED + "\\" + APP + ".exe"
    for name, value in {"DisplayName": APP, "DisplayVersion": version, "Publisher": PUBLISHER,
                        "DisplayIcon": exe + ",0", "InstallLocation": INSTALLED,
                        "UninstallString": f'"{INSTALLED}\\Uninstall.exe"',
                        "QuietUninstallString": f'"{INSTALLED}\\Uninstall.exe" /S'}.items():
        check(entry.get(name) == value, f"{name} is {entry.get(name)!r}, not {value!r}")
    check(int(entry.get("EstimatedSize", "0"), 0) > 0, "no EstimatedSize")
    print(f"installed: {len(installed)} files, the shortcut, the entry {entry}")


def the_window():
    out = run("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(CAPTION)}$")
    windows = out.split()
    return windows[0] if len(windows) == 1 else None


def read_field(name):
    """The focused field's text, copied as a user would: Tab has selected it
    whole, Ctrl+C copies. A marker put on the clipboard first shows the copy
    has happened, whatever the field holds."""
    marker = f"(nothing copied from {name})"
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=marker.encode(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10, check=True)
    wait_for("the marker on the clipboard", lambda: clipboard() == marker)
    key("ctrl+c")
    return wait_for(f"{name} copied", lambda: (lambda text: text if text not in (None, marker)
                                                 else None)(clipboard()))


def use_the_program(out_dir):
    program = Wine(INSTALLED + "\\" + APP + ".exe")
    try:
        window = wait_for(f"a window titled {CAPTION!r}", the_window, timeout=WAIT_WINE)
        run("xdotool", "windowactivate", "--sync", window)
        wait_for("the window to be active",
                 lambda: run("xdotool", "getactivewindow").strip() == window)
        frame = settled_frame(window)
        # The compute button holds the focus at start; Tab goes on to Kp.
        for name in FIELDS[:4]:
            key("Tab")
            run("xdotool", "type", "--delay", "30", "--", INPUTS[name])
        key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space")
        texts = {}
        for name in FIELDS:
            key("Tab")
            texts[name] = read_field(name)
        check(texts == COMPUTED, f"the fields read {texts}, not {COMPUTED}")
        print("read back:", ", ".join(f"{n} {texts[n]}" for n in FIELDS))
        screenshot(frame, out_dir, "torvane-window-wine.png")
        run("import", "-window", "root", os.path.join(out_dir, "torvane-screen-wine.png"))
        key("Escape")
        status, output = program.finish()
        check(status == 0, f"Escape: exit status {status}, output {output!r}")
    finally:
        program.kill()


def uninstall():
    wine(os.path.join(INSTALL_DIR, "Uninstall.exe"), "/S")
    # The uninstaller runs on from a copy of itself in the temporary folder.
    wait_for("the program's folder to go", lambda: not os.path.exists(INSTALL_DIR),
             timeout=WAIT_WINE)
    wait_for("the Apps & features entry to go", lambda: uninstall_entry() is None,
             timeout=WAIT_WINE)
    check(not os.path.exists(SHORTCUT), "the shortcut is left")
    left = [os.path.join(root, name) for root, dirs, names in os.walk(drive_c())
            for name in dirs + names if APP.lower() in name.lower()]
    check(not left, f"left behind: {left}")
    print("uninstalled: no file, shortcut or entry left")


def main():
    setup, folder, out_dir = sys.argv[1:]
    version = re.fullmatch(r"Torvane-(.+)-setup\.exe", os.path.basename(setup)).group(1)
    try:
        install(setup, folder, version)
        use_the_program(out_dir)
        uninstall()
    except Failure as failure:
        print(f"installer test: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
