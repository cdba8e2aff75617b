#include "backend/sdl/sdl_window_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <thread>

#include "backend/sdl/sdl_audio.h"
#include "backend/sdl/sdl_libraries.h"
#include "backend/sdl/sdl_renderer.h"
#include "engine/content.h"
#include "engine/frame_clock.h"
#include "engine/log.h"

namespace backend {
namespace {
using Clock = std::chrono::steady_clock;
constexpr double kTargetFrame = 1.0 / 60.0;
// Taken while the program's statics are set up, just before main(): the start of start-up.
const Clock::time_point processStart = Clock::now();

// Picks a window size that fits the screen: 540x960, or smaller on short screens.
void InitialSize(int& w, int& h) {
  w = engine::kScreenWidth;
  h = engine::kScreenHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < h + 60) {
    h = std::max(240, usable.h - 60);
    w = h * engine::kScreenWidth / engine::kScreenHeight;
  }
}

// True when an OpenGL renderer runs on a CPU rasteriser (no GPU, as on virtual displays):
// SDL's own software renderer then draws the same frames with far less CPU and memory.
bool IsSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return false;
  std::string_view n(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (n.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

// False when the machine has no GPU device at all (virtual displays, CI, most VMs), where GL
// could only be a CPU rasteriser; then GL is not even loaded (it would stay mapped, ~60 MB).
bool HasGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  return true;
#endif
}

// The game's own icon when the content has one, else its first avatar.
void SetIcon(SDL_Window* window) {
  for (const char* name : {"art/ui/app_icon.png", "art/avatars/avatar_00.png"}) {
    if (SDL_Surface* icon = IMG_Load(engine::ContentPath(name).string().c_str())) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
      return;
    }
  }
}

const char* KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_RETURN: return "Return";
    case SDLK_KP_ENTER: return "Return";
    case SDLK_F1: return "F1";
    case SDLK_F2: return "F2";
    case SDLK_F3: return "F3";
    case SDLK_F4: return "F4";
    case SDLK_F5: return "F5";
    case SDLK_F6: return "F6";
    case SDLK_F7: return "F7";
    case SDLK_F8: return "F8";
    case SDLK_F9: return "F9";
    case SDLK_F10: return "F10";
    case SDLK_F11: return "F11";
    case SDLK_F12: return "F12";
    default: return nullptr;
  }
}
}  // namespace

struct SdlWindowPlatform::Impl {
  SdlLibraries libs{SdlLibraries::Video | SdlLibraries::Fonts | SdlLibraries::Images};
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  bool focused = true;
  bool minimized = false;
  bool paused = false;
  bool pressed = false;
  engine::Vec2 lastPointer;
  bool firstFrame = true;
  bool firstFrameLogged = false;
  Clock::time_point last;

  ~Impl() {
    renderer.reset();
    audio.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
  }

