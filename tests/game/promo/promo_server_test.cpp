// The promotion icon against a real HTTP server on 127.0.0.1, faults included.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "game/promo/cross_promo.h"
#include "platform/curl_http_client.h"
#include "promo_fixture.h"
#include "support/local_http_server.h"

namespace game {
namespace {

using namespace promo_test;
using support::HttpResponse;

HttpResponse Answer(int status, std::string body, std::string type = "text/plain") {
  HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(type);
  return r;
}

// Runs the promotion code over real HTTP. SetUp gives every address a working answer; a test that
// wants a fault replaces one route before calling Start.
class PromoServerTest : public PromoWorld {
 protected:
  void SetUp() override {
    PromoWorld::SetUp();
    platform::Services::SetHttpClient(std::make_unique<platform::CurlHttpClient>());
    // The base SetUp left this pointing at the scripted client, which has just been replaced.
    http = nullptr;
    settings.Set("promo.settingsUrl", server.Url("/settings.txt"));
    settings.Set("promo.feedUrl", server.Url("/feed.txt"));
    settings.Set("promo.imagesFolder", server.Url("/games/"));
    server.Route("/settings.txt", "5\n");
    server.Route("/feed.txt", "g.one_0\ng.two_0\n");
    server.Route("/games/g.one_0", Answer(200, kPicture, "image/png"));
    server.Route("/games/g.two_0", Answer(200, kPicture, "image/png"));
  }
  void Start() {
    Begin();
    CrossPromo::Create();
  }
  CrossPromo& Promo() { return *CrossPromo::i; }
  // A dictionary entry alone is not enough: it may hold no picture object, or one whose sprite is
  // not set.
  bool HasPicture(const std::string& package) {
    auto it = Promo().imagesDictionary.find(package);
    return it != Promo().imagesDictionary.end() && it->second && it->second->sprite.IsSet();
  }

  support::LocalHttpServer server;
};

TEST_F(PromoServerTest, FetchesSettingsFeedAndPictures) {
  Start();
  CrossPromo::ShowCrossPromotionIcon();
  // Answers arrive in real time from another socket, so the test steps until both pictures are in
  // instead of counting frames.
  ASSERT_TRUE(FramesUntil([&] { return HasPicture("g.one") && HasPicture("g.two"); }));
  EXPECT_EQ(Promo().imageLink, "g.one");
  EXPECT_TRUE(Promo().cpIcon->gameObject()->activeInHierarchy());
  EXPECT_EQ(Promo().cpIcon->sprite.image, "promo/g.one_0");
  EXPECT_EQ(server.RequestCount("/games/g.one_0"), 1);
}

TEST_F(PromoServerTest, EveryServerFaultLeavesOneLogLineAndNoIcon) {
  struct Fault {
    const char* name;
    HttpResponse answer;
  };
  HttpResponse stall;
  stall.stallMs = 60000;
  HttpResponse cut = Answer(200, "g.one_0\n");
  // The text received is a valid feed line, but a body that ends early must count as a failed
  // request and not be parsed.
  cut.cutShort = true;
  HttpResponse huge;
  huge.hugeBytes = 40u << 20;
  // A chunked answer declares no length up front, so the excess over the client's limit shows only
  // while the 40 MiB are arriving.
  huge.chunked = true;
  HttpResponse malformed;
  malformed.malformed = true;
  const Fault faults[] = {
      {"404", Answer(404, "Not Found")},
      {"500", Answer(500, "oops")},
      {"stall", stall},
      {"cut body", cut},
      {"huge body", huge},
      {"malformed", malformed},
  };
  struct Target {
    const char* path;
    const char* line;
  };
  const Target targets[] = {
      {"/settings.txt", "Promotion settings request failed"},
      {"/feed.txt", "Promotion feed request failed"},
      {"/games/g.one_0", "Image download failed"},
  };
  for (const auto& target : targets) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(std::string(target.path) + " " + fault.name);
      // Each of the 18 combinations gets new services and a new world. SetUp also registers the
      // working routes again, undoing the fault of the round before, so it has to run before the
      // next fault is put in place.
      TearDown();
      SetUp();
      server.Route(target.path, fault.answer);
      engine::LogCapture log;
      Start();
      CrossPromo::ShowCrossPromotionIcon();
      const bool stalled = fault.answer.stallMs > 0;
      // A stall never answers within the test: the game must go on stepping meanwhile.
      const bool answered = FramesUntil([&] { return log.Count(target.line) > 0; }, stalled ? 1.0 : 10.0);
      EXPECT_EQ(answered, !stalled);
      // One more second of frames gives a repeated or unrelated log line the chance to appear
      // before the count below.
      Frames(1);
      EXPECT_EQ(log.Lines().size(), stalled ? 0u : 1u) << (log.Lines().empty() ? "" : log.Lines()[0]);
      EXPECT_FALSE(HasPicture("g.one"));
      // Without settings or a feed there is nothing to rotate, so no link is chosen. A failed
      // picture comes later, when g.one has already been picked.
      if (std::string(target.path) != "/games/g.one_0") {
        EXPECT_FALSE(Promo().cpIcon->gameObject()->activeInHierarchy());
        EXPECT_EQ(Promo().imageLink, "");
      } else if (!stalled) {
        EXPECT_EQ(Promo().imageLink, "g.one") << "the rotation goes on without the picture";
      }
    }
  }
}

}  // namespace
}  // namespace game
