#!/usr/bin/env python3
"""Summarises a --frame-stats file: start-up time and the work per frame of one scene within a
time window (seconds after that scene's first frame)."""
import argparse
import json
import statistics


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    k = min(len(ordered) - 1, max(0, round(p / 100 * (len(ordered) - 1))))
    return ordered[k]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("--scene", required=True)
    ap.add_argument("--start", type=float, default=0, help="seconds after the scene's first frame")
    ap.add_argument("--end", type=float, default=1e9)
    ap.add_argument("--first", action="store_true", help="report the scene's first frame only")
    a = ap.parse_args()
    data = json.load(open(a.file))
    frames = [f for f in data["frames"] if f[1] == a.scene]
    if not frames:
        print(f"{a.file}: no frame of {a.scene}")
        return
    t0 = frames[0][0]
    if a.first:
        print(f"startup {data['startupMs']:.1f} ms  first {a.scene} frame {frames[0][2]:.2f} ms")
        return
    work = [f[2] for f in frames if a.start <= f[0] - t0 <= a.end]
    print(f"startup {data['startupMs']:.1f} ms  {a.scene} [{a.start:g}..{a.end:g}s] n={len(work)} "
          f"median {statistics.median(work):.2f} p95 {percentile(work, 95):.2f} max {max(work):.2f} ms")


if __name__ == "__main__":
    main()
