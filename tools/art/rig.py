"""The character rig: one drawing space shared by the body, the face and every item.

Rig space: 100 units per world unit, x to the right, y DOWN (SVG), origin at the character root.
World position of a rig point (x, y) is (x / 100, -y / 100). Feet end at y = 300 (world -3.0),
the face centre is at (-17, -355) (world (-0.17, 3.55)) and hair tops out near y = -460.

The limbs follow a pose. The player's figure always stands in the pose "hip" (every item
picture is drawn on it); the opponents are whole figures and may stand otherwise. Drawing
code asks the functions below for arms, hands, legs and feet, which answer for the pose in
force on the calling thread (see `posed`), so one drawer serves every pose.
"""
import contextlib
import math
import threading

from svg import Doc, smooth_path, symmetric_outline, tapered_limb

PPU_BODY = 200    # shoes, bags, bracelets, opponents: what only the whole-figure framing shows
PPU_FINE = 400    # body, dresses, necklaces: the close-up shows their upper part
PPU_FACE = 480    # the face and what frames it, drawn for the makeup close-up
PPU_OPPONENT = 100   # the opponents are only seen at the result, smaller than the player dresses
# Document box that every rig drawing uses (x, y, w, h): wide enough for hair, bags and gowns.
BOX = (-240, -520, 480, 840)

FACE = (-17.0, -355.0)            # face centre
SKIN = "#f7d3c0"                  # the player's skin tone

NECK_BASE = (-4.0, -258.0)
NECK_TOP = (-14.0, -305.0)

# Torso outline, right half, top to bottom (x measured from 0): the neck's root, the slope
# of the shoulder, the armpit, bust, waist, hips and the crotch.
TORSO_HALF = [(14.0, -264.0), (30.0, -256.0), (46.0, -249.0), (58.0, -241.0), (64.0, -229.0), (60.0, -214.0),
              (52.0, -203.0), (52.0, -190.0), (47.0, -172.0), (40.0, -152.0), (36.0, -133.0), (40.0, -110.0),
              (50.0, -86.0), (55.0, -62.0), (53.0, -38.0), (40.0, -18.0), (9.0, -9.0)]

# Eyes, relative to the face centre
EYE_DX = 25.0
EYE_Y = 4.0
EYE_S = 1.14      # eye size factor (shape, iris and lashes scale together)


# ----- poses ---------------------------------------------------------------------------------
# An arm is five points from the shoulder joint to the wrist (shoulder, upper arm, elbow,
# forearm, wrist) with the limb's half widths there, and the hand at its end: "grip" closes
# round a bag's handle, "hip" rests on the hip, "open" hangs relaxed, "wave" is raised open.
# A leg is five points from the hip to the ankle with half widths; the foot stands at the ankle.

ARM_W = [13.2, 11.0, 8.2, 8.0, 6.0]
LEG_W = [25.0, 19.5, 12.0, 13.6, 6.4]


def _arm(points, hand, widths=None):
    return dict(points=[tuple(p) for p in points], widths=list(widths or ARM_W), hand=hand)


def _leg(ankle_x, knee_dx=0.0, side=1):
    """A leg from the hip to the ankle at `ankle_x` (the knee bends `knee_dx` inwards)."""
    hip = (28.0 * side, -34.0)
    ax = ankle_x
    knee = (hip[0] + (ax - hip[0]) * 0.52 - knee_dx * side, 145.0)
    thigh = ((hip[0] + knee[0]) / 2 + 1.0 * side, 40.0)
    calf = (knee[0] + (ax - knee[0]) * 0.42 + 1.2 * side, 196.0)
    return dict(points=[hip, thigh, knee, calf, (ax, 262.0)], widths=list(LEG_W))


HANG_RIGHT = _arm([(57, -222), (69, -182), (80, -142), (88, -104), (95, -68)], "grip")
HIP_LEFT = _arm([(-57, -222), (-82, -196), (-104, -162), (-84, -136), (-63, -114)], "hip")

