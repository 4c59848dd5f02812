#include "snow_background.h"

#include <algorithm>
#include <cmath>

#include "runtime/render_tree.h"

namespace velmora::effects {

namespace {
constexpr double kDefaultEntrySeconds = 10;
constexpr double kShortestEntrySeconds = 3;  // this or less counts as not given
constexpr double kMostFrames = 1.0e9;
}  // namespace

double entrySeconds(const BackgroundEntry& entry) {
  const auto& d = entry.duration;
  if (!d || !std::isfinite(*d) || *d <= kShortestEntrySeconds) return kDefaultEntrySeconds;
  return *d;
}

int secondsToFrames(double seconds, int frameRate) {
  double frames = seconds * frameRate;
  if (!std::isfinite(frames) || !(frames > 0)) return 0;
  return static_cast<int>(std::min(frames, kMostFrames));
}

CoverFit coverFit(double w, double h, double areaW, double areaH) {
  if (!(w > 0) || !(h > 0)) return {};
  double s = std::max(areaW / w, areaH / h);
  return CoverFit{s, (areaW - w * s) / 2, (areaH - h * s) / 2};
}

SnowBackground::SnowBackground(rt::Rasterizer& raster, rt::ImageLoader& images, rt::Log& log, int frameRate,
                               double width, double height)
    : raster_(raster), images_(images), log_(log), frameRate_(frameRate), width_(width), height_(height) {}

void SnowBackground::setup() {
  snapshot_ = rt::Clip::create<rt::BitmapClip>(nullptr, true);
  snapshot_->setName("snapshot");
  addChild(snapshot_);
}

void SnowBackground::setList(std::vector<BackgroundEntry> list) {
  list_ = std::move(list);
  // A new list starts from its own first entry (the old position may lie
  // beyond its end).
  position_ = 0;
}

BackgroundEntry SnowBackground::loadNext(double transitionSeconds) {
  if (list_.empty()) return {};
  BackgroundEntry entry = list_[position_];
  position_ = (position_ + 1) % list_.size();
  // Counted from now, not from the arrival of the image.
  countdown_ = secondsToFrames(entrySeconds(entry), frameRate_);

  if (image_) {
    takeSnapshot();
  } else {
    image_ = rt::Clip::create<rt::BitmapClip>(nullptr, true);
    image_->setName("image");
    addChild(image_);
  }

  pendingSpan_ = std::isfinite(transitionSeconds) && transitionSeconds > 0 ? transitionSeconds * frameRate_ : 0;
  const std::uint64_t ticket = ++ticket_;
  std::weak_ptr<rt::Clip> weak = weak_from_this();
  images_.load(entry.url, [weak, ticket, url = entry.url](const rt::ImageResult& result) {
    auto self = std::static_pointer_cast<SnowBackground>(weak.lock());
    if (self) self->arrived(ticket, url, result);
  });
  return entry;
}

// The picture on screen (the snapshot with the image over it at its
// current opacity) becomes the snapshot, and the image is unloaded.
void SnowBackground::takeSnapshot() {
  if (!image_ || !image_->pixels()) return;  // nothing shows above the snapshot
  const int w = static_cast<int>(width_), h = static_cast<int>(height_);
  if (!snapshotData_ || snapshotData_->width() != w || snapshotData_->height() != h) {
    snapshotData_ = std::make_shared<rt::PixelData>(w, h, rt::Color{255, 255, 255, 255});
  }
  snapshot_->scaleX = snapshot_->scaleY = 1;
  raster_.render(*snapshotData_, [this](rt::Renderer& r) { rt::renderClip(*image_, r, rt::Matrix{}, 1); });
  snapshotData_->touch();
  snapshot_->setPixels(snapshotData_);
  image_->setPixels(nullptr);
  image_->alpha = 1;
  fade_ = -1;
}

void SnowBackground::arrived(std::uint64_t ticket, const std::string& url, const rt::ImageResult& result) {
  if (ticket != ticket_) return;  // a later load took its place
  if (!result.pixels || result.pixels->width() <= 0 || result.pixels->height() <= 0) {
    // The snapshot keeps showing the previous picture until the next entry.
    log_.warn("snow: background image \"" + url + "\" did not load: " +
               (result.error.empty() ? std::string("no picture") : result.error));
    return;
  }
  image_->setPixels(result.pixels);
  image_->alpha = 0;
  fadeSpan_ = pendingSpan_;
  fade_ = static_cast<int>(fadeSpan_);
  fit();
  if (onImageArrived) onImageArrived();
}

void SnowBackground::fit() {
  if (!image_ || !image_->pixels()) return;
  CoverFit f = coverFit(image_->pixels()->width(), image_->pixels()->height(), width_, height_);
  image_->scaleX = image_->scaleY = f.scale;
  image_->x = f.x;
  image_->y = f.y;
}

void SnowBackground::resize(double width, double height) {
  width_ = width;
  height_ = height;
  fit();
  // Kept over the whole area whether or not a fade shows it right now.
  if (snapshotData_) {
    snapshot_->scaleX = width_ / snapshotData_->width();
    snapshot_->scaleY = height_ / snapshotData_->height();
  }
}

void SnowBackground::stepFade() {
  if (fade_ < 0) return;
  // Without a length (a transition of 0 s) the image shows at once.
  if (image_) image_->alpha = fadeSpan_ > 0 ? 1 - fade_ / fadeSpan_ : 1;
  --fade_;
}

bool SnowBackground::countdownDue() {
  if (countdown_ < 0) return hasList();
  --countdown_;
  return false;
}

}  // namespace velmora::effects
