#ifdef DRESSUP_HAVE_SDL  // the SDL backend is optional in the build
#include "backend/sdl/sdl_window_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "backend/sdl/offscreen_renderer.h"
#include "backend/sdl/rgba_image.h"
#include "backend/sdl/sdl_renderer.h"
#include "backend/sdl/sdl_test_events.h"
#include "content_fixture.h"
#include "engine/data_image.h"

namespace backend {
namespace {

using K = engine::InputEvent::Kind;
namespace ev = test_events;

// The dummy video driver gives a real SDL window in memory (software renderer).
class WindowPlatformTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 0);  // kept when set: x11 under Xvfb checks GL
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    platform = SdlWindowPlatform::Create("Test Window", &why);
    ASSERT_TRUE(platform) << why;
    // The dummy display is 1024x768, so the window opened smaller to fit; make it 1:1.
    platform->SetWindowSize(engine::kScreenWidth, engine::kScreenHeight);
    platform->PollEvents();  // drop the window's own start-up events
  }
  std::unique_ptr<SdlWindowPlatform> platform;
  // An image command of picture `name` over dst.
  static engine::DrawCmd Picture(const char* name, engine::Rect dst) {
    engine::DrawCmd c;
    c.image = name;
    c.dst = dst;
    return c;
  }
  // How many pixels of the last frames the two renderers drew differ.
  int DifferingPixels(engine::Renderer* a, engine::Renderer* b) {
    auto capture = [&](engine::Renderer* r) {
      const std::string path = (root / "compared.png").string();
      EXPECT_TRUE(r->Capture(path));
      auto img = LoadRgbaImage(path);
      return img ? *img : RgbaImage(engine::kScreenWidth, engine::kScreenHeight);
    };
    const RgbaImage x = capture(a), y = capture(b);
    int differ = 0;
    for (size_t i = 0; i < x.px.size(); ++i) differ += !(x.px[i] == y.px[i]);
    return differ;
  }
};

std::string Kinds(const std::vector<engine::InputEvent>& events) {
  static const char* names[] = {"Down", "Move", "Up", "Back", "Text", "Key", "Pause", "Resume", "Quit"};
  std::string out;
  for (const auto& e : events) {
    if (!out.empty()) out += " ";
    out += names[static_cast<int>(e.kind)];
    if (!e.text.empty()) out += ":" + e.text;
  }
  return out;
}

TEST_F(WindowPlatformTest, MouseActsAsTouchInDesignCoordinates) {
  ev::MouseMove(10, 20);
  ev::MouseButton(100, 200, true);
  ev::MouseMove(110, 210);
  ev::MouseButton(120, 220, false);
  ev::MouseButton(5, 5, true, /*left=*/false);  // other buttons are not touches
  ev::MouseButton(5, 5, false);                 // release without a press is dropped
  auto events = platform->PollEvents();
  EXPECT_EQ(Kinds(events), "Move Down Move Up");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_FLOAT_EQ(events[1].pos.x, 100);
  EXPECT_FLOAT_EQ(events[1].pos.y, 200);
  EXPECT_FLOAT_EQ(events[3].pos.x, 120);
}

TEST_F(WindowPlatformTest, PointerPositionsFollowTheLetterboxAfterAResize) {
  platform->SetWindowSize(1080, 960);  // picture 540x960 with 270 px bars on both sides
  platform->PollEvents();
  ev::MouseButton(270 + 100, 480, true);
  auto events = platform->PollEvents();
  ASSERT_EQ(Kinds(events), "Down");
  EXPECT_NEAR(events[0].pos.x, 100, 0.5);
  EXPECT_NEAR(events[0].pos.y, 480, 0.5);
  EXPECT_NEAR(platform->WindowToDesign({0, 0}).x, -270, 0.5);
}

