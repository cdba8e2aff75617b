#pragma once
// Fetches the remote scene bundle once, keeps a copy in the data folder and, on later runs,
// loads that copy instead of the network. The label shows the progress and then the name of
// the bundle's scene, which a button opens. Downloading, decoding and file work run off the
// frame loop; "AssetLoaded" becomes 10 only once the bytes decoded into a usable bundle and
// the copy was written, and a missing or damaged copy sets it back to 0 (the next visit
// downloads again).
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/ui/graphic.h"
#include "game/promo/scene_bundle.h"

namespace platform {
class BackgroundJobs;
}

namespace game {

class AssetBundleGameLoad : public engine::Component {
  ENGINE_COMPONENT(AssetBundleGameLoad)
 public:
  std::string url;                             // the bundle's download address
  engine::Ref<engine::Text> labelText;         // progress label
  engine::Ref<engine::GameObject> loadButton;  // optional: shown once there is a scene to open
  // The loaded bundle; kept for the whole run, so a second visit loads nothing again.
  static std::shared_ptr<const promo::SceneBundle> assetBundle;

  // The load sequence; started when the scene starts.
  engine::Routine DownloadScene();
  // Opens the bundle's scene; does nothing while no scene name is known.
  void LoadAssetBundleScene();
  // Asks for the storage permissions when reading them is not granted (answers not awaited).
  void CheckUserPermission();

  void Start() override;
  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The cache folder below the data folder, exactly as the copy has always been kept.
  static constexpr const char* kCacheFolder = "/ assetbundles / ";
  static constexpr const char* kCacheFile = "test";
  static constexpr int kLoadedFlag = 10;

  // The name of the scene the button opens; empty until a bundle is loaded.
  const std::string& SceneName() const { return SceneNameToLoadAB; }
  // Forgets the run's bundle (tests that simulate a new run).
  static void ForgetLoadedBundle() { assetBundle.reset(); }

 private:
  void SetLabel(const std::string& text);

  std::string SceneNameToLoadAB;
  std::string saveTo = "/folder/myAsset";
  // Why shared: components are copyable (templates); the worker belongs to this copy only.
  std::shared_ptr<platform::BackgroundJobs> jobs;
};

}  // namespace game
