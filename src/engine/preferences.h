#pragma once
// The game's persistent key-value store: 32-bit integers and strings by key, one value per key.
// Writes are readable at once; Save() puts them on disk crash-safely (and the game calls
// SaveIfChanged() after each frame, so a crash loses no change older than a moment):
//   a temporary file of the save's own (.prefs.json.XXXXXX.part) is written and fsync'ed, the
//   current prefs.json is kept as prefs.json.bak, then the temp file atomically replaces
//   prefs.json and the folder is synced. A kill or a power cut at any moment leaves either the
//   old or the new complete file, and Open() falls back to prefs.json.bak when prefs.json is
//   damaged. A file that cannot be read (damaged, a newer version, a pipe or a link in its
//   place) is moved aside as prefs.json.damaged-<UTC time> (the backup likewise) before
//   anything writes, so the player's bytes are never overwritten. A value that cannot be used
//   (a number out of range, a number written as text) costs only its key, which reads as
//   absent; the file is kept aside the same way and the other values load.
// Files are JSON: {"format":"dressup-prefs","version":1,"ints":{},"strings":{}}.
// Bad files and failed saves are logged in one line each; the store never throws or crashes.
// Single-threaded use from the frame loop is the design; calls are serialised anyway.
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Preferences {
 public:
  using Value = std::variant<int, std::string>;

  // At start-up: loads dataDir/"prefs.json" (or the last good state), creating dataDir.
  // Re-opening first closes (and saves) the store that is open.
  static void Open(const std::filesystem::path& dataDir);

  // The integer under key; the default when absent or when the key holds a string.
  static int GetInt(const std::string& key, int defaultValue = 0);
  // Stores an integer under key, replacing whatever value the key held.
  static void SetInt(const std::string& key, int value);
  // The string under key; the default when absent or when the key holds an integer.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  // Stores a string under key, replacing whatever value the key held.
  static void SetString(const std::string& key, const std::string& value);
  // True when a value of any type is stored under key.
  static bool HasKey(const std::string& key);
  // Removes the key (debug tools, tests); no effect when absent.
  static void DeleteKey(const std::string& key);

  // Writes every value to disk now, crash-safely. A failure is logged once and the values
  // stay in memory. Without Open() there is nowhere to write and nothing happens.
  static void Save();
  // At the end of every frame: when a value changed since the last snapshot, saves (with
  // background writes on, hands the snapshot to the writer: newer snapshots replace waiting
  // ones). A failed write is tried again at the next change, save or close.
  static void SaveIfChanged();
  // On quit (and in tests before re-opening): saves when dirty, then forgets every value.
  static void Close();
  // With background writes on, a worker thread keeps its own copy of the values: Save()
  // hands it only the keys changed since the last save, and the worker turns its copy into
  // text and writes it (same crash-safe steps), so neither a large store nor a slow disk
  // blocks the frame; Close() and Flush() wait for the last write. Off (the default), and always
  // in a build without worker threads, Save() writes before it returns.
  static void SetBackgroundWrites(bool on);
  // Waits until the writer has put the last snapshot on disk (at once without background writes).
  static void Flush();

  // Every key with its value, sorted by key (state dumps).
  static std::vector<std::pair<std::string, Value>> All();
  // True when values changed since the last successful save or open.
  static bool Dirty();
  // The file the store saves to; empty before Open().
  static std::filesystem::path FilePath();
};

}  // namespace engine
