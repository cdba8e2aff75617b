// What one frame's HttpClient::Poll() costs with 20 transfers in flight: waiting on a
// stalled server (the usual case while the promotion feed and pictures load) and while
// bodies stream in.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/curl_http_client.h"
#include "support/local_http_server.h"

namespace {

constexpr int kInFlight = 20;

void BM_HttpPoll20Stalled(benchmark::State& state) {
  support::LocalHttpServer server;
  support::HttpResponse stall;
  stall.stallMs = 600000;
  server.Route("/stall", stall);
  platform::HttpOptions options;
  options.timeoutMs = 600000;
  {
    platform::CurlHttpClient client;
    for (int i = 0; i < kInFlight; ++i)
      client.Get(
          server.Url("/stall"), [](const platform::HttpResult&) {}, options);
    // Let every connection be made before measuring.
    while (server.RequestCount("/stall") < kInFlight) client.Poll();
    for (auto _ : state) client.Poll();
    state.counters["inFlight"] = static_cast<double>(client.InFlight());
  }
  server.Stop();
}
BENCHMARK(BM_HttpPoll20Stalled);

void BM_HttpPoll20Streaming(benchmark::State& state) {
  support::LocalHttpServer server;
  support::HttpResponse huge;
  huge.hugeBytes = 8u << 20;
  server.Route("/huge", huge);
  platform::HttpOptions options;
  options.maxBodyBytes = 16u << 20;
  platform::CurlHttpClient client;
  std::function<void(const platform::HttpResult&)> again;
  std::size_t bytes = 0;
  // Each finished transfer is replaced at once, so 20 stay in flight.
  again = [&](const platform::HttpResult& r) {
    bytes += r.body.size();
    client.Get(server.Url("/huge"), again, options);
  };
  for (int i = 0; i < kInFlight; ++i) client.Get(server.Url("/huge"), again, options);
  for (auto _ : state) client.Poll();
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
  state.counters["inFlight"] = static_cast<double>(client.InFlight());
}
BENCHMARK(BM_HttpPoll20Streaming);

}  // namespace
