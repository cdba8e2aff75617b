/*
 * Runs CurlHttpClient against a local HTTP server and checks what reaches its callbacks: status,
 * bytes, error text, and silence after a cancel or the client's end. A fixture gives each test a
 * fresh server and client. Tests set up routes, start requests with Get and then have to keep
 * calling Poll, because that is where callbacks run. The server's own request counts show what
 * went over the wire, which a result alone can't tell.
 */
#include "platform/curl_http_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform_test_util.h"
#include "support/local_http_server.h"

using platform::CurlHttpClient;
using platform::HttpOptions;
using platform::HttpResult;
using platformtest::PollUntil;
using support::HttpResponse;
using support::LocalHttpServer;

namespace {

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Sends one GET and polls until its callback ran; the result, or nullopt when it never came.
  std::optional<HttpResult> Fetch(const std::string& url, const HttpOptions& options = {}) {
    std::optional<HttpResult> got;
    client.Get(
        url, [&](const HttpResult& r) { got = r; }, options);
    // Holds for addresses refused at once as well, so a caller never has its callback run while it
    // is still inside Get.
    EXPECT_FALSE(got.has_value()) << "callbacks come from Poll, never from Get";
    if (!PollUntil([&] { client.Poll(); }, [&] { return got.has_value(); })) return std::nullopt;
    return got;
  }
  // Declared before the client and so destroyed after it: a request still in flight at the end of
  // a test has a server until the client is gone.
  LocalHttpServer server;
  CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, SuccessDeliversStatusAndExactBytes) {
  std::string binary;
  // All 256 byte values, zero included: a body that was cut at a NUL or converted as text would
  // not compare equal.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  server.Route("/feed.txt", "com.example.one_2\ncom.example.two_2");
  HttpResponse bin;
  bin.body = binary;
  bin.contentType = "application/octet-stream";
  server.Route("/bin", bin);
  HttpResponse chunked;
  chunked.body = std::string(1000, 'c') + "end";
  chunked.chunked = true;
  server.Route("/chunked", chunked);

  auto feed = Fetch(server.Url("/feed.txt"));
  ASSERT_TRUE(feed);
  EXPECT_TRUE(feed->ok);
  EXPECT_EQ(feed->status, 200);
  EXPECT_EQ(feed->BodyText(), "com.example.one_2\ncom.example.two_2");
  EXPECT_EQ(feed->error, "");

  auto b = Fetch(server.Url("/bin"));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->BodyText(), binary);

  auto c = Fetch(server.Url("/chunked?x=1"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->ok);
  EXPECT_EQ(c->BodyText(), chunked.body);
  // The request was for /chunked?x=1, so routes are matched and counted by path, without the
  // query.
  EXPECT_EQ(server.RequestCount("/chunked"), 1);
}

