// The save slot: one record in the store "velmora15". Its key list, in the
// order the root's saveFun writes it (shell/save_calls.cpp), is the Ads keys
// below followed by the saved MyVar fields in their key order; the record's
// layout is upgraded here before the game reads it.
#include "state/save_slot.h"

#include <algorithm>
#include <string>

#include "state/my_var.h"

namespace velmora {

namespace {

// Keys 1 to 24. A live object (a sound, a timer, a clip) cannot outlive the
// run: its key is written with an empty value and never read back.
const SlotKey kAdsKeys[] = {
    {"timeCnt", SlotSource::Ads, "timeCnt"},
    {"lastFrame", SlotSource::MyVar, "lastFrame"},
    {"bgSndObj", SlotSource::Live, ""},
    {"gid", SlotSource::Live, ""},
    {"cleartimer", SlotSource::Live, ""},
    {"backArray", SlotSource::Ads, "backArray"},
    {"sizingMc", SlotSource::Live, ""},
    {"dummyclip", SlotSource::Live, ""},
    {"min", SlotSource::Ads, "min"},
    {"sec", SlotSource::Ads, "sec"},
    {"ksk", SlotSource::Ads, "ksk"},
    {"objectTaken", SlotSource::Ads, "objectTaken"},
    {"timerunss", SlotSource::Ads, "timerunss"},
    {"subSoundObj", SlotSource::Live, ""},
    {"score", SlotSource::Ads, "score"},
    {"anothermov", SlotSource::Live, ""},
    {"ans", SlotSource::Ads, "ans"},
    {"pFrame", SlotSource::Ads, "pFrame"},
    {"gesec", SlotSource::Ads, "gesec"},
    {"puzzlearry", SlotSource::Ads, "puzzlearry"},
    {"arr", SlotSource::Ads, "dummyarry"},
    {"sub", SlotSource::Ads, "sub"},
    {"mm", SlotSource::Ads, "mm"},
    {"array", SlotSource::Ads, "array"},
};

}  // namespace

const std::vector<SlotKey>& saveSlotKeys() {
  static const std::vector<SlotKey> keys = [] {
    std::vector<SlotKey> out(std::begin(kAdsKeys), std::end(kAdsKeys));
    for (const MyVarField& f : MyVar::fields()) {
      if (f.slotKey > static_cast<int>(std::size(kAdsKeys))) out.push_back({f.name, SlotSource::MyVar, f.name});
    }
    return out;
  }();
  return keys;
}

namespace {
// No layout before the first: a record from before layouts were numbered
// already holds layout 1's keys, and needs no step.
const std::vector<SlotMigration> kSlotMigrations = {};
}  // namespace

void upgradeSlot(rt::KeyValueStore& so, int current) { upgradeSlot(so, current, kSlotMigrations); }

void upgradeSlot(rt::KeyValueStore& so, int current, const std::vector<SlotMigration>& steps) {
  if (so.size() > 0) {
    int at = std::max(so.layout(), 1);
    if (at > current) {
      so.setAside("written by a newer game: key layout " + std::to_string(at) + ", this game reads up to " +
                  std::to_string(current));
    }
    while (so.size() > 0 && at < current) {
      auto step = std::find_if(steps.begin(), steps.end(), [at](const SlotMigration& m) { return m.from == at; });
      if (step == steps.end()) {
        so.setAside("key layout " + std::to_string(at) + " has no way to layout " + std::to_string(current));
        break;
      }
      step->step(so);
      ++at;
    }
  }
  so.setLayout(current);
}

void reportUnresumableSlot(const rt::KeyValueStore& so, rt::Log& log) {
  if (so.size() == 0) return;
  std::optional<rt::StoreValue> frame = so.get("lastFrame");
  std::string held;
  if (!frame) {
    held = "no lastFrame";
  } else if (auto* n = std::get_if<std::int32_t>(&*frame)) {
    if (*n >= 1) return;
    held = "lastFrame " + std::to_string(*n);
  } else {
    held = std::string("lastFrame as a ") +
           (std::holds_alternative<double>(*frame) ? "Number" : "value of another type") + ", not an int";
  }
  log.warn("save slot: the record holds " + held + "; Load is not offered");
}

}  // namespace velmora
