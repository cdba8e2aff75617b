#!/usr/bin/env python3
"""Checks the generated content: every path named in art/catalog.json exists, every PNG has a
valid signature and header (and decodes), every WAV is 16-bit mono 44.1 kHz, each scene file
names the catalog's pictures at its items' places, and (unless
--no-rebuild) a fresh run of both generators into a temporary folder writes identical files.

    python3 tools/art/verify.py [--content DIR] [--no-rebuild]
Exits 1 and lists the problems when anything is wrong.
"""
import argparse
import hashlib
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tool folders free of caches
import tempfile
import wave
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import render  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The folders the two generators own (other parts of content/ are written by hand or elsewhere).
OWNED = ["art/avatars", "art/fx", "art/icons", "art/items", "art/opponents", "art/result", "art/rig",
         "art/stages", "art/themes", "art/tools", "art/ui", "sound"]


def paths_in(node):
    """Every string that looks like a content path, anywhere in the catalog."""
    if isinstance(node, dict):
        for k, v in node.items():
            if isinstance(k, str) and k.endswith((".png", ".wav")):
                yield k
            yield from paths_in(v)
    elif isinstance(node, list):
        for v in node:
            yield from paths_in(v)
    elif isinstance(node, str) and node.endswith((".png", ".wav")):
        yield node


def check_png(path):
    with open(path, "rb") as f:
        data = f.read()
    hdr = render.read_ihdr(data)
    if hdr is None:
        return "not a PNG (signature or IHDR missing)"
    w, h, depth, ctype = hdr
    if w <= 0 or h <= 0 or w > 4096 or h > 4096:
        return "odd size %dx%d" % (w, h)
    try:
        render.decode_rgba(data)
    except (ValueError, zlib.error, IndexError) as e:
        return "does not decode: %s" % e
    return None


def check_wav(path):
    try:
        with wave.open(path, "rb") as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 44100):
                return "not 16-bit mono 44.1 kHz"
            if w.getnframes() == 0:
                return "empty"
    except (wave.Error, EOFError) as e:
        return "bad WAV: %s" % e
    return None


def scene_problems(content, catalog):
    """Each scene file names, at each item's place, the picture the catalog has there (its
    theme's item, eye or bracelet icon and tool), so a picture shared between themes is never
    left behind when one of them is drawn anew; a scene of no theme of its own (the first
    match) names items of the catalog."""
    problems = []
    icons = {"eyeballs": "eyeballIcons", "bracelets": "braceletIcons"}
    folder = os.path.join(content, "scenes")
    for fn in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not fn.endswith(".json"):
            continue
        with open(os.path.join(folder, fn), encoding="utf-8") as f:
            scene = json.load(f)
        theme = catalog["themes"].get(scene.get("theme"))
        for cat, entry in scene.get("categories", {}).items():
            every = {e["image"] for t in catalog["themes"].values() for e in t["items"].get(cat, [])}
            for i, item in enumerate(entry.get("items", [])):
                where = "%s %s[%d]" % (fn, cat, i)
                if not theme:
                    if item.get("image") not in every:
                        problems.append("%s: %s is no item of the catalog" % (where, item.get("image")))
                    continue
                want = {"image": theme["items"][cat][i]["image"] if i < len(theme["items"][cat]) else None}
                if cat in icons and i < len(theme[icons[cat]]):
                    want["icon"] = theme[icons[cat]][i]["image"]
                if cat in theme.get("tools", {}) and i < len(theme["tools"][cat]):
                    want["tool"] = theme["tools"][cat][i]
                for key, path in want.items():
                    if key in item and item[key] != path:
                        problems.append("%s: %s is %s, the catalog has %s" % (where, key, item[key], path))
    return problems


def tree_hashes(root, sub):
    out = {}
    base = os.path.join(root, sub)
    if os.path.isfile(base):
        with open(base, "rb") as f:
            return {sub: hashlib.sha256(f.read()).hexdigest()}
    for dirpath, _, files in os.walk(base):
        for fn in files:
            p = os.path.join(dirpath, fn)
            with open(p, "rb") as f:
                out[os.path.relpath(p, root)] = hashlib.sha256(f.read()).hexdigest()
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", default=os.path.join(REPO, "content"))
    ap.add_argument("--no-rebuild", action="store_true")
    args = ap.parse_args()
    problems = []
    with open(os.path.join(args.content, "art", "catalog.json"), encoding="utf-8") as f:
        catalog = json.load(f)
    named = sorted(set(paths_in(catalog)))
    for rel in named:
        p = os.path.join(args.content, rel)
        if not os.path.isfile(p):
            problems.append("missing: " + rel)
            continue
        err = check_png(p) if rel.endswith(".png") else check_wav(p)
        if err:
            problems.append("%s: %s" % (rel, err))
    # every shipped picture is named by the catalog (nothing stale left behind)
    on_disk = set()
    for sub in OWNED:
        for dirpath, _, files in os.walk(os.path.join(args.content, sub)):
            for fn in files:
                if fn.endswith((".png", ".wav")):
                    on_disk.add(os.path.relpath(os.path.join(dirpath, fn), args.content))
    for rel in sorted(on_disk - set(named)):
        problems.append("not in catalog: " + rel)
    problems += scene_problems(args.content, catalog)
    size = sum(os.path.getsize(os.path.join(args.content, r)) for r in on_disk)
    print("%d files named, %d on disk, %.1f MB" % (len(named), len(on_disk), size / 1e6))
    if not args.no_rebuild:
        with tempfile.TemporaryDirectory() as tmp:
            for tool in ("art", "sound"):
                subprocess.run([sys.executable, os.path.join(REPO, "tools", tool, "build.py"), "--out", tmp],
                               check=True, stdout=subprocess.DEVNULL)
            for sub in OWNED + ["art/catalog.json"]:
                a = tree_hashes(args.content, sub)
                b = tree_hashes(tmp, sub)
                for rel in sorted(set(a) | set(b)):
                    if a.get(rel) != b.get(rel):
                        problems.append("rebuild differs: " + rel)
            # the desktop icons (packaging/icons) come from their own tool
            subprocess.run([sys.executable, os.path.join(REPO, "tools", "art", "icon.py"), "--out",
                            os.path.join(tmp, "icons")], check=True, stdout=subprocess.DEVNULL)
            a = tree_hashes(os.path.join(REPO, "packaging"), "icons")
            b = tree_hashes(tmp, "icons")
            for rel in sorted(set(a) | set(b)):
                if a.get(rel) != b.get(rel):
                    problems.append("rebuild differs: packaging/" + rel)
        print("rebuild compared")
    for p in problems:
        print("PROBLEM", p)
    if problems:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
