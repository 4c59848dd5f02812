/*
 * Loads images from files or the web on the page's thread and reports through the task queue. Both
 * paths hold a shared flag that the destructor clears, so work that comes due later stops before
 * it touches the loader.
 */
#include "platform/browser.h"

namespace velmora::rt {

namespace {

void deliver(TaskQueue& queue, const std::shared_ptr<bool>& alive, std::function<void(const ImageResult&)> done,
             ImageResult result) {
  queue.post([alive, done = std::move(done), result = std::move(result)] {
    if (*alive && done) done(result);
  });
}

}  // namespace

BrowserImageLoader::BrowserImageLoader(TaskQueue& queue, WebClient& web, ImageOptions options)
    : queue_(queue), web_(web), options_(options), alive_(std::make_shared<bool>(true)) {}

BrowserImageLoader::~BrowserImageLoader() { *alive_ = false; }

void BrowserImageLoader::load(const std::string& address, std::function<void(const ImageResult&)> done) {
  if (!isWebAddress(address)) {
    // Read and decoded when the queue is drained, never inside load().
    queue_.post([this, alive = alive_, address, done = std::move(done)] {
      if (!*alive) return;
      ImageResult r = readImageFile(address, options_);
      if (done) done(r);
    });
    return;
  }
  // The flag must be tested before `queue_` or `options_` is used, since `this` may be gone when
  // the answer comes.
  web_.get(address, [this, alive = alive_, address, done = std::move(done)](const WebResponse& response) {
    if (!*alive) return;
    if (!response.ok) {
      ImageResult r;
      r.error = "cannot fetch " + address + ": " + response.error;
      deliver(queue_, alive, done, std::move(r));
      return;
    }
    // Decoded at once, while `response` is valid; `done` runs in a later task.
    deliver(queue_, alive, done, decodeImage(response.body, options_));
  });
}

}  // namespace velmora::rt
