#!/usr/bin/env python3
"""Builds every picture of the game into content/art/ and writes content/art/catalog.json.

    python3 tools/art/build.py            # writes into the repository's content/
    python3 tools/art/build.py --out DIR  # writes DIR/art/... (used to check the output is stable)

Needs only Python 3 and rsvg-convert. The output is the same on every run.
"""
import argparse
import hashlib
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the tool folders free of caches
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import figure   # noqa: E402
import icon     # noqa: E402
import props    # noqa: E402
import render   # noqa: E402
import rig      # noqa: E402
import scenery  # noqa: E402
import themes   # noqa: E402
import ui       # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

CATEGORIES = ["dresses", "hair", "shoes", "bags", "necklaces", "bracelets", "headbands", "eyeballs", "blushes",
              "eyebrows", "eyelashes", "lipsticks"]
COUNTS = {"dresses": 8, "hair": 8, "shoes": 6, "bags": 6, "necklaces": 6, "bracelets": 6, "headbands": 6,
          "eyeballs": 6, "blushes": 4, "eyebrows": 4, "eyelashes": 4, "lipsticks": 4}
# Pixels per world unit by layer. Why these: a 1080x1920 window shows the makeup framing at
# 480 px per unit and the dress-up framing at 192, and no picture may be drawn more than 1.25
# times its size. The face and what frames it get 480; what the close-up shows only at its
# lower edge gets 400; what only the whole figure shows gets 200. Smaller windows draw them
# reduced (the renderer keeps box-filtered halves for that).
FACE_LAYERS = {"eyeballs", "blushes", "eyebrows", "eyelashes", "lipsticks", "face", "eyesBase", "mouth", "hair",
               "headbands", "eyelids"}
FINE_LAYERS = {"body", "fingers", "dresses", "necklaces"}
TOOL_NAMES = {"lipsticks": "lipstick", "blushes": "blush_brush", "eyelashes": "mascara", "eyebrows": "eyebrow_pencil"}
STAND_SCALE = 2   # the stand under a figure at the result is seen as large as the figures' feet
# Pixels per design pixel of the screen art (buttons, panels, icons, cards, avatars, effects,
# result art, tools): made for a 1080x1920 window, twice the design screen; smaller windows
# draw it reduced. The catalog's numbers for screen art stay in design pixels.
SCREEN_SCALE = 2
GRID = 5   # rig units: view boxes snap to this, so every layer's pixels per rig unit times it is whole


def ppu_of(layer):
    if layer in FACE_LAYERS:
        return rig.PPU_FACE
    if layer in FINE_LAYERS:
        return rig.PPU_FINE
    if layer == "opponent":
        return rig.PPU_OPPONENT
    return rig.PPU_BODY


def placed(path, box, size, ppu):
    """Catalog entry of a cropped rig image: centre in world units relative to the character root."""
    x, y, w, h = box
    cx, cy = x + w / 2.0, y + h / 2.0
    return {"image": path, "pos": [round(cx / 100.0, 4), round(-cy / 100.0, 4)], "ppu": ppu, "size": list(size)}


