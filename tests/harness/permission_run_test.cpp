// Cases that need file permissions to bind run where they bind: as root, once more in a child
// without root's powers over permissions, whose outcome is the case's.
#include "support/permission_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "samples.h"

namespace {
using testsupport::ShownInFailure;

// Tests the rerun helper from inside and from outside: one case relies on permissions directly,
// the other starts this program again on two samples and reads its exit code and output. The
// samples are registered during static initialisation, before main runs the tests. In a plain run
// RegisterSample returns false, so the && stops after the first and neither exists.
const bool samples = harness::RegisterSample("PermissionSample", "FailsWherePermissionsBind",
                                             [] {
                                               // A true result means the case has already run in
                                               // the child, so the body must not go on here as
                                               // well.
                                               if (testsupport::RerunWherePermissionsBind()) return;
                                               ADD_FAILURE() << "the sample's own failure";
                                             }) &&
                     harness::RegisterSample("PermissionSample", "SkipsWherePermissionsBind", [] {
                       if (testsupport::RerunWherePermissionsBind()) return;
                       GTEST_SKIP() << "the sample's own skip";
                     });

TEST(PermissionRun, AReadOnlyFolderRefusesANewFileWhereTheCaseRuns) {
  if (testsupport::RerunWherePermissionsBind()) return;
  testsupport::TempDir dir;
  const std::string readOnly = dir.Path() + "/read-only";
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  ASSERT_EQ(mkdir(readOnly.c_str(), 0500), 0);
  // Cleared so that a leftover EACCES from an earlier call cannot pass for the refusal.
  errno = 0;
  const int fd = open((readOnly + "/new").c_str(), O_WRONLY | O_CREAT, 0600);
  EXPECT_EQ(fd, -1);
  EXPECT_EQ(errno, EACCES);
  if (fd >= 0) close(fd);
  EXPECT_TRUE(testsupport::PermissionsBind());
}

TEST(PermissionRun, TheCaseFailsOrSkipsAsItDidWherePermissionsBind) {
  testsupport::RunResult failed = harness::RunSamples("PermissionSample.FailsWherePermissionsBind", false);
  EXPECT_EQ(failed.exitCode, 1) << ShownInFailure(failed.output);
  // The message must reach this output even when the body ran in a child, or the cause of a
  // failure would be lost.
  EXPECT_NE(failed.output.find("the sample's own failure"), std::string::npos) << ShownInFailure(failed.output);
  EXPECT_NE(failed.output.find("[  FAILED  ] PermissionSample.FailsWherePermissionsBind"), std::string::npos)
      << ShownInFailure(failed.output);

  // Run as outside CI on purpose: in CI a skip that is not allowed fails the run, and the exit
  // code would be 1.
  testsupport::RunResult skipped = harness::RunSamples("PermissionSample.SkipsWherePermissionsBind", false);
  EXPECT_EQ(skipped.exitCode, 0) << ShownInFailure(skipped.output);
  EXPECT_NE(skipped.output.find("the sample's own skip"), std::string::npos) << ShownInFailure(skipped.output);
  EXPECT_NE(skipped.output.find("[  SKIPPED ] PermissionSample.SkipsWherePermissionsBind"), std::string::npos)
      << ShownInFailure(skipped.output);
}

}  // namespace
