#pragma once
// What the engine asks of a backend (window + renderer + sound, or headless). The engine
// never includes SDL; backends implement these interfaces and are handed to the engine.
//
// Coordinates: the design screen is 540x960 pixels, origin top-left, y down. Backends map
// window pixels to this space (letterboxing) before reporting input, and draw frames in it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math_types.h"

namespace engine {

// The design screen every layout is made for; windows of other sizes are letterboxed.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;

// ---- Drawing -------------------------------------------------------------------------------

// How a picture meets its mask layer: ignores it, shows only inside its shape, or only outside.
enum class MaskMode { None, VisibleInside, VisibleOutside };

// One thing to draw, already placed on the design screen. The frame's list is in draw order.
struct DrawCmd {
  enum class Kind { Image, Text, Fill } kind = Kind::Image;
  std::string image;      // content-relative image path (Kind::Image), e.g. "art/ui/coin.png"
  Rect dst;               // screen rectangle
  Color color;            // tint (Image), text colour (Text), fill colour (Fill)
  Vec2 border;            // sliced panels: corner size in source pixels (0 = plain stretch)
  float borderScale = 1;  // sliced panels: design pixels a corner's source pixel takes
  bool flipX = false;
  // Masking: a command with isMask adds its image's alpha to mask layer `maskLayer`;
  // commands with maskMode != None are clipped against that layer's shape.
  bool isMask = false;
  int maskLayer = 0;
  MaskMode maskMode = MaskMode::None;
  // Text.
  std::string text;  // UTF-8; rich tags <b>, </b>, <color=#rrggbb>, </color> allowed
  int fontSize = 24;
  bool bold = false;
  int alignH = 1;         // 0 left, 1 centre, 2 right
  int alignV = 1;         // 0 top, 1 middle, 2 bottom
  int minFontSize = 0;    // above 0: drawn at the largest size down to this one at which it fits `dst`
  bool oneLine = false;   // never wraps and never draws outside `dst`; a wider line shows its start...
  bool showEnd = false;   // ...or, with this, its end
  bool clipRect = false;  // clip to `clip` (scroll views)
  Rect clip;
};

// Many copies of one mask shape (the pieces of a painted stroke) added to layer `maskLayer`
// like mask commands are. The pieces' screen rectangles are shared with the scene: this
// frame's are the first `count`. A later list with the same `stroke` and `generation` starts
// with the same pieces and may only have more, so a renderer adds just the new ones.
struct MaskStroke {
  std::string image;
  int maskLayer = 0;
  uint64_t stroke = 0;      // which stroke (unique in the process)
  uint64_t generation = 0;  // changes when pieces went or all of them moved
  std::shared_ptr<const std::vector<Rect>> pieces;
  size_t count = 0;
};

// A whole frame: the screen is cleared to `clear`, `strokes` join the mask layers' shapes,
// then `cmds` are drawn in order.
struct DrawList {
  Color clear = {0.98f, 0.9f, 0.95f, 1};
  std::vector<DrawCmd> cmds;
  std::vector<MaskStroke> strokes;
  // Pictures not drawn in this frame that a scroll view is about to bring into sight: a
  // renderer may decode them ahead and keeps them while they stay listed here.
  std::vector<std::string> ahead;
};

// How large a picture is drawn where a scene shows it: design pixels per picture pixel.
struct PictureScale {
  std::string image;
  float scale = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame and presents it (window) or keeps it for Capture (off-screen).
  virtual void Render(const DrawList& list) = 0;
  // Writes the last rendered frame as a PNG. False (and one log line) on failure.
  virtual bool Capture(const std::string& pngPath) = 0;
  // Pixel size of a content image; nullopt when it cannot be decoded (placeholder is drawn).
  virtual std::optional<Vec2> ImageSize(const std::string& image) = 0;
  // Registers an image decoded from memory (downloaded pictures) under a name usable in
  // DrawCmd::image. False when the bytes are not a decodable image.
  virtual bool AddImageFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) = 0;
  // Pictures that the next frames will draw (a scene about to open): a renderer may decode them
  // ahead, off the frame loop, and keeps them loaded until the call after next. Returns at once.
  virtual void Prefetch(const std::vector<std::string>& /*images*/) {}
  // Before Prefetch: how large those pictures are drawn as their scene stands (shown or not). A
  // renderer may then hold only the sizes that needs and make a larger one when a drawing asks.
  virtual void ExpectScales(const std::vector<PictureScale>& /*scales*/) {}
  // Files were added to the content while the game runs (a web page's later package): pictures
  // that were missing are looked for again when next drawn.
  virtual void ContentAdded() {}
};

// ---- Sound ---------------------------------------------------------------------------------

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Starts a clip (content-relative path, e.g. "sound/button.wav"); returns a voice id (>0),
  // or 0 when nothing plays (no device). loop repeats until Stop.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  // These three ignore an unknown or finished voice (IsPlaying: false).
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) = 0;
  // Global pause of all audio output (the engine's listener pause).
  virtual void SetPaused(bool paused) = 0;
  // Holds one voice where it is; Resume lets it go on from there. A held voice stays held
  // when the global pause ends. Unknown voices are ignored.
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  // Seconds into its clip that a voice has played (held and paused time not counted); -1 for
  // a voice that is unknown or that the output cannot follow.
  virtual double Position(int voice) = 0;
};

// ---- Input and the platform loop -------------------------------------------------------------

// One thing the player or the system did, delivered by World::Step before Update. Pause and
// Resume are the application going to the background and back; Quit is the window closing.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Text, Key, Pause, Resume, Quit };
  Kind kind = Kind::PointerMove;
  Vec2 pos;          // design-screen coordinates for pointer events
  std::string text;  // Text: UTF-8 typed text; Key: one of kKeyNames
};

// Every key name a Key event carries: the keys the window reports (others come as text or not at all).
inline constexpr const char* kKeyNames[] = {"Backspace", "Return", "F1", "F2", "F3",  "F4",  "F5",
                                            "F6",        "F7",     "F8", "F9", "F10", "F11", "F12"};

// A source of frames: the window (real time, vsync) or headless (fixed step, scripted input).
class Platform {
 public:
  virtual ~Platform() = default;
  // Collects this frame's input events.
  virtual std::vector<InputEvent> PollEvents() = 0;
  // Seconds of real time this frame took (headless: the fixed step).
  virtual double FrameSeconds() = 0;
  virtual Renderer* GetRenderer() = 0;  // may be null (headless without capture)
  virtual AudioOut* GetAudio() = 0;     // never null (a silent one when there is no device)
};

}  // namespace engine
