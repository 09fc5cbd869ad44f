#!/usr/bin/env python3
"""Writes TrackCases.inc: cases of the corridor, the angle along the track and
the rear mark's height, each judged by exact rational arithmetic.

For every case the operands are 80-bit extended numbers (given as bits). The
script works each formula out twice with Python's fractions: once exactly,
and once in the documented order of steps with each step rounded to nearest,
ties to even, at 64 bits of significand (gradual underflow, overflow,
division by zero and invalid operation detected at the step that meets them).
The rounded result's bits (or its fault) go into the table for the core to
match bit for bit; the script itself checks that the rounded result lies
within the error that one rounding per step can make, carried through the
later steps, of the exact value, and writes that exact value beside it.

    python3 make-track-cases.py > TrackCases.inc
"""

import random
import sys
from fractions import Fraction as F

BIAS = 16383
MAX_EXP_FIELD = 0x7FFE
LARGEST = F((1 << 64) - 1) * F(2) ** (MAX_EXP_FIELD - BIAS - 63)


class Fault(Exception):
    pass


def floor_log2(a):
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while F(2) ** e > a:
        e -= 1
    while F(2) ** (e + 1) <= a:
        e += 1
    return e


def ulp_exponent(a):
    return max(floor_log2(a), 1 - BIAS) - 63


class X:
    """An extended number: its exact value, and the sign of a zero."""

    def __init__(self, value, negative_zero=False):
        self.v = F(value)
        self.nz = negative_zero and self.v == 0

    def negative(self):
        return self.v < 0 or self.nz


def round80(v, sign_if_zero=False):
    if v == 0:
        return X(0, sign_if_zero)
    a = abs(v)
    q = ulp_exponent(a)
    n = round(a / F(2) ** q)  # half to even
    r = n * F(2) ** q
    if r > LARGEST:
        raise Fault("Overflow")
    if r == 0:
        return X(0, v < 0)
    return X(r if v > 0 else -r)


def half_ulp(x):
    if x.v == 0:
        return F(2) ** (1 - BIAS - 63 - 1)
    return F(2) ** (ulp_exponent(abs(x.v)) - 1)


def add(a, b):
    s = a.v + b.v
    return round80(s, s == 0 and a.v == 0 and b.v == 0 and a.nz and b.nz)


def sub(a, b):
    return add(a, X(-b.v, not b.negative() if b.v == 0 else False))


def mul(a, b):
    return round80(a.v * b.v, a.negative() != b.negative())


def div(a, b):
    if b.v == 0:
        raise Fault("InvalidOp" if a.v == 0 else "ZeroDivide")
    return round80(a.v / b.v, a.negative() != b.negative())


# Running error bounds: each value carries the most it can lie from the
# exact value of the same expression.
class Tracked:
    def __init__(self, rounded, exact, bound):
        self.r, self.x, self.b = rounded, exact, bound


def t_in(x):
    return Tracked(x, x.v, F(0))


def t_add(a, b):
    r = add(a.r, b.r)
    return Tracked(r, a.x + b.x, a.b + b.b + half_ulp(r))


def t_sub(a, b):
    r = sub(a.r, b.r)
    return Tracked(r, a.x - b.x, a.b + b.b + half_ulp(r))


def t_mul(a, b):
    r = mul(a.r, b.r)
    bound = abs(a.r.v) * b.b + abs(b.r.v) * a.b + a.b * b.b + half_ulp(r)
    return Tracked(r, a.x * b.x, bound)


def t_div(a, b):
    r = div(a.r, b.r)
    exact = a.x / b.x if b.x != 0 else None
    if exact is None or abs(b.r.v) <= b.b:
        bound = None  # the divisor's error could reach zero: no bound
    else:
        bound = (a.b + abs(a.r.v / b.r.v) * b.b) / (abs(b.r.v) - b.b) + half_ulp(r)
    if a.b is None or b.b is None:
        bound = None
    return Tracked(r, exact, bound)


