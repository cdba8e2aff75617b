"""Whole dressed figures (opponents, avatars, previews) composed from the same item drawers."""
import body
import dress
import face
import hair
import makeup
import rig
import themes
import wear
from svg import Doc

# Back-to-front drawing order of the layers; the scene code uses the same numbers.
SORT_ORDER = {
    "hairBehind": 5, "body": 10, "face": 15, "shoes": 20, "dresses": 30, "necklaces": 40, "bracelets": 45, "bags": 50,
    "fingers": 55, "blushes": 58, "eyesBase": 60, "eyeballs": 61, "eyelashes": 62, "eyebrows": 63, "mouth": 65,
    "lipsticks": 66, "hair": 70, "headbands": 80,
}
# The closed lids she blinks with: over the eyes and lashes, under the brows (the rig's own
# pictures come before the items of the same order).
BLINK_ORDER = 63


def draw_item(doc, theme, category, index):
    """Draws one item of a theme into a rig-space document."""
    if category == "dresses":
        dress.draw_dress(doc, dict(themes.DRESSES[theme][index], name="%s-dress-%d" % (theme, index)))
    elif category == "hair":
        hair.draw_hair(doc, dict(themes.HAIR[theme][index], name="%s-hair-%d" % (theme, index)))
    elif category == "hairBehind":
        hair.draw_hair_behind(doc, dict(themes.HAIR[theme][index], name="%s-hair-%d" % (theme, index)))
    elif category == "shoes":
        wear.draw_shoes(doc, themes.SHOES[theme][index])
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
        face.draw_iris(doc, colour, style)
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


def draw_base(doc, layer):
    if layer == "body":
        body.draw_body(doc)
    elif layer == "face":
        face.draw_face(doc)
    elif layer == "eyesBase":
        face.draw_eyes_base(doc)
    elif layer == "mouth":
        face.draw_mouth(doc)
    elif layer == "fingers":
        # Why: the hands again, over clothes and bags: the bag hand's fingers close round a
        # handle, the hand on the hip rests on the dress (alone they match the hands under them).
        body.draw_front_hands(doc)
    elif layer == "eyelids":
        face.draw_lids(doc)
    else:
        raise ValueError(layer)


# The rig's own layers (the character's body before any item), in the catalog's rig section.
BASE_LAYERS = ("body", "face", "eyesBase", "mouth", "fingers")

KEYS = {"dress": "dresses", "hair": "hair", "shoes": "shoes", "bag": "bags", "necklace": "necklaces",
        "bracelet": "bracelets", "headband": "headbands", "eyes": "eyeballs", "lips": "lipsticks",
        "brows": "eyebrows", "lashes": "eyelashes", "blush": "blushes"}


def draw_figure(doc, theme, look):
    """A whole dressed figure; look maps short keys (dress, hair, ...) to item indices (or None),
    and may name a pose, a skin tone and a mirrored stance."""
    chosen = {cat: look[k] for k, cat in KEYS.items() if look.get(k) is not None}
    if "hair" in chosen:
        chosen["hairBehind"] = chosen["hair"]
    layers = sorted(list(chosen.keys()) + list(BASE_LAYERS), key=lambda c: SORT_ORDER[c])
    inner = Doc(*doc.box)
    inner._n = doc._n
    with rig.posed(look.get("pose", "hip"), look.get("skin")):
        for cat in layers:
            if cat in BASE_LAYERS:
                draw_base(inner, cat)
            else:
                draw_item(inner, theme, cat, chosen[cat])
    doc.defs += inner.defs
    doc._n = inner._n
    content = "".join(inner.body)
    if look.get("mirror"):
        content = '<g transform="scale(-1 1)">%s</g>' % content
    doc.add(content)
