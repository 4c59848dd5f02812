#include <filesystem>

#include "platform/browser.h"

namespace velmora::rt {

namespace {

// The page carries some pictures as JPEG where the desktop has PNG (the
// title's noisy backgrounds, a quarter of the bytes): a .png the page does
// not have is read from the .jpg of the same name beside it.
std::string pageCopy(const std::string& path) {
  const std::string png = ".png";
  if (path.size() <= png.size() || path.compare(path.size() - png.size(), png.size(), png) != 0) return path;
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  std::string jpg = path.substr(0, path.size() - png.size()) + ".jpg";
  return std::filesystem::exists(jpg, error) ? jpg : path;
}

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

void BrowserImageLoader::filesArrived() {
  if (filesIn_) return;
  filesIn_ = true;
  for (auto& [address, done] : held_) readFile(address, std::move(done));
  held_.clear();
}

// Read and decoded when the queue is drained, never inside load().
void BrowserImageLoader::readFile(const std::string& address, std::function<void(const ImageResult&)> done) {
  queue_.post([this, alive = alive_, address, done = std::move(done)] {
    if (!*alive) return;
    ImageResult r = readImageFile(pageCopy(address), options_);
    if (done) done(r);
  });
}

void BrowserImageLoader::load(const std::string& address, std::function<void(const ImageResult&)> done) {
  if (!isWebAddress(address)) {
    if (filesIn_) {
      readFile(address, std::move(done));
    } else {
      held_.emplace_back(address, std::move(done));
    }
    return;
  }
  web_.get(address, [this, alive = alive_, address, done = std::move(done)](const WebResponse& response) {
    if (!*alive) return;
    if (!response.ok) {
      ImageResult r;
      r.error = "cannot fetch " + address + ": " + response.error;
      deliver(queue_, alive, done, std::move(r));
      return;
    }
    deliver(queue_, alive, done, decodeImage(response.body, options_));
  });
}

}  // namespace velmora::rt