  engine::Vec2 ToDesign(float wx, float wy) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
    engine::Vec2 p = Letterbox::WindowUnitsToPixels({wx, wy}, ww, wh, pw, ph);
    return Letterbox::Fit(pw, ph).ToDesign(p);
  }

  // Pause while the window has no focus or is minimised; one event per real change.
  void UpdatePause(std::vector<engine::InputEvent>& out) {
    bool want = !focused || minimized;
    if (want == paused) return;
    paused = want;
    out.push_back({want ? engine::InputEvent::Kind::Pause : engine::InputEvent::Kind::Resume, {}, ""});
  }

  void Translate(const SDL_Event& e, std::vector<engine::InputEvent>& out, bool& quit) {
    using K = engine::InputEvent::Kind;
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: quit = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            // A press that loses the window never sees its release: end it here so no
            // button or drag stays held while the game is paused.
            if (pressed) {
              pressed = false;
              out.push_back({engine::InputEvent::Kind::PointerUp, lastPointer, ""});
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimized = false;
            renderer->ShowAgain();
            break;
          // Why: frames that repeat the last one are not presented again; the window's picture
          // must be put back when the system lost it or the window changed size.
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_SIZE_CHANGED: renderer->ShowAgain(); break;
          default: break;
        }
        UpdatePause(out);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pressed = true;
        lastPointer = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.push_back({K::PointerDown, lastPointer, ""});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !pressed) break;
        pressed = false;
        lastPointer = ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        out.push_back({K::PointerUp, lastPointer, ""});
        break;
      case SDL_MOUSEMOTION:
        lastPointer = ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        out.push_back({K::PointerMove, lastPointer, ""});
        break;
      case SDL_KEYDOWN: {
        SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
          if (!e.key.repeat) out.push_back({K::Back, {}, ""});
        } else if (const char* name = KeyName(key)) {
          // Held Backspace repeats (deleting text); other keys act once per press.
          if (!e.key.repeat || key == SDLK_BACKSPACE) out.push_back({K::Key, {}, name});
        }
        break;
      }
      case SDL_TEXTINPUT: out.push_back({K::Text, {}, e.text.text}); break;
      default: break;
    }
  }
};

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const std::string& title, std::string* error, int width,
                                                             int height) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SdlWindowPlatform> {
    if (error) *error = why;
    return nullptr;
  };
  auto impl = std::make_unique<Impl>();
  if (!impl->libs.Ok()) return fail(std::string("cannot start SDL ") + impl->libs.Error() + ": " + SDL_GetError());
  // Without a reachable display SDL falls back to its invisible drivers; a window there
  // would be one nobody sees, so that counts as "no display" unless asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
      !(requested && *requested)) {
    return fail(std::string("no display (only SDL's ") + driver + " video driver works)");
  }
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  int w = width, h = height;
  if (w <= 0 || h <= 0) InitialSize(w, h);
  auto makeWindow = [&] {
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) return false;
    SDL_SetWindowMinimumSize(impl->window, engine::kScreenWidth / 4, engine::kScreenHeight / 4);
    SetIcon(impl->window);
    return true;
  };
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool userChose = chosen && *chosen;
  // Why: SDL's software renderer asked for by name would otherwise hand each finished frame
  // to an OpenGL context (a CPU rasteriser without a GPU) just to show it.
  const bool userChoseSoftware = userChose && std::string_view(chosen) == "software";
  const bool gpu = !userChoseSoftware && (userChose || HasGpuDevice());
  if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!makeWindow()) return fail(std::string("no window: ") + SDL_GetError());
  if (gpu) {
    impl->sdlRenderer = SDL_CreateRenderer(
        impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  }
  if (impl->sdlRenderer && !userChose && IsSoftwareGl(impl->sdlRenderer)) {
    // A fresh window, so its pixels go straight to the display rather than through GL.
    SDL_DestroyRenderer(impl->sdlRenderer);
    impl->sdlRenderer = nullptr;
    SDL_DestroyWindow(impl->window);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!makeWindow()) return fail(std::string("no window: ") + SDL_GetError());
  }
  if (!impl->sdlRenderer) {
    // No GPU driver: the software renderer draws the same frames, only slower.
    impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!impl->sdlRenderer) return fail(std::string("no renderer: ") + SDL_GetError());
  impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer, SdlRenderer::Output::Window);
  impl->audio = std::make_unique<SdlAudio>();
  SDL_StartTextInput();
  impl->last = Clock::now();
  return std::unique_ptr<SdlWindowPlatform>(new SdlWindowPlatform(std::move(impl)));
}

SdlWindowPlatform::SdlWindowPlatform(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
SdlWindowPlatform::~SdlWindowPlatform() = default;

std::vector<engine::InputEvent> SdlWindowPlatform::PollEvents() {
  std::vector<engine::InputEvent> out;
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) impl->Translate(e, out, quit);
  impl->audio->Update();
  if (quit) out.push_back({engine::InputEvent::Kind::Quit, {}, ""});
  return out;
}

double SdlWindowPlatform::FrameSeconds() {
  auto now = Clock::now();
  if (!impl->firstFrameLogged && impl->renderer->FrameCount() > 0) {
    impl->firstFrameLogged = true;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - processStart).count();
    engine::Log("window: first frame shown " + std::to_string(ms) + " ms after start");
  }
  double dt = std::chrono::duration<double>(now - impl->last).count();
  // Why: without vertical sync (software renderer, virtual displays) the loop would spin;
  // a sleep for the rest of a 60 Hz frame keeps the CPU idle. With vsync present() waits.
  if (!impl->firstFrame && dt < kTargetFrame - 0.001) {
    std::this_thread::sleep_for(std::chrono::duration<double>(kTargetFrame - dt));
    engine::FrameClock::AddWait(std::chrono::duration<double>(Clock::now() - now).count());
    now = Clock::now();
    dt = std::chrono::duration<double>(now - impl->last).count();
  }
  impl->last = now;
  if (impl->firstFrame) {
    impl->firstFrame = false;
    return kTargetFrame;
  }
  return std::clamp(dt, 0.0, kMaxFrameSeconds);
}

engine::Renderer* SdlWindowPlatform::GetRenderer() { return impl->renderer.get(); }
engine::AudioOut* SdlWindowPlatform::GetAudio() { return impl->audio.get(); }

std::string SdlWindowPlatform::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->sdlRenderer, &info) != 0) return "unknown";
  return info.name;
}

engine::Vec2 SdlWindowPlatform::WindowToDesign(engine::Vec2 window) const { return impl->ToDesign(window.x, window.y); }

void SdlWindowPlatform::SetWindowSize(int w, int h) { SDL_SetWindowSize(impl->window, w, h); }

}  // namespace backend
