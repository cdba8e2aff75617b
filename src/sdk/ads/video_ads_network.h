#pragma once
// The VideoAds network as the game uses it: one initialisation with a game id, then placements
// loaded and shown by id, with listeners told about every step. Listeners are held weakly:
// a listener that has gone away is simply not called.
#include <memory>
#include <string>

namespace sdk {

enum class VideoAdsInitError { Internal = 0, InvalidArgument = 1, AdBlockerDetected = 2 };
enum class VideoAdsLoadError { NotInitialized = 0, Internal = 1, InvalidArgument = 2, NoFill = 3, Timeout = 4 };
enum class VideoAdsShowError {
  NotInitialized = 0,
  NotReady = 1,
  VideoPlayerError = 2,
  InvalidArgument = 3,
  NoConnection = 4,
  AlreadyShowing = 5,
  Internal = 6
};
// How a shown placement ended; the numbers are the ones the network reports.
enum class ShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

class VideoAdsInitListener {
 public:
  virtual ~VideoAdsInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoAdsInitError error, const std::string& message) = 0;
};

class VideoAdsLoadListener {
 public:
  virtual ~VideoAdsLoadListener() = default;
  virtual void OnVideoAdsAdLoaded(const std::string& adUnitId) = 0;
  virtual void OnVideoAdsFailedToLoad(const std::string& adUnitId, VideoAdsLoadError error,
                                      const std::string& message) = 0;
};

class VideoAdsShowListener {
 public:
  virtual ~VideoAdsShowListener() = default;
  virtual void OnVideoAdsShowFailure(const std::string& adUnitId, VideoAdsShowError error,
                                     const std::string& message) = 0;
  virtual void OnVideoAdsShowStart(const std::string& adUnitId) = 0;
  virtual void OnVideoAdsShowClick(const std::string& adUnitId) = 0;
  virtual void OnVideoAdsShowComplete(const std::string& adUnitId, ShowCompletionState state) = 0;
};

class VideoAdsNetwork {
 public:
  virtual ~VideoAdsNetwork() = default;
  // Starts the network for `gameId`; the listener hears success or failure in a later frame.
  virtual void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<VideoAdsInitListener> listener) = 0;
  virtual bool IsInitialized() const = 0;
  // Loads a placement; the listener hears loaded or failed.
  virtual void Load(const std::string& placementId, std::weak_ptr<VideoAdsLoadListener> listener) = 0;
  // Shows a loaded placement; the listener hears start, click, complete or failure.
  virtual void Show(const std::string& placementId, std::weak_ptr<VideoAdsShowListener> listener) = 0;
};

}  // namespace sdk
