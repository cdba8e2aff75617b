#pragma once
// ShareSheet stand-in for tests: records every request and answers on the next Poll() with
// the outcome and target the test chose (Shared via "RecordingShare" by default).
#include <string>
#include <vector>

#include "platform/share_sheet.h"

namespace platform {

class RecordingShareSheet : public ShareSheet {
 public:
  void Share(const ShareRequest& request, ShareCallback done) override;
  void Poll() override;

  // Every request so far, in order.
  const std::vector<ShareRequest>& Requests() const { return requests; }
  // The answer given to later shares.
  void SetAnswer(ShareOutcome outcome, std::string chosenApp) {
    answer = outcome;
    app = std::move(chosenApp);
  }

 private:
  std::vector<ShareRequest> requests;
  std::vector<ShareCallback> waiting;
  ShareOutcome answer = ShareOutcome::Shared;
  std::string app = "RecordingShare";
};

}  // namespace platform
