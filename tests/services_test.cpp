/*
 * Checks the web address filter and the in-memory services that other tests run on. The web client
 * and image loader fakes note a request at once but post its answer to a TaskQueue, so a callback
 * runs only when the test drains that queue. FakeServices holds the fakes and hands out plain
 * pointers to them in a Services bundle, so it has to outlive the bundle. The last tests follow a
 * store, a web request and an image through that wiring.
 */
#include "runtime/services.h"

#include <gtest/gtest.h>

#include "runtime/fakes.h"

namespace velmora::rt {
namespace {

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/a?b=c#d", true},
      {"HTTPS://Example.com/", true},
      {"http://127.0.0.1:8080/x", true},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"http://", false},
      {"http:///path", false},
      {"https:example.com", false},
      {"//example.com", false},
      {"http://exa mple.com", false},
      {"http://example.com/\n", false},
      {" http://example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.ok) << c.url;
}

TEST(FakeBrowser, OpensWebAddressesAndRefusesOthersWithALine) {
  MemoryLog log;
  FakeBrowser browser(log);
  EXPECT_TRUE(browser.open("https://example.com/privacy"));
  EXPECT_FALSE(browser.open("market://details?id=x"));
  // The refused address is absent here; its only trace is the log line checked next.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/privacy"});
  EXPECT_TRUE(log.contains("market://details?id=x"));
}

TEST(FakeWebClient, AnswersOnlyWhenTheQueueIsDrained) {
  TaskQueue queue;
  FakeWebClient web(queue);
  web.respondOk("https://example.com/news", "title1=A&title2=B");
  std::vector<WebResponse> got;
  web.get("https://example.com/news", [&](const WebResponse& r) { got.push_back(r); });
  // No answer was set for this address. It is still answered, as a failure with status 0 and the
  // address in the error text, so a caller is not left waiting.
  web.get("https://example.com/other", [&](const WebResponse& r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(web.requested(), (std::vector<std::string>{"https://example.com/news", "https://example.com/other"}));

  // One task per request. Both callbacks append to the same vector, so the indexes below also show
  // that answers come in the order of the requests.
  EXPECT_EQ(queue.drain(), 2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "title1=A&title2=B");
  EXPECT_FALSE(got[1].ok);
  EXPECT_EQ(got[1].status, 0);
  EXPECT_NE(got[1].error.find("https://example.com/other"), std::string::npos);
}

TEST(FakeWebClient, AnswerStillArrivesAfterTheClientIsGone) {
  TaskQueue queue;
  int calls = 0;
  {
    // The inner scope destroys the client before the drain, so the queued task has to carry its
    // own response and callback and must not reach back into the client.
    FakeWebClient web(queue);
    web.respond("http://x.test/", WebResponse{false, 404, "nope", "HTTP status 404"});
    web.get("http://x.test/", [&](const WebResponse& r) {
      ++calls;
      EXPECT_EQ(r.status, 404);
    });
  }
  queue.drain();
  EXPECT_EQ(calls, 1);
}

TEST(FakeImageLoader, DeliversACopyOfTheCannedImageThroughTheQueue) {
  TaskQueue queue;
  FakeImageLoader images(queue);
  auto canned = std::make_shared<PixelData>(2, 1, Color{10, 20, 30, 255});
  images.add("news1.png", canned);
  std::vector<ImageResult> got;
  images.load("news1.png", [&](const ImageResult& r) { got.push_back(r); });
  images.load("missing.png", [&](const ImageResult& r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());
  queue.drain();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0].pixels);
  EXPECT_EQ(got[0].pixels->at(1, 0), (Color{10, 20, 30, 255}));
  // Painting on the delivered pixels and then reading the canned image shows that the two do not
  // share a buffer, so a receiver cannot alter the registered image.
  got[0].pixels->set(0, 0, Color{1, 1, 1, 1});
  EXPECT_EQ(canned->at(0, 0), (Color{10, 20, 30, 255}));
  EXPECT_FALSE(got[1].pixels);
  EXPECT_NE(got[1].error.find("missing.png"), std::string::npos);
  EXPECT_EQ(images.requested(), (std::vector<std::string>{"news1.png", "missing.png"}));
}

TEST(FakeNetwork, StartsOnlineAndEmitsChangedOnEveryNewList) {
  FakeNetwork net;
  ASSERT_EQ(net.interfaces().size(), 1u);
  EXPECT_TRUE(net.interfaces()[0].active);
  int changes = 0;
  net.changed.connect(ListenerKey::named(&changes, "count"), [&] { ++changes; });
  net.setInterfaces({});
  EXPECT_TRUE(net.interfaces().empty());
  // Offline is not the same as an empty list: it puts back one interface, marked inactive. Both
  // calls set a new list, so the listener has run twice.
  net.setOnline(false);
  ASSERT_EQ(net.interfaces().size(), 1u);
  EXPECT_FALSE(net.interfaces()[0].active);
  EXPECT_EQ(changes, 2);
}

TEST(FakeServices, BundleIsWiredTogether) {
  FakeServices fakes;
  Services s = fakes.services();
  EXPECT_EQ(s.log, &fakes.log);
  EXPECT_EQ(s.stores, &fakes.stores);
  EXPECT_EQ(s.lifecycle, &fakes.lifecycle);
  EXPECT_EQ(s.sound, &fakes.sound);
  EXPECT_EQ(s.network, &fakes.network);
  EXPECT_EQ(s.browser, &fakes.browser);
  EXPECT_EQ(s.web, &fakes.web);
  EXPECT_EQ(s.images, &fakes.images);
  EXPECT_EQ(s.raster, nullptr);
  EXPECT_EQ(s.lifecycle->architecture(), "x86_64");

  // Stores keep their record on the bundle's disk across opens; a bad record
  // lands in the bundle's log.
  auto store = s.stores->open("velmora15");
  store->set("lastFrame", std::int32_t{7});
  store->flush();
  EXPECT_EQ(s.stores->open("velmora15")->getInt("lastFrame", 0), 7);
  fakes.disk.put("other", "{");
  // An unreadable record opens as an empty store, not as null.
  EXPECT_EQ(s.stores->open("other")->size(), 0u);
  EXPECT_TRUE(fakes.log.contains("store 'other'"));

  // The web answers through the bundle's queue.
  bool answered = false;
  s.web->get("https://example.com/", [&](const WebResponse&) { answered = true; });
  EXPECT_FALSE(answered);
  fakes.tasks.drain();
  EXPECT_TRUE(answered);
}

TEST(FakeServices, CanAnswerThroughAQueueItIsGiven) {
  TaskQueue loop;
  // With a queue passed in, draining that queue runs the answers. The image was never added, so
  // what arrives is a failure, and it still counts as one task.
  FakeServices fakes(loop);
  bool loaded = false;
  fakes.images.load("x.png", [&](const ImageResult&) { loaded = true; });
  EXPECT_EQ(loop.drain(), 1);
  EXPECT_TRUE(loaded);
}

}  // namespace
}  // namespace velmora::rt
