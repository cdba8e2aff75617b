#pragma once
// A throw-away content folder for backend tests: small pictures and sounds written by the
// test itself, set as the content root while the fixture lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/sdl/rgba_image.h"
#include "engine/content.h"

namespace backend {

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = engine::ContentRoot();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() / ("dressup-backend-" + std::string(info->test_suite_name()) + "-" +
                                                     info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "art");
    std::filesystem::create_directories(root / "sound" / "music");
    engine::SetContentRoot(root);
  }
  void TearDown() override {
    engine::SetContentRoot(previous);
    std::filesystem::remove_all(root);
  }

  // Writes a PNG under the content root.
  void WritePng(const std::string& rel, const RgbaImage& img) {
    ASSERT_TRUE(SaveRgbaPng(img, (root / rel).string())) << rel;
  }
  void WriteBytes(const std::string& rel, const std::string& bytes) {
    std::ofstream(root / rel, std::ios::binary) << bytes;
  }
  // A mono 16-bit WAV of `seconds` of a quiet square wave.
  void WriteWav(const std::string& rel, double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::string d;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
      for (int i = 0; i < 2; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    d += "RIFF";
    u32(36 + samples * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    WriteBytes(rel, d);
  }

  std::filesystem::path root;

 private:
  std::filesystem::path previous;
};

}  // namespace backend
