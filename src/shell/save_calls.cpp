// The root's save operations: saveFun and the pick-up's immediate save write
// the whole game through writeSlot; loadFun reads it back and brings what
// it read into the range the game can play; resetvaribl clears the fields a
// new game starts without. The key list and the record's layout are the
// state's (state/save_slot.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "inventory/ledger.h"
#include "shell/ads.h"
#include "state/my_var.h"
#include "state/save_slot.h"

namespace velmora {

namespace {
const rt::StoreValue kLiveValue = std::string();
}  // namespace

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
  // A piece on the pointer left its stack's counter at the press, but it is
  // still the player's until the release places it or gives it back: the
  // record counts it in its stack, so that a game saved mid-drag (the app
  // sent to the background) resumes with every piece.
  const double* inFlight = counterInFlight();
  for (const SlotKey& k : saveSlotKeys()) {
    switch (k.source) {
      case SlotSource::Live:
        so->set(std::string(k.key), kLiveValue);
        break;
      case SlotSource::Ads:
        so->set(std::string(k.key), *fields().get(*this, std::string(k.field)));
        break;
      case SlotSource::MyVar: {
        const auto* number = std::get_if<double*>(&MyVar::find(k.field)->ref);
        if (inFlight && number && *number == inFlight) {
          so->set(std::string(k.key), *inFlight + 1);
        } else {
          so->set(std::string(k.key), *MyVar::get(k.field));
        }
        break;
      }
    }
  }
  so->flush();
}

// A key that is absent, or holds a value of another type, reads as the
// start value of its field; the log names the keys of another type.
void Ads::loadFun() {
  rt::KeyValueStore* so = MyVar::so;
  if (!so) {
    log().warn("load: no store is open; nothing was loaded");
    return;
  }
  std::string error;
  std::string wrongType;
  auto misread = [&wrongType](std::string_view key) {
    wrongType += (wrongType.empty() ? "" : ", ") + std::string(key);
  };
  for (const SlotKey& k : saveSlotKeys()) {
    if (k.source == SlotSource::Live) continue;
    std::optional<rt::StoreValue> stored = so->get(std::string(k.key));
    if (k.source == SlotSource::MyVar) {
      const MyVarField* f = MyVar::find(k.field);
      if (!stored || !MyVar::set(k.field, *stored, error)) {
        if (stored) misread(k.key);
        MyVar::set(k.field, f->start, error);
      }
      continue;
    }
    const auto* entry = fields().find(std::string(k.field));
    if (!stored || !fields().set(*this, entry->name, *stored, error)) {
      if (stored) misread(k.key);
      fields().set(*this, entry->name, entry->start, error);
    }
    if (k.key == std::string_view("arr")) arr = dummyarry;
  }
  if (!wrongType.empty()) log().warn("load: saved values of the wrong type were read as their start values: " + wrongType);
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
  // No room gives sticks or nails; the round and symbol stacks are
  // mended from their pieces' flags below.
  for (auto [name, counter] : {std::pair{"StickCount", &MyVar::StickCount}, std::pair{"NailCount", &MyVar::NailCount}}) {
    if (*counter != 0) {
      *counter = 0;
      fixed.push_back(name);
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
  if (!fixed.empty()) {
    std::string names;
    for (std::string_view n : fixed) {
      if (names.find(n) != std::string::npos) continue;
      names += (names.empty() ? "" : ", ") + std::string(n);
    }
    log().warn("load: saved values out of range were brought back into range: " + names);
  }
  // What the flags say was taken and not yet used is held, whatever the
  // held list and the counters say: a damaged record never starts a game
  // that cannot be finished.
  const std::string mended = ledger::mend(array);
  if (!mended.empty()) log().warn("load: the record was mended to match its progress: " + mended);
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
