// The menu's gallery browser: a scrolling grid of thumbnails (back at the top whenever the
// gallery is shown again), the preview with its delete control, the delete-all control and
// the loading indicator, wired to GalleryManager.
#include "engine/render/effects.h"
#include "engine/ui/scroll.h"
#include "game/core/quit_manager.h"
#include "game/match/art_catalog.h"
#include "game/scenes/screens_ui.h"
#include "game/scenes/ui_kit.h"
#include "game/screenshots/gallery_manager.h"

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
  if (GameObject* o = b->gameObject(); !picture.empty())
    o->GetComponent<engine::Image>()->preserveAspect = true;
  ui::MakeText(b->gameObject(), "Caption", {-20, r.h, r.w + 40, 26}, caption, 18, palette::kInk, true);
  return b;
}
}  // namespace

void BuildGalleryBrowser(GameObject* galleryPanel) {
  auto* g = galleryPanel->AddComponent<GalleryManager>();

  // Thumbnails: three 9:16 cells a row.
  ui::ScrollList list = ui::MakeScrollList(galleryPanel, "GalleryScroll", {20, 104, 500, 600},
                                           engine::LayoutGroup::Axis::Grid, {148, 263}, 3);
  list.content->SetName("contentParent");
  if (auto* layout = list.content->GetComponent<engine::LayoutGroup>()) {
    layout->spacing = 10;
    layout->padding = 10;
  }
  g->contentParent = list.content;
  // The grid's position, put back at the top each time the gallery is shown again.
  GameObject* bar = ui::MakeNode(galleryPanel, "GalleryScrollbar", {514, 104, 6, 600});
  list.view->verticalScrollbar = bar->AddComponent<engine::Scrollbar>();
  bar->AddComponent<scrollreset>();

  // The template lives in a hidden holder, so it is never shown nor destroyed with the
  // thumbnails; copies are made active under contentParent.
  GameObject* holder = ui::MakeNode(galleryPanel, "thumbnailTemplates", {0, 0, 148, 263});
  engine::Image* thumb = ui::MakeImage(holder, "contentTemplate", {0, 0, 148, 263}, "", {1, 1, 1, 1});
  thumb->raycastTarget = true;
  thumb->preserveAspect = true;
  thumb->gameObject()->AddComponent<engine::Button>();
  holder->SetActive(false);
  g->contentTemplate = thumb->gameObject();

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

  RoundButton(galleryPanel, "DeleteAllScreenshots", {440, 714, 56, 56}, "buttonDelete", "Delete all",
              Call(g, &GalleryManager::DeleteAllScreenshots));

  // The preview is modal: a dimmed layer over the whole panel (grid, "Delete all", "Back")
  // swallows every press behind it, and a card frames the picture over the grid.
  // GalleryManager shows and hides the layer with the preview and raises both above any
  // control the panel gets after this.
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

}  // namespace game::screensui
