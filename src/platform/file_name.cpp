#include "platform/file_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

std::string SanitiseFileName(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    out += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : ch;
  }
  size_t start = out.find_first_not_of(". ");
  out = start == std::string::npos ? std::string() : out.substr(start);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  constexpr size_t kMax = 200;
  if (out.size() > kMax) {
    size_t cut = kMax;
    // Why: never leave half a UTF-8 character; continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    while (!out.empty() && out.back() == ' ') out.pop_back();
  }
  if (out.empty()) return std::string(fallback);
  return out;
}

int CreateUniqueFile(const std::filesystem::path& dir, const std::string& stem, const std::string& ext,
                     std::filesystem::path& created, std::string& errorText) {
  for (int n = 1; n <= 10000; ++n) {
    std::string name = n == 1 ? stem + ext : stem + " (" + std::to_string(n) + ")" + ext;
    std::filesystem::path candidate = dir / name;
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      created = candidate;
      return fd;
    }
    if (errno != EEXIST) {
      errorText = std::strerror(errno);
      return -1;
    }
  }
  errorText = "no free file name";
  return -1;
}

bool CopyInto(const std::filesystem::path& from, int out, std::string& errorText) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    errorText = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    errorText = "not a regular file";
    ::close(in);
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errorText = std::strerror(errno);
      ::close(in);
      return false;
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) {
        errorText = std::strerror(errno);
        ::close(in);
        return false;
      }
      done += w;
    }
  }
  ::close(in);
  if (::fsync(out) != 0) {
    errorText = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
