// Background file work: completions come from Poll on the frame loop, in the order posted;
// the window's Poll never waits, while the headless finish-before-poll mode makes the first
// Poll after a post deliver it however slow the work is.
#include "platform/background_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform_test_util.h"

using platform::BackgroundJobs;

namespace {

// Switches the mode for one test and always puts the default back.
class ModeGuard {
 public:
  explicit ModeGuard(bool on) { BackgroundJobs::SetFinishBeforePoll(on); }
  ~ModeGuard() { BackgroundJobs::SetFinishBeforePoll(false); }
};

TEST(BackgroundJobsTest, ByDefaultPollNeverWaitsForWorkInProgress) {
  ASSERT_FALSE(BackgroundJobs::FinishBeforePoll());
  BackgroundJobs jobs;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  bool done = false;
  jobs.Post([gate] { gate.wait(); }, [&] { done = true; });
  // The work is held up: frames go on polling and nothing arrives, nothing blocks.
  for (int frame = 0; frame < 5; ++frame) jobs.Poll();
  EXPECT_FALSE(done);
  EXPECT_EQ(jobs.Pending(), 1u);
  release.set_value();
  ASSERT_TRUE(platformtest::PollUntil([&] { jobs.Poll(); }, [&] { return done; }));
  EXPECT_EQ(jobs.Pending(), 0u);
}

TEST(BackgroundJobsTest, FinishBeforePollDeliversSlowWorkAtTheFirstPollInOrder) {
  ModeGuard mode(true);
  BackgroundJobs jobs;
  std::string order;
  // Slow work (a big folder, a loaded machine) still lands in the first frame that polls.
  jobs.Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, [&] { order += "a"; });
  jobs.Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }, [&] { order += "b"; });
  jobs.Poll();
  EXPECT_EQ(order, "ab");
  EXPECT_EQ(jobs.Pending(), 0u);
  jobs.Poll();  // nothing posted: returns at once
  EXPECT_EQ(order, "ab");
}

TEST(BackgroundJobsTest, WorkPostedByACompletionArrivesAtTheNextPoll) {
  ModeGuard mode(true);
  BackgroundJobs jobs;
  int frame = 0, firstAt = -1, secondAt = -1;
  jobs.Post([] {},
            [&] {
              firstAt = frame;
              jobs.Post([] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }, [&] { secondAt = frame; });
            });
  for (frame = 0; frame < 3; ++frame) jobs.Poll();
  EXPECT_EQ(firstAt, 0);
  EXPECT_EQ(secondAt, 1);
}

TEST(BackgroundJobsTest, ACompletionMayDestroyItsOwnJobsInEitherMode) {
  for (bool on : {false, true}) {
    ModeGuard mode(on);
    auto jobs = std::make_unique<BackgroundJobs>();
    int ran = 0;
    jobs->Post([] {},
               [&] {
                 ++ran;
                 jobs.reset();  // the owner goes away from inside its completion (a scene unload)
               });
    jobs->Post([] {}, [&] { ++ran; });
    ASSERT_TRUE(platformtest::PollUntil(
        [&] {
          if (jobs) jobs->Poll();
        },
        [&] { return !jobs; }))
        << on;
    EXPECT_EQ(ran, 1) << "completions after the owner's end are dropped, mode " << on;
  }
}

}  // namespace
