/*
 * Logs each share and holds its callback until Poll, which passes the answer and app set at that
 * time.
 */
#include "platform/recording_share_sheet.h"

namespace platform {

void RecordingShareSheet::Share(const ShareRequest& request, ShareCallback done) {
  requests.push_back(request);
  waiting.push_back(std::move(done));
}

void RecordingShareSheet::Poll() {
  std::vector<ShareCallback> batch;
  batch.swap(waiting);
  for (ShareCallback& cb : batch)
    if (cb) cb(answer, app);
}

}  // namespace platform
