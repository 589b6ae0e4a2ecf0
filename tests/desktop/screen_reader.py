"""Orca, the screen reader, on the desktop test's own display and buses.

Orca speaks through a speech-dispatcher of its own, whose espeak-ng voice
plays into ALSA's null device: with no sound server the voice would block and
Orca would stall after a few utterances. What Orca says is read back from its
debug log. Every setting lives under the session's XDG directories
(desktop_session.sh), so nothing of the user's is read or written.
"""

import os
import re
import signal
import subprocess
import time

from desktop_support import Failure, wait_for

SPEECHD_CONF = """\
# The test's own speech server: its voice plays into ALSA's null device.
LogLevel 3
LogDir "{log_dir}"
DisableAutoSpawn
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
"""

# One line of Orca's debug log per utterance: the time, then the text in
# quotes, then the voice (a name, a dictionary or a list of them).
SPOKEN = re.compile(r"^[\d:.]+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)?\s*(?:\[?\{.*\}\]?)?\s*$")

# Run by Orca as it starts: its debug log goes out line by line, so that
# what it says can be read as soon as it is said; and no echo of the keys
# pressed, so that all it says comes from what the program tells it.
ORCA_CUSTOMIZATIONS = """\
from orca import debug, settings

debug.debugFile.reconfigure(line_buffering=True)
settings.enableKeyEcho = False
"""


class ScreenReaderFailure(Exception):
    """The screen reader could not be started or did not say what was
    awaited. Not a Failure: a speech server or an Orca that has ended fails
    a wait at once, where a Failure inside a probe is only tried again."""


def _session_dir(name):
    path = os.environ.get(name)
    if not path:
        raise ScreenReaderFailure(f"{name} is not set: the screen reader needs a test session")
    return path


class ScreenReader:
    """speech-dispatcher and Orca, each in a process group of its own, both
    ended by close()."""

    def __init__(self, log_dir, timeout, start_timeout=60):
        """Waits up to start_timeout for Orca to speak, then up to timeout
        for anything awaited."""
        self.timeout = timeout
        self._said = []
        self._unread = b""
        self._read_to = 0
        config = os.path.join(_session_dir("XDG_CONFIG_HOME"), "speech-dispatcher")
        runtime = _session_dir("XDG_RUNTIME_DIR")
        orca_dir = os.path.join(_session_dir("XDG_DATA_HOME"), "orca")
        os.makedirs(orca_dir, exist_ok=True)
        with open(os.path.join(orca_dir, "orca-customizations.py"), "w") as f:
            f.write(ORCA_CUSTOMIZATIONS)
        os.makedirs(config, exist_ok=True)
        speechd_log = os.path.join(log_dir, "speech-dispatcher")
        os.makedirs(speechd_log, exist_ok=True)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(log_dir=speechd_log))
        socket = os.path.join(runtime, "torvane-speechd.sock")
        self.log = os.path.join(log_dir, "orca-debug.log")
        # Orca will not start while another Orca of the same user runs
        # anywhere (the user's own screen reader, another test run), though
        # this one shares nothing with it: the pgrep it asks finds none.
        bin_dir = os.path.join(runtime, "screen-reader-bin")
        os.makedirs(bin_dir, exist_ok=True)
        pgrep = os.path.join(bin_dir, "pgrep")
        with open(pgrep, "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(pgrep, 0o755)
        env = dict(os.environ, SPEECHD_ADDRESS=f"unix_socket:{socket}",
                   GSETTINGS_BACKEND="memory",
                   PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        self._groups = []
        self._outputs = []
        try:
            # Should this program be ended before it can end them, Orca goes
            # with the session's display and the speech server soon after.
            self._spawn(["speech-dispatcher", "--run-single", "--timeout", str(start_timeout),
                         "--communication-method", "unix_socket", "--socket-path", socket,
                         "--config-dir", config], env, os.path.join(log_dir, "speechd.out"))
            self._wait("the speech server's socket", lambda: os.path.exists(socket),
                       start_timeout)
            if os.path.exists(self.log):
                os.remove(self.log)
            self._spawn(["orca", "--debug-file", self.log], env,
                        os.path.join(log_dir, "orca.out"))
            self._wait("Orca to speak", lambda: "Screen reader on." in self.spoken(),
                       start_timeout)
        except BaseException:
            self.close()
            raise

    def _spawn(self, command, env, output):
        out = open(output, "w")
        self._outputs.append(out)
        try:
            self._groups.append(subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                                 stdout=out, stderr=subprocess.STDOUT,
                                                 start_new_session=True))
        except OSError as error:
            raise ScreenReaderFailure(f"cannot start {command[0]}: {error}") from None

    def _wait(self, what, probe, timeout=None):
        def while_running():
            for process in self._groups:
                if _ended(process):
                    raise ScreenReaderFailure(f"{process.args[0]} ended while waiting for {what}")
            return probe()

        try:
            return wait_for(what, while_running, timeout or self.timeout)
        except Failure as failure:
            raise ScreenReaderFailure(str(failure)) from None

    def spoken(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log, "rb") as f:
                f.seek(self._read_to)
                data = f.read()
        except FileNotFoundError:
            return []
        self._read_to += len(data)
        # Only whole lines: the last one may still be being written.
        *lines, self._unread = (self._unread + data).split(b"\n")
        for line in lines:
            spoken = SPOKEN.match(line.decode("utf-8", errors="replace"))
            if spoken:
                self._said.append(spoken.group(1))
        return list(self._said)

    def mark(self):
        """A place in the speech: what follows it is spoken after now."""
        return len(self.spoken())

    def since(self, mark):
        return self.spoken()[mark:]

    def quiet(self, seconds):
        """Waits until nothing more has been said for the given time; returns
        the mark after all of it."""
        last = {"mark": self.mark(), "at": time.monotonic()}

        def settled():
            now = self.mark()
            if now != last["mark"]:
                last.update(mark=now, at=time.monotonic())
            return time.monotonic() - last["at"] >= seconds

        self._wait("the speech to settle", settled)
        return self.mark()

    def wait_for(self, what, probe, mark):
        """Waits until probe(utterances since mark) is true; returns them."""
        try:
            self._wait(what, lambda: probe(self.since(mark)))
            return self.since(mark)
        except ScreenReaderFailure as failure:
            raise ScreenReaderFailure(f"{failure}; heard {self.since(mark)}") from None

    def close(self):
        for process in reversed(self._groups):
            _signal_group(process, signal.SIGTERM)
        for process in self._groups:
            try:
                wait_for(f"{process.args[0]} to end", lambda: _ended(process), 5)
            except Failure:
                pass  # ended below
            # Whatever the group started goes with it; the leader is reaped
            # only then, so that its id still names the group.
            _signal_group(process, signal.SIGKILL)
            process.wait()
        self._groups = []
        for out in self._outputs:
            out.close()
        self._outputs = []


def _signal_group(process, signum):
    try:
        os.killpg(process.pid, signum)
    except ProcessLookupError:
        pass


def _ended(process):
    """Whether the process has ended, leaving it to be reaped."""
    if process.returncode is not None:
        return True
    return os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
