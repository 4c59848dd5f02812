#pragma once
// Image loading with SDL2_image. Files are read and every image is decoded
// on a worker thread; the result reaches the game through the task queue.
#include <cstddef>
#include <memory>
#include <string>

#include "runtime/log.h"
#include "runtime/services.h"
#include "runtime/task_queue.h"

namespace velmora::rt {

struct ImageOptions {
  std::size_t maxBytes = 16u << 20;  // encoded size, file or download
  int maxWidth = 4096;
  int maxHeight = 4096;
};

// Decodes PNG, JPEG, GIF, BMP and the other formats SDL2_image knows into
// straight RGBA8 pixel data. Null pixels and an error on failure.
ImageResult decodeImage(const std::string& bytes, const ImageOptions& options);
// Reads the file at `path` (refusing one over options.maxBytes) and decodes it.
ImageResult readImageFile(const std::string& path, const ImageOptions& options);

class SdlImageLoader : public ImageLoader {
 public:
  // http and https addresses are fetched through `web` (which should allow
  // bodies of options.maxBytes); anything else is a file path.
  SdlImageLoader(TaskQueue& queue, Log& log, WebClient& web, ImageOptions options = {});
  // Waits for the image being decoded; results not yet delivered are
  // dropped and their callbacks never run.
  ~SdlImageLoader() override;
  SdlImageLoader(const SdlImageLoader&) = delete;
  SdlImageLoader& operator=(const SdlImageLoader&) = delete;

  void load(const std::string& address, std::function<void(const ImageResult&)> done) override;

 private:
  struct Worker;
  TaskQueue& queue_;
  Log& log_;
  WebClient& web_;
  ImageOptions options_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace velmora::rt
