#include "game/promo/cross_promo.h"

#include <cmath>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/effects.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/core/app_services.h"
#include "game/core/pref_keys.h"
#include "game/core/ui_kit.h"
#include "game/promo/promo_rotation.h"
#include "game/promo/settings_parser.h"
#include "game/promo/store_link.h"
#include "game/promo/text_util.h"
#include "platform/image_downloader.h"
#include "platform/runtime_platform.h"
#include "platform/services.h"

namespace game {
using engine::GameObject;
using engine::Preferences;

engine::Ref<CrossPromo> CrossPromo::i;

namespace {

constexpr int kPromoSortingOrder = 700;  // above the scenes, below the store and popups
constexpr const char* kAnimate = "Animate";
constexpr std::size_t kMaxSettingsBytes = 4096;

promo::StorePlatform StorePlatformNow() {
  switch (platform::CurrentRuntimePlatform()) {
    case platform::RuntimePlatform::Android: return promo::StorePlatform::Android;
    case platform::RuntimePlatform::IPhonePlayer: return promo::StorePlatform::IPhone;
    case platform::RuntimePlatform::Other: break;
  }
  return promo::StorePlatform::Other;
}

promo::PackageKind PackageKindNow() {
  return StorePlatformNow() == promo::StorePlatform::IPhone ? promo::PackageKind::StoreId
                                                            : promo::PackageKind::AndroidPackage;
}

// The renderer that shows downloaded pictures: the window's, or the off-screen one headless.
engine::Renderer* PictureRenderer() {
  if (engine::Renderer* r = AppServices::CaptureRenderer()) return r;
  return engine::World::Get().GetRenderer();
}

}  // namespace

GameObject* CrossPromo::Create() {
  GameObject* root = ui::MakeCanvas("CrossPromo", kPromoSortingOrder);
  auto* promo = root->AddComponent<CrossPromo>();
  const platform::Settings& settings = platform::Services::GetSettings();
  promo->storeSettingLink = settings.Get("promo.settingsUrl");
  promo->storeTextLink = settings.Get("promo.feedUrl");
  promo->storeImagesFolderLink = settings.Get("promo.imagesFolder", settings.Get("promo.baseUrl") + "/games/");
  promo->selectCategory = static_cast<Category>(settings.GetInt("promo.selectCategory", 0));

  engine::Image* icon = ui::MakeImage(root, "cpIcon", {14, 150, 96, 96}, "");
  icon->raycastTarget = true;  // the tap target
  icon->gameObject()->AddComponent<engine::Button>();
  icon->gameObject()->AddComponent<engine::Animator>();
  icon->gameObject()->SetActive(false);
  promo->cpIcon = icon;
  GameObject* images = ui::MakeNode(root, "downloadedImagesParent", {0, 0, 0, 0});
  images->SetActive(false);
  promo->downloadedImagesParent = images;
  return root;
}

void CrossPromo::Awake() {
  Preferences::SetInt(keys::kGameToShow, 0);
  if (i && i.Get() != this) {
    GameObject::Destroy(gameObject());
    return;
  }
  i = this;
  GameObject::DontDestroyOnLoad(gameObject()->Root());
}

void CrossPromo::Start() {
  // Why: a later copy destroys itself in Awake, but Destroy is deferred and Start may still
  // run in the same frame; only the instance talks to the server.
  if (i.Get() != this) return;
  GetSettingsOfStore();
}

void CrossPromo::OnDestroy() {
  CancelRequests();
  for (platform::RequestId id : pictureRequests) platform::Services::GetHttpClient().Cancel(id);
  pictureRequests.clear();
  if (i.Get() == this) i.Reset();
}

void CrossPromo::CancelRequests() {
  platform::HttpClient& http = platform::Services::GetHttpClient();
  if (settingsRequest) http.Cancel(std::exchange(settingsRequest, 0));
  if (feedRequest) http.Cancel(std::exchange(feedRequest, 0));
}

void CrossPromo::GetStoreLink() {
  // Why: a second run must not leave the first run's schedule or requests behind, or the
  // rotation would step twice per period with two feeds.
  CancelRequests();
  CancelInvoke("ProcessTextData");
  GetSettingsOfStore();
}

void CrossPromo::GetSettingsOfStore() {
  if (storeSettingLink.empty()) {
    // Why: without a configured server the game must not reach out anywhere at all.
    engine::Log("Cross-promotion: no server address configured (promo.settingsUrl); the icon stays hidden");
    return;
  }
  platform::HttpOptions options;
  options.maxBodyBytes = kMaxSettingsBytes;
  settingsRequest = platform::Services::GetHttpClient().Get(
      storeSettingLink,
      [self = engine::Ref<CrossPromo>(this)](const platform::HttpResult& r) {
        CrossPromo* me = self.Get();
        if (!me) return;
        me->settingsRequest = 0;
        if (!r.ok) {
          engine::Log("Promotion settings request failed: " + r.error);
          return;
        }
        const auto rate = promo::ParseRepeatRate(r.BodyText());
        if (!rate) {
          engine::Log("Promotion settings ignored: the rotation period is not a positive whole number");
          return;
        }
        me->repeatRate = *rate;
        me->GetListOfLinksOfImages(me->storeTextLink);
      },
      options);
}

void CrossPromo::GetListOfLinksOfImages(const std::string& url) {
  platform::HttpOptions options;
  options.maxBodyBytes = promo::kMaxFeedBytes;
  feedRequest = platform::Services::GetHttpClient().Get(
      url,
      [self = engine::Ref<CrossPromo>(this)](const platform::HttpResult& r) {
        CrossPromo* me = self.Get();
        if (!me) return;
        me->feedRequest = 0;
        if (!r.ok) {
          engine::Log("Promotion feed request failed: " + r.error);
          return;
        }
        me->downloadedString = r.BodyText();
        promo::FeedParse parsed = promo::ParseFeed(me->downloadedString, PackageKindNow());
        for (const auto& line : parsed.problems) engine::Log(line);
        me->feed = std::move(parsed.entries);
        me->CancelInvoke("ProcessTextData");
        me->InvokeRepeating(
            "ProcessTextData",
            [self] {
              if (self) self->ProcessTextData();
            },
            0, static_cast<float>(me->repeatRate));
      },
      options);
}

std::string CrossPromo::BuildLink() const {
  return promo::BuildStoreLink(StorePlatformNow(), appPackage, appPlayStoreLink);
}

void CrossPromo::ProcessTextData() {
  if (stopShowing) return;
  int select = static_cast<int>(selectCategory);
  appsText = promo::BuildRotationList(feed, platform::ApplicationIdentifier(), select);
  selectCategory = static_cast<Category>(select);
  if (appsText.empty()) return;
  if (allAppPackages.empty()) {
    for (const auto& e : appsText) allAppPackages.push_back(e.line);
    DownloadAllImages();
  }
  // The walk past games already shown is a loop inside ShowNextGame: it ends after at most
  // one pass, when the counters are reset and the first game is free again.
  const auto pick = promo::ShowNextGame(appsText);
  if (!pick) return;
  const promo::FeedEntry& entry = appsText[*pick];
  app = entry.line;
  appPackage = entry.package;
  category = std::to_string(entry.category);
  categoryNo = entry.category;
  imageLink = appPackage;
  appPlayStoreLink = BuildLink();
  if (GameObject* icon = cpIcon ? cpIcon->gameObject() : nullptr) {
    if (auto* button = icon->GetComponent<engine::Button>()) {
      // Why: the engine dispatches clicks over a copy of the listeners, so replacing them
      // here, from inside the tap being dispatched, is safe.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([self = engine::Ref<CrossPromo>(this)] {
        if (self) self->OnClickListener();
      });
    }
  }
  GetImage();
  // A show request still waiting for a picture is served once a game with one is on show.
  if (showOnDownload && OnShowHasPicture()) ShowCrossPromotionIcon();
}

