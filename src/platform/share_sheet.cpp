/*
 * Maps an outcome to fixed text; a value outside the enum also falls through to "Unknown".
 */
#include "platform/share_sheet.h"

namespace platform {

std::string_view ShareOutcomeName(ShareOutcome outcome) {
  switch (outcome) {
    case ShareOutcome::Shared: return "Shared";
    case ShareOutcome::NotShared: return "NotShared";
    case ShareOutcome::Unknown: break;
  }
  return "Unknown";
}

}  // namespace platform
