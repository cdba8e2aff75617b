"""Whole dressed figures (opponents, avatars, previews) composed from the same item drawers."""
import hair
import makeup
import rig
import themes
import wear

# Back-to-front drawing order of the layers; the scene code uses the same numbers.
SORT_ORDER = {
    "body": 10, "face": 15, "shoes": 20, "dresses": 30, "necklaces": 40, "bracelets": 45, "bags": 50,
    "fingers": 55, "blushes": 58, "eyesBase": 60, "eyeballs": 61, "eyelashes": 62, "eyebrows": 63, "mouth": 65,
    "lipsticks": 66, "hair": 70, "headbands": 80,
}


def draw_item(doc, theme, category, index, skin=rig.SKIN):
    """Draws one item of a theme into a rig-space document."""
    if category == "dresses":
        p = dict(themes.DRESSES[theme][index], name="%s-dress-%d" % (theme, index))
        wear.draw_dress(doc, p)
    elif category == "hair":
        hair.draw_hair(doc, dict(themes.HAIR[theme][index], name="%s-hair-%d" % (theme, index)))
    elif category == "shoes":
        p = themes.SHOES[theme][index]
        wear.draw_shoes(doc, p)
    elif category == "bags":
        wear.draw_bag(doc, themes.BAGS[theme][index])
    elif category == "necklaces":
        wear.draw_necklace(doc, themes.NECKLACES[theme][index])
    elif category == "bracelets":
        wear.draw_bracelet(doc, themes.BRACELETS[theme][index])
    elif category == "headbands":
        wear.draw_headband(doc, themes.HEADBANDS[theme][index])
    elif category == "eyeballs":
        colour, style = themes.EYES[theme][index]
        rig.draw_iris(doc, colour, style)
    elif category == "blushes":
        makeup.draw_blush(doc, themes.BLUSHES[theme][index])
    elif category == "eyebrows":
        makeup.draw_brows(doc, themes.BROWS[theme][index])
    elif category == "eyelashes":
        makeup.draw_lashes(doc, themes.LASHES[theme][index])
    elif category == "lipsticks":
        makeup.draw_lips(doc, themes.LIPS[theme][index])
    else:
        raise ValueError(category)


def draw_base(doc, layer, skin=rig.SKIN):
    if layer == "body":
        rig.draw_body(doc, skin)
    elif layer == "face":
        rig.draw_face(doc, skin)
    elif layer == "eyesBase":
        rig.draw_eyes_base(doc, skin)
    elif layer == "mouth":
        rig.draw_mouth(doc, skin)
    elif layer == "fingers":
        # Why: the bag hand's fingers again, over the bags: on their own they match the hand
        # under them; over a bag they close round its handle.
        doc.add(rig.grip_fingers(skin))
    else:
        raise ValueError(layer)


# The rig's own layers (the character's body before any item), in the catalog's rig section.
BASE_LAYERS = ("body", "face", "eyesBase", "mouth", "fingers")

KEYS = {"dress": "dresses", "hair": "hair", "shoes": "shoes", "bag": "bags", "necklace": "necklaces",
        "bracelet": "bracelets", "headband": "headbands", "eyes": "eyeballs", "lips": "lipsticks",
        "brows": "eyebrows", "lashes": "eyelashes", "blush": "blushes"}


def draw_figure(doc, theme, look):
    """A whole dressed figure; look maps short keys (dress, hair, ...) to item indices (or None)."""
    skin = look.get("skin", rig.SKIN)
    chosen = {}
    for k, cat in KEYS.items():
        if look.get(k) is not None:
            chosen[cat] = look[k]
    layers = sorted(list(chosen.keys()) + list(BASE_LAYERS), key=lambda c: SORT_ORDER[c])
    for cat in layers:
        if cat in BASE_LAYERS:
            draw_base(doc, cat, skin)
        else:
            if cat == "shoes" and themes.SHOES[theme][chosen[cat]]["kind"] == "sandals":
                # sandals show bare feet: draw them with this figure's skin
                p = dict(themes.SHOES[theme][chosen[cat]])
                old = rig.SKIN
                rig.SKIN = skin
                try:
                    wear.draw_shoes(doc, p)
                finally:
                    rig.SKIN = old
                continue
            draw_item(doc, theme, cat, chosen[cat], skin)