def from_bits(se, sig):
    e = se & 0x7FFF
    v = F(sig) * F(2) ** ((e if e else 1) - BIAS - 63)
    return X(-v if se & 0x8000 else v, bool(se & 0x8000))


def to_bits(x):
    sign = 0x8000 if x.negative() else 0
    if x.v == 0:
        return sign, 0
    a = abs(x.v)
    q = ulp_exponent(a)
    n = int(a / F(2) ** q)
    if n < (1 << 63):
        return sign, n
    return sign | (q + 63 + BIAS), n


def nearest(value):
    return round80(value)


ARC_MINUTES_PER_MIL = from_bits(0x4000, 0xDC28F5C28F5C28F6)  # 3.44
SPACING_CORRECTION = from_bits(0x3FFB, 0x810624DD2F1A9FBE)  # 0.063


def corridor(angle, spacing, distance):
    t = t_mul(t_in(angle), t_in(distance))
    s = t_add(t_in(distance), t_in(spacing))
    n = t_mul(t, s)
    m = t_mul(t_in(ARC_MINUTES_PER_MIL), t_in(spacing))
    return t_div(n, m)


def vertical_angle(rear, eye, front, spacing, distance):
    a = t_sub(t_in(rear), t_in(eye))
    u = t_div(a, t_add(t_in(spacing), t_in(distance)))
    b = t_sub(t_in(front), t_in(eye))
    v = t_sub(u, t_div(b, t_in(distance)))
    c = t_mul(t_in(spacing), t_in(SPACING_CORRECTION))
    return t_mul(t_sub(v, c), t_in(ARC_MINUTES_PER_MIL))


def rear_height(eye, front, spacing, distance, angle):
    s = t_add(t_in(spacing), t_in(distance))
    q = t_div(t_in(angle), t_in(ARC_MINUTES_PER_MIL))
    r = t_sub(t_in(front), t_in(eye))
    f = t_div(r, t_in(distance))
    g = t_add(q, f)
    c = t_mul(t_in(spacing), t_in(SPACING_CORRECTION))
    t = t_add(g, c)
    m = t_mul(s, t)
    return t_add(t_in(eye), m)


FORMULAS = {
    "Corridor": (corridor, ("angle", "spacing", "distance")),
    "VerticalAngle": (vertical_angle, ("rear", "eye", "front", "spacing", "distance")),
    "RearHeight": (rear_height, ("eye", "front", "spacing", "distance", "angle")),
}


def extended(value):
    """The extended number nearest to a value given in decimal."""
    return nearest(F(value))


def decimal_text(v, digits=30):
    if v == 0:
        return "0"
    sign = "-" if v < 0 else ""
    a = abs(v)
    e = 0
    while a >= 10:
        a /= 10
        e += 1
    while a < 1:
        a *= 10
        e -= 1
    n = round(a * 10 ** (digits - 1))
    s = str(n)
    return f"{sign}{s[0]}.{s[1:]}e{e}"


def random_operands(rng, names):
    ranges = {
        "angle": (0.05, 30),
        "spacing": (0.01, 50),
        "distance": (0.01, 100),
        "rear": (0, 500),
        "eye": (0, 50),
        "front": (0, 300),
    }
    out = []
    for name in names:
        lo, hi = ranges[name]
        if name == "angle" and "rear" not in names and "angle" == names[-1]:
            lo, hi = (0.5, 20)
        # Random significand bits over the whole span, not only short decimals.
        value = F(lo) + (F(hi) - F(lo)) * F(rng.getrandbits(80), 1 << 80)
        out.append(nearest(value))
    return out


