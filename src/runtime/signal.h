#pragma once
// Keyed subscriptions with the runtime's listener rules:
// - a key that is already subscribed is not subscribed again, so one event
//   runs each handler once;
// - a handler may be removed at any time, also by itself while it runs;
//   removed handlers are skipped for the rest of that emission;
// - handlers added during an emission are first called by the next one.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::rt {

// Identity of a handler: the object it belongs to and a name that is unique
// within that object (for member functions, the member pointer itself).
struct ListenerKey {
  const void* owner = nullptr;
  std::string name;
  friend bool operator==(const ListenerKey&, const ListenerKey&) = default;

  template <class T, class M>
  static ListenerKey member(const T* obj, M T::*method) {
    std::string bytes(sizeof(method), '\0');
    std::memcpy(bytes.data(), &method, sizeof(method));
    return ListenerKey{obj, "member:" + bytes};
  }
  static ListenerKey named(const void* owner, std::string name) { return ListenerKey{owner, std::move(name)}; }
};

template <class... Args>
class Signal {
  struct Entry;  // declared ahead of Snapshot, which holds entries

 public:
  using Handler = std::function<void(Args...)>;

  // Returns false (and changes nothing) when the key is already subscribed.
  bool connect(ListenerKey key, Handler fn) { return add(std::move(key), std::move(fn), {}, false); }

  // As connect, but the handler lives only as long as `guard`: once the
  // guarded object is destroyed the handler is never called again and its
  // subscription is dropped. Clips that listen to longer-lived objects (the
  // stage, the platform) subscribe this way, so a handler can never run on
  // a clip that is gone.
  bool connectWhile(std::weak_ptr<const void> guard, ListenerKey key, Handler fn) {
    return add(std::move(key), std::move(fn), std::move(guard), true);
  }

  template <class T>
  bool connect(T* obj, void (T::*method)(Args...)) {
    return connect(ListenerKey::member(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
  }

  bool disconnect(const ListenerKey& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->alive && (*it)->key == key) {
        (*it)->alive = false;
        entries_.erase(it);
        return true;
      }
    }
    return false;
  }

  template <class T>
  bool disconnect(T* obj, void (T::*method)(Args...)) {
    return disconnect(ListenerKey::member(obj, method));
  }

  bool connected(const ListenerKey& key) const {
    for (auto& e : entries_) {
      if (e->alive && e->key == key && !(e->guarded && e->guard.expired())) return true;
    }
    return false;
  }

  void clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }

  std::size_t size() const { return entries_.size(); }

  // The handlers subscribed now, to be called later by emitTo: a dispatch
  // that reaches several signals takes all their snapshots first, so a
  // handler added anywhere during it first hears the next event.
  class Snapshot {
    friend class Signal;
    std::vector<std::shared_ptr<Entry>> entries;
  };
  Snapshot snapshot() {
    prune();
    Snapshot s;
    s.entries = entries_;
    return s;
  }
  static void emitTo(const Snapshot& s, Args... args) { run(s.entries, args...); }

  void emit(Args... args) {
    prune();
    run(entries_, args...);
  }

 private:
  static void run(std::vector<std::shared_ptr<Entry>> snapshot, Args... args) {
    for (auto& e : snapshot) {
      if (!e->alive) continue;
      if (e->guarded) {
        auto hold = e->guard.lock();  // kept alive while its handler runs
        if (!hold) continue;
        e->fn(args...);
      } else {
        e->fn(args...);
      }
    }
  }

  struct Entry {
    ListenerKey key;
    Handler fn;
    bool alive;
    std::weak_ptr<const void> guard;
    bool guarded;
  };

  bool add(ListenerKey key, Handler fn, std::weak_ptr<const void> guard, bool guarded) {
    prune();
    for (auto& e : entries_) {
      if (e->alive && e->key == key) return false;
    }
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(fn), true, std::move(guard), guarded}));
    return true;
  }

  // Drops subscriptions whose guarded object is gone.
  void prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
      if (e->guarded && e->guard.expired()) {
        e->alive = false;
        return true;
      }
      return false;
    });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace velmora::rt
