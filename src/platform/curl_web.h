#pragma once
// Web GET over libcurl. All transfers run on one worker thread (a curl multi
// handle), so a slow server never holds up the others or the game. libcurl
// is loaded with the first request; where it cannot be, every request
// fails with a reason and one warning says why.
#include <cstddef>
#include <memory>
#include <string>

#include "runtime/log.h"
#include "runtime/services.h"
#include "runtime/task_queue.h"

namespace velmora::rt {

struct WebOptions {
  long timeoutMs = 10000;                // whole transfer, connecting included
  std::size_t maxBodyBytes = 1u << 20;   // a longer body fails the request
};

class CurlWebClient : public WebClient {
 public:
  CurlWebClient(TaskQueue& queue, Log& log, WebOptions options = {});
  // Stops the transfers still running. Their callbacks never run, and
  // neither do those of answers posted but not yet drained.
  ~CurlWebClient() override;
  CurlWebClient(const CurlWebClient&) = delete;
  CurlWebClient& operator=(const CurlWebClient&) = delete;

  // Only http and https addresses are fetched, and redirects only to those;
  // anything else fails (through the queue like every answer).
  void get(const std::string& url, std::function<void(const WebResponse&)> done) override;
  // Stops the transfer as soon as it passes the smaller of `maxBodyBytes`
  // and the client's own limit.
  void getAtMost(const std::string& url, std::size_t maxBodyBytes,
                 std::function<void(const WebResponse&)> done) override;

 private:
  struct Worker;
  Worker* worker();  // null when libcurl is not to be had
  TaskQueue& queue_;
  Log& log_;
  WebOptions options_;
  std::shared_ptr<bool> alive_;
  std::unique_ptr<Worker> worker_;
  bool unavailable_ = false;
};

}  // namespace velmora::rt
