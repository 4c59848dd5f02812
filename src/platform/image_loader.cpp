/*
 * Turns encoded images into RGBA pixels and keeps the slow part off the calling thread. A file
 * path goes straight to the worker's job list, while a web address is fetched first and its body
 * is queued once the answer arrives. The worker takes jobs in order, decodes them and posts each
 * result to the task queue, where the callback runs. One shared flag, cleared when the loader is
 * destroyed, tells late answers and queued results to do nothing.
 */
#include "platform/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

namespace velmora::rt {

namespace {

ImageResult failure(std::string error) {
  ImageResult r;
  r.error = std::move(error);
  return r;
}

std::string tooLarge(int w, int h, const ImageOptions& o) {
  return "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is over the limit of " +
         std::to_string(o.maxWidth) + "x" + std::to_string(o.maxHeight);
}

// A PNG states its size up front; checking it before decoding keeps a tiny
// file from making the decoder allocate gigabytes.
bool pngSize(const std::string& b, std::uint32_t& w, std::uint32_t& h) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  if (b.size() < 24 || b.compare(0, 8, sig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  // Each char goes through uint8_t first, since a signed char of 0x80 or more would otherwise
  // spread its sign over the higher bits.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
  };
  w = be32(16);
  h = be32(20);
  return true;
}

}  // namespace

// Limits are checked from cheapest to dearest: encoded size, the size a PNG header states, then
// the decoded surface, which is the first size known for other formats.
ImageResult decodeImage(const std::string& bytes, const ImageOptions& options) {
  if (bytes.empty()) return failure("no image data");
  if (bytes.size() > options.maxBytes) {
    return failure("image data larger than " + std::to_string(options.maxBytes) + " bytes");
  }
  std::uint32_t pw = 0, ph = 0;
  if (pngSize(bytes, pw, ph) && (pw > std::uint32_t(options.maxWidth) || ph > std::uint32_t(options.maxHeight))) {
    // Capped before the cast, so a stated width of 4294967295 is reported as 2147483647 and not as
    // a negative number.
    return failure(tooLarge(static_cast<int>(std::min<std::uint32_t>(pw, INT32_MAX)),
                            static_cast<int>(std::min<std::uint32_t>(ph, INT32_MAX)), options));
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return failure(std::string("cannot read image data: ") + SDL_GetError());
  // The 1 hands rw over to SDL_image, which closes it on failure too.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return failure(std::string("not a readable image: ") + IMG_GetError());
  if (decoded->w > options.maxWidth || decoded->h > options.maxHeight) {
    ImageResult r = failure(tooLarge(decoded->w, decoded->h, options));
    SDL_FreeSurface(decoded);
    return r;
  }
  // Straight into the pixel data where SDL can convert the decoded format
  // (every format but a palette's); through a converted copy otherwise.
  auto pixels = std::make_shared<PixelData>(decoded->w, decoded->h);
  const int row = decoded->w * 4;
  SDL_LockSurface(decoded);
  const bool direct = !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) &&
                      SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                                        SDL_PIXELFORMAT_RGBA32, pixels->data(), row) == 0;
  SDL_UnlockSurface(decoded);
  if (!direct) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return failure(std::string("cannot convert the image: ") + SDL_GetError());
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Row by row, because the surface's pitch may include padding while the destination rows are
    // packed at width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(pixels->data() + static_cast<std::size_t>(row) * y, src + static_cast<std::size_t>(y) * rgba->pitch,
                  static_cast<std::size_t>(row));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  } else {
    SDL_FreeSurface(decoded);
  }
  pixels->touch();
  ImageResult r;
  r.pixels = std::move(pixels);
  return r;
}

ImageResult readImageFile(const std::string& path, const ImageOptions& options) {
  std::error_code ec;
  // The error_code form reports a missing file as a failed result instead of throwing on the
  // worker thread. The size is checked before the buffer is allocated.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return failure("cannot read " + path + ": " + ec.message());
  if (size > options.maxBytes) {
    return failure("image file " + path + " is larger than " + std::to_string(options.maxBytes) + " bytes");
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A file that shrank since it was measured reads short and fails here. An empty file passes, and
  // decodeImage then refuses it.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return failure("cannot read " + path);
  }
  return decodeImage(bytes, options);
}

// One thread working through a first-in, first-out job list. The mutex guards jobs and stopping;
// options is not changed after construction, so it is read without the lock.
struct SdlImageLoader::Worker {
  struct Job {
    std::string path;   // read this file, or
    std::string bytes;  // decode these
    bool fromFile = false;
    std::function<void(const ImageResult&)> done;
  };

  Worker(TaskQueue& q, std::shared_ptr<bool> a, ImageOptions o)
      : queue(q), alive(std::move(a)), options(o), thread([this] { run(); }) {}

  // Setting stopping under the lock keeps run from missing the wake-up between testing its
  // condition and going to sleep.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    thread.join();
  }

  void add(Job job) {
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  void run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Tested before the list, so jobs still waiting at shutdown are abandoned.
        if (stopping) break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      // Runs with the mutex released, so add never waits for a decode.
      ImageResult r = job.fromFile ? readImageFile(job.path, options) : decodeImage(job.bytes, options);
      // Holds its own copy of alive, as the queue may run it after the loader and worker are gone.
      queue.post([alive = alive, done = std::move(job.done), r = std::move(r)] {
        if (*alive && done) done(r);
      });
    }
    // SDL keeps its error text per thread; this thread is not one of SDL's
    // own, so its copy is freed here.
    SDL_TLSCleanup();
  }

  TaskQueue& queue;
  std::shared_ptr<bool> alive;
  ImageOptions options;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  std::thread thread;  // last: starts once everything above exists
};

SdlImageLoader::SdlImageLoader(TaskQueue& queue, Log& log, WebClient& web, ImageOptions options)
    : queue_(queue), log_(log), web_(web), options_(options), alive_(std::make_shared<bool>(true)) {
  // Loading the codecs up front keeps the first decode from doing it on the
  // worker, and says early when one is missing.
  const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
  // IMG_Init returns the codecs it has ready, so the mask shows whether both are there. A missing
  // one only logs a warning.
  if ((IMG_Init(wanted) & wanted) != wanted) log_.warn(std::string("images: codec missing: ") + IMG_GetError());
  worker_ = std::make_unique<Worker>(queue_, alive_, options_);
}

SdlImageLoader::~SdlImageLoader() {
  *alive_ = false;
  worker_.reset();
}

void SdlImageLoader::load(const std::string& address, std::function<void(const ImageResult&)> done) {
  if (!isWebAddress(address)) {
    worker_->add(Worker::Job{address, {}, true, std::move(done)});
    return;
  }
  // The answer arrives on the game thread; the decode then goes to the
  // worker like a file's, and its result comes back through the queue.
  web_.get(address, [this, alive = alive_, address, done = std::move(done)](const WebResponse& response) {
    // Comes before any use of this, which dangles once the loader is destroyed.
    if (!*alive) return;
    if (!response.ok) {
      ImageResult r = failure("cannot fetch " + address + ": " + response.error);
      // Posted, so a failed fetch reaches done through the queue just as a decoded image does.
      queue_.post([alive, done, r] {
        if (*alive && done) done(r);
      });
      return;
    }
    worker_->add(Worker::Job{{}, response.body, false, done});
  });
}

}  // namespace velmora::rt
