#!/usr/bin/env python3
"""Random play: plays the game headless on random scripts, as a player tapping, dragging,
typing and pressing back anywhere at any moment would, and reports any run that crashed, that a
sanitizer stopped, or that left saved data the next start could not read.

Each script is EVENTS random inputs (taps and drags anywhere on the 540x960 screen, typed
text, editing keys, back, pause and resume), a few frames apart, with now and then a jump to a
scene of the build list, and in some scripts one saved value set to an edge (the largest
counter, a long name).
Every worker plays its scripts one after another in its own data folder, so saved coins,
photos and unlocks build up across runs as they do for a player.

    python3 tools/random_play/random_play.py --game build-sanitize/dressup --scripts 1000
        [--events 2000] [--jobs 8] [--seed 1] [--keep-failures DIR]

Exit code 0 when every run passed, 1 otherwise (each failure is printed with its seed, so
`--scripts 1 --seed N` plays it again).
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

WIDTH, HEIGHT = 540, 960
SCENES = ["Menu", "TutorialMenu", "City", "Indian", "Beach", "Party", "Casual", "TutorialParty", "SplashLoading"]
KEYS = ["Backspace", "Return", "F1", "F5", "F12"]
TEXTS = ["Mia", "a", "Zoë ✿", "名前", "\\u0022quoted\\u0022", "   ", "x" * 40]
EDGE_VALUES = [
    "pref-set TotalCash int 2147483647",
    "pref-set ScreenshotIndex int 2147483647",
    "pref-set PlayingFirstTime int 2147483647",
    "pref-set levelNo int 2147483647",
    "pref-set TotalCash int -5",
    "pref-set PlayerName string " + "N" * 2000,
    "pref-set FirstTime int 1",
    "pref-set SelectedMode int 7",
    "pref-set PlayerAvatar int -3",
]
# Lines a healthy run never prints.
BAD = ["runtime error", "AddressSanitizer", "LeakSanitizer", "Engine misuse", "Preferences:", "terminate called"]


def point(rng):
    # Mostly on the screen, now and then just off it.
    return rng.randint(-20, WIDTH + 20), rng.randint(-20, HEIGHT + 20)


def script(seed, events):
    rng = random.Random(seed)
    lines = ["ads * * fill " + rng.choice(["on", "off"])]
    if rng.random() < 0.7:
        lines += ["pref-set FirstTime int 1", "pref-set PlayerName string Mia", "pref-set TipPanel int 1"]
    # Why one edge value in a few scripts: set often, the counters would sit at their top.
    edge = rng.randrange(events) if rng.random() < 0.15 else -1
    for event in range(events):
        if event == edge:
            lines.append(rng.choice(EDGE_VALUES))
        r = rng.random()
        if r < 0.45:  # a tap
            x, y = point(rng)
            lines += [f"input press {x} {y}", "frames 1", f"input release {x} {y}"]
        elif r < 0.60:  # a drag (makeup tools, scroll lists)
            x, y = point(rng)
            lines.append(f"input press {x} {y}")
            for _ in range(rng.randint(2, 8)):
                x, y = point(rng)
                lines += ["frames 1", f"input move {x} {y}"]
            lines += ["frames 1", f"input release {x} {y}"]
        elif r < 0.66:
            lines.append("input text \"" + rng.choice(TEXTS) + "\"")
        elif r < 0.70:
            lines.append("input key " + rng.choice(KEYS))
        elif r < 0.72:  # back opens the menu's exit question: kept rare so most runs play on
            lines.append("input back")
        elif r < 0.74:
            lines += ["input pause", "frames " + str(rng.randint(1, 3)), "input resume"]
        elif r < 0.76:
            lines.append("load " + rng.choice(SCENES))
        else:  # let time pass: countdowns, reveals, ads and routines run on
            lines.append("wait " + str(rng.choice([0.2, 0.5, 1, 2, 6])))
        lines.append("frames " + str(rng.randint(1, 6)))
    return "\n".join(lines) + "\n"


def play(game, data, seed, events, work):
    path = os.path.join(work, f"script-{seed}.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script(seed, events))
    env = dict(os.environ)
    env.pop("DRESSUP_LOG_QUIET", None)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    try:
        run = subprocess.run([game, "--headless", "--seed", str(seed), "--data-dir", data, "--script", path],
                             capture_output=True, text=True, errors="replace", env=env, timeout=900)
    except subprocess.TimeoutExpired:
        return path, "did not end within 900 s"
    out = run.stdout + run.stderr
    if run.returncode != 0:
        return path, f"exit code {run.returncode}: " + out[-2000:]
    for bad in BAD:
        if bad in out:
            line = next(l for l in out.splitlines() if bad in l)
            return path, "printed: " + line
    os.remove(path)
    return path, None


def main():
    ap = argparse.ArgumentParser(description="Plays the game headless on random scripts.")
    ap.add_argument("--game", required=True)
    ap.add_argument("--scripts", type=int, default=100)
    ap.add_argument("--events", type=int, default=2000)
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--keep-failures", default="")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="random_play_")
    failures = []
    try:
        def worker(w):
            data = os.path.join(work, f"data-{w}")
            found = []
            for n in range(w, args.scripts, args.jobs):
                path, why = play(args.game, data, args.seed + n, args.events, work)
                if why:
                    found.append((args.seed + n, why))
                    if args.keep_failures:
                        os.makedirs(args.keep_failures, exist_ok=True)
                        shutil.copy(path, args.keep_failures)
            return found

        with ThreadPoolExecutor(args.jobs) as pool:
            for found in pool.map(worker, range(args.jobs)):
                failures += found
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for seed, why in failures:
        print(f"random play: seed {seed} FAILED: {why}")
    print(f"random play: {args.scripts} scripts of {args.events} events, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
