// The menu's settings, gallery, loading and exit panels.
#include "game/core/menu_art.h"
#include "game/core/ui_kit.h"
#include "game/menu/menu_scene_parts.h"
#include "game/scenes/screens_ui.h"

namespace game::menuscene {
using engine::GameObject;
namespace palette = ui::palette;

namespace {
// Makes a full-size panel with a backdrop and a titled popup frame on it. The panel is returned,
// to be stored and switched on or off, and the frame comes back through frameOut as the parent for
// the contents. frameOut must not be null. The panel is still active here, so the caller has to
// hide it.
GameObject* ModalFrame(GameObject* canvas, const std::string& name, engine::Rect frameRect, const std::string& title,
                       GameObject** frameOut) {
  GameObject* panel = ui::MakeNode(canvas, name, {0, 0, 540, 960});
  ui::MakeBackdrop(panel, "Backdrop");
  GameObject* frame = ArtPanel(panel, "Frame", frameRect, "ui.popup")->gameObject();
  ui::MakeText(frame, "Title", {0, 20, frameRect.w, 56}, title, 36, palette::kInk, true);
  *frameOut = frame;
  return panel;
}
}  // namespace

void BuildSmallPanels(GameObject* canvas, MainMenuManager* m) {
  const std::string secondary = "ui.buttonLilac";
  const std::string primary = "ui.buttonPink";
  // Shared by the two modal panels. The exit panel's ModalFrame call overwrites it, so everything
  // that belongs in the settings frame must be added before that.
  GameObject* frame = nullptr;

  GameObject* settings = ModalFrame(canvas, "SettingPanel", {60, 250, 420, 460}, "Settings", &frame);
  screensui::BuildSettingsControls(frame, canvas);  // sound and music switches, links, rating
  ArtButton(
      frame, "SettingFalse", {110, 370, 200, 64}, secondary, "Close", [m] { m->SettingFalse(); }, 28);
  m->SettingPanel = settings;
  settings->SetActive(false);

  engine::Image* galleryBg = ui::MakeImage(canvas, "galleryPanel", {0, 0, 540, 960},
                                           MenuArt::Path("ui.menuBackground", "art/ui/menu_bg.png"),
                                           {0.99f, 0.88f, 0.94f, 1});
  galleryBg->raycastTarget = true;
  GameObject* gallery = galleryBg->gameObject();
  ui::MakeText(gallery, "Title", {0, 40, 540, 60}, "My Looks", 40, palette::kInk, true);
  engine::Ref<GameObject> galleryRef(gallery);
  // Runs when the browser asks to play. The gallery is hidden first because it is created after
  // the mode, login, matchmaking and versus panels and so draws over them; left on, it would cover
  // whatever PlayBtn opens.
  screensui::BuildGalleryBrowser(gallery, [m, galleryRef] {
    engine::SetActive(galleryRef, false);
    m->PlayBtn();
  });
  ArtButton(
      gallery, "CloseGallery", {150, 790, 200, 64}, secondary, "Back",
      [m] {
        // The panels are read from the manager at click time, since galleryPanel is not set until
        // after this button is built. The main panel is switched on again in case it was hidden
        // while the gallery was open.
        if (m->galleryPanel) m->galleryPanel->SetActive(false);
        if (m->mainmenuPanel) m->mainmenuPanel->SetActive(true);
        m->ButtonClick();
      },
      28);
  m->galleryPanel = gallery;
  gallery->SetActive(false);

  engine::Image* loadingBg = ui::MakeImage(canvas, "loadingPanel", {0, 0, 540, 960},
                                           MenuArt::Path("ui.splashBackground", "art/ui/splash_bg.png"),
                                           {0.98f, 0.80f, 0.90f, 1});
  // Takes the touches itself, so nothing behind the loading screen can be pressed.
  loadingBg->raycastTarget = true;
  GameObject* loading = loadingBg->gameObject();
  std::string spinner = MenuArt::Path("ui.spinner", "art/ui/spinner.png");
  // Without a spinner picture, the text alone tells the player to wait.
  if (!spinner.empty()) ui::MakeImage(loading, "Spinner", {230, 430, 80, 80}, spinner)->preserveAspect = true;
  ui::MakeText(loading, "LoadingText", {0, 530, 540, 50}, "Loading...", 32, palette::kInk, true);
  m->loadingPanel = loading;
  loading->SetActive(false);

  GameObject* exit = ModalFrame(canvas, "exitPanel", {50, 320, 440, 320}, "Leave the game?", &frame);
  ui::MakeText(frame, "Body", {20, 90, 400, 80}, "Your looks and coins are saved.", 24, palette::kInk);
  // The two buttons leave 40 pixels at either side of the 440 wide frame and 30 between them.
  ArtButton(
      frame, "ExitGame", {40, 200, 165, 74}, primary, "Yes", [m] { m->ExitGame(); }, 32);
  ArtButton(
      frame, "ExitPanelFalse", {235, 200, 165, 74}, secondary, "No", [m] { m->ExitPanelFalse(); }, 32);
  m->exitPanel = exit;
  exit->SetActive(false);
}

}  // namespace game::menuscene
