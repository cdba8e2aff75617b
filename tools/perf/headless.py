#!/usr/bin/env python3
"""How many seconds of game time the headless build plays per second of wall time, for whole
runs of the program (start-up and exit included), each the best of RUNS, and for its frames
alone (the frame loop's work from --frame-stats, without start-up and exit):

  demo      the built-in demo (a fresh install to its first match's result and back)
  matches   200 City matches in one run (memory_per_match.py's round)
  stroke    a lipstick rubbed over the lips for 10,000 frames (10,000 stroke pieces), released
  gallery   the menu's gallery over 1,000 screenshots, listed to its last thumbnail, scrolled:
            the first run in a fresh folder (every file checked), then the best of the runs
            that follow in the same folder (the checks recalled)

    python3 tools/perf/headless.py [--build DIR] [--runs N] [NAME ...]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import memory_per_match  # noqa: E402
import perf_scripts  # noqa: E402

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", DRESSUP_LOG_QUIET="1")


def prepare(name, game, work):
    """(script text, data folder prepared for it or None)."""
    if name == "demo":
        return None, None
    if name == "matches":
        return memory_per_match.START + memory_per_match.ROUND * 200 + "quit\n", None
    if name == "stroke":
        return perf_scripts.rub_script(10000 / 60), None
    shots = os.path.join(work, "shots")
    perf_scripts.photos(shots, perf_scripts.screenshot(game, work, ENV), 1000)
    return perf_scripts.gallery_script(1000, 20), shots


def measure(name, game, runs, work):
    script_text, shots = prepare(name, game, work)
    script = os.path.join(work, name + ".script")
    if script_text:
        open(script, "w").write(script_text)
    best = None
    for run in range(runs + (1 if shots else 0)):
        # The gallery plays again in the same folder, as a player opens it again another day.
        data = os.path.join(work, f"{name}-data-{0 if shots else run}")
        if shots and run == 0:
            os.makedirs(data)
            for f in os.listdir(shots):
                os.link(os.path.join(shots, f), os.path.join(data, f))
        dump = os.path.join(work, f"{name}-{run}.json")
        stats = os.path.join(work, f"{name}-{run}-frames.json")
        args = [game, "--headless", "--data-dir", data, "--dump-on-exit", dump, "--frame-stats", stats]
        if script_text:
            args += ["--seed", "1", "--script", script]
        t0 = time.perf_counter()
        code = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV).returncode
        wall = time.perf_counter() - t0
        if code != 0:
            print(f"{name}: run {run} failed ({code})")
            return
        game_seconds = json.load(open(dump))["time"]
        frames_ms = sum(f[2] for f in json.load(open(stats))["frames"])
        if shots and run == 0:
            report(name + " (first)", (game_seconds, wall, frames_ms))
            continue
        if best is None or wall < best[1]:
            best = (game_seconds, wall, frames_ms)
    report(name, best)


def report(name, figures):
    game_seconds, wall, frames_ms = figures
    print(f"{name:16} {game_seconds:9.1f} s of game in {wall * 1000:8.1f} ms: {game_seconds / wall:7.0f}x real time; "
          f"frames alone {frames_ms:8.1f} ms: {game_seconds * 1000 / frames_ms:7.0f}x")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("names", nargs="*", help="demo, matches, stroke, gallery (default: all)")
    a = ap.parse_args()
    game = os.path.realpath(os.path.join(a.build, "dressup"))
    for name in a.names or ["demo", "matches", "stroke", "gallery"]:
        if name not in ("demo", "matches", "stroke", "gallery"):
            ap.error(f"unknown run {name}")
        with tempfile.TemporaryDirectory() as work:
            measure(name, game, a.runs, work)


if __name__ == "__main__":
    main()
