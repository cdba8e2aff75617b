#pragma once
// Runtime permissions as phones know them ("android.permission.READ_EXTERNAL_STORAGE").
// The desktop needs none: every permission counts as granted and a request is a no-op.
#include <string>

namespace platform {

inline constexpr const char* kReadExternalStorage = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* kWriteExternalStorage = "android.permission.WRITE_EXTERNAL_STORAGE";

class Permissions {
 public:
  virtual ~Permissions() = default;
  // True when the permission has been granted.
  virtual bool HasPermission(const std::string& permission) = 0;
  // Asks for the permission; the answer is not waited for.
  virtual void RequestPermission(const std::string& permission) = 0;
};

class DesktopPermissions : public Permissions {
 public:
  bool HasPermission(const std::string&) override { return true; }
  void RequestPermission(const std::string&) override {}
};

}  // namespace platform
