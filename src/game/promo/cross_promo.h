#pragma once
// The persistent promotion icon: fetches the promotion server's settings (the rotation
// period) and feed (one line per game), downloads one picture per game and, every period,
// puts the next game not yet shown in this cycle on the icon. A tap opens that game's store
// page and moves on. Panels and popups hide the icon and show it again through the two
// class-level operations, which do nothing while no instance exists.
//
// Outside data is checked once, when it arrives: a settings body that is not a positive
// whole number stops the sequence; feed lines that are not "<package>_<category>" with a
// well-formed package are dropped with one log line each.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/promo/feed_parser.h"
#include "platform/http_client.h"

namespace game {

// Game categories of the promotion feed.
enum class Category : int32_t {
  Uncategorized = 0,
  Action = 1,
  Beauty = 2,
  Parking = 3,
  Simulation = 4,
  Doctor = 5,
  HyperCasual = 6,
  Sports = 7,
  Horror = 8,
};

class CrossPromo : public engine::Component {
  ENGINE_COMPONENT(CrossPromo)
 public:
  static engine::Ref<CrossPromo> i;

  // Builds the promotion canvas (icon hidden) with this component; addresses come from the
  // settings "promo.*". Called with the other persistent managers by every scene.
  static engine::GameObject* Create();

  engine::Ref<engine::Image> cpIcon;  // the icon; its object has a Button and an Animator
  std::string imageLink;              // package of the game on show
  std::string storeTextLink;          // feed URL
  std::string storeSettingLink;       // settings URL
  std::string storeImagesFolderLink;  // picture URL prefix
  Category selectCategory = Category::Uncategorized;
  std::vector<std::string> allAppPackages;  // feed lines whose pictures are downloaded
  std::vector<engine::Ref<engine::Image>> downloadedSprites;
  std::map<std::string, engine::Ref<engine::Image>> imagesDictionary;  // package -> image
  engine::Ref<engine::GameObject> downloadedImagesParent;

  // Shows the icon and resumes the rotation; before the picture of the game on show has
  // arrived, the icon shows up as soon as it does.
  static void ShowCrossPromotionIcon();
  // Hides the icon and pauses the rotation.
  static void HideCrossPromotionIcon();

  // Starts the settings request again, cancelling the running sequence and schedule.
  void GetStoreLink();
  // Shows the icon when a show request is waiting for a picture.
  void CheckOnDownload();
  // One rotation step: the next game not yet shown goes on the icon.
  void ProcessTextData();
  // Starts one picture download per entry of allAppPackages.
  void DownloadAllImages();
  // A picture arrived.
  void Downloaded();
  // Puts the picture of imageLink on the icon (no picture when it has none yet).
  void GetImage();
  // The icon's tap: opens the store page, marks the game shown, moves on.
  void OnClickListener();
  // The two request sequences.
  void GetSettingsOfStore();
  void GetListOfLinksOfImages(const std::string& url);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The store link of the game on show (tests, dumps).
  const std::string& StoreLink() const { return appPlayStoreLink; }
  // The rotation period in seconds; 0 until the settings arrived.
  int RepeatRate() const { return repeatRate; }

 private:
  void CancelRequests();
  void OnPicture(std::size_t picture, bool ok, const std::vector<unsigned char>& bytes);
  std::string BuildLink() const;
  bool OnShowHasPicture() const;

  std::string appPlayStoreLink;
  std::string app;
  std::string appPackage;
  std::string category;
  std::vector<promo::FeedEntry> appsText;
  int categoryNo = 0;
  int imageToShow = 0;
  int repeatRate = 0;
  std::string downloadedString;
  std::vector<promo::FeedEntry> feed;  // downloadedString, checked once on arrival
  bool showOnDownload = false;
  bool stopShowing = false;
  bool iconWanted = false;  // shown by request; visible while the game on show has a picture
  platform::RequestId settingsRequest = 0;
  platform::RequestId feedRequest = 0;
  std::vector<platform::RequestId> pictureRequests;
};

}  // namespace game
