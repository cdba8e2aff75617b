#pragma once
// Permissions stand-in for tests: nothing is granted until the test grants it (or a request
// is answered with grantOnRequest); every request is recorded.
#include <set>
#include <string>
#include <vector>

#include "platform/permissions.h"

namespace platform {

class RecordingPermissions : public Permissions {
 public:
  bool HasPermission(const std::string& permission) override { return granted.count(permission) != 0; }
  void RequestPermission(const std::string& permission) override {
    requested.push_back(permission);
    if (grantOnRequest) granted.insert(permission);
  }

  void Grant(const std::string& permission) { granted.insert(permission); }
  // Every permission requested so far, in order.
  const std::vector<std::string>& Requested() const { return requested; }
  bool grantOnRequest = false;

 private:
  std::set<std::string> granted;
  std::vector<std::string> requested;
};

}  // namespace platform
