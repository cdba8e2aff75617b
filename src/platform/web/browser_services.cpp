/*
 * Carries links, shares, picture saves and the save lock from the game to functions of the web
 * page. Opening a link and taking the lock are answered at once, while share and save results are
 * queued and reach their callbacks in Poll(). A share's id ties the page's later answer to the
 * callback waiting for it.
 */
#include "platform/web/browser_services.h"

#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log.h"
#include "platform/file_name.h"

extern "C" {
// platform/web/browser_services.js
int dressup_js_download(const char* data, size_t size, const char* name, const char* mime);
// 1 means the page took the share and answers later through dressup_share_answer; 2 means it
// cannot share files; anything else is a failure.
int dressup_js_share(int id, const char* data, size_t size, const char* name, const char* mime, const char* title,
                     const char* text, const char* url);
int dressup_js_open_tab(const char* url);
int dressup_js_save_lock();
}

namespace platform {
namespace {
BrowserShareSheet* current = nullptr;  // the sheet the page's answers go to

// False only when the file cannot be opened; an empty file counts as read.
bool ReadAll(const std::string& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool Download(const std::vector<char>& bytes, const std::string& name, const std::string& mime) {
  return dressup_js_download(bytes.data(), bytes.size(), name.c_str(), mime.c_str()) != 0;
}
}  // namespace

bool BrowserUrlOpener::Open(const std::string& url) {
  std::string why;
  // A "market" address passes Allowed but is still refused here. Then why is empty and the log
  // line says "https only here" instead.
  if (!Allowed(url, &why) || !url.starts_with("https:")) {
    engine::Log("links: not opening " + Printable(url) + (why.empty() ? " (https only here)" : " (" + why + ")"));
    return false;
  }
  const int opened = dressup_js_open_tab(url.c_str());
  if (!opened) engine::Log("links: the browser did not open " + Printable(url));
  return opened != 0;
}

BrowserShareSheet::BrowserShareSheet() { current = this; }
BrowserShareSheet::~BrowserShareSheet() {
  // When a new sheet is built before the old one is destroyed, as with SetShareSheet, current
  // already points to the new one and must stay.
  if (current == this) current = nullptr;
}

// Each path leaves the callback in waiting, and either queues its answer here or leaves that to
// the page, so the callback never runs inside Share().
void BrowserShareSheet::Share(const ShareRequest& request, ShareCallback callback) {
  const int id = nextId++;
  std::vector<char> bytes;
  if (!ReadAll(request.filePath, bytes)) {
    engine::Log("share: cannot read " + request.filePath);
    answers.push_back({id, {ShareOutcome::NotShared, ""}});
    waiting[id] = std::move(callback);
    return;
  }
  waiting[id] = std::move(callback);
  const std::string name = SanitiseFileName(std::filesystem::path(request.filePath).filename().string(), "photo.png");
  const std::string mime = request.mimeType.empty() ? "image/png" : request.mimeType;
  // Why a download when the browser cannot share files: the player still gets the picture.
  const int started = dressup_js_share(id, bytes.data(), bytes.size(), name.c_str(), mime.c_str(),
                                       request.subject.c_str(), request.text.c_str(), request.url.c_str());
  if (started == 1) return;
  if (started == 2) engine::Log("share: this browser cannot share files; the photo is downloaded instead");
  const bool downloaded = started == 2 && Download(bytes, name, mime);
  // After a download nobody can tell whether the player passed the picture on, so the outcome is
  // Unknown with the target "download". A failed start or download gives NotShared and an empty
  // target.
  answers.push_back({id, {downloaded ? ShareOutcome::Unknown : ShareOutcome::NotShared, downloaded ? "download" : ""}});
}

// Only queues, so it may run at any moment, even before dressup_js_share returns. Without a sheet
// the answer is dropped.
void BrowserShareSheet::Answer(int id, int outcome, const std::string& target) {
  if (!current) return;
  current->answers.push_back({id, {outcome == 0 ? ShareOutcome::Shared : ShareOutcome::NotShared, target}});
}

void BrowserShareSheet::Poll() {
  while (!answers.empty()) {
    auto [id, result] = std::move(answers.front());
    answers.pop_front();
    auto it = waiting.find(id);
    // No callback waits under this id, for example after a second answer to the same share.
    if (it == waiting.end()) continue;
    ShareCallback cb = std::move(it->second);
    // Entry and answer are both removed before the call, so the callback can start another share
    // without disturbing this loop.
    waiting.erase(it);
    if (cb) cb(result.first, result.second);
  }
}

// The album is ignored, as a download has none. Success means the browser accepted the download,
// not that the player kept the file.
void BrowserGallerySaver::SaveImage(const std::string& imagePath, const std::string&, const std::string& fileName,
                                    GalleryCallback callback) {
  std::vector<char> bytes;
  std::string name = SanitiseFileName(fileName, "photo");
  // A name such as "look" saved from "a.png" becomes "look.png".
  if (std::filesystem::path(name).extension().empty()) name += std::filesystem::path(imagePath).extension().string();
  const bool ok = ReadAll(imagePath, bytes) && Download(bytes, name, "image/png");
  if (!ok) engine::Log("gallery: cannot hand " + imagePath + " to the browser");
  done.push_back({std::move(callback), {ok, ok ? name : ""}});
}

void BrowserGallerySaver::Poll() {
  while (!done.empty()) {
    auto [cb, result] = std::move(done.front());
    done.pop_front();
    if (cb) cb(result.first, result.second);
  }
}

DataFolderLock::Outcome BrowserDataFolderLock::Take(const std::filesystem::path& folder, std::string& problem) {
  // Only answer 0 uses the folder on disk; there the file lock decides and reports any problem
  // itself.
  switch (dressup_js_save_lock()) {
    case 0: return file.Take(folder, problem);  // not in a page
    case 1: return Outcome::Held;
    case 2: return Outcome::Held;  // another tab keeps the saves: this one's folder is in memory
    default: problem = "this browser cannot tell other tabs of the game apart"; return Outcome::Unavailable;
  }
}

}  // namespace platform

// No C++ code calls this: EMSCRIPTEN_KEEPALIVE keeps it in the build and extern "C" gives it a
// plain name for the page. A null target becomes empty because std::string cannot be built from
// null.
extern "C" EMSCRIPTEN_KEEPALIVE void dressup_share_answer(int id, int outcome, const char* target) {
  platform::BrowserShareSheet::Answer(id, outcome, target ? target : "");
}
