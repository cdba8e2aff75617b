/*
 * Obtains a scene bundle, decodes it away from the frame loop and opens a scene from it. Start
 * runs DownloadScene, which takes the bundle from memory, from the cached copy or from the
 * network, in that order of preference. File work and decoding are posted to jobs, while Update
 * polls them and the routine waits for their done flags. The routine then names the scene and
 * shows the button; LoadAssetBundleScene works only once both the bundle and that name are set.
 */
#include "game/promo/asset_bundle_game_load.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "game/core/pref_keys.h"
#include "game/promo/bundle_scene_builder.h"
#include "platform/background_jobs.h"
#include "platform/permissions.h"
#include "platform/services.h"

namespace game {
namespace fs = std::filesystem;
using engine::Preferences;

// Shared by all instances, so a component started later finds the decoded bundle and skips both
// cache and download.
std::shared_ptr<const promo::SceneBundle> AssetBundleGameLoad::assetBundle;

namespace {

// What the worker thread hands back; touched by the frame loop only after `done`.
struct BundleWork {
  bool done = false;
  std::shared_ptr<const promo::SceneBundle> bundle;
  // May be false while bundle is set: the bundle is usable in this run, but no copy was kept and
  // problem says why.
  bool written = false;
  std::string problem;  // one log line
};

std::string ReadWholeFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ok = !in.bad();
  return bytes;
}

// A crash never leaves a torn copy (see engine/atomic_file.h).
bool WriteWholeFile(const fs::path& folder, const fs::path& file, const std::string& bytes, std::string& problem) {
  std::error_code ec;
  // create_directories also returns false when there was nothing to create, so only false together
  // with an error code counts as failure.
  if (!fs::is_directory(folder, ec) && !fs::create_directories(folder, ec) && ec) {
    problem = "Scene bundle not cached: cannot create the cache folder (" + ec.message() + ")";
    return false;
  }
  std::string why;
  if (engine::WriteFileAtomically(file, bytes, why)) return true;
  problem = "Scene bundle not cached: cannot write the copy (" + why + ")";
  return false;
}

// Drops the request when the sequence ends early (object deactivated or destroyed).
struct CancelOnExit {
  // Zero means there is nothing to cancel.
  platform::RequestId id = 0;
  ~CancelOnExit() {
    if (id) platform::Services::GetHttpClient().Cancel(id);
  }
};

// Reads and decodes the cached copy off the frame loop.
std::shared_ptr<BundleWork> ReadCachedCopy(platform::BackgroundJobs& jobs, const fs::path& file) {
  auto work = std::make_shared<BundleWork>();
  // Both callbacks hold work by shared_ptr, so the result outlives a routine that ends before the
  // job does.
  jobs.Post(
      [work, file] {
        bool ok = false;
        const std::string bytes = ReadWholeFile(file, ok);
        if (!ok) {
          work->problem = "Scene bundle copy missing; it will be downloaded again";
          return;
        }
        std::string error;
        if (auto b = promo::SceneBundle::Decode(bytes, &error))
          work->bundle = std::make_shared<const promo::SceneBundle>(std::move(*b));
        else work->problem = error + " (cached copy; it will be downloaded again)";
      },
      [work] { work->done = true; });
  return work;
}

// Decodes a downloaded bundle and keeps a copy of it, off the frame loop.
std::shared_ptr<BundleWork> DecodeAndKeep(platform::BackgroundJobs& jobs, std::shared_ptr<std::string> bytes,
                                          const fs::path& folder, const fs::path& file) {
  auto work = std::make_shared<BundleWork>();
  jobs.Post(
      [work, bytes, folder, file] {
        std::string error;
        auto b = promo::SceneBundle::Decode(*bytes, &error);
        if (!b) {
          work->problem = error;
          return;
        }
        work->bundle = std::make_shared<const promo::SceneBundle>(std::move(*b));
        // Runs after the bundle is set, so a full disk costs only the cached copy and not the
        // scene.
        work->written = WriteWholeFile(folder, file, *bytes, work->problem);
      },
      [work] { work->done = true; });
  return work;
}

struct Fetch {
  bool done = false;
  platform::HttpResult result;
};

// Starts the download; `request` cancels it if the sequence ends first.
std::shared_ptr<Fetch> StartDownload(const std::string& url, CancelOnExit& request) {
  auto fetch = std::make_shared<Fetch>();
  platform::HttpOptions options;
  // The cap comes from the default BundleLimits, which keeps the download limit tied to the
  // bundle's own archive limit.
  options.maxBodyBytes = promo::BundleLimits{}.maxArchiveBytes;
  // Two minutes.
  options.timeoutMs = 120000;
  request.id = platform::Services::GetHttpClient().Get(
      url,
      [fetch](const platform::HttpResult& r) {
        // Copied, because the routine reads the result after this callback has returned.
        fetch->result = r;
        fetch->done = true;
      },
      options);
  return fetch;
}

}  // namespace

void AssetBundleGameLoad::Start() { StartCoroutine(DownloadScene()); }

