#!/usr/bin/python3
"""The press's estimate in vectorised NumPy, drawing nothing: a peer to time
the core against. The same generator (seed 0, the column before the row), the
same pixels and the same strict containment test in 32-bit arithmetic that
wraps; it checks the worked example's counts before it times anything.

    bench/peer/estimate.py [POINTS]    (default 10^7; needs python3-numpy)
"""
import sys
import time

import numpy as np

MULTIPLIER = 134775813
BLOCK = 1 << 20  # seeds worked out at once


def step_maps(steps):
    """The maps s -> a[k] * s + c[k] of k + 1 generator steps, k < steps."""
    a = np.cumprod(np.full(steps, MULTIPLIER, dtype=np.uint64), dtype=np.uint64)
    powers = np.concatenate(([np.uint64(1)], a[:-1]))
    c = np.cumsum(powers, dtype=np.uint64)  # increment 1: 1 + a + ... + a^k
    return a & 0xFFFFFFFF, c & 0xFFFFFFFF


A, C = step_maps(BLOCK)


def seeds(count, seed=0):
    """The generator's seeds after 1 .. count steps from seed."""
    out = np.empty(count, dtype=np.uint32)
    for start in range(0, count, BLOCK):
        n = min(BLOCK, count - start)
        out[start:start + n] = (A[:n] * np.uint64(seed) + C[:n]) & 0xFFFFFFFF
        seed = int(out[start + n - 1])
    return out


def inside(vertices, sx, sy):
    """Strictly inside: all three edge values of one sign, wrapping in 32 bits."""
    positive = np.ones(sx.shape, dtype=bool)
    negative = np.ones(sx.shape, dtype=bool)
    for i in range(3):
        (ux, uy), (vx, vy) = vertices[i], vertices[(i + 1) % 3]
        d = (np.uint32(vy - uy & 0xFFFFFFFF) * (sx - np.uint32(ux & 0xFFFFFFFF)) -
             np.uint32(vx - ux & 0xFFFFFFFF) * (sy - np.uint32(uy & 0xFFFFFFFF))).view(np.int32)
        positive &= d > 0
        negative &= d < 0
    return positive | negative


def estimate(points):
    """The AND and OR counts of the worked example's first press of points."""
    s = seeds(2 * points)
    sx = ((s[0::2].astype(np.uint64) * 560 >> 32) + 20).astype(np.uint32)
    sy = ((s[1::2].astype(np.uint64) * 560 >> 32) + 20).astype(np.uint32)
    # Triangle A (-4,-4), B (4,-4), C (0,4); right angle at (-2,-2), sides 6, 6.
    first = [(160, 440), (440, 440), (300, 160)]
    second = [(230, 160), (230, 370), (440, 370)]  # Q, P, R
    in1, in2 = inside(first, sx, sy), inside(second, sx, sy)
    return int(np.count_nonzero(in1 & in2)), int(np.count_nonzero(in1 | in2))


def main():
    points = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    if estimate(1000) != (65, 145):
        sys.exit("the worked example does not come out as 65 and 145")
    times = []
    for _ in range(5):
        start = time.perf_counter()
        counts = estimate(points)
        times.append(time.perf_counter() - start)
    times.sort()
    print(f"{points} points: AND {counts[0]}, OR {counts[1]}; "
          f"best {times[0] / points * 1e9:.1f} ns, median {times[2] / points * 1e9:.1f} ns per point")


if __name__ == "__main__":
    main()