class Builder:
    def __init__(self, out_root):
        self.root = out_root
        self.jobs = []
        self.outputs = []   # the files the jobs write, in the order the jobs were made

    def path(self, rel):
        return os.path.join(self.root, rel)

    def rig_job(self, rel, draw, layer, optional=False):
        """A rig picture cropped to what is drawn; with `optional`, a drawing that leaves
        nothing writes no file and gives None."""
        def run():
            d = rig.new_doc()
            draw(d)
            ppu = ppu_of(layer)
            if optional and render.nothing_drawn(d):
                return None
            box, size = render.render_cropped(d, self.path(rel), ppu / 100.0, GRID)
            return placed(rel, box, size, ppu)
        self.outputs.append(rel)
        self.jobs.append(run)
        return len(self.jobs) - 1

    def fixed_job(self, rel, make, scale=SCREEN_SCALE):
        def run():
            res = make()
            d, w, h = res[0], res[1], res[2]
            render.render_fixed(d, self.path(rel), w * scale, h * scale)
            return {"image": rel, "size": [w * scale, h * scale]}
        self.outputs.append(rel)
        self.jobs.append(run)
        return len(self.jobs) - 1

    def region_job(self, rel, make, box, width, height):
        """A part of a drawing (box in its units) rendered to width x height pixels."""
        def run():
            d = make()[0]
            render.write(self.path(rel), render.rsvg(d.svg(box=box, width=width, height=height), width, height))
        self.outputs.append(rel)
        self.jobs.append(run)
        return len(self.jobs) - 1

    def run(self, workers):
        with ThreadPoolExecutor(max_workers=workers) as ex:
            futs = [ex.submit(j) for j in self.jobs]
            return [f.result() for f in futs]

    def written_once(self):
        """Pictures drawn alike are kept once: of files with the same bytes the first written
        (in the order the jobs were made) stays and the others are removed. Returns what each
        removed file's path becomes."""
        first, moved = {}, {}
        for rel in self.outputs:
            p = self.path(rel)
            if not os.path.isfile(p):
                continue   # an optional picture with nothing drawn
            with open(p, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            if digest in first:
                moved[rel] = first[digest]
                os.remove(p)
            else:
                first[digest] = rel
        return moved


def renamed(node, moved):
    """The catalog with every path in `moved` replaced by what it became."""
    if isinstance(node, dict):
        return {moved.get(k, k): renamed(v, moved) for k, v in node.items()}
    if isinstance(node, list):
        return [renamed(v, moved) for v in node]
    return moved.get(node, node) if isinstance(node, str) else node


def build(out_root, workers):
    b = Builder(out_root)
    catalog = {
        "ppu": 100,
        "facePpu": rig.PPU_FACE,
        "screenScale": SCREEN_SCALE,
        "rig": {"root": [0, 0], "feetY": -3.0, "faceCentre": [-0.17, 3.55], "hairTopY": 4.6, "layers": {}},
        "sortOrder": dict(figure.SORT_ORDER),
        "camera": {"dressup": {"pos": [0, 0], "size": 5}, "makeup": {"pos": [-0.17, 2.75], "size": 2}},
        "faceColliders": face_colliders(),
        "themes": {},
        "tools": {},
        "ui": {},
        "uiMeta": {},
        "tabs": {},
        "avatars": [],
        "fx": {},
        "result": {},
        "ninePatch": {},
        "sounds": sound_table(),
    }
    pending = []   # (slot setter, job index)

    def later(job, setter):
        pending.append((job, setter))

    # base layers
    for layer in figure.BASE_LAYERS:
        rel = "art/rig/%s.png" % {"body": "body", "face": "face", "eyesBase": "eyes_base", "mouth": "mouth",
                                  "fingers": "fingers"}[layer]
        j = b.rig_job(rel, lambda d, l=layer: figure.draw_base(d, l), layer)
        later(j, lambda r, l=layer: catalog["rig"]["layers"].__setitem__(
            l, dict(r, order=figure.SORT_ORDER[l])))
    j = b.rig_job("art/rig/eyelids.png", lambda d: figure.draw_base(d, "eyelids"), "eyelids")
    later(j, lambda r: catalog["rig"].__setitem__("blink", dict(r, order=figure.BLINK_ORDER)))

    for theme in themes.THEMES:
        tl = theme.lower()
        close_up = dict(scenery.close_up_placement(), image="art/stages/%s_close_up.png" % tl)
        t = {"stage": {"image": "art/stages/%s.png" % tl, "pos": [0, 0], "ppu": scenery.STAGE_PPU * scenery.SCALE,
                       "size": [scenery.STAGE_W * scenery.SCALE, scenery.STAGE_H * scenery.SCALE]},
             "closeUp": {"image": close_up["image"], "pos": close_up["pos"], "ppu": close_up["ppu"],
                         "size": close_up["size"]},
             "card": "art/themes/%s.png" % tl, "items": {c: [None] * COUNTS[c] for c in CATEGORIES},
             "eyeballIcons": [], "braceletIcons": [], "tools": {}, "opponents": [None] * 4,
             "stand": {"image": "art/opponents/stand.png", "pos": [0, -3.2], "ppu": 100 * STAND_SCALE,
                       "size": [340 * STAND_SCALE, 120 * STAND_SCALE]}}
        catalog["themes"][theme] = t
        b.fixed_job(t["stage"]["image"], lambda th=theme: scenery.stage(th), scenery.SCALE)
        b.region_job(close_up["image"], lambda th=theme: scenery.stage(th), scenery.CLOSE_UP_BOX, *close_up["size"])
        b.fixed_job(t["card"], lambda th=theme: scenery.card(th))
        for cat in CATEGORIES:
            for i in range(COUNTS[cat]):
                rel = "art/items/%s/%s/%02d.png" % (tl, cat, i)
                j = b.rig_job(rel, lambda d, th=theme, c=cat, k=i: figure.draw_item(d, th, c, k), cat)

                def put(r, th=theme, c=cat, k=i):
                    e = dict(r)
                    if c == "eyeballs":
                        e["color"] = themes.EYES[th][k][0]
                    catalog["themes"][th]["items"][c][k] = e
                later(j, put)
                if cat == "hair":   # what shows of it from behind the figure, round the shoulders
                    rel = "art/items/%s/hair/%02d_behind.png" % (tl, i)
                    j = b.rig_job(rel, lambda d, th=theme, k=i: figure.draw_item(d, th, "hairBehind", k), cat,
                                  optional=True)

                    def put_behind(r, th=theme, k=i):
                        if r:
                            catalog["themes"][th]["items"]["hair"][k]["behind"] = r
                    later(j, put_behind)
        for i in range(COUNTS["eyeballs"]):
            rel = "art/icons/%s/eyeball_%02d.png" % (tl, i)
            b.fixed_job(rel, lambda th=theme, k=i: (props.eyeball_icon(themes.EYES[th][k][1]), 128, 128))
            t["eyeballIcons"].append({"image": rel, "color": themes.EYES[theme][i][0]})
        for i in range(COUNTS["bracelets"]):
            rel = "art/icons/%s/bracelet_%02d.png" % (tl, i)
            b.fixed_job(rel, lambda th=theme, k=i: (props.bracelet_icon(themes.BRACELETS[th][k]), 128, 128))
            t["braceletIcons"].append({"image": rel})
        for i, look in enumerate(themes.OPPONENTS[theme]):
            look = dict(look, **themes.STANCES[theme][i])
            rel = "art/opponents/%s/%02d.png" % (tl, i)
            j = b.rig_job(rel, lambda d, th=theme, lk=look: figure.draw_figure(d, th, lk), "opponent")
            later(j, lambda r, th=theme, k=i: catalog["themes"][th]["opponents"].__setitem__(k, r))
    b.fixed_job("art/opponents/stand.png", ui.podium, STAND_SCALE)

    # makeup tools (a plain one per kind, and one in each item's shade per theme) and the stroke dab
    for cat, maker in props.TOOLS.items():
        name = TOOL_NAMES[cat]
        rel = "art/tools/%s.png" % name
        d, tip = maker()
        b.fixed_job(rel, lambda d=d: (d, props.TOOL_W, props.TOOL_H))
        catalog["tools"][cat] = {"image": rel, "tip": list(tip), "size": [props.TOOL_W, props.TOOL_H],
                                 "shade": list(props.TOOL_SHADE[cat])}
        for theme in themes.THEMES:
            shades = []
            for i, params in enumerate(props.TOOL_PARAMS[cat][theme]):
                rel = "art/tools/%s/%s_%02d.png" % (theme.lower(), name, i)
                b.fixed_job(rel, lambda m=maker, p=params: (m(p)[0], props.TOOL_W, props.TOOL_H))
                shades.append(rel)
            catalog["themes"][theme]["tools"][cat] = shades
    b.fixed_job("art/tools/brush_dab.png", ui.brush_dab)
    catalog["tools"]["dab"] = {"image": "art/tools/brush_dab.png", "size": [64, 64]}

    # screen art
    def uijob(name, rel, make, corner=None):
        b.fixed_job(rel, make)
        catalog["ui"][name] = rel
        if corner:
            catalog["ninePatch"][rel] = corner

    # the window's icon is never drawn on the screen
    b.fixed_job("art/ui/app_icon.png", icon.app_icon, 1)
    catalog["ui"]["appIcon"] = "art/ui/app_icon.png"
    uijob("logo", "art/ui/logo.png", ui.logo)
    uijob("logoLightsOne", "art/ui/logo_lights_one.png", lambda: ui.logo_lights(0))
    uijob("logoLightsTwo", "art/ui/logo_lights_two.png", lambda: ui.logo_lights(1))
    uijob("menuBackground", "art/ui/menu_bg.png", ui.menu_background)
    uijob("splashBackground", "art/ui/splash_bg.png", ui.splash_background)
    uijob("playButton", "art/ui/btn_play.png", ui.play_button)
    for kind in ui.ICON_BUTTONS:
        name = "button" + "".join(p.capitalize() for p in kind.split("_"))
        uijob(name, "art/ui/btn_%s.png" % kind, lambda k=kind: ui.icon_button(k))
    for cname, col in (("Pink", ui.PINK), ("Lilac", ui.LILAC), ("Mint", ui.MINT)):
        uijob("button" + cname, "art/ui/btn_%s.png" % cname.lower(), lambda c=col: ui.generic_button(c), 40)
    uijob("panel", "art/ui/panel.png", ui.panel, 32)
    uijob("badge", "art/ui/badge.png", ui.badge, 28)
    uijob("popup", "art/ui/popup.png", ui.popup_frame, 64)
    uijob("inputField", "art/ui/input_field.png", ui.field, 30)
    uijob("toast", "art/ui/toast.png", ui.toast, 32)
    uijob("scrollbarHandle", "art/ui/scrollbar_handle.png", ui.scrollbar_handle, 10)
    uijob("selectedFrame", "art/ui/selected_frame.png", ui.selected_frame, 28)
    uijob("swatchChip", "art/ui/swatch_chip.png", ui.swatch_chip)
    uijob("coin", "art/ui/coin.png", ui.coin)
    uijob("lock", "art/ui/lock.png", ui.lock)
    uijob("adVideo", "art/ui/ad_video.png", ui.ad_icon)
    uijob("starFilled", "art/ui/star_filled.png", lambda: ui.star_icon(True))
    uijob("starEmpty", "art/ui/star_empty.png", lambda: ui.star_icon(False))
    uijob("check", "art/ui/check.png", ui.check_icon)
    uijob("spinner", "art/ui/spinner.png", ui.spinner)
    uijob("pointerHand", "art/ui/pointer_hand.png", ui.pointer_hand)
    catalog["uiMeta"]["pointerHand"] = {"tip": list(ui.POINTER_TIP)}
    for direction in ui.POINTER_TURNS:
        key = "pointerHand" + direction
        uijob(key, "art/ui/pointer_hand_%s.png" % direction.lower(), lambda k=direction: ui.pointer_hand_turned(k))
        catalog["uiMeta"][key] = {"tip": list(ui.pointer_turned_tip(direction))}
    uijob("speechBubble", "art/ui/speech_bubble.png", ui.speech_bubble)
    uijob("vsBadge", "art/ui/vs_badge.png", ui.vs_badge)
    for cat in CATEGORIES:
        rel = "art/ui/tab_%s.png" % cat
        b.fixed_job(rel, lambda c=cat: ui.tab_icon(c))
        catalog["tabs"][cat] = rel

    for i in range(len(props.AVATARS)):
        rel = "art/avatars/avatar_%02d.png" % i
        # Why 192: no screen shows an avatar larger than about 210 design pixels, so 384 pixels
        # keep it within 1.25 times at 1080x1920, in half the bytes of 512 (the menu loads all 8).
        b.fixed_job(rel, lambda k=i: (props.avatar(k), 192, 192))
        catalog["avatars"].append(rel)

    b.fixed_job("art/fx/sparkle.png", ui.fx_sparkle)
    b.fixed_job("art/fx/star.png", ui.fx_star)
    b.fixed_job("art/fx/glitter.png", ui.fx_glitter)
    catalog["fx"] = {"sparkle": "art/fx/sparkle.png", "star": "art/fx/star.png", "glitter": "art/fx/glitter.png",
                     "confetti": []}
    for i in range(len(ui.CONFETTI)):
        rel = "art/fx/confetti_%d.png" % i
        b.fixed_job(rel, lambda k=i: ui.fx_confetti(k))
        catalog["fx"]["confetti"].append(rel)

    for name, rel, make in (("crown", "art/result/crown.png", ui.crown),
                            ("ribbon", "art/result/ribbon.png", ui.ribbon_banner),
                            ("medalWin", "art/result/medal_win.png", lambda: ui.medal(True)),
                            ("medalLose", "art/result/medal_lose.png", lambda: ui.medal(False)),
                            ("podium", "art/result/podium.png", ui.podium)):
        b.fixed_job(rel, make)
        catalog["result"][name] = rel

    results = b.run(workers)
    for job, setter in pending:
        setter(results[job])
    # Why: items, icons and tools of several themes are drawn alike (the same lashes, the
    # same grey eye for tinting); each such picture ships once and every entry names it.
    catalog = renamed(catalog, b.written_once())
    os.makedirs(os.path.join(out_root, "art"), exist_ok=True)
    with open(os.path.join(out_root, "art", "catalog.json"), "w", encoding="utf-8") as f:
        json.dump(catalog, f, indent=1, sort_keys=False)
        f.write("\n")
    return catalog


def face_colliders():
    """Where the makeup tools may paint, in world units (boxes: centre and size)."""
    fx, fy = rig.FACE
    def w(x, y):
        return [round(x / 100.0, 4), round(-y / 100.0, 4)]
    return [
        {"tag": "Lipstick", "center": w(fx + 1, fy + 38), "size": [0.34, 0.18]},
        {"tag": "Eyebrows", "center": w(fx, fy - 26), "size": [0.9, 0.18]},
        {"tag": "Eyelashes", "center": w(fx, fy - 6), "size": [0.9, 0.2]},
        {"tag": "Blushes", "center": w(fx, fy + 24), "size": [1.0, 0.26]},
    ]


def sound_table():
    """AudioManager clip fields and the other effects, to their files under content/sound/."""
    return {
        "buttonClick": "sound/button.wav", "victory": "sound/victory.wav", "matchMaking": "sound/matchmaking_loop.wav",
        "ding": "sound/ding.wav", "modeSelection": "sound/mode_selection_loop.wav", "timeCounter": "sound/time_counter.wav",
        "throwClip": "sound/throw.wav", "popUp": "sound/popup.wav", "positiveSound": "sound/positive.wav",
        "fail": "sound/fail.wav", "glitterSound": "sound/glitter.wav", "music": "sound/music_loop.wav",
        "coins": "sound/coins.wav", "cameraShutter": "sound/camera_shutter.wav",
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "content"), help="content root to write into")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    cat = build(args.out, args.jobs)
    n = sum(len(v) for t in cat["themes"].values() for v in t["items"].values())
    print("wrote %d items, catalog at %s" % (n, os.path.join(args.out, "art", "catalog.json")))


if __name__ == "__main__":
    main()