def cases():
    rng = random.Random(28)
    d = lambda s: extended(s)
    edge = {
        "Corridor": [
            ("the texts at start, at the range", [d("3"), d("10.6"), d("30")]),
            ("tiny spacing, wide corridor", [d("3"), d("1e-9"), d("30")]),
            ("tiny distance near the front mark", [d("3"), d("10.6"), d("1e-6")]),
            ("spacing zero", [d("3"), d("0"), d("30")]),
            ("spacing and distance zero", [d("3"), d("0"), d("0")]),
            ("distance zero: no width", [d("3"), d("10.6"), d("0")]),
            ("negative spacing", [d("3"), d("-10.6"), d("30")]),
            ("overflow in the product", [d("1e4000"), d("10.6"), d("1e4000")]),
            ("denormal angle", [from_bits(0x0000, 0x0000000000001234), d("10.6"), d("30")]),
            ("X equal to minus d", [d("3"), d("10.6"), d("-10.6")]),
        ],
        "VerticalAngle": [
            ("the texts at start", [d("50"), d("20"), d("20"), d("10.6"), d("30")]),
            ("rear and front at the eye", [d("20"), d("20"), d("20"), d("1"), d("5")]),
            ("d zero", [d("50"), d("20"), d("20"), d("0"), d("30")]),
            ("X zero, h above e", [d("50"), d("20"), d("25"), d("10.6"), d("0")]),
            ("X zero, h at e", [d("50"), d("20"), d("20"), d("10.6"), d("0")]),
            ("d + X zero", [d("50"), d("20"), d("25"), d("10"), d("-10")]),
            ("d + X zero and H at e", [d("20"), d("20"), d("25"), d("10"), d("-10")]),
            ("tiny distance", [d("50"), d("20"), d("25"), d("10.6"), d("1e-300")]),
            ("overflow in the last product", [d("1e4932"), d("0"), d("0"), d("-1"), d("1e-30")]),
            ("near cancellation", [d("70.7"), d("20"), d("20"), d("10.6"), d("30")]),
        ],
        "RearHeight": [
            ("the README's example", [d("20"), d("20"), d("10.6"), d("30"), d("2")]),
            ("the upper limit", [d("20"), d("20"), d("10.6"), d("30"), d("14")]),
            ("front above the eye", [d("5"), d("20"), d("1.5"), d("2"), d("2")]),
            ("X zero", [d("20"), d("25"), d("10.6"), d("0"), d("2")]),
            ("X zero, h at e", [d("20"), d("20"), d("10.6"), d("0"), d("2")]),
            ("d zero", [d("20"), d("20"), d("0"), d("30"), d("2")]),
            ("overflow", [d("0"), d("1e4932"), d("1e4932"), d("1e-10"), d("2")]),
            ("angle zero", [d("20"), d("20"), d("10.6"), d("30"), d("0")]),
        ],
    }
    for formula, (fn, names) in FORMULAS.items():
        for why, ops in edge[formula]:
            yield formula, why, ops
        for i in range(60):
            yield formula, f"random {i}", random_operands(rng, names)


def main():
    out = sys.stdout
    out.write("// Made by tests/calc/tools/make-track-cases.py; do not edit.\n")
    out.write("// {formula, why, operands, fault, result bits, exact value}\n")
    for formula, why, ops in cases():
        fn, _ = FORMULAS[formula]
        try:
            result = fn(*ops)
            fault = "None"
        except Fault as f:
            result, fault = None, str(f)
        operands = ", ".join("{0x%04X, 0x%016X}" % to_bits(o) for o in ops)
        if result is None:
            bits, exact = "{0, 0}", '""'
        else:
            if result.b is not None and result.x is not None:
                error = abs(result.r.v - result.x)
                if error > result.b:
                    sys.exit(f"{formula} {why}: off the exact value by more than the steps allow")
            bits = "{0x%04X, 0x%016X}" % to_bits(result.r)
            exact = '"%s"' % (decimal_text(result.x) if result.x is not None else "")
        out.write(
            '{Formula::%s, "%s", {%s}, Fault::%s, %s, %s},\n'
            % (formula, why, operands, fault, bits, exact)
        )


if __name__ == "__main__":
    main()
