/*
 * Runs the web client against a real HTTP server on the loopback interface. Tests register routes
 * on the server, start requests and then drain the task queue by hand, since an answer reaches its
 * callback on the draining thread and not inside the call that asked for it. The fixture owns the
 * queue, the log and the server, while clients are locals of the test bodies, so a client is
 * destroyed before the queue and log it was given. The cases cover good answers, size limits,
 * redirects, failures, timeouts, parallel requests and a client destroyed with answers pending.
 */
#include "platform/curl_web.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "loopback_server.h"

namespace velmora::rt {
namespace {

using test::LoopbackServer;

// Drains `queue` until `done` holds, for at most two seconds.
template <class Pred>
bool drainUntil(TaskQueue& queue, Pred done) {
  // The steady clock keeps the two seconds right even if the system time is changed meanwhile.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    // Draining comes before the check because the callbacks run here are what make `done` true.
    queue.drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

class WebTest : public ::testing::Test {
 protected:
  // Runs before the test body creates its client. The variables are removed for the whole process
  // and are not put back afterwards.
  void SetUp() override {
    // Requests to the loopback server must not go through a proxy.
    for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
      ::unsetenv(v);
    }
  }

  // Starts one request and drains the queue until its callback has stored the answer. The result
  // is empty if none came in time, so callers assert on it before dereferencing.
  std::optional<WebResponse> fetch(CurlWebClient& web, const std::string& url) {
    std::optional<WebResponse> got;
    web.get(url, [&](const WebResponse& r) { got = r; });
    // Nothing has drained the queue yet, so an answer at this point would mean that get called
    // back directly.
    EXPECT_FALSE(got) << "answered inside get";
    EXPECT_TRUE(drainUntil(queue, [&] { return got.has_value(); })) << url;
    return got;
  }

  TaskQueue queue;
  MemoryLog log;
  LoopbackServer server;
};

TEST_F(WebTest, OkBodyArrivesOnlyThroughTheQueue) {
  server.route("/news", LoopbackServer::response(200, "title1=Hello&img1=a.png"));
  CurlWebClient web(queue, log);
  bool called = false;
  WebResponse got;
  web.get(server.url("/news"), [&](const WebResponse& r) {
    called = true;
    got = r;
  });
  EXPECT_FALSE(called);
  // Let the answer be posted, but run nothing yet.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // Polls empty() instead of draining, so the answer stays posted and the next check can show that
  // posting alone does not run the callback.
  while (queue.empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(called);
  // One request posts exactly one task.
  EXPECT_EQ(queue.drain(), 1);
  ASSERT_TRUE(called);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "title1=Hello&img1=a.png");
  EXPECT_EQ(got.error, "");
}

TEST_F(WebTest, FailuresCarryStatusAndReason) {
  server.route("/missing", LoopbackServer::response(404, "gone"));
  server.route("/big", LoopbackServer::response(200, std::string(5000, 'a')));
  server.route("/bigUnsized", LoopbackServer::unsizedResponse(std::string(5000, 'a')));
  server.route("/toFtp", LoopbackServer::response(302, "", "Location: ftp://127.0.0.1/x\r\n"));
  server.route("/toFile", LoopbackServer::response(302, "", "Location: file:///etc/hostname\r\n"));
  // The second option is the body limit that the error text quotes; both 5000-byte bodies exceed
  // it.
  CurlWebClient web(queue, log, WebOptions{2000, 4096});

  struct Case {
    std::string path;
    int status;
    const char* errorPart;
  };
  // The status is what the server sent even when the client rejects the answer: an oversized body
  // reports 200 and an unsupported redirect 302. Callers must therefore look at ok, not at the
  // status.
  const Case cases[] = {
      {"/missing", 404, "404"},
      {"/big", 200, "limit of 4096 bytes"},
      {"/bigUnsized", 200, "limit of 4096 bytes"},
      {"/toFtp", 302, "\"ftp\" not supported"},
      {"/toFile", 302, "\"file\" not supported"},
  };
  for (const auto& c : cases) {
    auto got = fetch(web, server.url(c.path));
    ASSERT_TRUE(got) << c.path;
    EXPECT_FALSE(got->ok) << c.path;
    EXPECT_EQ(got->status, c.status) << c.path;
    EXPECT_NE(got->error.find(c.errorPart), std::string::npos) << c.path << ": " << got->error;
  }
}

// A caller that needs little sets a smaller limit for its own request; the
// client's limit still holds for everything else.
TEST_F(WebTest, ARequestCanAskForLessThanTheClientTakes) {
  server.route("/sized", LoopbackServer::response(200, std::string(5000, 'a')));
  server.route("/unsized", LoopbackServer::unsizedResponse(std::string(5000, 'a')));
  CurlWebClient web(queue, log, WebOptions{2000, 1 << 20});
  struct Case {
    const char* path;
    std::size_t limit;
    bool ok;
  };
  // The limit is inclusive: 5000 bytes fail at 4096 but pass at exactly 5000. The last case asks
  // for more than the client's own 1 << 20, which makes no difference to a body that fits both.
  const Case cases[] = {{"/sized", 4096, false}, {"/unsized", 4096, false}, {"/sized", 5000, true},
                        {"/unsized", 1 << 30, true}};
  for (const Case& c : cases) {
    std::optional<WebResponse> got;
    web.getAtMost(server.url(c.path), c.limit, [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(drainUntil(queue, [&] { return got.has_value(); })) << c.path;
    EXPECT_EQ(got->ok, c.ok) << c.path << " at most " << c.limit << ": " << got->error;
    if (c.ok) {
      EXPECT_EQ(got->body.size(), 5000u);
    } else {
      EXPECT_NE(got->error.find("limit of 4096 bytes"), std::string::npos) << got->error;
      // A body over the limit is dropped whole, not handed over cut short.
      EXPECT_TRUE(got->body.empty());
    }
  }
  EXPECT_TRUE(fetch(web, server.url("/sized"))->ok) << "plain get keeps the client's limit";
}

TEST_F(WebTest, FollowsRedirectsWithinHttp) {
  // The target is a bare path, so it has to be resolved against the address of the first request.
  server.route("/old", LoopbackServer::response(301, "", "Location: /new\r\n"));
  server.route("/new", LoopbackServer::response(200, "moved here"));
  CurlWebClient web(queue, log);
  auto got = fetch(web, server.url("/old"));
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok) << got->error;
  EXPECT_EQ(got->body, "moved here");
}

TEST_F(WebTest, RefusedConnectionFails) {
  // The port has to outlive the inner block, whose end destroys the server and leaves nothing
  // listening there.
  int port = 0;
  {
    LoopbackServer gone;  // a port that was just free and is closed again
    port = gone.port();
  }
  CurlWebClient web(queue, log);
  auto got = fetch(web, "http://127.0.0.1:" + std::to_string(port) + "/");
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  // Status 0 means that no HTTP answer was received at all.
  EXPECT_EQ(got->status, 0);
  EXPECT_FALSE(got->error.empty());
}

TEST_F(WebTest, NonWebAddressesFailThroughTheQueueWithoutARequest) {
  CurlWebClient web(queue, log);
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "relative/path", ""}) {
    auto got = fetch(web, url);
    ASSERT_TRUE(got) << url;
    EXPECT_FALSE(got->ok);
    EXPECT_NE(got->error.find("not an http or https address"), std::string::npos) << got->error;
  }
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(WebTest, SilentServerTimesOut) {
  server.routeHang("/slow");
  // The 150 ms timeout must stay well below the two seconds fetch waits, or fetch would give up
  // before the client reports the failure.
  CurlWebClient web(queue, log, WebOptions{150, 1 << 20});
  auto got = fetch(web, server.url("/slow"));
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  // Leaves out the first letter so that "Timed out" and "timed out" both match.
  EXPECT_NE(got->error.find("imed out"), std::string::npos) << got->error;
}

TEST_F(WebTest, ManyRequestsRunTogether) {
  server.routeHang("/slow");
  server.route("/a", LoopbackServer::response(200, "A"));
  server.route("/b", LoopbackServer::response(200, "B"));
  CurlWebClient web(queue, log);
  int slowCalls = 0;
  // The hanging request goes first: if requests were served one after another, the two below would
  // not be answered in time.
  web.get(server.url("/slow"), [&](const WebResponse&) { ++slowCalls; });
  std::vector<std::string> bodies;
  web.get(server.url("/a"), [&](const WebResponse& r) { bodies.push_back(r.body); });
  web.get(server.url("/b"), [&](const WebResponse& r) { bodies.push_back(r.body); });
  ASSERT_TRUE(drainUntil(queue, [&] { return bodies.size() == 2; }));
  // The two answers may arrive in either order.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(bodies, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(slowCalls, 0);
}

TEST_F(WebTest, DestroyingTheClientDropsEveryPendingAnswer) {
  server.routeHang("/slow");
  server.route("/quick", LoopbackServer::response(200, "done"));
  int calls = 0;
  {
    CurlWebClient web(queue, log);
    web.get(server.url("/slow"), [&](const WebResponse&) { ++calls; });
    web.get(server.url("/quick"), [&](const WebResponse&) { ++calls; });
    // Wait until the quick answer is posted, without running it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (queue.empty() && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(queue.empty());
  }
  // The posted task outlives the client and still counts as run, but it must not reach the
  // callback.
  EXPECT_EQ(queue.drain(), 1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace velmora::rt
