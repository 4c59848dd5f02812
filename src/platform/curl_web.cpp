/*
 * Fetches web addresses on a worker thread and hands each answer back through the task queue. A
 * request goes from getAtMost() to worker(), which loads libcurl and makes the Worker on first
 * need, and then into `incoming`; run() takes it out, start() turns it into a Transfer, and
 * finish() posts the outcome. The mutex guards only `incoming` and `stopping`, while `active`
 * belongs to the thread until it is joined. The shared `alive` flag keeps posted answers from
 * their callbacks once the client is destroyed.
 */
#include "platform/curl_web.h"

// The older options are the fallback for an older library, not a choice.
#define CURL_DISABLE_DEPRECATION 1
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace velmora::rt {

namespace {

// libcurl's functions, from the library loaded with the first request.
// Linked at start, it and what it stands on (the TLS, Kerberos, LDAP and
// SSH libraries) take about five megabytes the moment the game starts,
// and a game with no feed and no ads asks for nothing.
struct Curl {
  CURLcode (*global_init)(long);
  CURLM* (*multi_init)();
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd[], unsigned int, int, int*);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
};

// Written only inside the call_once of loadCurl(), so a caller that has come back from it can read
// them without a lock. A load that ended in a problem is not tried again.
std::once_flag curlLoadOnce;
Curl curlFunctions;
bool curlLoaded = false;
std::string curlProblem;

// F is taken from the member passed in, so the name and the member must belong together: the cast
// accepts a mismatch.
template <class F>
bool symbol(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

// Loads libcurl and starts it, once; null (and `curlProblem`) when it cannot.
const Curl* loadCurl() {
  std::call_once(curlLoadOnce, [] {
    void* lib = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dylib"}) {
      if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    }
    if (!lib) {
      const char* why = dlerror();
      curlProblem = std::string("libcurl could not be loaded: ") + (why ? why : "not found");
      return;
    }
    Curl& c = curlFunctions;
    // Stops at the first name not found and leaves the later pointers null; loadCurl() hands the
    // table out only when it is complete.
    const bool all =
        symbol(lib, "curl_global_init", c.global_init) && symbol(lib, "curl_multi_init", c.multi_init) &&
        symbol(lib, "curl_multi_wakeup", c.multi_wakeup) && symbol(lib, "curl_multi_add_handle", c.multi_add_handle) &&
        symbol(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
        symbol(lib, "curl_multi_cleanup", c.multi_cleanup) && symbol(lib, "curl_multi_perform", c.multi_perform) &&
        symbol(lib, "curl_multi_info_read", c.multi_info_read) && symbol(lib, "curl_multi_poll", c.multi_poll) &&
        symbol(lib, "curl_easy_init", c.easy_init) && symbol(lib, "curl_easy_cleanup", c.easy_cleanup) &&
        symbol(lib, "curl_easy_setopt", c.easy_setopt) && symbol(lib, "curl_easy_getinfo", c.easy_getinfo) &&
        symbol(lib, "curl_easy_strerror", c.easy_strerror);
    if (!all) {
      curlProblem = "the libcurl found lacks a function this game uses (7.68 or later is needed)";
      return;
    }
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      curlProblem = "libcurl did not start";
      return;
    }
    curlLoaded = true;
  });
  return curlLoaded ? &curlFunctions : nullptr;
}

// One request in progress. curl holds raw pointers to it and to `errorText`, so it must stay at
// one address and outlive its easy handle.
struct Transfer {
  CURL* easy = nullptr;
  std::function<void(const WebResponse&)> done;
  std::string body;
  std::size_t maxBody = 0;
  bool tooBig = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

// With maxBody 100 and 90 bytes held, a piece of 10 is kept, but one of 11 sets `tooBig` and ends
// the transfer. curl reports that as a write error, and `tooBig` tells finish() the real reason.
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

// The flag is read when the queue runs the task, not here, so an answer still waiting when the
// client goes is dropped. An empty `done` is skipped.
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

  Worker(const Curl& c, TaskQueue& q, std::shared_ptr<bool> a, WebOptions o)
      : curl(c), queue(q), alive(std::move(a)), options(o) {
    // The thread starts in the body, when every member is already set up, because run() uses them
    // at once. Without a multi handle there is no thread, and worker() discards the object.
    multi = curl.multi_init();
    if (multi) thread = std::thread([this] { run(); });
  }

  ~Worker() {
    if (!multi) return;
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // Cuts a poll in progress short, so that the join need not wait out its second.
    curl.multi_wakeup(multi);
    thread.join();
    // Transfers still running are dropped here, on the owner's thread.
    for (auto& [easy, t] : active) {
      curl.multi_remove_handle(multi, easy);
      curl.easy_cleanup(easy);
    }
    active.clear();
    curl.multi_cleanup(multi);
  }

  void add(Request r) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(r));
    }
    curl.multi_wakeup(multi);
  }

  void run() {
    for (;;) {
      std::deque<Request> batch;
      {
        std::lock_guard lock(mutex);
        // Requests still in `incoming` are given up here, without an answer.
        if (stopping) return;
        // Emptying the queue in one swap lets curl work without the lock, so add() is not held up
        // by a transfer.
        batch.swap(incoming);
      }
      for (auto& r : batch) start(std::move(r));
      int running = 0;
      curl.multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
        // The message is curl's own and does not survive the removal of its handle, so finish()
        // gets its fields by value.
        if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
      }
      // Waits for traffic or a wakeup, one second at most. A wakeup sent before the poll begins
      // still ends it, so a request added since the swap is not delayed.
      curl.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  void start(Request r) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(r.done);
    // With the default limit of 1048576, a request for at most 4096 bytes gets 4096, and one from
    // get() gets 1048576.
    t->maxBody = std::min(r.maxBody, options.maxBodyBytes);
    t->easy = curl.easy_init();
    if (!t->easy) {
      post(queue, alive, std::move(t->done), WebResponse{false, 0, {}, "cannot start a web request"});
      return;
    }
    CURL* e = t->easy;
    curl.easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // The library loaded may be older than these headers: the older
    // options take over where the newer are unknown to it.
    bool limited = false;
#if LIBCURL_VERSION_NUM >= 0x075500
    limited = curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
              curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#endif
    if (!limited) {
      curl.easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
      curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    }
    // A declared length over the limit fails before the body is read.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl.easy_setopt(e, CURLOPT_USERAGENT, "velmora");
    if (curl.multi_add_handle(multi, e) != CURLM_OK) {
      curl.easy_cleanup(e);
      post(queue, alive, std::move(t->done), WebResponse{false, 0, {}, "cannot start a web request"});
      return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // stay good.
    active.emplace(e, std::move(t));
  }

  void finish(CURL* easy, CURLcode result) {
    auto it = active.find(easy);
    if (it == active.end()) return;
    Transfer& t = *it->second;
    // Stays 0 when no response came, as after a failed connection.
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebResponse r;
    r.status = static_cast<int>(status);
    if (result == CURLE_OK) {
      // A 404 is a completed transfer to curl: it keeps its body, but `ok` is false and the error
      // reads "HTTP status 404".
      r.ok = status >= 200 && status < 300;
      r.body = std::move(t.body);
      if (!r.ok) r.error = "HTTP status " + std::to_string(status);
    } else if (t.tooBig || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = WebClient::bodyOverLimit(t.maxBody);
    } else {
      r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl.easy_strerror(result));
    }
    post(queue, alive, std::move(t.done), std::move(r));
    // The handle leaves the multi before its cleanup, and the Transfer goes last, since `t` and
    // curl's pointers lead into it.
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    active.erase(it);
  }

  const Curl& curl;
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

