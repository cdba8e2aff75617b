#pragma once
// The browser's share sheet, gallery and link opener (web build). A picture to save is handed
// to the browser as a download; a share uses the Web Share API with the file where the browser
// has it, otherwise a download; links open in a new tab, https only (UrlOpener::Allowed).
#include <deque>
#include <map>
#include <utility>

#include "platform/data_folder_lock.h"
#include "platform/gallery_saver.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"

namespace platform {

class BrowserUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

class BrowserShareSheet : public ShareSheet {
 public:
  BrowserShareSheet();
  ~BrowserShareSheet() override;
  void Share(const ShareRequest& request, ShareCallback done) override;
  void Poll() override;
  // Called by the page when the browser's share sheet closed (outcome 0 shared, any other not
  // shared).
  static void Answer(int id, int outcome, const std::string& target);

 private:
  int nextId = 1;
  std::map<int, ShareCallback> waiting;
  std::deque<std::pair<int, std::pair<ShareOutcome, std::string>>> answers;
};

class BrowserGallerySaver : public GallerySaver {
 public:
  void SaveImage(const std::string& imagePath, const std::string& album, const std::string& fileName,
                 GalleryCallback done = {}) override;
  void Poll() override;

 private:
  std::deque<std::pair<GalleryCallback, std::pair<bool, std::string>>> done;
};

// The saves' lock in a page: the page takes a Web Lock on them before the game starts; a tab
// without it keeps its data folder in memory only (the page tells the player), so that folder
// is this run's alone either way. Outside a page (node) the desktop's file lock.
class BrowserDataFolderLock : public DataFolderLock {
 public:
  Outcome Take(const std::filesystem::path& folder, std::string& problem) override;

 private:
  FileDataFolderLock file;
};

}  // namespace platform
