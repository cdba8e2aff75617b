// The stroke painter: one piece per painting frame, filed by the kind in force; erasing; the
// face parts on which each makeup tool paints; and the world-space drag handle.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "game/makeup/scratch.h"
#include "game/makeup/ui_element_dragger.h"

using namespace engine;
using game::Scratch;

namespace {
// A world with one scene: a camera, a painter whose mask template and four kind containers are
// wired by hand, and a target for the stamps. The scene's build callback fills in scratch and
// target, so both stay null until the constructor has loaded the scene and run a frame. Tests then
// set canDraw or send pointer events, and step the world to let pieces appear or vanish.
struct PainterFixture {
  World world;
  Scratch* scratch = nullptr;
  GameObject* target = nullptr;
  PainterFixture() {
    world.SetBuildList({{"S", [this] {
                           GameObject* cam = GameObject::Create("Main Camera");
                           cam->SetTag("MainCamera");
                           cam->localPosition = {0, 0, -10};
                           cam->AddComponent<Camera>()->orthographicSize = 5;
                           GameObject* painter = GameObject::Create("Scratch");
                           scratch = painter->AddComponent<Scratch>();
                           GameObject* mask = GameObject::Create("Mask", painter);
                           mask->AddComponent<SpriteMask>()->sprite = {"art/dab.png", {40, 40}, 100};
                           // The template stays inactive and sits under the painter. The stamped
                           // pieces carry its name, which is how the tests find the unfiled ones.
                           mask->SetActive(false);
                           scratch->mask = mask;
                           scratch->lipstickParent = GameObject::Create("Lips", painter);
                           scratch->blushesParent = GameObject::Create("Blush", painter);
                           scratch->eyelashesParent = GameObject::Create("Lashes", painter);
                           scratch->eyebrowsParent = GameObject::Create("Brows", painter);
                           target = GameObject::Create("Tip");
                           // This position is in screen pixels, while the pieces are placed in
                           // world units. The camera looks at the world origin, so a stamp under
                           // this target lands at (0, 0).
                           target->localPosition = {270, 480, 0};  // screen centre
                           scratch->targetPosition = target;
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60, {});
  }
  // Sending an event also advances one frame, so a piece may be stamped during the call if
  // painting is on.
  void Pointer(InputEvent::Kind kind, Vec2 at) { world.Step(1.0 / 60, {{kind, at, {}}}); }
  Vec2 ScreenOf(const GameObject* o) const {
    const Vec3 p = Camera::main()->WorldToScreenPoint(o->position());
    return {p.x, p.y};
  }
  // Every stamped piece, filed or not.
  int Pieces() {
    int n = 0;
    // Unfiled pieces are scene roots. The template has the same name but is a child of the
    // painter, so it is not counted here.
    for (auto& r : world.Roots()) n += r->name() == "Mask";
    for (GameObject* c : {scratch->lipstickParent.Get(), scratch->blushesParent.Get(), scratch->eyelashesParent.Get(),
                          scratch->eyebrowsParent.Get()})
      n += Scratch::PieceCount(c);
    return n;
  }
};

// A face part: a tagged collider a world unit wide (the cheeks also carry the blush sprite).
GameObject* FacePart(const std::string& tag, float x) {
  // The object's name and its tag are the same string. The tag for lips is "Lipstick", whereas
  // SelectParent expects the kind "Lipsticks"; the two sets of names must not be mixed.
  GameObject* o = GameObject::Create(tag);
  o->SetTag(tag);
  o->localPosition = {x, 0, 0};
  o->AddComponent<BoxCollider2D>();
  // The cheeks start fully transparent, so any alpha above zero later shows that the blush tool
  // coloured them.
  if (tag == "Blushes") o->AddComponent<SpriteRenderer>()->color.a = 0;
  return o;
}
}  // namespace

TEST(Scratch, SelectParentSetsExactlyOneKind) {
  // Each case starts with eyebrows in force; unknown names leave it so.
  struct Case {
    const char* name;
    bool lip, blush, lash, brow;
  };
  const Case cases[] = {{"Lipsticks", 1, 0, 0, 0}, {"Blushes", 0, 1, 0, 0},   {"Eyelashes", 0, 0, 1, 0},
                        {"Eyebrows", 0, 0, 0, 1},  {"lipsticks", 0, 0, 0, 1}, {"", 0, 0, 0, 1}};
  PainterFixture f;
  for (auto& c : cases) {
    // The fixture is shared by all the cases, so the kind is put back first. Otherwise a row would
    // start from whatever the row before it had selected.
    f.scratch->SelectParent("Eyebrows");
    f.scratch->SelectParent(c.name);
    EXPECT_EQ(f.scratch->lipstick, c.lip) << c.name;
    EXPECT_EQ(f.scratch->blushes, c.blush) << c.name;
    EXPECT_EQ(f.scratch->eyelashes, c.lash) << c.name;
    EXPECT_EQ(f.scratch->eyebrows, c.brow) << c.name;
  }
}

TEST(Scratch, StampsOnePiecePerPaintingFrameUnderTheTarget) {
  PainterFixture f;
  f.scratch->SelectParent("Lipsticks");
  f.scratch->canDraw = true;
  f.Frames(5);
  f.scratch->canDraw = false;
  // Three frames with painting off must add nothing: 5 painting frames and 3 idle ones still give
  // 5 pieces.
  f.Frames(3);
  GameObject* lips = f.scratch->lipstickParent.Get();
  ASSERT_EQ(Scratch::PieceCount(lips), 5);
  Vec3 p = Scratch::PiecePositions(lips)[0];
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  // The pieces are drawn as shapes of the mask, centred on their points.
  const DrawList list = f.world.BuildDrawList();
  // All five pieces go out as a single stroke entry with a count of 5, not as five entries.
  ASSERT_EQ(list.strokes.size(), 1u);
  ASSERT_EQ(list.strokes[0].count, 5u);
  const Rect first = (*list.strokes[0].pieces)[0];
  // A piece's rectangle is stored by its corner, so half its size is added to get the centre,
  // which must be the target's own (270, 480).
  EXPECT_NEAR(first.x + first.w / 2, 270, 1e-3);
  EXPECT_NEAR(first.y + first.h / 2, 480, 1e-3);
}

TEST(Scratch, PiecesWithoutAKindStayAtTheTopLevel) {
  PainterFixture f;
  f.scratch->canDraw = true;
  f.Frames(2);
  int top = 0;
  for (auto& r : f.world.Roots()) top += r->name() == "Mask";
  EXPECT_EQ(top, 2);
  // This clears the four containers only. Painting is still on, so the next frame may stamp a
  // third piece; a result of at least 2 shows that the two unfiled ones survived, since erasing
  // them would leave 1 at most.
  f.scratch->DeleteAllChildrenUnconditionally();
  f.Frames(1);
  top = 0;
  for (auto& r : f.world.Roots()) top += r->name() == "Mask";
  EXPECT_GE(top, 2);
}

TEST(Scratch, ErasingTheKindInForceLeavesTheOthers) {
  PainterFixture f;
  f.scratch->SelectParent("Lipsticks");
  f.scratch->canDraw = true;
  f.Frames(3);
  f.scratch->SelectParent("Eyebrows");
  f.Frames(2);
  // Painting has to stop before the erase, or the frame that carries out the deletion would stamp
  // a new eyebrow piece and the count would not be 0.
  f.scratch->canDraw = false;
  f.scratch->DeleteAllChildren();
  f.Frames(1);
  EXPECT_EQ(Scratch::PieceCount(f.scratch->eyebrowsParent.Get()), 0);
  EXPECT_EQ(Scratch::PieceCount(f.scratch->lipstickParent.Get()), 3);
  f.scratch->DeleteAllChildrenUnconditionally();
  f.scratch->DeleteAllChildrenUnconditionally();  // twice, and on empty containers: harmless
  // Deletion is deferred, so the three lipstick pieces are still counted right after the calls and
  // go only once a frame has run.
  EXPECT_EQ(Scratch::PieceCount(f.scratch->lipstickParent.Get()), 3) << "erased at the end of the frame";
  f.Frames(1);
  EXPECT_EQ(Scratch::PieceCount(f.scratch->lipstickParent.Get()), 0);
}

// The painter is reached through a static slot that outlives a scene. Loading the second scene
// replaces the first painter, and the slot must then hold a live one rather than be left empty.
TEST(Scratch, ANewScenesPainterTakesTheSlot) {
  World world;
  auto build = [] { GameObject::Create("Scratch")->AddComponent<Scratch>(); };
  world.SetBuildList({{"A", build}, {"B", build}});
  world.LoadScene(0);
  world.Step(1.0 / 60, {});
  Scratch* first = Scratch::instance.Get();
  ASSERT_NE(first, nullptr);
  world.LoadScene(1);
  world.Step(1.0 / 60, {});
  ASSERT_NE(Scratch::instance.Get(), nullptr);
  EXPECT_EQ(Scratch::instance->gameObject()->parent(), nullptr);
}

TEST(MakeupTool, PaintsOnlyOverItsOwnFacePart) {
  using game::Tooltype;
  const char* parts[] = {"Lipstick", "Blushes", "Eyelashes", "Eyebrows"};
  struct Case {
    Tooltype tool;
    const char* name;
    const char* paintsOn;  // the one face part where the tip stamps pieces (none for the blush)
  };
  const Case cases[] = {{Tooltype::Lipstick, "lipstick", "Lipstick"},
                        {Tooltype::Eyelashes, "mascara", "Eyelashes"},
                        {Tooltype::Eyebrows, "brow pencil", "Eyebrows"},
                        {Tooltype::Blushes, "blush", ""}};
  for (const Case& c : cases) {
    // Index 4 stands for a spot away from every part, so each of the four tools is tried at five
    // places, 20 runs in all.
    for (int k = 0; k < 5; ++k) {
      const std::string part = k < 4 ? parts[k] : "off the face";
      SCOPED_TRACE(std::string(c.name) + " over " + part);
      // A new world for each run keeps pieces, blush alpha and the painting flag from carrying
      // over to the next.
      PainterFixture f;
      GameObject* face[4];
      // The parts stand at x = -3, -1, 1 and 3. Each is one unit wide, so there is a unit of space
      // between neighbours and the tip can be over only one at a time.
      for (int i = 0; i < 4; ++i) face[i] = FacePart(parts[i], -3.f + 2.f * i);
      GameObject* tool = GameObject::Create("Tool");
      tool->localPosition = {270, 900, 0};
      auto* dragger = tool->AddComponent<game::UIElementDragger>();
      dragger->selectToolType = c.tool;
      // The tip is left at the tool's origin, and the press below lands exactly on that origin, so
      // the tip ends up right under the pointer.
      GameObject::Create("Tip", tool);
      f.Frames(1);
      f.Pointer(InputEvent::Kind::PointerDown, {270, 900});
      // The handler is called by hand, after the frame that delivered the press, so the pointer is
      // already at the tool when the drag begins.
      dragger->OnPointerDownMan();
      const Vec2 over = k < 4 ? f.ScreenOf(face[k]) : Vec2{270, 100};
      f.Pointer(InputEvent::Kind::PointerMove, over);
      f.Frames(5);
      const bool paints = part == c.paintsOn;
      EXPECT_EQ(f.scratch->canDraw, paints);
      EXPECT_EQ(f.Pieces() > 0, paints) << f.Pieces() << " pieces";
      const float blush = face[1]->GetComponent<SpriteRenderer>()->color.a;
      // The blush stamps no pieces; it raises the alpha of the cheek sprite instead. The other
      // tools must leave that alpha at zero even when they pass over the cheeks.
      EXPECT_EQ(blush > 0, c.tool == Tooltype::Blushes && part == "Blushes") << blush;
      dragger->OnPointerUpMan();
      // The erase asked for by the release takes effect only when a frame runs.
      f.Frames(1);
      EXPECT_EQ(f.Pieces(), 0) << "the release erases every piece";
    }
  }
}

TEST(Dragger, PaintsFromItsPressToItsReleaseAndFollowsThePointer) {
  PainterFixture f;
  GameObject* handle = GameObject::Create("Handle");
  // The handle stands at the world origin, which is the screen centre (270, 480). Its collider
  // decides which presses count: one at (270, 100) is 380 pixels away and misses.
  handle->AddComponent<BoxCollider2D>();
  auto* dragger = handle->AddComponent<game::Dragger>();
  dragger->scratch = f.scratch;
  f.scratch->SelectParent("Lipsticks");
  f.Frames(1);
  // A press beside the handle does nothing.
  f.Pointer(InputEvent::Kind::PointerDown, {270, 100});
  f.Frames(2);
  EXPECT_FALSE(f.scratch->canDraw);
  // The missed press is released first, so that the next one counts as a new press.
  f.Pointer(InputEvent::Kind::PointerUp, {270, 100});
  // A press on it paints while it is held; the handle keeps its offset to the pointer.
  f.Pointer(InputEvent::Kind::PointerDown, {280, 480});
  EXPECT_TRUE(f.scratch->canDraw);
  f.Pointer(InputEvent::Kind::PointerMove, {280, 380});
  f.Frames(3);
  // The press was 10 pixels right of the handle's centre and that gap is kept: with the pointer at
  // (280, 380) the handle is at (270, 380).
  EXPECT_NEAR(f.ScreenOf(handle).y, 380, 0.5f);
  EXPECT_NEAR(f.ScreenOf(handle).x, 270, 0.5f);
  // Three held frames give at least three pieces; the press and move frames may add more, so the
  // exact number is not fixed.
  EXPECT_GE(Scratch::PieceCount(f.scratch->lipstickParent.Get()), 3);
  f.Pointer(InputEvent::Kind::PointerUp, {280, 380});
  EXPECT_FALSE(f.scratch->canDraw);
  // The count is taken after the release, so pieces stamped up to then are allowed and only later
  // ones fail the test.
  const int pieces = Scratch::PieceCount(f.scratch->lipstickParent.Get());
  f.Frames(3);
  EXPECT_EQ(Scratch::PieceCount(f.scratch->lipstickParent.Get()), pieces) << "no stamping after the release";
}
