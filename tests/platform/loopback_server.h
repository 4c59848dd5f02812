/*
 * Gives web tests a real socket to talk to. The constructor opens the port and starts the thread,
 * after which a test can fill the table and read the request count while the server runs. run()
 * waits on the listening socket and a stop pipe together; the destructor writes to the pipe, joins
 * the thread and then closes the descriptors. The table is guarded by a mutex and the count is
 * atomic, since both threads use them.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the web tests. It answers each request
// from a table of canned raw responses keyed by path; a path marked `hang`
// gets no answer until the server stops. Connections are handled one at a
// time on the server's own thread.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

class LoopbackServer {
 public:
  LoopbackServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide;
    // getsockname() reads the choice back.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (::pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
    // Started last, because run() uses the socket and the pipe at once.
    thread_ = std::thread([this] { run(); });
  }

  ~LoopbackServer() {
    char c = 'x';
    [[maybe_unused]] auto n = ::write(stopPipe_[1], &c, 1);
    // The join must come before the closes: until it returns, the thread may still use these
    // descriptors and add to held_, which has no lock.
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listenFd_);
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  // `raw` is sent as it stands, then the connection is closed.
  void route(const std::string& path, std::string raw) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(raw);
  }
  void routeHang(const std::string& path) { route(path, kHang); }

  // Extra headers must bring their own \r\n at the end of each line, since the blank line before
  // the body follows them directly.
  static std::string response(int status, const std::string& body, const std::string& headers = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
  }
  // No Content-Length: the body ends when the connection closes.
  static std::string unsizedResponse(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
  }

  int requests() const { return requests_; }

 private:
  // Starts with a control byte so that it cannot equal a real HTTP response.
  static constexpr const char* kHang = "\x01hang";

  void run() {
    for (;;) {
      pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      // Checked before the listening socket, so a stop wins over a connection that is waiting.
      if (fds[1].revents) return;
      int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      serve(fd);
    }
  }

  void serve(int fd) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers; a request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      // A client silent for a second is answered from what has arrived, so it cannot block the
      // thread for good.
      if (::poll(&p, 1, 1000) <= 0) break;
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      request.append(buf, static_cast<std::size_t>(n));
    }
    ++requests_;
    std::string path;
    auto sp1 = request.find(' ');
    auto sp2 = request.find(' ', sp1 + 1);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
    // "/a". A query string stays part of the key. Without two spaces the path stays empty.
    if (sp1 != std::string::npos && sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string raw;
    {
      // The answer is copied under the lock and sent after it, so a slow client does not hold up
      // route().
      std::lock_guard lock(mutex_);
      auto it = routes_.find(path);
      raw = it == routes_.end() ? response(404, "no route") : it->second;
    }
    if (raw == kHang) {
      // Left open so the client sees silence and not a closed connection; the destructor closes
      // it.
      held_.push_back(fd);
      return;
    }
    std::size_t done = 0;
    while (done < raw.size()) {
      // send() may take part of the data, hence the loop. MSG_NOSIGNAL makes a client that hung up
      // an error here instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(fd, raw.data() + done, raw.size() - done, MSG_NOSIGNAL);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }

  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> routes_;
  std::vector<int> held_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace velmora::test
