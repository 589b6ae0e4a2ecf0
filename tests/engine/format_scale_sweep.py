#!/usr/bin/env python3
"""Sweeps the formatter's fast scaling over every binary exponent, exactly.

ScaleFast multiplies the normalized significand F (top bit set) by the cut
power of ten P for the scale the exponent gives, and keeps V = F * P. With
point = 126 - top - b it takes whole = floor(V / 2^(point + 64)) and the
fraction's top 64 bits, floor(V / 2^point) mod 2^64. The true scaled value
x lies in [V, V + 2^64) / 2^(point + 64), so whole is floor(x) unless the
fraction is one of the top three values; only there is it in doubt, and only
where whole and whole + 1 give other digits does it hand over to the exact
path. In doubt means x is within 3 * 2^-64 below an integer, or within
2^-point above one (an integer itself included).

Per exponent, x = f * u / v with u / v = 2^e * 10^scale in lowest terms
(powers of two and five), so frac(x) = ((f * u) mod v) / v. Two kinds of f
come near an integer:
- x an integer: f a multiple of v. The cut table puts whole at x - 1, in
  doubt, and the digits of x - 1 and x differ only where x + 505 is a
  multiple of 1000 (eighteen digits) or x + 5050 of 10^4 (nineteen); these
  residues repeat with period 10^4 in f / v, so one period settles them all.
- x not an integer: (f * u) mod v in the top 3 * v / 2^64 residues or the
  lowest v / 2^66, windows of a linear function modulo v whose members come
  out of a Euclid-like descent in steps logarithmic in v (the continued
  fraction of u / v), without trying significands one by one. Each member is
  run through the fast path's arithmetic and settled against its exact value.

Domains: every double (normal significands of 53 bits, the subnormals' of 1
to 52 bits), and, with --wide, significands of 64 bits at every exponent of
the leading bit, which ShownDigits accepts too: no double hands over, so the
tests pin some of these to show the handover and the exact path working.
Prints a summary per domain, and with --list each non-integer input in doubt
and two integer ones handing over per exponent; fails on an assertion if a
fast answer would differ from the exact one (a fault in the bound above), and
exits non-zero if the doubles handing over are not as many as
--expect-doubles-handing-over says.
"""

import argparse
import sys

MIN_SCALE = -342
MAX_SCALE = 341


def floor_log10_pow2(e):
    return (e * 315653) >> 20


def floor_log2_pow10(k):
    return (k * 1741647) >> 19


def cut_power_of_ten(k):
    """P with P * 2^(b - 127) <= 10^k < (P + 1) * 2^(b - 127), b = floor(log2 10^k)."""
    b = floor_log2_pow10(k)
    shift = 127 - b
    if k >= 0:
        value = 10**k << shift if shift >= 0 else 10**k >> -shift
    else:
        value = (1 << shift) // 10**-k
    assert 1 << 127 <= value < 1 << 128, k
    return value


def round_scaled(scaled, estimate):
    """RoundScaled: the 17-digit half-up cut, then the 16th-digit rule."""
    if scaled >= 10**18:
        digits, exponent = (scaled + 5050) // 10**4, estimate + 1
    else:
        digits, exponent = (scaled + 505) // 1000, estimate
    if digits == 10**15:
        digits, exponent = 10**14, exponent + 1
    return digits, exponent