void AssetBundleGameLoad::Update() {
  if (jobs) jobs->Poll();
}

void AssetBundleGameLoad::SetLabel(const std::string& text) {
  if (labelText) labelText->text = text;
}

// Why the wait conditions capture raw pointers (kept alive by the shared_ptr locals of the
// routine): g++ 12 may destroy a temporary of a co_await expression twice, which would
// release a captured shared_ptr one time too many.
engine::Routine AssetBundleGameLoad::DownloadScene() {
  // Plain string joining: any separators must already be part of kCacheFolder and kCacheFile.
  saveTo = platform::Services::GetDataFolder().Path().string() + kCacheFolder;
  const fs::path folder = saveTo;
  const fs::path file = saveTo + kCacheFile;
  const int loaded = Preferences::GetInt(keys::kAssetLoaded, 0);
  if (!jobs) jobs = std::make_shared<platform::BackgroundJobs>();

  // With a bundle already in memory none of the three branches runs, and control goes straight to
  // naming the scene.
  if (!assetBundle && loaded != 0) {
    SetLabel("Scene is Loading From Memory");
    auto work = ReadCachedCopy(*jobs, file);
    co_await engine::WaitUntil([w = work.get()] { return w->done; });
    if (!work->bundle) {
      engine::Log(work->problem);
      // Why: keeping the flag would meet the same broken copy on every later run.
      Preferences::SetInt(keys::kAssetLoaded, 0);
      // No download follows in this pass; the cleared flag sends the next run of DownloadScene to
      // the download branch.
      co_return;
    }
    assetBundle = work->bundle;
  } else if (!assetBundle && url.empty()) {
    engine::Log("Scene bundle: no address configured (sceneBundle.url)");
    co_return;
  } else if (!assetBundle) {
    CancelOnExit request;
    auto fetch = StartDownload(url, request);
    SetLabel("Scene is Downloading From Internet");
    engine::Log("Scene is Downloading From Internet");
    co_await engine::WaitUntil([f = fetch.get()] { return f->done; });
    // The request has finished, so its destructor must not cancel it.
    request.id = 0;
    // The answer is not waited for, and nothing below depends on it.
    CheckUserPermission();
    if (!fetch->result.ok) {
      engine::Log("Scene bundle download failed: " + fetch->result.error);
      co_return;
    }
    // Moved into a shared string because the job may still be reading the bytes after this routine
    // has ended.
    auto bytes = std::make_shared<std::string>(fetch->result.body.begin(), fetch->result.body.end());
    fetch->result.body.clear();
    auto work = DecodeAndKeep(*jobs, bytes, folder, file);
    co_await engine::WaitUntil([w = work.get()] { return w->done; });
    if (!work->bundle) {
      engine::Log(work->problem);
      co_return;
    }
    // The flag is set only after the copy is on disk, since a later run takes a nonzero value as
    // the sign to read that file. Without it the next run downloads again.
    if (work->written) Preferences::SetInt(keys::kAssetLoaded, kLoadedFlag);
    else engine::Log(work->problem);
    assetBundle = work->bundle;
  }

  // The last path wins: a bundle listing scenes A and B leaves B here. An empty list keeps the
  // earlier name.
  for (const auto& path : assetBundle->ScenePaths()) SceneNameToLoadAB = promo::SceneNameFromPath(path);
  SetLabel("Scene Is Loaded " + SceneNameToLoadAB);
  if (loadButton) loadButton->SetActive(!SceneNameToLoadAB.empty());
}

void AssetBundleGameLoad::CheckUserPermission() {
  platform::Permissions& permissions = platform::Services::GetPermissions();
  // Only the read permission is tested; when it is missing, both read and write are requested.
  if (permissions.HasPermission(platform::kReadExternalStorage)) return;
  permissions.RequestPermission(platform::kReadExternalStorage);
  permissions.RequestPermission(platform::kWriteExternalStorage);
}

void AssetBundleGameLoad::LoadAssetBundleScene() {
  // The name is a reflected field and may be filled before any bundle is present, so both are
  // tested.
  if (SceneNameToLoadAB.empty() || !assetBundle) return;
  std::string scenePath;
  // Finds the full path again from the short name; if two paths share that name, the later one is
  // taken.
  for (const auto& path : assetBundle->ScenePaths())
    if (promo::SceneNameFromPath(path) == SceneNameToLoadAB) scenePath = path;
  std::string error;
  auto build = promo::PrepareBundleScene(assetBundle, scenePath, &error);
  // On failure the current scene stays open and the button can be pressed again.
  if (!build) {
    engine::Log(error);
    return;
  }
  engine::World::Get().LoadSceneFrom(SceneNameToLoadAB, std::move(build));
}

// A reflected saveTo does not last, as DownloadScene overwrites it at its start.
void AssetBundleGameLoad::Reflect(engine::FieldVisitor& v) {
  v.String("url", url);
  v.Reference("labelText", labelText);
  v.Reference("loadButton", loadButton);
  v.String("SceneNameToLoadAB", SceneNameToLoadAB);
  v.String("saveTo", saveTo);
}

}  // namespace game
