#!/usr/bin/env python3
"""Plays the game in its window the way a person would, with xdotool's synthetic mouse and
keyboard, while the game records the session (--record).

    python3 record_driver.py GAME WORK_DIR     (run on an X display, e.g. under xvfb-run)

The game plays a script made only of waits and dumps: each dump WORK_DIR/cpN.json tells this
driver that a screen is ready and where its controls are; the driver then clicks, types or
drags, and the script waits for what that input causes. Steps: clear the login field with
Backspace, type a name into it and pick an avatar, close the greeting, open the theme choice and pick City, close
the interstitial shown on the way into the match with its close control, switch to makeup, open the lipsticks, drag a lipstick onto the lips, press the back key (Escape) and wait
for the exit question. Writes WORK_DIR/window.rec and WORK_DIR/window.json (the final state).
Exit code: the game's, or 3 when a screen did not come in time (the reason on stderr).
"""
import json
import os
import subprocess
import sys
import time

CHECKPOINT_SECONDS = 120
SCRIPT = """pref-set FirstTime int 1
pref-set TipPanel int 1
wait-scene Menu 120
frames 10
dump {w}/cp1.json
wait-active popupPanel/Frame/heading 120
frames 10
dump {w}/cp2.json
wait-active ModeisSelected0 120
frames 10
dump {w}/cp3.json
wait-scene City 120
wait-ad 120
frames 10
dump {w}/cp4.json
wait-active gotoMakeupButton 120
wait 2
dump {w}/cp5.json
wait-active GotoContentlipsticksContent 120
wait 5
dump {w}/cp6.json
wait-active LipstickTool1 120
frames 10
dump {w}/cp7.json
wait-active ExitGotoMainMenu 120
frames 10
quit
"""


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True, stdout=subprocess.DEVNULL)


def checkpoint(work, n, game):
    """The dump of checkpoint n, once the game has written it whole."""
    path = os.path.join(work, "cp%d.json" % n)
    deadline = time.monotonic() + CHECKPOINT_SECONDS
    while time.monotonic() < deadline:
        if game.poll() is not None:
            raise RuntimeError("the game ended (exit %s) before checkpoint %d" % (game.returncode, n))
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            time.sleep(0.1)
    raise RuntimeError("checkpoint %d did not come within %d s" % (n, CHECKPOINT_SECONDS))


def centre(dump, name):
    """Window position of the centre of the UI object whose path ends with /name."""
    for o in dump["layout"]["objects"]:
        if o["path"] == name or o["path"].endswith("/" + name):
            x, y, w, h = o["rect"]
            return round(x + w / 2), round(y + h / 2)
    raise RuntimeError("no %s on screen" % name)


def ad_close(dump):
    """Window position of the centre of the close control of the full-screen ad on screen."""
    shown = dump["ads"]["shown"]
    if not shown:
        raise RuntimeError("no full-screen ad on screen")
    x, y, w, h = shown["close"]
    return round(x + w / 2), round(y + h / 2)


def makeup_drag(dump, window):
    """Presses the lipstick at its centre and moves it so that its tip crosses the lips."""
    tool = next(t for t in dump["makeup"]["tools"] if t["path"].endswith("LipstickTool1"))
    lips = next(c for c in dump["makeup"]["colliders"] if c["tag"] == "Lipstick")
    cx, cy = tool["screen"]
    tx, ty = tool["tip"]
    lx, ly = lips["screen"]
    half = lips["screenSize"][0] * 0.3
    points = [(lx - half, ly), (lx + half, ly), (lx - half, ly)]
    xdo("mousemove", "--window", window, round(cx), round(cy))
    time.sleep(0.2)
    xdo("mousedown", 1)
    x, y = cx, cy
    for px, py in points:
        gx, gy = px - (tx - cx), py - (ty - cy)  # where the pointer goes for the tip to be at (px, py)
        for i in range(1, 13):
            xdo("mousemove", "--window", window, round(x + (gx - x) * i / 12), round(y + (gy - y) * i / 12))
            time.sleep(0.03)
        x, y = gx, gy
    time.sleep(0.3)
    xdo("mouseup", 1)


def click(window, point):
    xdo("mousemove", "--window", window, point[0], point[1])
    time.sleep(0.15)
    xdo("click", 1)
    time.sleep(0.4)


def drive(game_path, work):
    script = os.path.join(work, "checkpoints.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SCRIPT.format(w=work))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    log = open(os.path.join(work, "game.log"), "w", encoding="utf-8")
    game = subprocess.Popen([game_path, "--seed", "7", "--data-dir", os.path.join(work, "data"), "--script", script,
                             "--record", os.path.join(work, "window.rec"), "--dump-on-exit",
                             os.path.join(work, "window.json")], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        cp = checkpoint(work, 1, game)
        window = subprocess.run(["xdotool", "search", "--sync", "--name", "Style Duel"], check=True,
                                capture_output=True, text=True).stdout.split()[0]
        click(window, centre(cp, "playerName"))
        xdo("key", "--delay", 40, *["BackSpace"] * 16)  # the field may hold a suggested name
        xdo("type", "--delay", 80, "Mia")
        time.sleep(0.3)
        click(window, centre(cp, "SelectAvatar3"))
        click(window, centre(cp, "SavePlayerInfo"))
        cp = checkpoint(work, 2, game)
        click(window, centre(cp, "HidePopup"))
        click(window, centre(cp, "PlayBtn"))
        cp = checkpoint(work, 3, game)
        click(window, centre(cp, "ModeisSelected0"))
        cp = checkpoint(work, 4, game)
        click(window, ad_close(cp))
        cp = checkpoint(work, 5, game)
        click(window, centre(cp, "gotoMakeupButton"))
        cp = checkpoint(work, 6, game)
        click(window, centre(cp, "GotoContentlipsticksContent"))
        cp = checkpoint(work, 7, game)
        makeup_drag(cp, window)
        time.sleep(0.5)
        xdo("key", "Escape")
        return game.wait(timeout=CHECKPOINT_SECONDS)
    except (RuntimeError, subprocess.SubprocessError, StopIteration, KeyError) as e:
        print("record driver: %s" % e, file=sys.stderr)
        game.kill()
        game.wait()
        return 3
    finally:
        log.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(drive(sys.argv[1], sys.argv[2]))
