#pragma once
// The background slideshow under the snow: a snapshot bitmap holding the
// previous picture and, above it, the current image, which fades in over
// the snapshot when it arrives. Each entry is shown for its duration; then
// what is on screen is copied into the snapshot and the next entry loads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/log.h"
#include "runtime/services.h"
#include "runtime/text_field.h"

namespace velmora::effects {

struct BackgroundEntry {
  std::string url;                 // file path or http/https address
  std::optional<double> duration;  // seconds; missing, not finite or 3 or less shows it 10 s
  std::optional<double> wind;      // when set (and finite), the wind eases to it
  std::optional<double> gravity;   // likewise the gravity
};

// Seconds an entry is shown: its duration when that is a finite number
// above 3, otherwise 10.
double entrySeconds(const BackgroundEntry& entry);
// int(seconds * frameRate), 0 for anything not positive or not finite, and
// at most about a year of frames so the count cannot overflow.
int secondsToFrames(double seconds, int frameRate);

// Scale and position that make a w x h picture cover a W x H area, centred.
struct CoverFit {
  double scale = 1;
  double x = 0;
  double y = 0;
};
CoverFit coverFit(double w, double h, double areaW, double areaH);

class SnowBackground : public rt::Clip {
 public:
  SnowBackground(rt::Rasterizer& raster, rt::ImageLoader& images, rt::Log& log, int frameRate, double width,
                 double height);

  // Replaces the image list; the next entry is then its first.
  void setList(std::vector<BackgroundEntry> list);
  bool hasList() const { return !list_.empty(); }
  std::size_t position() const { return position_; }

  // Takes the entry at the position (advancing it), restarts the countdown
  // from the entry's duration, copies what shows into the snapshot and
  // starts loading the entry's image. The cross-fade that follows its
  // arrival lasts `transitionSeconds`. Returns the entry. Needs a list.
  BackgroundEntry loadNext(double transitionSeconds);

  // The area became width x height: the image is cover-fitted to it and the
  // snapshot stretched over it.
  void resize(double width, double height);
  // One frame of the cross-fade, if one runs.
  void stepFade();
  // One frame of the countdown; true when the next entry is due.
  bool countdownDue();

  // Called when an image has arrived and starts fading in.
  std::function<void()> onImageArrived;

  // ---- state, for the component and its tests ----
  rt::BitmapClip& snapshot() { return *snapshot_; }
  // The current image; null until the first load starts.
  rt::BitmapClip* image() { return image_.get(); }
  int fadeCounter() const { return fade_; }
  int countdown() const { return countdown_; }

 protected:
  void setup() override;

 private:
  void takeSnapshot();
  void fit();
  void arrived(std::uint64_t ticket, const std::string& url, const rt::ImageResult& result);

  rt::Rasterizer& raster_;
  rt::ImageLoader& images_;
  rt::Log& log_;
  int frameRate_;
  double width_, height_;
  std::shared_ptr<rt::BitmapClip> snapshot_;
  rt::PixelDataPtr snapshotData_;
  std::shared_ptr<rt::BitmapClip> image_;
  std::vector<BackgroundEntry> list_;
  std::size_t position_ = 0;
  int fade_ = -1;
  double fadeSpan_ = 0;     // frame rate x transition seconds of the running fade
  double pendingSpan_ = 0;  // the same for the image being loaded
  int countdown_ = -1;
  std::uint64_t ticket_ = 0;  // the load whose result is still wanted
};

}  // namespace velmora::effects
