#pragma once
// The desktop's share sheet: the file is copied into a share folder (data folder/"shared"),
// with a note next to it holding the subject, text and URL, and the copy is opened with the
// desktop's opener. The outcome is honest: Shared when the copy exists and the opener
// reported success, NotShared otherwise. The copy runs off the frame loop.
#include <filesystem>
#include <string>

#include "platform/background_jobs.h"
#include "platform/process_launcher.h"
#include "platform/share_sheet.h"

namespace platform {

class DesktopShareSheet : public ShareSheet {
 public:
  // shareDir: where shared files are put; program: the opener (tests pass a recorder).
  explicit DesktopShareSheet(std::filesystem::path shareDir, std::string program = "xdg-open")
      : folder(std::move(shareDir)), launcher(std::move(program)) {}

  void Share(const ShareRequest& request, ShareCallback done) override;
  void Poll() override;
  // Shares whose outcome has not been delivered yet.
  std::size_t Pending() const { return jobs.Pending() + launcher.Running(); }
  const std::filesystem::path& Folder() const { return folder; }

 private:
  void OpenCopy(const std::filesystem::path& copy, ShareCallback done);

  std::filesystem::path folder;
  ProcessLauncher launcher;
  BackgroundJobs jobs;  // last: joined first on destruction
};

}  // namespace platform
