#pragma once
// A look at a PNG file's chunks before it is decoded: every chunk there in full and its
// checksum right, up to the end chunk. The renderer checks each picture so (libpng would
// report damage on standard error by itself, a second line beside the renderer's own), and
// scenes check the pictures that carry a button's word, to draw the word instead.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// True when `data` starts with the PNG signature.
bool LooksLikePng(const unsigned char* data, std::size_t size);
// For PNG bytes: empty when the chunks are whole, else what is wrong ("cut short", "damaged
// IDAT chunk").
std::string PngChunkDamage(const unsigned char* data, std::size_t size);
// The same for a file; "cannot be read" when it cannot be read whole.
std::string PngFileDamage(const std::filesystem::path& path);

}  // namespace engine
