#!/usr/bin/env python3
"""Drives the calculator's real executable on a desktop from outside.

Keys and clicks go in through xdotool, as a user's would; the window's state
comes back through the accessibility bus (AT-SPI) and the window manager's
properties. Runs inside the session that run_desktop_test.sh sets up. The
rounds live beside this file, one file a concern, on desktop_support.py.

  desktop_scenario.py EXECUTABLE OUTPUT_DIR [ROUND...]

With round names, runs only those rounds.
"""

import os
import signal
import subprocess
import sys

from accessibility import extents_at_a_scale, fields_as_a_screen_reader_asks
from desktop_support import Atspi, Failure
from layout_and_keys import (arguments_change_nothing, compute_then_escape, enter_in_fields,
                             long_values_show_their_start, result_fields_are_read_only)
from paste_and_drops import middle_click_undo_and_drops, pasted_line_breaks
from screen_reader_round import screen_reader_hears_the_window
from title_and_help import help_in_each_window, help_with_a_menu_open, title_follows_the_executable
from wayland import wayland_keys, wayland_session_runs_on_x11, wayland_window, wayland_without_x

ROUNDS = [compute_then_escape, enter_in_fields, title_follows_the_executable,
          help_in_each_window, arguments_change_nothing, wayland_session_runs_on_x11,
          long_values_show_their_start, result_fields_are_read_only, help_with_a_menu_open,
          pasted_line_breaks, middle_click_undo_and_drops, extents_at_a_scale,
          fields_as_a_screen_reader_asks, screen_reader_hears_the_window, wayland_window,
          wayland_keys, wayland_without_x]


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    executable, out_dir = os.path.abspath(sys.argv[1]), sys.argv[2]
    chosen = sys.argv[3:]
    unknown = set(chosen) - {round_.__name__ for round_ in ROUNDS}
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
    for round_ in ROUNDS:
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