// libcurl is loaded and started with the first request: a game that asks
// for nothing never pays for it.
CurlWebClient::Worker* CurlWebClient::worker() {
  if (!worker_ && !unavailable_) {
    const Curl* curl = loadCurl();
    if (curl) worker_ = std::make_unique<Worker>(*curl, queue_, alive_, options_);
    if (!worker_ || !worker_->multi) {
      worker_.reset();
      // Makes the failure final for this client, so later requests skip the attempt and the
      // warning is not repeated.
      unavailable_ = true;
      log_.warn("web: " + (curl ? std::string("cannot set up libcurl") : curlProblem) + "; every request will fail");
    }
  }
  return worker_.get();
}

CurlWebClient::~CurlWebClient() {
  *alive_ = false;
  // Joins the thread while the queue it posts to is still there; what it posts until then finds
  // the flag already cleared.
  worker_.reset();
}

void CurlWebClient::get(const std::string& url, std::function<void(const WebResponse&)> done) {
  // The largest size_t, so the client's own limit decides.
  getAtMost(url, static_cast<std::size_t>(-1), std::move(done));
}

void CurlWebClient::getAtMost(const std::string& url, std::size_t maxBodyBytes,
                              std::function<void(const WebResponse&)> done) {
  if (!isWebAddress(url)) {
    // Refused before worker() is called, so such an address does not load libcurl.
    post(queue_, alive_, std::move(done), WebResponse{false, 0, {}, "not an http or https address: " + url});
    return;
  }
  Worker* w = worker();
  if (!w) {
    post(queue_, alive_, std::move(done), WebResponse{false, 0, {}, "web requests are not available"});
    return;
  }
  w->add(Worker::Request{url, std::move(done), maxBodyBytes});
}

}  // namespace velmora::rt
