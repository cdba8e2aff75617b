// Libraries opened when a feature first needs them: found functions are callable, a missing
// library or function is one log line and leaves the feature off.
#include "engine/shared_library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/log.h"

// Looks functions up by name in the C library and in a library that cannot be loaded, then checks
// both the pointers that come back and the lines left in the log. Each test creates its LogCapture
// before the first lookup, so a line logged by a failure is counted. The last test goes through
// LoadFunctions instead, where a bind callback fills a struct of pointers with Find.
TEST(SharedLibrary, FindsTheFunctionsOfALibraryOpenedLate) {
  engine::LogCapture log;
  engine::SharedLibrary lib("libc.so.6", "checks");
  size_t (*length)(const char*) = nullptr;
  ASSERT_TRUE(lib.Find(length, "strlen"));
  EXPECT_EQ(length("dress"), 5u);
  EXPECT_TRUE(lib.Ok());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsOneLineAndTurnsTheFeatureOff) {
  engine::LogCapture log;
  engine::SharedLibrary absent("libdressup-absent.so.0", "widgets");
  // Starts as a non-null value, so the nullptr check below proves that a failed Find clears the
  // pointer instead of leaving it alone.
  void (*f)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(absent.Find(f, "anything"));
  EXPECT_EQ(f, nullptr);
  EXPECT_FALSE(absent.Ok());
  EXPECT_EQ(log.Count("widgets: cannot load libdressup-absent.so.0"), 1);

  engine::SharedLibrary partial("libc.so.6", "gadgets");
  size_t (*length)(const char*) = nullptr;
  EXPECT_FALSE(partial.Find(f, "dressup_no_such_function"));
  EXPECT_FALSE(partial.Find(f, "dressup_nor_this_one"));
  // A failed lookup does not stop later ones: strlen is still found, yet Ok stays false because
  // earlier names were missing.
  EXPECT_TRUE(partial.Find(length, "strlen"));
  EXPECT_FALSE(partial.Ok());
  EXPECT_EQ(log.Count("gadgets: libc.so.6 has no dressup_no_such_function; gadgets are off"), 1);
  EXPECT_EQ(log.Count("gadgets:"), 1) << "one line per library, however many are missing";
}

namespace {
struct LengthFunctions {
  size_t (*strlen)(const char*) = nullptr;
};
struct AbsentFunctions {
  void (*anything)() = nullptr;
};
}  // namespace

TEST(SharedLibrary, MakesAFunctionTableOnceOrNoneWhenTheLibraryIsMissing) {
  engine::LogCapture log;
  auto bind = [](engine::SharedLibrary& lib, LengthFunctions& f) { lib.Find(f.strlen, "strlen"); };
  const LengthFunctions* first = engine::LoadFunctions<LengthFunctions>("libc.so.6", "checks", bind);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->strlen("look"), 4u);
  EXPECT_EQ(engine::LoadFunctions<LengthFunctions>("libc.so.6", "checks", bind), first) << "made once";
  auto none = [](engine::SharedLibrary& lib, AbsentFunctions& f) { lib.Find(f.anything, "anything"); };
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(engine::LoadFunctions<AbsentFunctions>("libdressup-absent.so.0", "widgets", none), nullptr);
  EXPECT_EQ(log.Count("widgets"), 1) << "tried and logged once";
}