// Every way a server can fail: each is a failure with a reason, none blocks or crashes.
TEST_F(CurlHttpClientTest, ServerFaultsAreFailuresWithReasons) {
  struct Case {
    const char* what;
    HttpResponse response;
    HttpOptions options;
    long status;                // expected status (0: no answer)
    const char* errorContains;  // expected part of the error text
  };
  HttpOptions quick;
  // Far below the 20000 ms stalls, so the client's own timeout has to end the request. If it were
  // ignored, PollUntil would give up after 15 seconds and Fetch would return nullopt.
  quick.timeoutMs = 400;
  HttpOptions small;
  // 1 MiB, against bodies of 50 MiB (50u << 20) in the rows that use it.
  small.maxBodyBytes = 1 << 20;
  // Lets a row build its response in place: fill receives a default HttpResponse and sets just the
  // fields that row is about.
  auto make = [](auto fill) {
    HttpResponse r;
    fill(r);
    return r;
  };
  const Case cases[] = {
      {"404",
       make([](HttpResponse& r) {
         r.status = 404;
         r.body = "gone";
       }),
       {},
       404,
       "404"},
      {"500",
       make([](HttpResponse& r) {
         r.status = 500;
         r.body = "oops";
       }),
       {},
       500,
       "500"},
      {"stall before headers", make([](HttpResponse& r) { r.stallMs = 20000; }), quick, 0, "timed out"},
      {"stall inside body", make([](HttpResponse& r) {
         // The headers are out before this stall, so the result carries status 200 and is still a
         // failure. A status alone does not mean success.
         r.body = "late";
         r.stallBodyMs = 20000;
       }),
       quick, 200, "timed out"},
      {"body cut short",
       make([](HttpResponse& r) {
         r.body = std::string(5000, 'a');
         r.cutShort = true;
       }),
       {},
       200,
       ""},
      {"huge body with length", make([](HttpResponse& r) { r.hugeBytes = 50u << 20; }), small, 200, "larger than"},
      {"huge chunked body", make([](HttpResponse& r) {
         // Chunked coding announces no total size, so the cap has to act while bytes arrive
         // instead of on a length header. The row ended by close needs the same.
         r.hugeBytes = 50u << 20;
         r.chunked = true;
       }),
       small, 200, "larger than"},
      {"huge body ended by close", make([](HttpResponse& r) {
         r.hugeBytes = 50u << 20;
         r.announceLength = false;
       }),
       small, 200, "larger than"},
      {"malformed headers", make([](HttpResponse& r) { r.malformed = true; }), {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The address difference is the row's index, giving /fault0, /fault1 and so on. It works only
    // while c is a reference into cases; a copy would lie outside the array.
    const std::string path = "/fault" + std::to_string(&c - cases);
    server.Route(path, c.response);
    auto r = Fetch(server.Url(path), c.options);
    ASSERT_TRUE(r) << "no answer";
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.empty());
    // An empty errorContains is found at position 0 of any text, so for those rows only the check
    // above says something about the error.
    EXPECT_NE(r->error.find(c.errorContains), std::string::npos) << r->error;
    if (c.status) {
      EXPECT_EQ(r->status, c.status);
    }
    // A failed result may still hold part of the body, but not more than the cap that applied to
    // the request.
    EXPECT_LE(r->body.size(), c.options.maxBodyBytes);
  }
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedWithinBoundsAndOnlyToHttp) {
  server.Route("/final", "here");
  HttpResponse hop;
  hop.status = 302;
  // A target without scheme and host, which the client has to resolve against the address it just
  // asked.
  hop.headers = {{"Location", "/final"}};
  server.Route("/hop", hop);
  HttpResponse loop;
  loop.status = 302;
  loop.headers = {{"Location", "/loop"}};
  server.Route("/loop", loop);
  HttpResponse toFile;
  toFile.status = 302;
  // Following this would turn a web request into a read of a local file, so the scheme must be
  // checked again at each hop, not just on the address given to Get.
  toFile.headers = {{"Location", "file:///etc/passwd"}};
  server.Route("/tofile", toFile);

  auto ok = Fetch(server.Url("/hop"));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(ok->ok);
  EXPECT_EQ(ok->BodyText(), "here");

  auto looped = Fetch(server.Url("/loop"));
  ASSERT_TRUE(looped);
  EXPECT_FALSE(looped->ok);
  // 1 + 5 = 6 pins the client's redirect limit; a change of the limit has to change this number
  // too.
  EXPECT_EQ(server.RequestCount("/loop"), 6) << "the first request and five redirects";

  auto file = Fetch(server.Url("/tofile"));
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->ok);
  // Entries in that file commonly start with the root account, so this text would show that its
  // contents had leaked into the body.
  EXPECT_EQ(file->BodyText().find("root:"), std::string::npos);
}

TEST_F(CurlHttpClientTest, AddressesThatAreNotHttpFailWithoutANetworkAttempt) {
  // Covers the empty address, schemes other than HTTP and text that has no scheme. Each still gets
  // an ordinary failure through Poll, so callers need no separate path for bad input.
  for (const char* url :
       {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "not a url", "javascript:alert(1)"}) {
    auto r = Fetch(url);
    ASSERT_TRUE(r) << url;
    EXPECT_FALSE(r->ok) << url;
    EXPECT_FALSE(r->error.empty()) << url;
  }
  EXPECT_TRUE(server.Targets().empty());
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsAFailure) {
  // Built before Stop, so it names a port that was listening a moment ago. No response ever comes
  // from it, which is why the status stays 0.
  const std::string url = server.Url("/x");
  server.Stop();
  auto r = Fetch(url);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_EQ(r->status, 0);
}

TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBack) {
  HttpResponse slow;
  slow.body = "slow";
  // Leaves time to cancel once the server has counted the request, yet is shorter than the 500 ms
  // of polling at the end, so an answer that slipped through would be seen.
  slow.stallMs = 300;
  server.Route("/slow", slow);
  server.Route("/fast", "fast");
  bool cancelledCalled = false;
  bool fastDone = false;
  auto id = client.Get(server.Url("/slow"), [&](const HttpResult&) { cancelledCalled = true; });
  client.Get(server.Url("/fast"), [&](const HttpResult&) { fastDone = true; });
  // Waits until the server has the request, so that Cancel hits a transfer under way and not one
  // that was still to be sent.
  ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return server.RequestCount("/slow") == 1; }));
  client.Cancel(id);
  client.Cancel(id);      // twice is harmless
  client.Cancel(987654);  // unknown ids too
  ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return fastDone; }));
  // Long enough for the slow answer to have arrived, had it not been cancelled.
  PollUntil([&] { client.Poll(); }, [] { return false; }, std::chrono::milliseconds(500));
  EXPECT_FALSE(cancelledCalled);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, CancelOfAFinishedButUndeliveredRequestDropsIt) {
  // A failure known at once waits for Poll; cancelling before that drops it.
  bool called = false;
  auto id = client.Get("file:///nope", [&](const HttpResult&) { called = true; });
  // A request counts as in flight until its result is delivered or dropped, even when it failed
  // without any network traffic.
  EXPECT_EQ(client.InFlight(), 1u);
  client.Cancel(id);
  client.Poll();
  EXPECT_FALSE(called);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientWithRequestsInFlightIsSafe) {
  HttpResponse stall;
  stall.stallMs = 20000;
  server.Route("/stall", stall);
  // A body far too long to finish while the test runs, and no cap to stop it: it is still
  // arriving when the client goes.
  HttpResponse endless;
  endless.hugeBytes = 1ull << 40;
  server.Route("/huge", endless);
  HttpOptions uncapped;
  uncapped.maxBodyBytes = SIZE_MAX;
  int calls = 0;
  {
    // A client of its own instead of the fixture's, so that its destructor runs at the closing
    // brace while the server is still up. The counter outlives it and would catch a callback made
    // during destruction.
    CurlHttpClient local;
    for (int i = 0; i < 5; ++i) {
      local.Get(server.Url("/stall"), [&](const HttpResult&) { ++calls; });
      local.Get(
          server.Url("/huge"), [&](const HttpResult&) { ++calls; }, uncapped);
    }
    PollUntil([&] { local.Poll(); }, [&] { return server.RequestCount("/huge") == 5; });
    // Five rounds of two requests, none of them finished.
    EXPECT_EQ(local.InFlight(), 10u);
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, CallbacksMayStartCancelAndDestroy) {
  server.Route("/a", "a");
  server.Route("/b", "b");
  std::vector<std::string> order;
  // A callback starts a follow-up request: it is delivered by a later Poll.
  client.Get(server.Url("/a"), [&](const HttpResult& r) {
    order.push_back(r.BodyText());
    // Get is called here from inside Poll, so the client must cope with its set of requests
    // growing during delivery.
    client.Get(server.Url("/b"), [&](const HttpResult& r2) { order.push_back(r2.BodyText()); });
  });
  ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

  // Two results delivered in one Poll: the first callback cancels the second.
  bool second = false;
  // Captured by reference because the first callback is written before the second request exists.
  // The id is filled in before Poll runs that callback.
  platform::RequestId secondId = 0;
  client.Get("file:///one", [&](const HttpResult&) { client.Cancel(secondId); });
  secondId = client.Get("file:///two", [&](const HttpResult&) { second = true; });
  client.Poll();
  EXPECT_FALSE(second);

  // A callback destroys the client that called it; the rest of that Poll is skipped safely.
  auto owned = std::make_unique<CurlHttpClient>();
  int calls = 0;
  // Poll is still on the stack when the client is destroyed, so it must not touch its members once
  // this callback returns. A count of 1 shows that the second result went with the client.
  owned->Get("file:///x", [&](const HttpResult&) {
    ++calls;
    owned.reset();
  });
  owned->Get("file:///y", [&](const HttpResult&) { ++calls; });
  owned->Poll();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(owned, nullptr);
}

TEST_F(CurlHttpClientTest, ManyParallelRequestsAllComplete) {
  for (int i = 0; i < 20; ++i) server.Route("/item" + std::to_string(i), "body" + std::to_string(i));
  // Keyed by number because answers may come in any order. The callback copies i, as the loop has
  // moved on by the time it runs, and comparing each body with its number would reveal mixed-up
  // transfers.
  std::map<int, std::string> got;
  for (int i = 0; i < 20; ++i)
    client.Get(server.Url("/item" + std::to_string(i)), [&, i](const HttpResult& r) { got[i] = r.BodyText(); });
  ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return got.size() == 20; }));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(got[i], "body" + std::to_string(i));
}

}  // namespace
