/*
 * Runs web requests through the page's fetch() and hands each answer to the game as a task on its
 * queue. FetchWebClient::get files the callback under a number and starts the script with that
 * number; the script calls velmora_fetch_done, which takes the entry out again and posts the
 * result. The table of waiting requests is shared by the clients, and each client's `alive` flag
 * marks which entries are its own.
 */
#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "platform/browser.h"

// Starts fetch(url) for request `id`; the answer comes back through
// _velmora_fetch_done(id, status, body, length, error). A declared length
// over `maxBytes` is refused before the body is read, and the body is
// counted as it streams in, so nothing over the cap is ever held.
EM_JS(void, velmora_fetch_start, (int id, const char* url, int timeoutMs, double maxBytes), {
  var address = UTF8ToString(url);
  var ctrl = typeof AbortController != 'undefined' ? new AbortController() : null;
  var timedOut = false;
  var finished = false;
  var timer = setTimeout(function() {
    // Set before the abort, so that the rejection the abort causes is reported below as a timeout.
    timedOut = true;
    if (ctrl) ctrl.abort();
  }, timeoutMs);
  var tooBig = {};
  var answer = function(status, bytes, error) {
    // The first outcome wins, so a request reports back once even if a later step fails.
    if (finished) return;
    finished = true;
    clearTimeout(timer);
    var length = bytes ? bytes.length : 0;
    // At least one byte, since an allocation of zero may give a null pointer. The copy is freed
    // right after the call, which is why velmora_fetch_done must copy what it keeps.
    var body = _malloc(Math.max(length, 1));
    if (bytes) HEAPU8.set(bytes, body);
    var text = error === null ? 0 : allocateUTF8(error);
    Module._velmora_fetch_done(id, status, body, length, text);
    _free(body);
    if (text) _free(text);
  };
  fetch(address, {signal: ctrl ? ctrl.signal : undefined, redirect: 'follow', credentials: 'omit'})
      .then(function(response) {
        var declared = response.headers.get('Content-Length');
        // A missing length gives null, and an unreadable one NaN, which is never greater; both
        // leave the limit to the count further down.
        if (declared !== null && Number(declared) > maxBytes) throw tooBig;
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then(function(buffer) {
            if (buffer.byteLength > maxBytes) throw tooBig;
            answer(response.status, new Uint8Array(buffer), null);
          });
        }
        var reader = response.body.getReader();
        var chunks = [];
        var total = 0;
        // Each read returns the promise of the next, so an error in any of them reaches the one
        // catch below.
        var next = function() {
          return reader.read().then(function(part) {
            if (part.done) {
              var all = new Uint8Array(total);
              var at = 0;
              chunks.forEach(function(c) {
                all.set(c, at);
                at += c.length;
              });
              answer(response.status, all, null);
              return;
            }
            total += part.value.length;
            // Checked before the part is kept: with a limit of 1000, 900 bytes read and a part of
            // 200 make 1100 and end the request.
            if (total > maxBytes) throw tooBig;
            chunks.push(part.value);
            return next();
          });
        };
        return next();
      })
      .catch(function(e) {
        // Compared by identity with this request's own object, so no network error can be taken
        // for it.
        if (e === tooBig) {
          if (ctrl) ctrl.abort();
          answer(0, null, 'response body larger than the limit of ' + maxBytes + ' bytes');
        } else if (timedOut) {
          answer(0, null, 'no answer within ' + timeoutMs + ' ms');
        } else {
          answer(0, null, String(e && e.message ? e.message : e));
        }
      });
});

namespace {

using velmora::rt::WebResponse;

struct Pending {
  // A plain pointer, not owned; the client's destructor removes its entries, so none outlives the
  // client through this table.
  velmora::rt::TaskQueue* queue;
  std::shared_ptr<bool> alive;
  std::function<void(const WebResponse&)> done;
};

std::map<int, Pending>& pending() {
  static std::map<int, Pending> requests;
  return requests;
}

// Shared by all clients, so that numbers do not clash in the one table.
int nextId = 1;

void post(velmora::rt::TaskQueue& queue, const std::shared_ptr<bool>& alive,
          std::function<void(const WebResponse&)> done, WebResponse response) {
  queue.post([alive, done = std::move(done), response = std::move(response)] {
    if (*alive && done) done(response);
  });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_fetch_done(int id, int status, const char* body, int length,
                                                        const char* error) {
  auto it = pending().find(id);
  // The client was destroyed while the fetch ran; its late answer is dropped.
  if (it == pending().end()) return;
  Pending p = std::move(it->second);
  pending().erase(it);
  WebResponse r;
  r.status = status;
  if (error) {
    r.error = error;
  } else {
    // A 404 keeps its status and body but has `ok` false and the error "HTTP status 404".
    r.ok = status >= 200 && status < 300;
    r.body.assign(body, static_cast<std::size_t>(length));
    if (!r.ok) r.error = "HTTP status " + std::to_string(status);
  }
  post(*p.queue, p.alive, std::move(p.done), std::move(r));
}

namespace velmora::rt {

FetchWebClient::FetchWebClient(TaskQueue& queue, FetchOptions options)
    : queue_(queue), options_(options), alive_(std::make_shared<bool>(true)) {}

FetchWebClient::~FetchWebClient() {
  *alive_ = false;
  // Entries are matched by the flag's address, not its value, so other clients' requests stay.
  for (auto it = pending().begin(); it != pending().end();) {
    it = it->second.alive == alive_ ? pending().erase(it) : std::next(it);
  }
}

void FetchWebClient::get(const std::string& url, std::function<void(const WebResponse&)> done) {
  if (!isWebAddress(url)) {
    post(queue_, alive_, std::move(done), WebResponse{false, 0, {}, "not an http or https address: " + url});
    return;
  }
  int id = nextId++;
  // Filed before the fetch starts, because an answer without an entry is dropped.
  pending().emplace(id, Pending{&queue_, alive_, std::move(done)});
  velmora_fetch_start(id, url.c_str(), static_cast<int>(options_.timeoutMs),
                      static_cast<double>(options_.maxBodyBytes));
}

}  // namespace velmora::rt