POSES = {
    # the player: left hand on the hip, the right one holding the bag
    "hip": dict(arms={1: HANG_RIGHT, -1: HIP_LEFT}, legs={1: _leg(17.0), -1: _leg(-17.0, side=-1)}),
    # waving with the left hand, the weight on the right leg
    "wave": dict(arms={1: HANG_RIGHT,
                       -1: _arm([(-57, -222), (-90, -236), (-124, -252), (-127, -288), (-126, -322)], "wave")},
                 legs={1: _leg(11.0), -1: _leg(-21.0, knee_dx=-3.0, side=-1)}),
    # both arms down, the left hand open, feet a little apart
    "relaxed": dict(arms={1: HANG_RIGHT,
                          -1: _arm([(-57, -222), (-69, -182), (-79, -142), (-86, -104), (-91, -70)], "open")},
                    legs={1: _leg(19.0), -1: _leg(-18.0, side=-1)}),
    # both hands on the hips, the bag hung on the right forearm
    "hips": dict(arms={1: _arm([(57, -222), (82, -196), (104, -162), (84, -136), (63, -114)], "hip"),
                       -1: HIP_LEFT},
                 legs={1: _leg(20.0), -1: _leg(-20.0, side=-1)}, bag="forearm"),
}

_state = threading.local()


@contextlib.contextmanager
def posed(pose_name, skin_tone=None):
    """Draws on this thread in the pose (and skin tone) given, until the block ends."""
    old = (getattr(_state, "pose", "hip"), getattr(_state, "skin", SKIN))
    _state.pose = pose_name
    _state.skin = skin_tone or SKIN
    try:
        yield
    finally:
        _state.pose, _state.skin = old


def pose():
    return POSES[getattr(_state, "pose", "hip")]


def pose_name():
    return getattr(_state, "pose", "hip")


def skin():
    return getattr(_state, "skin", SKIN)


def _side(side):
    return 1 if side > 0 else -1


def arm(side):
    return pose()["arms"][_side(side)]


def hand_kind(side):
    return arm(side)["hand"]


def arm_points(side):
    """Shoulder joint, elbow and wrist of one arm (what sleeves follow)."""
    pts = arm(side)["points"]
    return [pts[0], pts[2], pts[4]]


def arm_outline(side):
    a = arm(side)
    return tapered_limb(a["points"], a["widths"])


def wrist(side):
    return arm(side)["points"][-1]


def forearm_dir(side):
    (ex, ey), (wx, wy) = arm(side)["points"][-2:]
    ln = math.hypot(wx - ex, wy - ey)
    return ((wx - ex) / ln, (wy - ey) / ln)


def hand_frame(side):
    """A point maker in the hand's own frame: `a` along the forearm from the wrist, `b` across
    it towards the thumb's side (the front of the figure's body)."""
    wx, wy = wrist(side)
    dx, dy = forearm_dir(side)
    nx, ny = -dy, dx
    s = _side(side)
    if hand_kind(side) == "wave":
        s = -s   # a raised hand shows its palm: the thumb is towards the head

    def p(a, b):
        return (wx + dx * a + nx * b * s, wy + dy * a + ny * b * s)
    return p


def grip_side():
    """The arm holding the bag."""
    return 1


def grip_point():
    """Where the bag hangs from: inside the closed right hand, or on the right forearm."""
    if pose().get("bag") == "forearm":
        (ex, ey), (wx, wy) = arm(1)["points"][2], arm(1)["points"][4]
        return (ex + (wx - ex) * 0.42, ey + (wy - ey) * 0.42 + 7.0)
    return hand_frame(1)(19.0, 0.0)


def leg(side):
    return pose()["legs"][_side(side)]


def leg_outline(side):
    lg = leg(side)
    return tapered_limb(lg["points"], lg["widths"])


def ankle(side):
    return leg(side)["points"][-1]