void CrossPromo::DownloadAllImages() {
  downloadedSprites.assign(allAppPackages.size(), {});
  platform::ImageDownloader downloader(platform::Services::GetHttpClient());
  for (std::size_t n = 0; n < allAppPackages.size(); ++n) {
    const std::string& line = allAppPackages[n];
    const std::string package = line.substr(0, line.rfind('_'));
    GameObject* holder = GameObject::Create("Sprite " + std::to_string(n), downloadedImagesParent.Get());
    engine::Image* image = holder->AddComponent<engine::Image>();
    downloadedSprites[n] = image;
    pictureRequests.push_back(downloader.Download(
        promo::PictureUrl(storeImagesFolderLink, line),
        [self = engine::Ref<CrossPromo>(this), n](bool ok, const std::vector<unsigned char>& bytes) {
          if (self) self->OnPicture(n, ok, bytes);
        }));
    imagesDictionary.emplace(package, image);
    holder->SetActive(false);
  }
}

void CrossPromo::OnPicture(std::size_t picture, bool ok, const std::vector<unsigned char>& bytes) {
  if (!ok || picture >= downloadedSprites.size()) return;
  engine::Image* image = downloadedSprites[picture].Get();
  if (!image) return;
  const std::string& line = allAppPackages[picture];
  const std::string name = "promo/" + line;
  engine::Sprite sprite;
  sprite.image = name;
  if (engine::Renderer* renderer = PictureRenderer()) {
    if (!renderer->AddImageFromMemory(name, bytes)) {
      engine::Log("Promotion picture ignored: " + promo::Printable(line) + " does not decode");
      return;
    }
    if (auto size = renderer->ImageSize(name)) sprite.pixelSize = *size;
  }
  image->sprite = sprite;
  if (imageLink == line.substr(0, line.rfind('_'))) GetImage();
  Downloaded();
}

