#include "platform/curl_web.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace velmora::rt {

namespace {

std::once_flag curlInitOnce;

struct Transfer {
  CURL* easy = nullptr;
  std::function<void(const WebResponse&)> done;
  std::string body;
  std::size_t maxBody = 0;
  bool tooBig = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (t->body.size() + n > t->maxBody) {
    t->tooBig = true;
    return 0;  // anything but n aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

void post(TaskQueue& queue, const std::shared_ptr<bool>& alive, std::function<void(const WebResponse&)> done,
          WebResponse response) {
  queue.post([alive, done = std::move(done), response = std::move(response)] {
    if (*alive && done) done(response);
  });
}

}  // namespace

struct CurlWebClient::Worker {
  struct Request {
    std::string url;
    std::function<void(const WebResponse&)> done;
    std::size_t maxBody;
  };

  Worker(TaskQueue& q, std::shared_ptr<bool> a, WebOptions o) : queue(q), alive(std::move(a)), options(o) {
    multi = curl_multi_init();
    if (multi) thread = std::thread([this] { run(); });
  }

  ~Worker() {
    if (!multi) return;
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    // Transfers still running are dropped here, on the owner's thread.
    for (auto& [easy, t] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
    }
    active.clear();
    curl_multi_cleanup(multi);
  }

  void add(Request r) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(r));
    }
    curl_multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<Request> batch;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        batch.swap(incoming);
      }
      for (auto& r : batch) start(std::move(r));
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
      }
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  void start(Request r) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(r.done);
    t->maxBody = std::min(r.maxBody, options.maxBodyBytes);
    t->easy = curl_easy_init();
    if (!t->easy) {
      post(queue, alive, std::move(t->done), WebResponse{false, 0, {}, "cannot start a web request"});
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // A declared length over the limit fails before the body is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "velmora");
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      post(queue, alive, std::move(t->done), WebResponse{false, 0, {}, "cannot start a web request"});
      return;
    }
    active.emplace(e, std::move(t));
  }

  void finish(CURL* easy, CURLcode result) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    Transfer& t = *it->second;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse r;
    r.status = static_cast<int>(status);
    if (result == CURLE_OK) {
      r.ok = status >= 200 && status < 300;
      r.body = std::move(t.body);
      if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    } else if (t.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = WebClient::bodyOverLimit(t.maxBody);
    } else {
      r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(result));
    }
    post(queue, alive, std::move(t.done), std::move(r));
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    active.erase(it);
  }

  TaskQueue& queue;
  std::shared_ptr<bool> alive;
  WebOptions options;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<Request> incoming;
  bool stopping = false;
  std::map<CURL*, std::unique_ptr<Transfer>> active;  // worker thread only
  std::thread thread;
};

CurlWebClient::CurlWebClient(TaskQueue& queue, Log& log, WebOptions options)
    : queue_(queue), log_(log), options_(options), alive_(std::make_shared<bool>(true)) {}

// libcurl (and the TLS library under it, a few megabytes once set up) is
// started with the first request: a game that asks for nothing never pays.
CurlWebClient::Worker& CurlWebClient::worker() {
  if (!worker_) {
    std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::make_unique<Worker>(queue_, alive_, options_);
    if (!worker_->multi) log_.warn("web: cannot set up libcurl; every request will fail");
  }
  return *worker_;
}

CurlWebClient::~CurlWebClient() {
  *alive_ = false;
  worker_.reset();
}

void CurlWebClient::get(const std::string& url, std::function<void(const WebResponse&)> done) {
  getAtMost(url, static_cast<std::size_t>(-1), std::move(done));
}

void CurlWebClient::getAtMost(const std::string& url, std::size_t maxBodyBytes,
                              std::function<void(const WebResponse&)> done) {
  if (!isWebAddress(url)) {
    post(queue_, alive_, std::move(done), WebResponse{false, 0, {}, "not an http or https address: " + url});
    return;
  }
  Worker& w = worker();
  if (!w.multi) {
    post(queue_, alive_, std::move(done), WebResponse{false, 0, {}, "web requests are not available"});
    return;
  }
  w.add(Worker::Request{url, std::move(done), maxBodyBytes});
}

}  // namespace velmora::rt
