#pragma once
// Where the game's shipped content (art, sound, scene data, configuration) lives on disk.
// The app sets the root once at start-up; everything else asks for paths relative to it.
// Nothing of the machine that built the game is compiled in: until a root is set, the content
// is looked up beside the running program (see LocateContent), so an install can be moved.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sets the content root (the repository's content/ folder, or an installed copy).
void SetContentRoot(const std::filesystem::path& root);
// The root set, else the one found beside the running program, else "content" (relative).
const std::filesystem::path& ContentRoot();
// Absolute path of a content-relative file such as "art/ui/coin.png".
std::filesystem::path ContentPath(std::string_view relative);

// Parts of the content that arrive while the game runs (a web page loads some of its packages
// after the first frame). The platform names the parts still to come before the first frame;
// a part nobody named is in from the start (every part is, on the desktop).
void ExpectContentPart(const std::string& part);
// The part came, or will not come (the game then goes on without it).
void ContentPartDone(const std::string& part);
// True while a named part is still to come.
bool ContentPartPending(const std::string& part);
namespace detail {
void ResetContentParts();  // part of ResetEngineState
}

// The folders where a program in `programDir` looks for its content, in order: the installed
// layout (PREFIX/bin beside PREFIX/share/dressup), then the build tree's `content` link beside
// the program or one folder up (test and benchmark programs live in sub-folders).
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programDir);
// The first candidate that holds the game's content (its config/settings.json); nullopt when none.
std::optional<std::filesystem::path> LocateContent(const std::filesystem::path& programDir);
// The folder of the running program (from /proc/self/exe; on the web, the script's folder under
// node and the site's root in a browser); empty when it cannot be read.
std::filesystem::path ProgramDir();

}  // namespace engine
