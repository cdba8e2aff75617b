// The menu's gallery browser: a scrolling grid of thumbnails (back at the top whenever the
// gallery is shown again), the preview with its delete control, the delete-all control and
// the loading indicator, wired to GalleryManager.
#include "engine/render/effects.h"
#include "engine/ui/scroll.h"
#include "game/core/art_catalog.h"
#include "game/core/ui_kit.h"
#include "game/scenes/screens_ui.h"
#include "game/screenshots/gallery_empty_note.h"
#include "game/screenshots/gallery_manager.h"
#include "game/startup/quit_manager.h"

namespace game::screensui {
using engine::GameObject;
namespace palette = ui::palette;

namespace {
std::string UiArt(const std::string& key) { return ArtCatalog::Get().Path("ui", key); }

// The preview: a 9:16 picture on a card that covers the whole grid and the controls below it
// (so no thumbnail shows beside the picture), the preview's two controls under the picture,
// all clear of the banner ad's strip at the bottom of the screen.
constexpr engine::Rect kPicture{99, 116, 342, 608};
constexpr engine::Rect kCard{40, 96, 460, 764};
// Darker than the popups' shade: the busy grid of thumbnails must recede behind the card.
constexpr engine::Color kPreviewShade{0.12f, 0.05f, 0.16f, 0.72f};

// The thumbnails' grid and cells (9:16 like the screen the captures show).
constexpr engine::Rect kGrid{20, 104, 500, 666};
constexpr engine::Vec2 kThumb{232, 412};

std::function<void()> Call(GalleryManager* g, void (GalleryManager::*op)()) {
  engine::Ref<GalleryManager> self(g);
  return [self, op] {
    if (GalleryManager* m = self.Get()) (m->*op)();
  };
}

// A round picture button with a caption below; a plain colour with a letter when there is no art.
engine::Button* RoundButton(GameObject* parent, const std::string& name, engine::Rect r, const std::string& art,
                            const std::string& caption, std::function<void()> onClick) {
  const std::string picture = UiArt(art);
  engine::Button* b = ui::MakeButton(parent, name, r, picture, picture.empty() ? caption.substr(0, 1) : "",
                                     std::move(onClick), 26);
  if (GameObject* o = b->gameObject(); !picture.empty()) o->GetComponent<engine::Image>()->preserveAspect = true;
  ui::MakeText(b->gameObject(), "Caption", {-20, r.h, r.w + 40, 26}, caption, 18, palette::kInk, true);
  return b;
}
// What an empty gallery says: a friendly line, where looks come from, and a way to go and
// make the first one.
void BuildEmptyNote(GameObject* galleryPanel, GalleryManager* g, std::function<void()> startPlaying) {
  const std::string card = UiArt("popup");
  engine::Image* frame = ui::MakePanel(galleryPanel, "galleryEmpty", {50, 250, 440, 380}, card);
  if (card.empty()) frame->color = palette::kWhite;
  else frame->sliceBorder = ArtCatalog::Get().NinePatch(card) * 0.6f;
  GameObject* note = frame->gameObject();
  const std::string camera = UiArt("buttonCamera");
  if (!camera.empty()) ui::MakeImage(note, "Camera", {180, 30, 80, 80}, camera)->preserveAspect = true;
  ui::MakeText(note, "Heading", {20, 120, 400, 48}, "No looks yet!", 34, palette::kInk, true);
  ui::MakeText(note, "Body", {40, 172, 360, 96},
               "Dress up for a battle, then tap Photo on the result screen to keep your look here.", 22, palette::kInk);
  if (startPlaying) {
    engine::Button* play = ui::MakeButton(note, "PlayFirstLook", {110, 284, 220, 70}, UiArt("buttonPink"),
                                          "Let's style!", std::move(startPlaying), 28);
    play->GetComponent<engine::Image>()->sliceBorder = ArtCatalog::Get().NinePatch(UiArt("buttonPink")) * 0.6f;
  }
  note->SetActive(false);
  auto* watch = galleryPanel->AddComponent<GalleryEmptyNote>();
  watch->gallery = g;
  watch->note = note;
}

// Thumbnails: two 9:16 cells a row, large enough to see the look on each.
void BuildThumbnailGrid(GameObject* galleryPanel, GalleryManager* g) {
  ui::ScrollList list = ui::MakeScrollList(galleryPanel, "GalleryScroll", kGrid, engine::LayoutGroup::Axis::Grid,
                                           kThumb, 2);
  list.content->SetName("contentParent");
  if (auto* layout = list.content->GetComponent<engine::LayoutGroup>()) {
    layout->spacing = 12;
    layout->padding = 6;
  }
  g->contentParent = list.content;
  // The grid's position, put back at the top each time the gallery is shown again.
  GameObject* bar = ui::MakeNode(galleryPanel, "GalleryScrollbar", {kGrid.x + kGrid.w - 6, kGrid.y, 6, kGrid.h});
  list.view->verticalScrollbar = bar->AddComponent<engine::Scrollbar>();
  bar->AddComponent<scrollreset>();

  // The template lives in a hidden holder, so it is never shown nor destroyed with the
  // thumbnails; copies are made active under contentParent.
  GameObject* holder = ui::MakeNode(galleryPanel, "thumbnailTemplates", {0, 0, kThumb.x, kThumb.y});
  engine::Image* thumb = ui::MakeImage(holder, "contentTemplate", {0, 0, kThumb.x, kThumb.y}, "", {1, 1, 1, 1});
  thumb->raycastTarget = true;
  thumb->preserveAspect = true;
  thumb->gameObject()->AddComponent<engine::Button>();
  holder->SetActive(false);
  g->contentTemplate = thumb->gameObject();
}

void BuildLoadingIndicator(GameObject* galleryPanel, GalleryManager* g) {
  GameObject* loading = ui::MakeNode(galleryPanel, "galleryLoading", {170, 330, 200, 140});
  const std::string spinner = UiArt("spinner");
  if (!spinner.empty()) {
    engine::Image* s = ui::MakeImage(loading, "Spinner", {60, 0, 80, 80}, spinner);
    s->preserveAspect = true;
    auto* spin = s->gameObject()->AddComponent<engine::Tween>();
    spin->kind = engine::Tween::Kind::Punch;
    spin->loop = true;
    spin->autoPlay = true;
  }
  ui::MakeText(loading, "LoadingText", {0, 90, 200, 44}, "Loading...", 28, palette::kInk, true);
  loading->SetActive(false);
  g->galleryLoading = loading;
}

// The preview is modal: a dimmed layer over the whole panel (grid, "Delete all", "Back")
// swallows every press behind it, and a card frames the picture over the grid.
// GalleryManager shows and hides the layer with the preview and raises both above any
// control the panel gets after this.
void BuildPreview(GameObject* galleryPanel, GalleryManager* g) {
  engine::Image* backdrop = ui::MakeBackdrop(galleryPanel, "previewBackdrop");
  backdrop->color = kPreviewShade;
  const std::string card = UiArt("popup");
  engine::Image* frame = ui::MakePanel(backdrop->gameObject(), "PreviewCard", kCard, card);
  if (card.empty()) frame->color = palette::kWhite;
  else frame->sliceBorder = ArtCatalog::Get().NinePatch(card);
  frame->raycastTarget = false;  // the backdrop under it blocks already
  backdrop->gameObject()->SetActive(false);
  g->previewBackdrop = backdrop->gameObject();

  engine::Image* preview = ui::MakeImage(galleryPanel, "previewImage", kPicture, "", {1, 1, 1, 1});
  preview->raycastTarget = true;
  preview->preserveAspect = true;
  GameObject* p = preview->gameObject();
  // The controls sit below the picture, on the card, not over the picture or the grid.
  const float buttonY = kPicture.h + 12;
  RoundButton(p, "DeleteSingleScreenshot", {kPicture.w / 2 - 36 - 90, buttonY, 72, 72}, "buttonDelete", "Delete",
              Call(g, &GalleryManager::DeleteSingleScreenshot));
  RoundButton(p, "ClosePreview", {kPicture.w / 2 - 36 + 90, buttonY, 72, 72}, "buttonClose", "Close",
              Call(g, &GalleryManager::ClosePreview));
  p->SetActive(false);
  g->previewImage = preview;
}

// The question "Delete all N looks?" with Yes and No, in the look of the game's popups: a
// dimmed backdrop that swallows presses and a card above everything on the panel.
void BuildDeleteAllQuestion(GameObject* galleryPanel, GalleryManager* g) {
  GameObject* panel = ui::MakeBackdrop(galleryPanel, "deleteAllQuestion")->gameObject();
  const std::string card = UiArt("popup");
  engine::Image* frame = ui::MakePanel(panel, "Frame", {50, 320, 440, 300}, card);
  if (card.empty()) frame->color = palette::kWhite;
  else frame->sliceBorder = ArtCatalog::Get().NinePatch(card) * 0.6f;
  GameObject* f = frame->gameObject();
  g->deleteAllQuestionText = ui::MakeText(f, "deleteAllQuestionText", {20, 40, 400, 110}, "", 34, palette::kInk, true);
  const struct {
    const char* name;
    const char* art;
    const char* caption;
    void (GalleryManager::*op)();
    float x;
  } answers[] = {{"ConfirmDeleteAll", "buttonPink", "Yes", &GalleryManager::ConfirmDeleteAll, 40},
                 {"CancelDeleteAll", "buttonLilac", "No", &GalleryManager::CancelDeleteAll, 235}};
  for (const auto& a : answers) {
    engine::Button* b = ui::MakeButton(f, a.name, {a.x, 180, 165, 74}, UiArt(a.art), a.caption, Call(g, a.op), 32);
    if (const std::string art = UiArt(a.art); !art.empty())
      b->GetComponent<engine::Image>()->sliceBorder = ArtCatalog::Get().NinePatch(art) * 0.6f;
  }
  panel->SetActive(false);
  g->deleteAllQuestion = panel;
}
}  // namespace

void BuildGalleryBrowser(GameObject* galleryPanel, std::function<void()> startPlaying) {
  auto* g = galleryPanel->AddComponent<GalleryManager>();
  // Why: reduced copies as tall as a cell are drawn without being blown up (and blurred).
  g->thumbnailSide = static_cast<int>(kThumb.y);
  BuildThumbnailGrid(galleryPanel, g);
  BuildLoadingIndicator(galleryPanel, g);
  RoundButton(galleryPanel, "DeleteAllScreenshots", {424, 788, 56, 56}, "buttonDelete", "Delete all",
              Call(g, &GalleryManager::DeleteAllScreenshots));
  BuildEmptyNote(galleryPanel, g, std::move(startPlaying));
  BuildPreview(galleryPanel, g);
  BuildDeleteAllQuestion(galleryPanel, g);
}

}  // namespace game::screensui
