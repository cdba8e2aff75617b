/*
 * Walks the chunks of a PNG held in memory and names the first fault met, without decoding the
 * picture. The file variant loads the bytes and hands them to that same walk.
 */
#include "engine/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

bool LooksLikePng(const unsigned char* data, std::size_t size) {
  return size >= sizeof kSignature && std::equal(kSignature, kSignature + sizeof kSignature, data);
}

std::string PngChunkDamage(const unsigned char* data, std::size_t size) {
  if (!LooksLikePng(data, size)) return "not a PNG picture";
  for (std::size_t at = sizeof kSignature;;) {
    // Length, type and checksum take 4 bytes each. `at` never exceeds `size`, so the subtraction
    // cannot wrap.
    if (size - at < 12) return "cut short";
    const uint32_t length = BigEndian(data + at);
    const std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
    if (length > size - at - 12) return "cut short in a " + type + " chunk";
    // Why zlib's crc32: the same checksum PNG uses, and fast on a large picture.
    uLong crc = crc32(0L, data + at + 4, static_cast<uInt>(length + 4));
    // The checksum covers type and data, not the length: with length 13 at offset 8 it sits at 29,
    // the next chunk at 33.
    if (crc != BigEndian(data + at + 8 + length)) return "damaged " + type + " chunk";
    at += 12 + length;
    // Bytes after the end chunk are not examined.
    if (type == "IEND") return "";
  }
}

std::string PngFileDamage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && !in) return "cannot be read";
  // An empty file fails the size test before its data pointer is read.
  return PngChunkDamage(bytes.data(), bytes.size());
}

}  // namespace engine
