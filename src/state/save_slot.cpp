// The save slot: one record in the store "velmora15", written by saveFun,
// read by loadFun. Its key list, in the order saveFun writes it, is the Ads
// keys below followed by the saved MyVar fields in their key order.
#include "state/save_slot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/ads.h"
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

const rt::StoreValue kLiveValue = std::string();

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

void Ads::saveFun() {
  if (!once) return;
  writeSlot();
}

void Ads::writeSlot() {
  rt::KeyValueStore* so = MyVar::so;
  if (!so) {
    log().warn("save: no store is open; the game was not saved");
    return;
  }
  for (const SlotKey& k : saveSlotKeys()) {
    switch (k.source) {
      case SlotSource::Live:
        so->set(std::string(k.key), kLiveValue);
        break;
      case SlotSource::Ads:
        so->set(std::string(k.key), *fields().get(*this, std::string(k.field)));
        break;
      case SlotSource::MyVar:
        so->set(std::string(k.key), *MyVar::get(k.field));
        break;
    }
  }
  so->flush();
}

// A key that is absent, or holds a value of another type, reads as the
// start value of its field.
void Ads::loadFun() {
  rt::KeyValueStore* so = MyVar::so;
  if (!so) {
    log().warn("load: no store is open; nothing was loaded");
    return;
  }
  std::string error;
  for (const SlotKey& k : saveSlotKeys()) {
    if (k.source == SlotSource::Live) continue;
    std::optional<rt::StoreValue> stored = so->get(std::string(k.key));
    if (k.source == SlotSource::MyVar) {
      const MyVarField* f = MyVar::find(k.field);
      if (!stored || !MyVar::set(k.field, *stored, error)) MyVar::set(k.field, f->start, error);
      continue;
    }
    const auto* entry = fields().find(std::string(k.field));
    if (!stored || !fields().set(*this, entry->name, *stored, error)) fields().set(*this, entry->name, entry->start, error);
    if (k.key == std::string_view("arr")) arr = dummyarry;
  }
  // The writer never stores `once`, so a resumed game always runs its
  // first-entry set-up; a record that claims otherwise is not believed.
  once = false;
  keepLoadedValuesPlayable();
}

// A record can hold any value of the right type (a damaged or edited file).
// Values that would crash or stall the game are brought back into range,
// and the log names them once.
void Ads::keepLoadedValuesPlayable() {
  std::vector<std::string_view> fixed;
  for (const MyVarField& f : MyVar::fields()) {
    if (auto* number = std::get_if<double*>(&f.ref); number && !std::isfinite(**number)) {
      **number = std::get<double>(f.start);
      fixed.push_back(f.name);
    }
  }
  const double open = MyVar::TopCount;
  if (open < 0 || open > 5 || open != std::floor(open)) {
    MyVar::TopCount = 0;
    MyVar::HitClip = false;
    fixed.push_back("TopCount");
  }
  // A stack holds whole pieces, at most as many as the rooms give: three
  // round pieces, two symbol pieces, and no sticks or nails.
  const struct {
    std::string_view name;
    double* counter;
    double most;
  } stacks[] = {{"RoundCount", &MyVar::RoundCount, 3},
                {"SymbolCount", &MyVar::SymbolCount, 2},
                {"StickCount", &MyVar::StickCount, 0},
                {"NailCount", &MyVar::NailCount, 0}};
  for (const auto& s : stacks) {
    const double kept = std::clamp(std::round(*s.counter), 0.0, s.most);
    if (kept != *s.counter) {
      *s.counter = kept;
      fixed.push_back(s.name);
    }
  }
  auto keep = [&fixed](auto& value, auto low, auto high, std::string_view name) {
    const auto kept = std::clamp(value, low, high);
    if (kept != value) {
      value = kept;
      fixed.push_back(name);
    }
  };
  if (!std::isfinite(timeCnt)) {
    timeCnt = 600;
    fixed.push_back("timeCnt");
  }
  keep(timeCnt, 0.0, 600.0, "timeCnt");
  keep(timerunss, 0, kMaxCountedSeconds, "timerunss");
  keep(score, 0, 7 * kMaxCountedSeconds, "score");
  if (fixed.empty()) return;
  std::string names;
  for (std::string_view n : fixed) {
    if (names.find(n) != std::string::npos) continue;
    names += (names.empty() ? "" : ", ") + std::string(n);
  }
  log().warn("load: saved values out of range were brought back into range: " + names);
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

void Ads::resetvaribl() {
  array.clear();
  backArray.clear();
  puzzlearry.clear();
  arr.clear();
  dummyarry.clear();
  once = false;
  timerunss = score = 0;
  // Assigned char by char: GCC 12 at -O3 warns falsely (-Wrestrict) on
  // assigning a short literal to a string here.
  min.assign(1, '0');
  sec.assign(1, '0');
  objectTaken = ans = gesec = sub = mm = 0;
  abcdefgh = coomonboo = false;
  total = 65;
}

}  // namespace velmora
