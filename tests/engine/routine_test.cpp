// Routines and delayed calls: when they resume, and what stops them.
#include <gtest/gtest.h>

#include <string>

#include "engine/component.h"
#include "engine/time.h"
#include "engine/world.h"

using namespace engine;

namespace {
// The routines note the frame in which they get past their wait, so a test can check the exact
// moment of resuming and not just that it happened.
class Runner : public Component {
  ENGINE_COMPONENT(Runner)
 public:
  std::vector<std::string> log;
  Routine Steps(float wait) {
    log.push_back("first");
    co_await WaitForSeconds(wait);
    log.push_back("after@" + std::to_string(Time::frameCount));
  }
  Routine ZeroLoop(int* count) {
    for (;;) {
      ++*count;
      co_await WaitForSeconds(0);
    }
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    log.push_back("eof@" + std::to_string(Time::frameCount));
  }
  Routine Until(bool* flag) {
    // The lambda copies the pointer, not the flag, so the test's variable must live for as long as
    // the routine may still check it.
    co_await WaitUntil([flag] { return *flag; });
    log.push_back("until");
  }
};

struct Fixture {
  World world;
  Runner* runner = nullptr;
  GameObject* obj = nullptr;
  // The build function runs inside Step, not in LoadScene, so `obj` and `runner` are set only once
  // the constructor has stepped. It holds `this`, so a Fixture must not be copied or moved before
  // then. Tests begin with frame 1 already played.
  Fixture() {
    world.SetBuildList({{"S", [this] {
                           obj = GameObject::Create("r");
                           runner = obj->AddComponent<Runner>();
                         }}});
    world.LoadScene(0);
    world.Step(1.0 / 60, {});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60, {});
  }
};
}  // namespace

TEST(Routines, FirstStepRunsInsideStartCoroutine) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->Steps(1));
  // No frame is stepped after the start, so the entry can only come from the part of the routine
  // before its first wait.
  ASSERT_EQ(f.runner->log.size(), 1u);
  EXPECT_EQ(f.runner->log[0], "first");
}

TEST(Routines, WaitResumesAfterGameSeconds) {
  struct Case {
    float wait;
    uint64_t frame;
  };
  // Started at frame 1: resumes at the first frame whose clock reaches the wait, never in
  // the same frame (a wait of 0 still yields).
  const Case cases[] = {{0, 2}, {-1, 2}, {1.0f / 60, 2}, {0.5f, 31}, {1, 61}};
  for (auto& c : cases) {
    Fixture f;
    f.runner->StartCoroutine(f.runner->Steps(c.wait));
    f.Frames(70);
    ASSERT_EQ(f.runner->log.size(), 2u) << c.wait;
    EXPECT_EQ(f.runner->log[1], "after@" + std::to_string(c.frame)) << c.wait;
  }
}

TEST(Routines, ZeroWaitLoopRunsOncePerFrame) {
  Fixture f;
  int count = 0;
  f.runner->StartCoroutine(f.runner->ZeroLoop(&count));
  f.Frames(10);
  // One pass runs inside StartCoroutine and one in each of the 10 frames, which makes 11.
  EXPECT_EQ(count, 11);
}

TEST(Routines, TimeScaleSlowsGameWaitsButNotRealOnes) {
  Fixture f;
  // At half speed each frame adds 1/120 s of game time, so 0.5 s takes 60 frames. The routine is
  // still waiting after 59, and the two frames that follow leave room for rounding.
  Time::timeScale = 0.5f;
  f.runner->StartCoroutine(f.runner->Steps(0.5f));
  f.Frames(59);
  EXPECT_EQ(f.runner->log.size(), 1u);
  f.Frames(2);
  EXPECT_EQ(f.runner->log.size(), 2u);
}

TEST(Routines, EndOfFrameResumesInTheSameFrame) {
  Fixture f;
  f.runner->StartCoroutine(f.runner->EndOfFrame());
  f.Frames(1);
  ASSERT_EQ(f.runner->log.size(), 1u);
  // The routine starts after frame 1 has ended, so the next end of a frame is that of frame 2.
  EXPECT_EQ(f.runner->log[0], "eof@2");
}

TEST(Routines, WaitUntilChecksEachFrame) {
  Fixture f;
  bool flag = false;
  f.runner->StartCoroutine(f.runner->Until(&flag));
  f.Frames(3);
  EXPECT_TRUE(f.runner->log.empty());
  flag = true;
  f.Frames(1);
  EXPECT_EQ(f.runner->log.size(), 1u);
}

TEST(Routines, StopRules) {
  struct Case {
    const char* what;
    bool resumes;
  };
  // Disabling the component leaves its routines running, while deactivating the object ends them.
  const Case cases[] = {
      {"deactivate", false}, {"disable", true}, {"destroy", false}, {"stop", false}, {"nothing", true}};
  for (auto& c : cases) {
    Fixture f;
    RoutineHandle h = f.runner->StartCoroutine(f.runner->Steps(0.1f));
    std::string w = c.what;
    Runner* r = f.runner;
    if (w == "deactivate") f.obj->SetActive(false);
    if (w == "disable") r->SetEnabled(false);
    if (w == "destroy") GameObject::Destroy(f.obj);
    if (w == "stop") r->StopCoroutine(h);
    // The object is active again before any frame runs. If deactivation only paused the routine,
    // it would resume in the frames below, so this tells ending from pausing.
    if (w == "deactivate") f.obj->SetActive(true);
    // The wait of 0.1 s is about 6 frames, so 20 are plenty for a routine that is still alive.
    f.Frames(20);
    if (w == "destroy") continue;  // nothing left to look at; ASan would flag a resume
    EXPECT_EQ(r->log.size() == 2, c.resumes) << c.what;
  }
}

TEST(DelayedCalls, SurviveDeactivationAndStopOnCancelOrDestroy) {
  struct Case {
    const char* what;
    int calls;
  };
  // Unlike routines, delayed calls go on while the object is inactive, so "deactivate" counts the
  // same 3 calls as "nothing".
  const Case cases[] = {{"nothing", 3}, {"deactivate", 3}, {"cancel", 0}, {"destroy", 0}};
  for (auto& c : cases) {
    Fixture f;
    int calls = 0;
    f.runner->InvokeRepeating(
        "tick", [&] { ++calls; }, 0.1f, 0.1f);
    std::string w = c.what;
    if (w == "deactivate") f.obj->SetActive(false);
    if (w == "cancel") f.runner->CancelInvoke("tick");
    if (w == "destroy") GameObject::Destroy(f.obj);
    // Calls fall due at 0.1, 0.2 and 0.3 s, around frames 6, 12 and 18. The 19th frame allows for
    // rounding, and the call at 0.4 s is still well ahead.
    f.Frames(19);  // 0.3 s + a frame
    EXPECT_EQ(calls, c.calls) << c.what;
  }
}

TEST(DelayedCalls, InvokeOnceAndIsInvoking) {
  Fixture f;
  int calls = 0;
  f.runner->Invoke(
      "once", [&] { ++calls; }, 0.5f);
  EXPECT_TRUE(f.runner->IsInvoking("once"));
  // The delay of 0.5 s is about 30 frames. Running 40 would also reveal a call that wrongly
  // repeated in every frame.
  f.Frames(40);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(f.runner->IsInvoking("once"));
}