TEST_F(WindowPlatformTest, KeysBecomeBackTextAndKeyEvents) {
  ev::KeyDown("Escape");
  ev::KeyDown("Escape", /*repeat=*/true);  // holding the back key acts once
  ev::TextInput("é!");
  ev::KeyDown("Backspace");
  ev::KeyDown("Backspace", /*repeat=*/true);
  ev::KeyDown("Return");
  ev::KeyDown("F5");
  ev::KeyDown("A");  // letters arrive as text, not keys
  EXPECT_EQ(Kinds(platform->PollEvents()), "Back Text:é! Key:Backspace Key:Backspace Key:Return Key:F5");
  // Every key the game's scripts may name is one the window reports, under that name.
  for (const char* name : engine::kKeyNames) {
    ev::KeyDown(name);
    EXPECT_EQ(Kinds(platform->PollEvents()), std::string("Key:") + name);
  }
}

TEST_F(WindowPlatformTest, FocusAndMinimisePauseOnceAndCloseQuits) {
  ev::Window(ev::WindowChange::FocusLost);
  ev::Window(ev::WindowChange::Minimized);    // already paused: no second pause
  ev::Window(ev::WindowChange::FocusGained);  // still minimised
  ev::Window(ev::WindowChange::Restored);
  ev::Window(ev::WindowChange::FocusGained);  // no change
  EXPECT_EQ(Kinds(platform->PollEvents()), "Pause Resume");
  ev::Window(ev::WindowChange::Close);
  ev::QuitRequest();
  EXPECT_EQ(Kinds(platform->PollEvents()), "Quit") << "one quit per frame";
}

TEST_F(WindowPlatformTest, LosingFocusMidPressReleasesThePointer) {
  ev::MouseButton(50, 60, true);
  ev::MouseMove(70, 80);
  ev::Window(ev::WindowChange::FocusLost);
  ev::MouseButton(70, 80, false);  // the release the desktop may still deliver is not doubled
  auto events = platform->PollEvents();
  EXPECT_EQ(Kinds(events), "Down Move Up Pause");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_FLOAT_EQ(events[2].pos.x, 70);
  EXPECT_FLOAT_EQ(events[2].pos.y, 80);
}

TEST_F(WindowPlatformTest, FrameSecondsIsPositiveAndClamped) {
  double first = platform->FrameSeconds();
  EXPECT_GT(first, 0);
  EXPECT_LE(first, SdlWindowPlatform::kMaxFrameSeconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_DOUBLE_EQ(platform->FrameSeconds(), SdlWindowPlatform::kMaxFrameSeconds) << "a long stall is clamped";
  double next = platform->FrameSeconds();
  EXPECT_GT(next, 0);
  EXPECT_LE(next, SdlWindowPlatform::kMaxFrameSeconds);
}

TEST_F(WindowPlatformTest, DrawsAndCapturesThroughTheWindowRenderer) {
  ASSERT_TRUE(platform->GetRenderer());
  ASSERT_TRUE(platform->GetAudio());
  engine::DrawList list;
  list.clear = {0, 0, 0, 1};
  engine::DrawCmd fill;
  fill.kind = engine::DrawCmd::Kind::Fill;
  fill.dst = {0, 0, 270, 960};
  fill.color = {1, 0, 0, 1};
  list.cmds.push_back(fill);
  // A half-transparent mask on layer 4 over the right half, seen from inside and outside.
  WritePng("art/half.png", RgbaImage(8, 8, {255, 255, 255, 128}));
  engine::DrawCmd mask;
  mask.image = "art/half.png";
  mask.dst = {270, 0, 270, 480};
  mask.isMask = true;
  mask.maskLayer = 4;
  list.cmds.push_back(mask);
  engine::DrawCmd in = fill;
  in.dst = {270, 0, 270, 960};
  in.color = {0, 1, 0, 1};
  in.maskMode = engine::MaskMode::VisibleInside;
  in.maskLayer = 4;
  list.cmds.push_back(in);
  engine::DrawCmd out = in;
  out.color = {0, 0, 1, 1};
  out.maskMode = engine::MaskMode::VisibleOutside;
  list.cmds.push_back(out);
  platform->GetRenderer()->Render(list);
  std::string path = (root / "window.png").string();
  ASSERT_TRUE(platform->GetRenderer()->Capture(path));
  auto img = LoadRgbaImage(path);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->w, engine::kScreenWidth);
  EXPECT_EQ(img->At(100, 500), (Rgba{255, 0, 0, 255}));
  auto near = [](Rgba a, Rgba b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  };
  // Upper right: half green through the mask, then half blue through what it leaves:
  // (0, 128, 0) after the first, (0, 64, 128) after the second.
  Rgba p = img->At(400, 200);
  EXPECT_TRUE(near(p, Rgba{0, 64, 128, 255})) << int(p.r) << "," << int(p.g) << "," << int(p.b);
  // Lower right: no mask there, so only the outside command shows.
  EXPECT_TRUE(near(img->At(400, 700), Rgba{0, 0, 255, 255}));
}

