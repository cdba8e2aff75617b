"""Scenario scripts and data folders the measuring scripts of this folder share."""
import os
import subprocess

START = "pref-set FirstTime int 1\npref-set TipPanel int 1\npref-set PlayerName string Mia\n"
# Seconds after the City scene's first frame when the lipstick of rub_script() reaches the lips.
RUB_STARTS = 6.8


def rub_script(seconds, then=""):
    """A City match's lipstick rubbed over the lips for `seconds` (one stroke piece a frame),
    then `then`, then released."""
    lines = [START, "load City\nwait-scene City 10\nwait 1\ntap gotoMakeupButton\nwait 5\n",
             "tap GotoContentlipsticksContent\nframes 2\ndrag 483 314 440 640 0.4 hold\ndrag 440 640 272 613 0.3 hold\n"]
    for k in range(int(seconds / 0.5) + 1):  # 30 frames a drag, every one over the lips
        y = 607 + 6 * (k % 3)
        lines.append(f"drag {248 if k % 2 == 0 else 296} {y} {296 if k % 2 == 0 else 248} {y} 0.5 hold\n")
    lines.append(then + "drag 272 613 272 613 0.1\nframes 30\nquit\n")
    return "".join(lines)


def gallery_script(count, drags):
    """The menu's gallery opened, listed to its last thumbnail of `count`, then scrolled."""
    lines = [START, "load Menu\nwait-scene Menu 10\nwait 1\ntap GotoGallery\n",
             f"wait-active contentParent/contentTemplate#{count - 1} 120\n"]
    for k in range(drags):
        lines.append("drag 270 700 270 200 0.25\n" if k % 4 != 3 else "drag 270 200 270 700 0.25\n")
    lines.append("wait 1\nquit\n")
    return "".join(lines)


def screenshot(game, work, env):
    """A real capture of a City match (headless), as a photo of the gallery; its path."""
    one = os.path.join(work, "one.png")
    if not os.path.exists(one):
        subprocess.run([game, "--headless", "--data-dir", os.path.join(work, "shot-data"), "--seed", "1", "--script", "-"],
                       input=START + "load City\nwait-scene City 10\nwait 1.5\nshot " + one + "\nquit\n", text=True,
                       capture_output=True, env=dict(env, SDL_VIDEODRIVER="dummy"), check=True)
    return one


def photos(folder, one, count):
    """`count` screenshots in `folder`, links to `one` (thousands of copies would write gigabytes)."""
    os.makedirs(folder, exist_ok=True)
    for n in range(count):
        os.link(one, os.path.join(folder, f"Dressup Game Screenshot {n}.png"))
