#!/usr/bin/env python3
"""Drives the calculator's real executable on a desktop from outside.

Keys and clicks go in through xdotool, as a user's would; the window's state
comes back through the accessibility bus (AT-SPI) and the window manager's
properties. Runs inside the session that run_desktop_test.sh sets up. The
rounds live beside this file, one file a concern, on desktop_support.py;
rounds.txt lists them.

  desktop_scenario.py EXECUTABLE OUTPUT_DIR [ROUND...]

With round names, runs only those rounds.
"""

import importlib
import os
import signal
import subprocess
import sys

from desktop_support import Atspi, Failure

ROUND_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rounds.txt")


def rounds():
    """The rounds in their list's order, each the function its file holds."""
    found = []
    with open(ROUND_LIST, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            module, name = line.split()
            found.append(getattr(importlib.import_module(module), name))
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    executable, out_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    chosen = sys.argv[3:]
    all_rounds = rounds()
    unknown = set(chosen) - {round_.__name__ for round_ in all_rounds}
    if unknown:
        print(f"no such round: {sorted(unknown)}", file=sys.stderr)
        return 2
    os.makedirs(out_dir, exist_ok=True)
    # Ended from outside (the run's time limit), each round still ends what
    # it started.
    signal.signal(signal.SIGTERM, lambda signum, _: sys.exit(128 + signum))
    Atspi.init()
    Atspi.set_timeout(5000, 15000)
    failures = 0
    for round_ in all_rounds:
        if chosen and round_.__name__ not in chosen:
            continue
        try:
            round_(executable, out_dir)
            print(f"PASS {round_.__name__}")
        except (Failure, subprocess.TimeoutExpired) as error:
            failures += 1
            print(f"FAIL {round_.__name__}: {error}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