TEST_F(WindowPlatformTest, DrawsAtTheWindowsScaleAndCapturesAtDesignSize) {
  platform->SetWindowSize(1080, 1920);
  platform->PollEvents();
  engine::DrawList list;
  list.clear = {0, 0, 0, 1};
  engine::DrawCmd fill;
  fill.kind = engine::DrawCmd::Kind::Fill;
  fill.dst = {100, 100, 100, 100};
  fill.color = {1, 1, 0, 1};
  list.cmds.push_back(fill);
  auto* renderer = static_cast<SdlRenderer*>(platform->GetRenderer());
  renderer->Render(list);
  EXPECT_EQ(renderer->LastLetterbox().w, 1080);
  EXPECT_EQ(renderer->LastLetterbox().h, 1920);
  std::string path = (root / "big.png").string();
  ASSERT_TRUE(renderer->Capture(path));
  auto img = LoadRgbaImage(path);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->w, engine::kScreenWidth);
  EXPECT_EQ(img->h, engine::kScreenHeight);
  EXPECT_EQ(img->At(150, 150), (Rgba{255, 255, 0, 255}));
  EXPECT_EQ(img->At(250, 150), (Rgba{0, 0, 0, 255}));
}

// A frame that repeats the last one is neither drawn nor presented (the window still shows
// it); an exposed or resized window gets its picture presented again.
TEST_F(WindowPlatformTest, RepeatedFramesPresentNothingUntilTheWindowNeedsItsPictureAgain) {
  auto* renderer = dynamic_cast<SdlRenderer*>(platform->GetRenderer());
  ASSERT_TRUE(renderer);
  engine::DrawList list;
  engine::DrawCmd fill;
  fill.kind = engine::DrawCmd::Kind::Fill;
  fill.dst = {10, 10, 100, 100};
  fill.color = {0, 0, 1, 1};
  list.cmds.push_back(fill);
  auto presentsOver = [&](int frames) {
    const auto before = renderer->PresentCount();
    for (int i = 0; i < frames; ++i) {
      platform->PollEvents();
      renderer->Render(list);
    }
    return renderer->PresentCount() - before;
  };
  EXPECT_EQ(presentsOver(1), 1u) << "the first frame";
  EXPECT_EQ(presentsOver(5), 0u) << "nothing changed";
  list.cmds[0].dst.x = 20;
  EXPECT_EQ(presentsOver(3), 1u) << "one change, shown once";
  struct Event {
    const char* what;
    std::function<void()> send;
  };
  const Event events[] = {
      {"exposed", [] { ev::Window(ev::WindowChange::Exposed); }},
      {"restored", [] { ev::Window(ev::WindowChange::Restored); }},
      {"resized", [&] { platform->SetWindowSize(600, 900); }},
  };
  for (const Event& e : events) {
    e.send();
    EXPECT_EQ(presentsOver(3), 1u) << e.what;
  }
}

