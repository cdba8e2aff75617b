#include "support/permission_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/scenario.h"

namespace testsupport {
namespace {
namespace fs = std::filesystem;

constexpr const char* kRerunMark = "DRESSUP_TEST_PERMISSIONS_RERUN";
constexpr int kCannotGiveUp = 125;  // the child's exit code when it kept its powers
constexpr const char* kCannotGiveUpText = "cannot give up root's powers over file permissions: ";

// Between fork and exec only async-signal-safe calls: no strerror (it may take the locale's
// lock), the error number written out by hand and the message sent with write().
[[noreturn]] void ChildFails(const char* what) {
  char number[12];
  int at = sizeof number;
  number[--at] = '\0';
  unsigned e = errno;
  do {
    number[--at] = static_cast<char>('0' + e % 10);
    e /= 10;
  } while (e && at > 0);
  const char* digits = number + at;
  for (const char* part : {kCannotGiveUpText, what, " (errno ", digits, ")\n"}) {
    if (write(2, part, std::strlen(part)) < 0) break;
  }
  _exit(kCannotGiveUp);
}

// In the forked child: drops the two powers from the bounding set (so the exec cannot give
// them back) and from the inheritable, ambient, permitted and effective sets.
void GiveUpPermissionPowers() {
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) ChildFails("PR_CAPBSET_DROP");
  prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);  // Why no check: kernels before 4.3 have none
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) ChildFails("capget");
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    const unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  if (syscall(SYS_capset, &header, data) != 0) ChildFails("capset");
}

// Starts this test program again on the one case, without the powers, its output into `outFd`.
pid_t StartChild(const std::string& test, int outFd) {
  std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + test, "--gtest_color=no"};
  std::vector<std::string> env = ThisEnvironment();
  env.push_back(std::string(kRerunMark) + "=1");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // its own group, which WaitProgram ends whole at the time limit
    dup2(devNull, 0);
    dup2(outFd, 1);
    dup2(outFd, 2);
    GiveUpPermissionPowers();
    execve(argv[0], argv.data(), envp.data());
    ChildFails("execve /proc/self/exe");
  }
  if (devNull >= 0) close(devNull);
  return pid;
}

// The text of the child's skip: what follows gtest's "Skipped" line, up to its skip mark.
std::string SkipReason(const std::string& output) {
  const size_t start = output.find(": Skipped\n");
  if (start == std::string::npos) return "";
  const size_t from = start + std::strlen(": Skipped\n");
  return output.substr(from, output.find("\n[  SKIPPED ]", from) - from);
}

void RunInChild(const std::string& test) {
  if (std::getenv(kRerunMark)) GTEST_SKIP() << "permissions do not bind even without root's powers over them";
  TempDir dir;
  const std::string outPath = dir.Path() + "/output.txt";
  const int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(outFd, 0) << outPath;
  const pid_t pid = StartChild(test, outFd);
  close(outFd);
  ASSERT_GT(pid, 0) << "cannot start this test program again: " << std::strerror(errno);
  const int exitCode = WaitProgram(pid, std::chrono::seconds(500));
  const std::string output = ReadFile(outPath);
  if (exitCode == kCannotGiveUp && output.find(kCannotGiveUpText) != std::string::npos)
    GTEST_SKIP() << output.substr(output.find(kCannotGiveUpText));
  if (exitCode == 0 && output.find("[       OK ] " + test + " ") != std::string::npos) return;
  if (exitCode == 0 && output.find("[  SKIPPED ] " + test + " ") != std::string::npos)
    GTEST_SKIP() << "where permissions bind: " << SkipReason(output);
  ADD_FAILURE() << "run again without root's powers over file permissions, the case failed (exit code " << exitCode
                << "):\n"
                << ShownInFailure(output);
}

}  // namespace

bool PermissionsBind() {
  TempDir dir;
  if (dir.Path().empty()) return false;
  const std::string readOnly = dir.Path() + "/read-only";
  if (mkdir(readOnly.c_str(), 0500) != 0) return false;
  const std::string probe = readOnly + "/probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return errno == EACCES;
  close(fd);
  unlink(probe.c_str());
  return false;
}

bool RerunWherePermissionsBind() {
  if (PermissionsBind()) return false;
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  RunInChild(std::string(info->test_suite_name()) + "." + info->name());
  return true;
}

}  // namespace testsupport
