// Promotion feed and scene bundle costs: parsing a full feed, decoding a bundle.
#include <benchmark/benchmark.h>

#include <string>

#include "game/promo/feed_parser.h"
#include "game/promo/scene_bundle.h"
#include "game/promo/scene_bundle_writer.h"

namespace {
using namespace game::promo;

// The body holds kMaxFeedGames lines with CRLF ends, built once outside the timed loop; i = 10,
// for example, gives "com.studio.game10_1".
void BM_ParseFullFeed(benchmark::State& state) {
  std::string body;
  for (std::size_t i = 0; i < kMaxFeedGames; ++i)
    body += "com.studio.game" + std::to_string(i) + "_" + std::to_string(i % 9) + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(ParseFeed(body, PackageKind::AndroidPackage));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseFullFeed);

// The archive is packed once before the loop, so only Decode is timed. It holds a manifest naming
// one scene, that scene's 64 KiB of text and as many 256 KiB pictures as the argument says.
void BM_DecodeBundle(benchmark::State& state) {
  SceneBundleWriter w;
  w.AddFile("manifest.json", BundleManifestJson({"scenes/Room.json"}));
  w.AddFile("scenes/Room.json", std::string(64 * 1024, '{'));
  const auto files = static_cast<int>(state.range(0));
  std::string picture(256 * 1024, '\0');
  // Keeps the low byte of the shifted product, so i = 1 gives 7919 >> 3 = 989, stored as 221. The
  // pattern repeats every 2048 bytes.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919) >> 3);
  for (int i = 0; i < files; ++i) w.AddFile("art/p" + std::to_string(i) + ".png", picture);
  const std::string bytes = *w.Finish();
  for (auto _ : state) benchmark::DoNotOptimize(SceneBundle::Decode(bytes));
  // Counts unpacked picture bytes only, 4 MiB an iteration for 16 files; the manifest and scene
  // are left out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * files * 256 * 1024);
}
BENCHMARK(BM_DecodeBundle)->Arg(1)->Arg(16);

}  // namespace

// ---- The frame loop while promotion pictures download ------------------------------------
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/world.h"
#include "game/core/ui_kit.h"
#include "platform/curl_http_client.h"
#include "platform/image_downloader.h"
#include "platform/services.h"

namespace {

// A server that takes connections and never answers: every download stays in flight.
class SilentServer {
 public:
  // Binding to port 0 lets the system pick a free port, which getsockname then reads back for Url.
  // Connections complete in the listen backlog, since accept is not called.
  SilentServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd, 128);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd); }
  std::string Url(int n) const {
    return "http://127.0.0.1:" + std::to_string(port) + "/games/com.studio.game" + std::to_string(n) + "_2";
  }

 private:
  int fd = -1;
  int port = 0;
};

// One frame of a menu-sized scene, with N picture downloads in flight.
void BM_FrameWhileDownloading(benchmark::State& state) {
  platform::Services::Reset();
  platform::Services::SetHttpClient(std::make_unique<platform::CurlHttpClient>());
  {
    // The inner block destroys the downloader, then the server, then the world, all before the
    // final Reset.
    engine::World world;
    world.AddPump([] { platform::Services::Poll(); });
    engine::GameObject* canvas = game::ui::MakeCanvas("Canvas");
    // Six columns by ten rows: button 59 lands in column 5, row 9, at (435, 820).
    for (int i = 0; i < 60; ++i)
      game::ui::MakeButton(canvas, "Button" + std::to_string(i), {10.f + (i % 6) * 85, 10.f + (i / 6) * 90, 80, 80}, "",
                           "B", [] {});
    SilentServer server;
    platform::ImageDownloader downloader(platform::Services::GetHttpClient());
    for (int n = 0; n < state.range(0); ++n) downloader.Download(server.Url(n), [](bool, const auto&) {});
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60, {});  // connections open
    for (auto _ : state) world.Step(1.0 / 60, {});
    // Read after the timed frames: a value below the argument means some downloads ended during
    // the run.
    state.counters["in_flight"] = static_cast<double>(platform::Services::GetHttpClient().InFlight());
  }
  platform::Services::Reset();
}
// Arg 0 is the baseline; the difference from Arg 20 is the cost of pending downloads.
BENCHMARK(BM_FrameWhileDownloading)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
