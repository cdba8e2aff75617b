#pragma once
// Writing files so that a kill, a power cut or a full disk never leaves one torn: the bytes go
// to a temporary file beside the target (".NAME.XXXXXX.part": hidden, unique to this write, and
// not ending in the target's extension, so no listing mistakes it for the real file), are
// forced to the disk, and then replace the target in one rename; the folder is synced so the
// rename itself survives. Every step goes through engine::Files() (engine/file_system.h).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A fresh temporary name for `target`, in its folder: ".NAME.XXXXXX.part" with six random
// letters and digits. Not created; two calls give two names.
std::filesystem::path TempFileFor(const std::filesystem::path& target);

// Creates a new temporary file for `target` (a name of TempFileFor's form that nothing else
// has, so two writers never share one). Its descriptor (close it with Files().Close), with
// `temp` set; -1 with `error` set on failure.
int CreateTempFileFor(const std::filesystem::path& target, std::filesystem::path& temp, std::string& error);

// Writes `bytes` to `target` crash-safely; `beforeReplace` (optional) runs once the bytes are
// on the disk, just before they replace the target. False with `error` set, and the target
// untouched, when any step fails.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error,
                         const std::function<void()>& beforeReplace = {});

// For a temporary file someone else wrote (a capture, a copy): forces it to the disk, renames
// it over `target` and syncs the folder. With `replace` false an existing `target` is never
// replaced: the commit fails (EEXIST) instead. On failure the temporary file is removed.
bool CommitFileAtomically(const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error,
                          bool replace = true);

// Moves `file` (whatever it is) to `name` in its folder, or to "name-2", "name-3", ... when
// taken, never replacing anything there; the folder is synced. True with `movedTo` set;
// false with `error` set and `file` where it was.
bool MoveToFreeName(const std::filesystem::path& file, const std::string& name, std::filesystem::path& movedTo,
                    std::string& error);

// True for the names of the temporary files above (".NAME.part", ".NAME.XXXXXX.part") and the
// older "prefs.json.tmp" and "prefs.json.bak.tmp".
bool IsTempFileName(const std::string& name);

// At start-up, before anything writes (and only while this run holds the data folder): removes
// the temporary files that a killed run left in `folder` and its subfolders. Symbolic links
// are not followed. Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace engine
