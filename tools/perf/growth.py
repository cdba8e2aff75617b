#!/usr/bin/env python3
"""Growth tables: how the game's costs follow what the player keeps, in a real window drawn by
SDL's software renderer under Xvfb (and headless for the matches).

    python3 tools/perf/growth.py [--build DIR] [--size WxH] [strokes] [photos] [matches]

  strokes  a lipstick rubbed over the lips of a City match until 100, 1,000 and 10,000 pieces
           are painted, then 3 s more of rubbing: the frame work then (median, p95, max) and
           the process's peak memory (10,000 pieces take about three minutes of rubbing)
  photos   the menu's gallery over 10, 50, 1,000 and 5,000 screenshots (links to real
           captures): opened, listed to its last thumbnail and scrolled for a few seconds; the
           longest and p95 frame from the tap on, and the peak memory
  matches  headless, 1, 10, 100 and 1,000 City matches in one process (memory_per_match.py's
           round): the peak memory of each and the growth per match

Without a section name, all three. Figures come from --frame-stats and the kernel's peak
resident size of each run (ru_maxrss).
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import memory_per_match  # noqa: E402
import perf_scripts  # noqa: E402
import summarise  # noqa: E402

WINDOW_ENV = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy", DRESSUP_LOG_QUIET="1")


def run(args, env):
    """Runs the game as a child of a fresh interpreter; (exit code, peak resident KiB)."""
    code = ("import resource, subprocess, sys\n"
            "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n"
            "print(r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
    out = subprocess.run([sys.executable, "-c", code] + args, capture_output=True, text=True, env=env,
                         check=True).stdout.split()
    return int(out[0]), int(out[1])


def window(game, size, script, data, stats):
    return run(["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", game, "--window-size", size, "--data-dir", data,
                "--seed", "1", "--script", script, "--frame-stats", stats], WINDOW_ENV)


def frames(stats, scene, start, end):
    data = json.load(open(stats))
    rows = [f for f in data["frames"] if f[1] == scene]
    t0 = rows[0][0]
    return [f[2] for f in rows if start <= f[0] - t0 <= end]


def describe(work):
    return (f"median {statistics.median(work):6.2f}  p95 {summarise.percentile(work, 95):6.2f}  "
            f"max {max(work):6.2f} ms")


def strokes(game, size, work):
    print(f"== strokes: window {size}, lipstick rubbed on over N pieces (frame work of 3 s of rubbing)")
    for pieces in (100, 1000, 10000):
        rub = pieces / 60  # one piece a frame
        script = os.path.join(work, f"strokes{pieces}.script")
        open(script, "w").write(perf_scripts.rub_script(rub + 3))
        stats = os.path.join(work, f"strokes{pieces}.json")
        code, peak = window(game, size, script, os.path.join(work, f"data-strokes{pieces}"), stats)
        if code != 0:
            print(f"{pieces:>6} pieces: the run failed ({code})")
            continue
        begin = perf_scripts.RUB_STARTS + rub  # seconds after the scene's first frame when the last 3 s begin
        print(f"{pieces:>6} pieces: {describe(frames(stats, 'City', begin, begin + 3))}  peak {peak / 1024:6.1f} MB")


def photos(game, size, work):
    print(f"== photos: window {size}, the gallery opened, listed and scrolled (frames from the tap on)")
    one = perf_scripts.screenshot(game, work, WINDOW_ENV)
    for count in (10, 50, 1000, 5000):
        data = os.path.join(work, f"data-photos{count}")
        perf_scripts.photos(data, one, count)
        script = os.path.join(work, f"photos{count}.script")
        open(script, "w").write(perf_scripts.gallery_script(count, 12))
        stats = os.path.join(work, f"photos{count}.json")
        code, peak = window(game, size, script, data, stats)
        if code != 0:
            print(f"{count:>6} photos: the run failed ({code})")
            continue
        print(f"{count:>6} photos: {describe(frames(stats, 'Menu', 1, 1e9))}  peak {peak / 1024:6.1f} MB")
        shutil.rmtree(data, ignore_errors=True)


def matches(game):
    print("== matches: headless, City matches played in one process")
    counts = (1, 10, 100, 1000)
    peaks = [memory_per_match.peak_kib(game, n, counts[-1]) for n in counts]
    for n, kib in zip(counts, peaks):
        print(f"{n:>6} matches: peak {kib / 1024:6.1f} MB")
    growth = (peaks[-1] - peaks[1]) * 1024 / (counts[-1] - counts[1])
    print(f"growth from {counts[1]} to {counts[-1]} matches: {growth:.0f} bytes per match")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--size", default="540x960", help="window size, e.g. 1080x1920")
    ap.add_argument("sections", nargs="*", help="strokes, photos, matches (default: all)")
    a = ap.parse_args()
    for name in a.sections:
        if name not in ("strokes", "photos", "matches"):
            ap.error(f"unknown section {name}")
    game = os.path.realpath(os.path.join(a.build, "dressup"))
    wanted = a.sections or ["strokes", "photos", "matches"]
    with tempfile.TemporaryDirectory() as work:
        if "strokes" in wanted:
            strokes(game, a.size, work)
        if "photos" in wanted:
            photos(game, a.size, work)
        if "matches" in wanted:
            matches(game)


if __name__ == "__main__":
    main()
