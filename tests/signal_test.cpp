// Keyed subscriptions: a guarded handler dies with the object it belongs to.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/signal.h"

namespace velmora::test {
namespace {

using rt::ListenerKey;

TEST(Signal, GuardedHandlerStopsWithItsOwnerAndFreesItsKey) {
  rt::Signal<int> sig;
  auto owner = std::make_shared<int>(0);
  int heard = 0;
  const ListenerKey key = ListenerKey::named(owner.get(), "tick");
  // The handler captures the raw pointer because a captured shared_ptr would keep the owner alive
  // through its own subscription. The term *raw * 0 reads the owner without changing the sum.
  ASSERT_TRUE(sig.connectWhile(owner, key, [&heard, raw = owner.get()](int v) { heard += v + *raw * 0; }));
  EXPECT_FALSE(sig.connectWhile(owner, key, [&](int) { heard += 100; })) << "same key twice";
  sig.emit(1);
  EXPECT_EQ(heard, 1);

  owner.reset();
  sig.emit(1);
  EXPECT_EQ(heard, 1) << "the owner is gone: its handler must not run";
  EXPECT_FALSE(sig.connected(key));
  EXPECT_EQ(sig.size(), 0u);
}

TEST(Signal, OwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameEmit) {
  rt::Signal<> sig;
  auto owner = std::make_shared<int>(7);
  int later = 0;
  // Connected first, so it runs first and drops the only strong reference in the middle of the
  // emit. The guard therefore has to be checked right before each handler, not once at the start.
  sig.connect(ListenerKey::named(nullptr, "killer"), [&] { owner.reset(); });
  std::weak_ptr<int> weak = owner;
  sig.connectWhile(owner, ListenerKey::named(owner.get(), "victim"), [&later, weak] {
    ASSERT_FALSE(weak.expired());
    ++later;
  });
  sig.emit();
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace velmora::test
