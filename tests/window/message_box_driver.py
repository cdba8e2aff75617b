#!/usr/bin/env python3
"""Starts the game in its window with a data folder another running copy holds, as a player
would, and answers the message box it shows with the Return key, as a player's OK would.

    python3 message_box_driver.py GAME DATA_DIR     (run on an X display, e.g. under xvfb-run)

Prints the box's title, then the game's exit code and what it printed; exit code 0 when a box
was shown and the game then ended, 1 when no box came, 2 when the game did not end after it.
"""
import os
import re
import subprocess
import sys
import time

TITLE = "Style Duel"


def find_box():
    """The id of a top-level window titled TITLE (the box has no class or state for xdotool's
    search to go by), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    m = re.search(r'(0x[0-9a-f]+) "' + re.escape(TITLE) + '"', tree)
    return m.group(1) if m else None


game_path, data = sys.argv[1], sys.argv[2]
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
game = subprocess.Popen([game_path, "--data-dir", data], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                        text=True)
box = None
for _ in range(600):
    box = find_box()
    if box or game.poll() is not None:
        break
    time.sleep(0.1)
if not box:
    if game.poll() is None:
        game.kill()
    print("no message box; the game printed:", game.communicate()[0])
    sys.exit(1)
print("message box:", TITLE)
# Why again and again: a key sent before the box listens for keys is lost.
for _ in range(60):
    subprocess.run(["xdotool", "key", "--window", box, "Return"], check=False, capture_output=True)
    try:
        out, _ = game.communicate(timeout=0.5)
        break
    except subprocess.TimeoutExpired:
        continue
else:
    game.kill()
    print("the game did not end after the box was answered")
    sys.exit(2)
print("exit code:", game.returncode)
print(out, end="")
sys.exit(0)
