#!/usr/bin/env python3
"""Plays tools/perf/shots.script headless with two builds of the game and compares the shots
pixel by pixel: mean and largest difference per picture, and how many pixels differ by more
than 8/255. With --diff DIR it also writes each pair's difference, amplified 8 times.

    python3 tools/perf/compare_shots.py OLD_BINARY NEW_BINARY [--diff DIR] [--keep DIR]

Standard library only (the PNG reader of tools/art/render.py).
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "art"))
import render  # noqa: E402


def shoot(binary, out_dir):
    """Plays the shots script with `binary`, its shots landing in out_dir."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with tempfile.TemporaryDirectory() as data:
        proc = subprocess.run([os.path.abspath(binary), "--headless", "--data-dir", data, "--seed", "1",
                               "--script", os.path.join(HERE, "shots.script")],
                              cwd=out_dir, env=env, capture_output=True, text=True, check=False)
    if proc.returncode != 0:
        sys.exit(f"{binary} failed: {proc.stderr[-500:]}")


def compare(a_path, b_path, diff_path):
    """(mean difference per channel, largest difference, pixels differing by more than 8)."""
    wa, ha, a = render.decode_rgba(open(a_path, "rb").read())
    wb, hb, b = render.decode_rgba(open(b_path, "rb").read())
    if (wa, ha) != (wb, hb):
        return None
    total = largest = over = 0
    rows = []
    for ra, rb in zip(a, b):
        row = bytearray(len(ra))
        for x in range(0, len(ra), 4):
            d = max(abs(ra[x + k] - rb[x + k]) for k in range(3))
            total += sum(abs(ra[x + k] - rb[x + k]) for k in range(3))
            largest = max(largest, d)
            over += d > 8
            row[x:x + 4] = bytes([min(255, d * 8)] * 3 + [255])
        rows.append(row)
    if diff_path:
        with open(diff_path, "wb") as f:
            f.write(render.encode_rgba(wa, ha, rows))
    return total / (wa * ha * 3), largest, over


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--diff", help="folder for the amplified differences")
    ap.add_argument("--keep", help="folder to keep both sets of shots in (old/, new/)")
    args = ap.parse_args()
    work = args.keep or tempfile.mkdtemp()
    dirs = [os.path.join(work, "old"), os.path.join(work, "new")]
    for binary, d in zip((args.old, args.new), dirs):
        os.makedirs(d, exist_ok=True)
        shoot(binary, d)
    if args.diff:
        os.makedirs(args.diff, exist_ok=True)
    for name in sorted(f for f in os.listdir(dirs[0]) if f.endswith(".png")):
        diff = os.path.join(args.diff, name) if args.diff else None
        result = compare(os.path.join(dirs[0], name), os.path.join(dirs[1], name), diff)
        if result is None:
            print(f"{name:20} sizes differ")
            continue
        mean, largest, over = result
        print(f"{name:20} mean {mean:.3f}/255  max {largest:3d}  pixels > 8/255: {over}")


if __name__ == "__main__":
    main()
