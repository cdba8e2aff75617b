/*
 * Checks that a table-driven HTTP client leaves its callbacks to Poll instead of running them
 * inside Get. Requests wait until the next Poll, a held URL stays in flight until it is released,
 * and an address without an entry is answered with an error result.
 */
#include "platform/scripted_http_client.h"

#include <gtest/gtest.h>

using platform::HttpResult;
using platform::ScriptedHttpClient;

namespace {

TEST(ScriptedHttpClientTest, AnswersFromItsTableOnTheNextPoll) {
  ScriptedHttpClient http;
  http.SetBody("https://promo.example.net/settings.txt", "30");
  std::vector<std::string> got;
  // Keeps one string per answer, the body or else the error text, so a success and a 404 can be
  // compared in request order.
  auto record = [&](const HttpResult& r) { got.push_back(r.ok ? r.BodyText() : r.error); };
  http.Get("https://promo.example.net/settings.txt", record);
  http.Get("https://promo.example.net/unknown", record);
  EXPECT_TRUE(got.empty());
  http.Poll();
  EXPECT_EQ(got, (std::vector<std::string>{"30", "HTTP status 404"}));
  EXPECT_EQ(http.Count("https://promo.example.net/settings.txt"), 1);
}

TEST(ScriptedHttpClientTest, HeldRequestsWaitUntilReleased) {
  ScriptedHttpClient http;
  http.SetBody("u", "x");
  http.Hold("u");
  int calls = 0;
  http.Get("u", [&](const HttpResult&) { ++calls; });
  http.Poll();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http.InFlight(), 1u);
  http.Release("u");
  http.Poll();
  EXPECT_EQ(calls, 1);
}

TEST(ScriptedHttpClientTest, RequestsMadeByCallbacksWaitForTheNextPoll) {
  ScriptedHttpClient http;
  http.SetBody("a", "1");
  http.SetBody("b", "2");
  std::vector<std::string> got;
  // The inner Get runs while Poll is delivering "a". If that same Poll also answered "b", got
  // would hold two entries at the first check.
  http.Get("a", [&](const HttpResult& r) {
    got.push_back(r.BodyText());
    http.Get("b", [&](const HttpResult& r2) { got.push_back(r2.BodyText()); });
  });
  http.Poll();
  EXPECT_EQ(got.size(), 1u);
  http.Poll();
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
