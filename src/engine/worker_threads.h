#pragma once
// Whether this build starts threads of its own. The web build has none (threads there would
// need pages served with cross-origin isolation), so work meant for a worker runs on the frame
// loop instead, in slices of about kFrameSliceSeconds a frame.
namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// What a frame spends at most on such work when there are no worker threads.
inline constexpr double kFrameSliceSeconds = 0.004;

}  // namespace engine
