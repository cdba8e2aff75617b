#!/usr/bin/env python3
"""Measures how the headless game's memory grows with the matches it plays: the same match
(City, played to its result, then back to the menu) is played FEW and MANY times in one run,
and the growth of the peak resident memory between the two, divided by the extra matches, is
printed in bytes per match. Both runs load the same script of MANY matches (the short one
quits after FEW), so the script's own size is no part of the growth.

    python3 tools/perf/memory_per_match.py [BUILD_DIR] [FEW] [MANY]    e.g. build 20 220
"""
import os
import resource
import subprocess
import sys
import tempfile

ROUND = """load City
wait-scene City 5
frames 2
tap CompleteGame
wait-active Canvas/completePanel/completeButtonsContainer 60
frames 2
load Menu
wait-scene Menu 5
frames 2
"""
START = "ads * * fill off\npref-set FirstTime int 1\npref-set TipPanel int 1\npref-set PlayerName string Mia\n"


def peak_kib(game, matches, length):
    """The peak resident memory (KiB) of one headless run of `matches` matches, from a script
    of `length` matches."""
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "matches.txt")
        with open(script, "w") as f:
            f.write(START + ROUND * matches + "quit\n" + ROUND * (length - matches))
        # Why a fresh child per measure: RUSAGE_CHILDREN keeps the largest child seen so far.
        code = ("import resource, subprocess, sys\n"
                "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)\n"
                "print(r.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)\n")
        out = subprocess.run([sys.executable, "-c", code, game, "--headless", "--seed", "1", "--data-dir",
                              os.path.join(work, "data"), "--script", script],
                             capture_output=True, text=True, check=True).stdout.split()
        if out[0] != "0":
            sys.exit(f"the run of {matches} matches failed (exit code {out[0]})")
        return int(out[1])


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    few = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    many = int(sys.argv[3]) if len(sys.argv) > 3 else 220
    game = os.path.join(build, "dressup")
    small, large = peak_kib(game, few, many), peak_kib(game, many, many)
    per_match = (large - small) * 1024 / (many - few)
    print(f"peak memory: {small} KiB after {few} matches, {large} KiB after {many}; "
          f"growth {per_match:.0f} bytes per match")


if __name__ == "__main__":
    main()
