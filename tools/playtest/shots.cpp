// `shot NAME.png`: renders the stage headless into the --shots folder and,
// with reference pictures, compares it with the reference of the same name
// (or records it as the new reference).
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/image_loader.h"
#include "platform/software_canvas.h"
#include "runner.h"
#include "runtime/picture_cache.h"
#include "runtime/render_tree.h"

namespace velmora::playtest {

namespace {

namespace fs = std::filesystem;

// A pixel differs when one of its channels is off by more than this, and a
// shot matches its reference while no more than kMaxDifferingShare of its
// pixels differ. Anti-aliased edges, and the picture cache's round trip
// through straight alpha, stay within it; a thing moved, missing or drawn
// in another colour does not.
constexpr int kChannelTolerance = 8;
constexpr double kMaxDifferingShare = 0.001;

struct Difference {
  long differing = 0;
  int worst = 0;
};

// Compares `shot` with `reference` (of the same size) and paints `picture`:
// the shot faded to grey, with every differing pixel in red.
Difference compare(const rt::PixelData& shot, const rt::PixelData& reference, rt::PixelData& picture) {
  Difference d;
  const std::uint8_t* a = shot.data();
  const std::uint8_t* b = reference.data();
  std::uint8_t* out = picture.data();
  for (std::size_t i = 0; i + 3 < shot.byteSize(); i += 4) {
    int worst = 0;
    for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a[i + k]) - int(b[i + k])));
    d.worst = std::max(d.worst, worst);
    const bool differs = worst > kChannelTolerance;
    d.differing += differs;
    const std::uint8_t grey = static_cast<std::uint8_t>(160 + (a[i] + a[i + 1] + a[i + 2]) / 12);
    out[i] = differs ? 230 : grey;
    out[i + 1] = differs ? 20 : grey;
    out[i + 2] = differs ? 20 : grey;
    out[i + 3] = 255;
  }
  picture.touch();
  return d;
}

}  // namespace

bool Runner::shot(const Command& c, const std::string& name) {
  if (shotsDir_.empty() && refsDir_.empty()) {
    out_ << "shot " << name << " not written: no --shots folder\n";
    return true;
  }
  rt::Stage& stage = world_->runtime.stage;
  rt::SoftwareCanvas canvas(stage.width(), stage.height());
  if (!canvas.valid()) return error(c, "no software canvas: " + canvas.error());
  if (cachedShots_) {
    // As the window shows a still screen: through the picture cache, once
    // enough unchanged frames have passed for its still art to come from
    // pictures.
    rt::PictureCache pictures(world_->raster);
    for (int i = 0; i < 8; ++i) pictures.renderStage(stage, canvas.renderer());
    if (pictures.stats().shown == 0) return error(c, "the picture cache showed no picture for " + name);
  } else {
    rt::renderStage(stage, canvas.renderer());
  }
  std::string err;
  auto save = [&](const fs::path& file) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    if (!canvas.savePng(file.string(), err)) return error(c, "could not write " + file.string() + ": " + err);
    return true;
  };
  if (!shotsDir_.empty()) {
    const fs::path file = fs::path(shotsDir_) / name;
    if (!save(file)) return false;
    out_ << "shot " << file.string() << "\n";
  }
  if (refsDir_.empty()) return true;

  const fs::path reference = fs::path(refsDir_) / name;
  if (recordRefs_) {
    if (!save(reference)) return false;
    out_ << "reference " << reference.string() << " recorded\n";
    return true;
  }
  rt::ImageResult ref = rt::readImageFile(reference.string(), rt::ImageOptions{});
  if (!ref.pixels) {
    check(c, false, "a reference picture " + reference.string(), "none (" + ref.error + "); scripts/refs.sh records them");
    return true;
  }
  rt::PixelDataPtr now = canvas.snapshot();
  if (ref.pixels->width() != now->width() || ref.pixels->height() != now->height()) {
    check(c, false, "a picture of the reference's size", "another size");
    return true;
  }
  rt::PixelData picture(now->width(), now->height());
  const Difference d = compare(*now, *ref.pixels, picture);
  const long allowed = static_cast<long>(kMaxDifferingShare * now->width() * now->height());
  std::string where = "no --shots folder for a difference picture";
  if (d.differing > allowed && !shotsDir_.empty()) {
    const fs::path diff = fs::path(shotsDir_) / (fs::path(name).stem().string() + ".diff.png");
    canvas.load(picture);
    if (save(diff)) where = "the differences are red in " + diff.string();
  }
  check(c, d.differing <= allowed, name + " as its reference (at most " + std::to_string(allowed) + " pixels off)",
        std::to_string(d.differing) + " pixels off by up to " + std::to_string(d.worst) + "; " + where);
  return true;
}

}  // namespace velmora::playtest
