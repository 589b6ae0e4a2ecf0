#!/usr/bin/env python3
"""Writes the seed corpus of format_number_fuzz: one 8-byte file per bit
pattern, little-endian as the fuzz target reads it, named for what it holds.

Run from this folder: python3 make_format_number_corpus.py
"""

import os
import struct

# Values by the decimal that names them (Python reads it as the nearest double).
VALUES = {
    "zero": 0.0,
    "negative_zero": -0.0,
    "one": 1.0,
    "minus_one": -1.0,
    "half": 0.5,
    "one_third": 1 / 3,
    "two_thirds": 2 / 3,
    "point_one": 0.1,
    "point_three_sum": 0.1 + 0.2,
    "just_below_hundred": 99.99999999999999,
    "nines_point_four": 999999999999999.4,
    "nines_point_five": 999999999999999.5,
    "ten_to_fifteen": 1e15,
    "ten_to_sixteen": 1e16,
    "eighteen_digit_integer": 123456789012345678.0,
    "ten_to_minus_four": 1e-4,
    "ten_to_minus_five": 1e-5,
    "minus_two_point_five_e_minus_ten": -2.5e-10,
    "double_rounding_49": 0.1234567890123455,
    "largest": 1.7976931348623157e308,
    "smallest_normal": 2.2250738585072014e-308,
    "smallest_subnormal": 5e-324,
    "ten_to_twenty_two": 1e22,
    "ten_to_twenty_three": 1e23,
    "round_trip_low_edge": 2.22507385850721e-308,
    "round_trip_high_edge": 1.79769313486231e308,
    "fixed_form_longest": -0.00012345678901234567,
    "exponential_longest": -1.2345678901234567e-308,
    "exponent_three_digits": 1.5e100,
}

# Patterns by their bits: the largest subnormal and the texts chosen by bits.
PATTERNS = {
    "largest_subnormal": 0x000FFFFFFFFFFFFF,
    "negative_smallest_subnormal": 0x8000000000000001,
    "infinity": 0x7FF0000000000000,
    "negative_infinity": 0xFFF0000000000000,
    "indefinite": 0xFFF8000000000000,
    "quiet_nan": 0x7FF8000000000000,
    "negative_quiet_nan": 0xFFF8000000000001,
    "signalling_nan": 0x7FF0000000000001,
    "negative_signalling_nan": 0xFFF4000000000000,
}


def main():
    folder = os.path.join("corpus", "format_number")
    os.makedirs(folder, exist_ok=True)
    for name, value in VALUES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(struct.pack("<d", value))
    for name, bits in PATTERNS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(struct.pack("<Q", bits))


if __name__ == "__main__":
    main()