def first_in_window(a, m, low, high):
    """The least x >= 0 with low <= (a * x) mod m <= high, or None.

    0 <= a < m, 0 <= low <= high < m.
    """
    if low == 0:
        return 0
    a %= m
    if a == 0:
        return None
    if 2 * a > m:
        # (m - a) x mod m = m - (a x mod m) whenever a x mod m is not zero,
        # which low > 0 ensures: keeps the descent logarithmic.
        return first_in_window(m - a, m, m - high, m - low)
    x = -(-low // a)
    if a * x <= high:
        return x
    # No multiple of a lies in [low, high], so high - low < a and the residues
    # mod a run from low % a to high % a without wrapping. The least x is the
    # least y >= 1 with a multiple of a in [low + m y, high + m y], that is
    # with (-m y) mod a in [low % a, high % a].
    y = first_in_window((-m) % a, a, low % a, high % a)
    if y is None:
        return None
    return -(-(low + m * y) // a)


def all_in_window(a, m, low, high, first, last):
    """Every x in [first, last] with low <= (a * x) mod m <= high."""
    found = []
    x = first
    while x <= last:
        offset = (a * x) % m
        # (a (x + t)) mod m in [low, high] <=> (a t) mod m in [low - offset,
        # high - offset] mod m, one or two windows.
        lo, hi = (low - offset) % m, (high - offset) % m
        if lo <= hi:
            t = first_in_window(a, m, lo, hi)
        else:
            candidates = [first_in_window(a, m, 0, hi), first_in_window(a, m, lo, m - 1)]
            candidates = [c for c in candidates if c is not None]
            t = min(candidates) if candidates else None
        if t is None or x + t > last:
            break
        found.append(x + t)
        x += t + 1
    return found


def reduced_ratio(binary_exponent, scale):
    """u / v = 2^binary_exponent * 10^scale in lowest terms."""
    twos = binary_exponent + scale
    u = 5**max(scale, 0) << max(twos, 0)
    v = 5**max(-scale, 0) << max(-twos, 0)
    return u, v


def fast_path(f, shift, power, point, estimate):
    """ScaleFast's arithmetic: (whole, in doubt, hands over)."""
    product = (f << shift) * power
    whole = product >> (point + 64)
    fraction = (product >> point) & ((1 << 64) - 1)
    in_doubt = fraction >= (1 << 64) - 3
    hands_over = in_doubt and round_scaled(whole, estimate) != round_scaled(whole + 1, estimate)
    return whole, in_doubt, hands_over


def sweep_exponent(top, bits, binary_exponent):
    """Significands f of `bits` bits (2^(bits-1) <= f < 2^bits), m = f *
    2^binary_exponent with its leading bit at 2^top. Returns the count of
    integer scaled values, how many of them hand over, and (f, whole, exact,
    hands over, integer) for every non-integer one in doubt and the first two
    integer ones handing over."""
    shift = 64 - bits
    estimate = floor_log10_pow2(top)
    scale = 17 - estimate
    assert MIN_SCALE <= scale <= MAX_SCALE, top
    power = cut_power_of_ten(scale)
    point = 126 - top - floor_log2_pow10(scale)
    assert 67 <= point <= 70, (top, point)
    u, v = reduced_ratio(binary_exponent, scale)
    first, last = 1 << (bits - 1), (1 << bits) - 1

    # Integers: x = j * u for j = f / v over [j_first, j_last].
    j_first, j_last = -(-first // v), last // v
    integers = max(0, j_last - j_first + 1)
    # Eighteen digits below j_nineteen, nineteen from there. The digits of
    # x - 1 and x differ where x + 505 is a multiple of 1000 (eighteen
    # digits) or x + 5050 of 10^4 (nineteen); x mod 10^4 repeats with period
    # 10^4 in j, so one period of each part finds every such j.
    # With a power of ten the table holds exactly, x comes out exact and
    # never in doubt; with a cut one, whole is x - 1, in doubt.
    period = 10**4
    j_nineteen = -(-10**18 // u)
    integer_handovers = 0
    integer_rows = []
    table_exact = 0 <= scale and (power << max(floor_log2_pow10(scale) - 127, 0)) == (
        10**scale << max(127 - floor_log2_pow10(scale), 0))
    for part_first, part_last, divisor, offset in (
            (j_first, min(j_last, j_nineteen - 1), 1000, 505),
            (max(j_first, j_nineteen), j_last, 10**4, 5050)):
        for j in range(part_first, min(part_last, part_first + period - 1) + 1):
            if not table_exact and (j * u + offset) % divisor == 0:
                integer_handovers += (part_last - j) // period + 1
                if len(integer_rows) < 2:
                    integer_rows.append(j)
    for j in integer_rows:
        whole, in_doubt, hands_over = fast_path(j * v, shift, power, point, estimate)
        assert whole == j * u - 1 and hands_over, (top, j)
    if integers <= 10**4:
        for j in range(j_first, j_last + 1):
            whole, in_doubt, hands_over = fast_path(j * v, shift, power, point, estimate)
            assert whole in (j * u - 1, j * u), (top, j)
            x = j * u
            apart = (x + 505) % 1000 == 0 if x < 10**18 else (x + 5050) % 10**4 == 0
            assert hands_over == (apart and whole == x - 1), (top, j)

    # Non-integers near an integer, from below and from above.
    rows = []
    # frac(x) >= 1 - 3 * 2^-64, or 0 < frac(x) < 2^-66.
    below = (3 * v) >> 64
    above = (v - 1) >> 66
    candidates = []
    if below >= 1:
        candidates += all_in_window(u % v, v, v - below, v - 1, first, last)
    if above >= 1:
        candidates += all_in_window(u % v, v, 1, above, first, last)
    for f in sorted(set(candidates)):
        if (f * u) % v == 0:
            continue
        whole, in_doubt, hands_over = fast_path(f, shift, power, point, estimate)
        exact = (f * u) // v
        assert exact in (whole, whole + 1), (f, binary_exponent)
        if not in_doubt:
            assert whole == exact, (f, binary_exponent)
            continue
        assert hands_over or round_scaled(whole, estimate) == round_scaled(exact, estimate)
        rows.append((f, whole, exact, hands_over, False))
    for j in integer_rows:
        rows.append((j * v, j * u - 1, j * u, True, True))
    return integers, integer_handovers, rows


def doubles():
    """(top, bits, binary_exponent) for every double's exponent class."""
    for biased in range(1, 2047):
        yield biased - 1023, 53, biased - 1075
    for bits in range(1, 53):
        yield bits - 1 - 1074, bits, -1074


def wide():
    """64-bit significands at every leading-bit exponent of the doubles."""
    for top in range(-1074, 1024):
        yield top, 64, top - 63


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wide", action="store_true", help="also sweep 64-bit significands")
    parser.add_argument("--expect-doubles-handing-over", type=int, default=None)
    parser.add_argument("--list", action="store_true", help="print the inputs in doubt")
    args = parser.parse_args()

    domains = [("double", doubles())]
    if args.wide:
        domains.append(("wide", wide()))
    status = 0
    for name, classes in domains:
        exponents = integers = near = handing_over = 0
        for top, bits, binary_exponent in classes:
            exponents += 1
            count, integer_handovers, rows = sweep_exponent(top, bits, binary_exponent)
            integers += count
            handing_over += integer_handovers
            for f, whole, exact, hands_over, integer in rows:
                handing_over += hands_over and not integer
                near += not integer
                kind = "integer" if integer else "in doubt"
                if args.list:
                    print(f"{name}: {kind}: significand 0x{f:X} * 2^{binary_exponent}, "
                          f"scale {17 - floor_log10_pow2(top)}: whole {whole}, "
                          f"exact floor {exact}, {'hands over' if hands_over else 'answers'}")
        print(f"{name}: {exponents} exponents; {integers} inputs with an integer scaled value, "
              f"{near} others in doubt; {handing_over} inputs handing over to the exact path")
        if name == "double" and args.expect_doubles_handing_over is not None and (
                handing_over != args.expect_doubles_handing_over):
            print(f"double: expected {args.expect_doubles_handing_over} handing over")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