void CrossPromo::Downloaded() {
  if (showOnDownload) ShowCrossPromotionIcon();
}

void CrossPromo::CheckOnDownload() {
  if (!showOnDownload) return;
  iconWanted = true;
  GetImage();
  stopShowing = false;
}

void CrossPromo::GetImage() {
  // A package whose picture was never fetched (a newer feed) is not an error: the icon just
  // has no picture rather than the previous game's.
  if (!cpIcon) return;
  const auto it = imagesDictionary.find(imageLink);
  cpIcon->sprite = it != imagesDictionary.end() && it->second ? it->second->sprite : engine::Sprite{};
  // Why: an image without a sprite would draw as a plain rectangle and take taps for a game
  // it does not picture; the shown icon steps aside until that game's picture is there.
  if (iconWanted) cpIcon->gameObject()->SetActive(cpIcon->sprite.IsSet());
}

void CrossPromo::OnClickListener() {
  if (!appPlayStoreLink.empty()) platform::Services::GetUrlOpener().Open(appPlayStoreLink);
  if (!appPackage.empty()) Preferences::SetInt(appPackage, 1);
  ProcessTextData();
}

void CrossPromo::ShowCrossPromotionIcon() {
  CrossPromo* me = i.Get();
  if (!me) return;
  // Why the picture of the game on show (not simply the first picture of the list): the
  // tap opens the store page of the game on show, so the icon must picture that game. Until
  // that picture is there, the request waits for it.
  if (!me->OnShowHasPicture()) {
    me->showOnDownload = true;
  } else if (me->cpIcon) {
    me->iconWanted = true;
    me->GetImage();
    me->appPlayStoreLink = me->BuildLink();
    GameObject* icon = me->cpIcon->gameObject();
    if (auto* animator = icon->GetComponent<engine::Animator>()) animator->SetBool(kAnimate, true);
  }
  me->stopShowing = false;
}

bool CrossPromo::OnShowHasPicture() const {
  const auto it = imagesDictionary.find(imageLink);
  return it != imagesDictionary.end() && it->second && it->second->sprite.IsSet();
}

void CrossPromo::HideCrossPromotionIcon() {
  CrossPromo* me = i.Get();
  if (!me || !me->cpIcon) return;
  me->cpIcon->gameObject()->SetActive(false);
  me->iconWanted = false;
  me->showOnDownload = false;
  me->stopShowing = true;
}

void CrossPromo::LateUpdate() {
  // The "Animate" look: a gentle pulse of the icon while the flag is on.
  if (!cpIcon) return;
  GameObject* icon = cpIcon->gameObject();
  auto* animator = icon->GetComponent<engine::Animator>();
  if (!animator || !icon->activeInHierarchy()) return;
  const float s = animator->GetBool(kAnimate) ? 1.0f + 0.06f * static_cast<float>(std::sin(engine::Time::time * 5.0))
                                              : 1.0f;
  icon->localScale = {s, s, 1};
}

void CrossPromo::Reflect(engine::FieldVisitor& v) {
  v.Reference("cpIcon", cpIcon);
  v.String("imageLink", imageLink);
  v.String("storeTextLink", storeTextLink);
  v.String("storeSettingLink", storeSettingLink);
  v.String("storeImagesFolderLink", storeImagesFolderLink);
  v.String("appPlayStoreLink", appPlayStoreLink);
  v.String("app", app);
  v.String("appPackage", appPackage);
  v.String("category", category);
  v.Int("categoryNo", categoryNo);
  v.Int("imageToShow", imageToShow);
  v.Int("repeatRate", repeatRate);
  v.Enum("selectCategory", selectCategory);
  v.Bool("showOnDownload", showOnDownload);
  v.Bool("stopShowing", stopShowing);
  v.References("downloadedSprites", downloadedSprites);
  v.Reference("downloadedImagesParent", downloadedImagesParent);
}

}  // namespace game