TEST_F(WindowPlatformTest, RepeatedFramesNeverShowStalePictures) {
  auto* renderer = platform->GetRenderer();
  ASSERT_TRUE(renderer->AddImageFromMemory("pic", EncodeRgbaPng(RgbaImage(2, 2, {0, 255, 0, 255}))));
  engine::DrawList list;
  engine::DrawCmd pic;
  pic.image = "pic";
  pic.dst = {0, 0, 100, 100};
  list.cmds.push_back(pic);
  engine::DrawCmd fill;
  fill.kind = engine::DrawCmd::Kind::Fill;
  fill.dst = {200, 0, 100, 100};
  fill.color = {0, 0, 1, 1};
  list.cmds.push_back(fill);
  auto shot = [&] {
    for (int i = 0; i < 2; ++i) renderer->Render(list);  // the second frame repeats the first
    std::string path = (root / "repeat.png").string();
    EXPECT_TRUE(renderer->Capture(path));
    auto img = LoadRgbaImage(path);
    return img ? *img : RgbaImage(engine::kScreenWidth, engine::kScreenHeight);
  };
  RgbaImage first = shot();
  EXPECT_EQ(first.At(50, 50), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(first.At(250, 50), (Rgba{0, 0, 255, 255}));
  // Same list, new picture under the same name.
  ASSERT_TRUE(renderer->AddImageFromMemory("pic", EncodeRgbaPng(RgbaImage(2, 2, {255, 0, 0, 255}))));
  EXPECT_EQ(shot().At(50, 50), (Rgba{255, 0, 0, 255}));
  // One field of one command changes.
  list.cmds[1].color = {1, 1, 0, 1};
  EXPECT_EQ(shot().At(250, 50), (Rgba{255, 255, 0, 255}));
  list.cmds[1].dst.x = 300;
  RgbaImage moved = shot();
  EXPECT_EQ(moved.At(250, 50), (Rgba{250, 230, 242, 255})) << "the default clear colour where it was";
  EXPECT_EQ(moved.At(350, 50), (Rgba{255, 255, 0, 255}));
}

// A window keeps the layers its frames repeat and redraws only where a frame changed (the
// parts a tool left and reached, where a stroke grew); every frame must still look exactly as
// the same list drawn afresh off-screen: pictures stretched and cut by the changed parts, by
// a scroll view's clip or by a mask, panels, labels, over and under the changing command.
TEST_F(WindowPlatformTest, KeptLayersAndChangedPartsDrawTheSameAsAFreshFrame) {
  auto* renderer = platform->GetRenderer();
  auto fresh = OffscreenRenderer::Create();
  ASSERT_TRUE(fresh);
  RgbaImage dab(8, 8, {255, 255, 255, 160});
  RgbaImage hair(6, 9, {70, 40, 20, 255});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 6; ++x)
      hair.At(x, y) = {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(25 * y), 90,
                       static_cast<uint8_t>((x + y) % 3 ? 255 : 120)};
  for (auto* r : {renderer, static_cast<engine::Renderer*>(fresh.get())}) {
    ASSERT_TRUE(r->AddImageFromMemory("stage", EncodeRgbaPng(RgbaImage(4, 4, {90, 140, 200, 255}))));
    ASSERT_TRUE(r->AddImageFromMemory("dab", EncodeRgbaPng(dab)));
    ASSERT_TRUE(r->AddImageFromMemory("colour", EncodeRgbaPng(hair)));
    ASSERT_TRUE(r->AddImageFromMemory("hair", EncodeRgbaPng(hair)));
  }
  auto image = Picture;
  engine::DrawList list;
  engine::DrawCmd around = image("hair", {60.3f, 280.6f, 420.5f, 260.2f});  // everywhere but the mask
  around.maskMode = engine::MaskMode::VisibleOutside;
  around.maskLayer = 1;
  around.color = {1, 1, 1, 0.4f};
  engine::DrawCmd inList = image("hair", {150.7f, 560.2f, 171.3f, 263.9f});  // cut by a scroll view
  inList.clipRect = true;
  inList.clip = {120, 600, 300, 150};
  engine::DrawCmd panel = image("dab", {20.5f, 650.5f, 200.25f, 120.75f});
  panel.border = {3, 3};
  engine::DrawCmd label;
  label.kind = engine::DrawCmd::Kind::Text;
  label.text = "Rub the lips";
  label.dst = {100, 420, 340, 60};
  label.color = {0.2f, 0.1f, 0.3f, 1};
  list.cmds = {image("stage", {0, 0, 540, 960}),
               image("colour", {100.4f, 300.3f, 300.1f, 200.7f}),
               around,
               image("hair", {137.3f, 250.6f, 201.7f, 301.4f}),
               inList,
               panel,
               label,
               image("dab", {0, 0, 50, 50})};
  list.cmds[1].maskMode = engine::MaskMode::VisibleInside;
  list.cmds[1].maskLayer = 1;
  list.cmds.back().flipX = true;
  // Each step changes the list the way a frame of the game may, then two frames are drawn.
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  int pieces = 0;
  auto addPiece = [&] {
    engine::DrawCmd piece = image("dab", {110.f + 23 * pieces, 320.f + 7 * (pieces % 5), 40, 40});
    piece.isMask = true;
    piece.maskLayer = 1;
    list.cmds.insert(list.cmds.begin() + pieces++, piece);
  };
  auto tool = [&]() -> engine::DrawCmd& { return list.cmds.back(); };
  const Step steps[] = {
      {"first frame", [] {}},
      {"a tool moves on top", [&] { tool().dst.x += 37; }},
      {"a stroke piece is added", addPiece},
      {"another piece and the tool moves", [&] { addPiece(), tool().dst.y += 11; }},
      {"the tool over the stretched picture",
       [&] {
         tool().dst = {180.6f, 330.2f, 50, 50};
       }},
      {"the tool over the list's edge",
       [&] {
         tool().dst = {140.2f, 580.7f, 60, 60};
       }},
      {"the tool over the panel and the label",
       [&] {
         tool().dst = {190.3f, 440.1f, 70, 260};
       }},
      {"a piece under the tool",
       [&] {
         addPiece(), tool().dst = {150.f, 300.f, 40, 40};
       }},
      {"the stroke is erased", [&] { list.cmds.erase(list.cmds.begin(), list.cmds.begin() + pieces), pieces = 0; }},
      {"a piece again", addPiece},
      {"the stage under it changes", [&] { list.cmds[pieces].dst.w = 500; }},
      {"the background colour changes",
       [&] {
         list.clear = {0.1f, 0.2f, 0.3f, 1};
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (int frame = 0; frame < 2; ++frame) renderer->Render(list);
    fresh->Render(list);
    EXPECT_EQ(DifferingPixels(renderer, fresh.get()), 0);
  }
}

// A stroke's pieces come as one shared list of rectangles (a window adds only the new ones to
// its mask); every frame must look exactly as the same pieces given as mask shapes, drawn
// afresh off-screen, while pieces are added, the stroke is erased and painted again, and it
// moves with the face.
TEST_F(WindowPlatformTest, AStrokesPiecesDrawAsTheSameMaskShapesDrawnAfresh) {
  auto* renderer = platform->GetRenderer();
  auto fresh = OffscreenRenderer::Create();
  ASSERT_TRUE(fresh);
  for (auto* r : {renderer, static_cast<engine::Renderer*>(fresh.get())}) {
    ASSERT_TRUE(r->AddImageFromMemory("stage", EncodeRgbaPng(RgbaImage(4, 4, {90, 140, 200, 255}))));
    ASSERT_TRUE(r->AddImageFromMemory("dab", EncodeRgbaPng(RgbaImage(8, 8, {255, 255, 255, 160}))));
    ASSERT_TRUE(r->AddImageFromMemory("colour", EncodeRgbaPng(RgbaImage(4, 4, {220, 30, 80, 255}))));
  }
  auto image = Picture;
  engine::DrawList base;
  base.cmds = {image("stage", {0, 0, 540, 960}), image("colour", {100, 300, 300, 200}), image("dab", {0, 0, 50, 50})};
  base.cmds[1].maskMode = engine::MaskMode::VisibleInside;
  base.cmds[1].maskLayer = 2;
  auto pieces = std::make_shared<std::vector<engine::Rect>>();
  uint64_t generation = 1;
  float shift = 0;
  auto paint = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const float k = static_cast<float>(pieces->size());
      pieces->push_back({110 + shift + 9.5f * k, 320.f + 3.25f * static_cast<float>(static_cast<int>(k) % 7), 40, 40});
    }
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"no piece yet", [] {}},
      {"a first piece", [&] { paint(1); }},
      {"one more a frame", [&] { paint(1); }},
      {"several in one frame", [&] { paint(4); }},
      {"erased", [&] { pieces = std::make_shared<std::vector<engine::Rect>>(), ++generation; }},
      {"painted again", [&] { paint(3); }},
      {"moved with the face",
       [&] {
         shift = 7.5f;
         const size_t n = pieces->size();
         pieces = std::make_shared<std::vector<engine::Rect>>();
         paint(static_cast<int>(n));
         ++generation;
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    engine::DrawList window = base, asShapes = base;
    if (!pieces->empty()) {
      engine::MaskStroke stroke;
      stroke.image = "dab";
      stroke.maskLayer = 2;
      stroke.stroke = 7;
      stroke.generation = generation;
      stroke.pieces = pieces;
      stroke.count = pieces->size();
      window.strokes.push_back(stroke);
    }
    for (size_t i = 0; i < pieces->size(); ++i) {
      engine::DrawCmd piece = image("dab", (*pieces)[i]);
      piece.isMask = true;
      piece.maskLayer = 2;
      asShapes.cmds.insert(asShapes.cmds.begin() + static_cast<long>(i), piece);
    }
    for (int frame = 0; frame < 2; ++frame) renderer->Render(window);
    fresh->Render(asShapes);
    EXPECT_EQ(DifferingPixels(renderer, fresh.get()), 0);
  }
}

// Gallery thumbnails are decoded on workers: the window draws the frames meanwhile without
// them and shows each one from the frame it is ready in, ending exactly as a capture does.
TEST_F(WindowPlatformTest, ThumbnailsAppearOnceDecodedWithoutHoldingUpFrames) {
  auto* window = dynamic_cast<SdlRenderer*>(platform->GetRenderer());
  ASSERT_TRUE(window);
  auto fresh = OffscreenRenderer::Create();
  ASSERT_TRUE(fresh);
  engine::SetDataImageFolder(root);
  engine::DrawList list;
  for (int i = 0; i < 12; ++i) {
    std::string file = "shot" + std::to_string(i) + ".png";
    ASSERT_TRUE(
        SaveRgbaPng(RgbaImage(200, 360, {static_cast<uint8_t>(20 * i), 120, 220, 255}), (root / file).string()));
    engine::DrawCmd c;
    c.image = engine::DataImageName(file, "t", 90);
    c.dst = {10.f + 130 * (i % 4), 10.f + 200 * (i / 4), 120, 180};
    list.cmds.push_back(c);
  }
  for (int i = 0; i < 10000; ++i) {
    window->Render(list);
    if (window->PicturesPending() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(window->PicturesPending(), 0u);
  window->Render(list);  // the same list again: shown as it is
  fresh->Render(list);
  std::string a = (root / "window.png").string(), b = (root / "fresh.png").string();
  ASSERT_TRUE(window->Capture(a));
  ASSERT_TRUE(fresh->Capture(b));
  auto shown = LoadRgbaImage(a), want = LoadRgbaImage(b);
  ASSERT_TRUE(shown && want);
  EXPECT_TRUE(shown->px == want->px);
  EXPECT_EQ(shown->At(60, 100), (Rgba{0, 120, 220, 255}));
  engine::SetDataImageFolder({});
}

}  // namespace
}  // namespace backend
#endif  // DRESSUP_HAVE_SDL
