#pragma once
// Making names from outside text safe to use as one file or folder name, and finding a name
// that does not overwrite anything.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// One path component made from name: path separators, NUL and control characters become
// "_", leading dots and blanks and trailing blanks are dropped (no "..", no hidden files),
// at most 200 bytes (cut at a UTF-8 character boundary). fallback when nothing is left.
std::string SanitiseFileName(std::string_view name, std::string_view fallback);

// Creates a new empty file in dir named stem + ext, or "stem (2)" + ext, "stem (3)" + ext ...
// with O_EXCL so an existing file is never replaced, even by a racing writer. Returns the
// open descriptor (>= 0) and the path, or -1 with errorText set.
int CreateUniqueFile(const std::filesystem::path& dir, const std::string& stem, const std::string& ext,
                     std::filesystem::path& created, std::string& errorText);

// Puts the finished file `temp` (in `dir`) under the first free name of CreateUniqueFile, in
// one step, never replacing a file: a hard link where the disk has them, else a rename over
// a name first reserved with O_EXCL. `temp` is gone afterwards. False with errorText.
bool PlaceUnderUniqueName(const std::filesystem::path& temp, const std::filesystem::path& dir, const std::string& stem,
                          const std::string& ext, std::filesystem::path& placed, std::string& errorText);

// Copies from (a regular file, not a symbolic link) into the open descriptor out and syncs
// it; false with errorText on failure.
bool CopyInto(const std::filesystem::path& from, int out, std::string& errorText);

}  // namespace platform
