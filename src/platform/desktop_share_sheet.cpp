#include "platform/desktop_share_sheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "platform/file_name.h"
#include "platform/url_query.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct CopyOutcome {
  bool ok = false;
  fs::path copy;
  std::string error;
};

// Copies source to folder/name through a temp file, replacing an earlier copy of that name.
void CopyForSharing(const ShareRequest& request, const fs::path& folder, CopyOutcome& out) {
  std::error_code ec;
  const fs::path source = request.filePath;
  if (!fs::is_regular_file(source, ec)) {
    out.error = "no file at " + source.string();
    return;
  }
  if (folder.empty() || folder.is_relative()) {
    out.error = "no share folder";
    return;
  }
  fs::create_directories(folder, ec);
  if (ec) {
    out.error = "cannot create " + folder.string() + ": " + ec.message();
    return;
  }
  const std::string name = SanitiseFileName(source.filename().string(), "shared file");
  const fs::path copy = folder / name;
  fs::path tmp;
  std::string error;
  int fd = engine::CreateTempFileFor(copy, tmp, error);
  bool ok = fd >= 0 && CopyInto(source, fd, error);
  if (fd >= 0 && ::close(fd) != 0) ok = false;
  if (fd < 0) error = "cannot write in " + folder.string();
  if (!ok || !engine::CommitFileAtomically(tmp, copy, error)) {
    ::unlink(tmp.c_str());
    out.error = "cannot copy " + source.string() + (error.empty() ? "" : ": " + error);
    return;
  }
  // The note travels with the file: what a share sheet would have put in the message.
  const std::string note = "Subject: " + request.subject + "\n" + request.text + "\n" + request.url + "\n";
  // Why the result is not checked: the note is a courtesy; the share goes on without it.
  std::string noteError;
  engine::WriteFileAtomically(folder / (fs::path(name).stem().string() + ".txt"), note, noteError);
  out.ok = true;
  out.copy = copy;
}

}  // namespace

void DesktopShareSheet::Share(const ShareRequest& request, ShareCallback done) {
  auto outcome = std::make_shared<CopyOutcome>();
  jobs.Post([outcome, request, dir = folder] { CopyForSharing(request, dir, *outcome); },
            [this, outcome, done = std::move(done)]() mutable {
              if (!outcome->ok) {
                engine::Log("Share failed: " + outcome->error);
                if (done) done(ShareOutcome::NotShared, "");
                return;
              }
              OpenCopy(outcome->copy, std::move(done));
            });
}

void DesktopShareSheet::OpenCopy(const fs::path& copy, ShareCallback done) {
  const std::string app = fs::path(launcher.Program()).filename().string();
  // Why file:// is fine here: the address is built by us from our own share folder; the
  // general URL opener still refuses file:// from anywhere else.
  auto shared = std::make_shared<ShareCallback>(std::move(done));
  bool started = launcher.Launch({FileUrl(copy.string())}, [shared, app](int status) {
    if (status != 0) engine::Log("Share: " + app + " exited with status " + std::to_string(status));
    if (*shared) (*shared)(status == 0 ? ShareOutcome::Shared : ShareOutcome::NotShared, app);
  });
  if (!started && *shared) (*shared)(ShareOutcome::NotShared, "");
}

void DesktopShareSheet::Poll() {
  jobs.Poll();
  launcher.Poll();
}

}  // namespace platform