def leg_at(side, y):
    """(centre x, half width) of a leg at height y."""
    lg = leg(side)
    pts, ws = lg["points"], lg["widths"]
    for (x0, y0), (x1, y1), w0, w1 in zip(pts, pts[1:], ws, ws[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t, w0 + (w1 - w0) * t
    return pts[-1][0], ws[-1]


# The bare foot (right side, relative to the ankle, y down): seen from the front, arched (the
# heel lifted a little) and turned a little outwards; the toes reach the ground at y = 300.
FOOT = [(-6.4, -4), (6.2, -4), (8.4, 8), (9.8, 20), (10.4, 30), (8.6, 35.5), (4.6, 38), (0.4, 37.2), (-2.6, 32),
        (-5.6, 21), (-7.8, 10)]
HEEL = (-6.0, 24.0)   # where the lifted heel is, behind the foot on its inner side


def foot_points(side, grow=0.0):
    """The foot's outline points, pushed `grow` units outwards (shoes wrap the foot)."""
    ax, ay = ankle(side)
    s = _side(side)
    cx, cy = 1.5, 18.0
    out = []
    for x, y in FOOT:
        dx, dy = x - cx, y - cy
        ln = math.hypot(dx, dy) or 1.0
        out.append((ax + (x + dx / ln * grow) * s, ay + y + dy / ln * grow))
    return out


def foot_path(side):
    return smooth_path(foot_points(side), tension=0.85)


def torso_path():
    return smooth_path(symmetric_outline(TORSO_HALF, 0.0), tension=0.9)


def neck_path():
    bx, by = NECK_BASE
    tx, ty = NECK_TOP
    # Why so long: the neck reaches well into the torso and up under the chin, so the three
    # join without a visible edge.
    pts = [(tx - 11.5, ty - 8), (tx + 11.5, ty - 8), (bx + 12.5, by - 12), (bx + 17, by + 10), (bx - 17, by + 10),
           (bx - 12.5, by - 12)]
    return smooth_path(pts, tension=0.6)


def torso_x(y, extra=0.0):
    """Half width of the bare torso at height y (rig space), plus extra."""
    pts = TORSO_HALF
    if y <= pts[0][1]:
        return pts[0][0] + extra
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0) if y1 != y0 else 0
            return x0 + (x1 - x0) * t + extra
    return pts[-1][0] + extra


# ----- the head's geometry (face.py draws it) ---------------------------------------------------

def head_points():
    fx, fy = FACE
    # an oval with a soft jaw: widest at the cheekbones, tapering to a small round chin
    half = [(0, -77), (30, -74), (45, -61), (51, -40), (52, -15), (51, 6), (48, 24), (41, 41), (30, 55), (16, 64.5),
            (0, 68)]
    right = [(fx + x, fy + y) for x, y in half]
    left = [(fx - x, fy + y) for x, y in reversed(half[1:-1])]
    return right + left


def head_path():
    return smooth_path(head_points(), tension=0.95)


def eye_centre(side):
    fx, fy = FACE
    return fx + _side(side) * EYE_DX, fy + EYE_Y


def eye_points(side, lid_drop=0.0):
    """Outline of the eye's opening, from the inner corner over the upper lid and back along
    the lower one; `lid_drop` lowers the upper lid (0 open)."""
    cx, cy = eye_centre(side)
    s = _side(side) * EYE_S
    e = EYE_S
    upper = [(-15.0, 2.0), (-11.5, -7.0), (-3.5, -11.6), (5.5, -12.0), (12.6, -8.6), (17.4, -2.2)]
    lower = [(13.8, 4.6), (6.0, 8.8), (-3.6, 9.2), (-10.6, 6.4)]
    out = [(cx + x * s, cy + (y + lid_drop * (1.0 - abs(x) / 18.0)) * e) for x, y in upper]
    out += [(cx + x * s, cy + y * e) for x, y in lower]
    return out


def eye_shape(side, lid_drop=0.0):
    return smooth_path(eye_points(side, lid_drop), tension=0.9)


def upper_lid(side, lift=0.0):
    """The upper lid's line from the inner to the outer corner (lift raises it)."""
    pts = eye_points(side)[:6]
    e = EYE_S
    pts = [(x, y - lift * e * (1.0 - abs(i - 3) / 4.0)) for i, (x, y) in enumerate(pts)]
    return smooth_path(pts, closed=False, tension=0.9)


def iris_centre(side):
    cx, cy = eye_centre(side)
    return (cx + _side(side) * 0.8, cy + 0.6)


def mouth_centre():
    return FACE[0] + 1.0, FACE[1] + 38.0


def world(p):
    return (p[0] / 100.0, -p[1] / 100.0)


def new_doc():
    return Doc(*BOX)
