// The `expect` lines of a playtest script.
#include <algorithm>
#include <cmath>

#include "inventory/ledger.h"
#include "layout.h"
#include "runner.h"
#include "runtime/text_field.h"
#include "state/field_value.h"
#include "state/my_var.h"

namespace velmora::playtest {

namespace {

// `text` in double quotes, for a failure's expected and actual values.
std::string inQuotes(const std::string& text) {
  std::string out(1, '"');
  out += text;
  out += '"';
  return out;
}

// Returns whether the word was understood, not its value; for any other word `out` is left unset.
bool parseBool(const std::string& w, bool& out) {
  if (w == "true" || w == "on") {
    out = true;
    return true;
  }
  if (w == "false" || w == "off") {
    out = false;
    return true;
  }
  return false;
}

// Two doubles may differ by less than 1e-9, so 0.1 + 0.2 matches 0.3. Everything else is compared
// exactly, and values of different types are not equal.
bool sameValue(const state::Value& a, const state::Value& b) {
  if (const double* x = std::get_if<double>(&a)) {
    if (const double* y = std::get_if<double>(&b)) return std::fabs(*x - *y) < 1e-9;
  }
  return a == b;
}

// The record as it stands on the device, not as the game holds it in memory.
std::optional<std::vector<std::pair<std::string, rt::StoreValue>>> deviceRecord(World& world) {
  auto bytes = world.deviceBytes(MyVar::kStoreName);
  // Nothing stored yet counts as an empty record, so `expect store-size 0` holds then. That keeps
  // an empty optional free to mean bytes that do not decode.
  if (!bytes) return std::vector<std::pair<std::string, rt::StoreValue>>{};
  std::string error;
  return rt::KeyValueStore::decode(*bytes, error);
}

// Whether the art of `clip` or of a clip shown below it draws a text that
// contains `text`: the lines that the pictures write, which no text field
// holds (a close-up's hint, a panel's caption).
bool drawsText(const rt::Clip& clip, const std::string& text) {
  // A clip has two drawings, and both are searched. The text must lie within a single text
  // command; a sentence split over two commands is not found.
  for (const rt::Drawing* art : {&clip.art(), &clip.graphics()}) {
    for (const rt::DrawCommand& cmd : art->commands()) {
      if (const auto* t = std::get_if<rt::TextCmd>(&cmd); t && t->text.find(text) != std::string::npos) return true;
    }
  }
  // Visibility is tested for children only, so a hidden clip that the script names itself is still
  // searched.
  for (const rt::ClipPtr& child : clip.children()) {
    if (child->visible && drawsText(*child, text)) return true;
  }
  return false;
}

}  // namespace

// There are two ways out. A line that is malformed or names something that is not there leaves
// through error(). A line that was understood hands its result to check() and returns true whether
// or not the expectation held. A new kind of expectation should keep the two apart.
bool Runner::expect(const Command& c) {
  const auto& w = c.words;
  if (w.size() < 2) return error(c, "expect what?");
  const std::string& what = w[1];
  // Counts all the words, including `expect` and the kind: `expect frame PATH 3` has four.
  auto need = [&](std::size_t n) { return w.size() == n; };

  if (what == "frame" || what == "label") {
    if (!need(4)) return error(c, "expect " + what + " PATH VALUE");
    rt::Clip* clip = resolve(w[2]);
    if (!clip) return error(c, "no clip at " + w[2]);
    if (what == "frame") {
      int want = std::atoi(w[3].c_str());
      check(c, clip->currentFrame() == want, w[3], std::to_string(clip->currentFrame()));
    } else {
      // The value may be written with or without quotes: where unquote gives nothing, the word is
      // taken as it stands.
      std::string want = unquote(w[3]).value_or(w[3]);
      check(c, clip->currentLabel() == want, inQuotes(want), inQuotes(clip->currentLabel()));
    }
    return true;
  }
  if (what == "scene") {
    if (!need(3)) return error(c, "expect scene NAME");
    std::string want = unquote(w[2]).value_or(w[2]);
    std::string got = world_->host.ads().currentLabel();
    // An empty label is shown as "(no label)" in the message only; the comparison uses the label
    // itself.
    check(c, got == want, want, got.empty() ? "(no label)" : got);
    return true;
  }
  if (what == "visible" || what == "exists") {
    if (!need(4)) return error(c, "expect " + what + " PATH BOOL");
    bool want;
    if (!parseBool(w[3], want)) return error(c, "expected true or false");
    rt::Clip* clip = resolve(w[2]);
    // Here a missing clip is a valid answer, while for `visible` it is an error in the script.
    if (what == "exists") {
      check(c, (clip != nullptr) == want, w[3], clip ? "true" : "false");
    } else {
      if (!clip) return error(c, "no clip at " + w[2]);
      // Reads the clip's own flag, so a clip inside a hidden parent can still be reported as
      // visible.
      check(c, clip->visible == want, w[3], clip->visible ? "true" : "false");
    }
    return true;
  }
  if (what == "text") {
    if (!need(4)) return error(c, "expect text PATH \"TEXT\"");
    // The cast gives null both for a path that leads nowhere and for a clip of another type, so
    // one message serves both.
    auto* field = dynamic_cast<rt::TextField*>(resolve(w[2]));
    if (!field) return error(c, w[2] + " is not a text field");
    std::string want = unquote(w[3]).value_or(w[3]);
    const std::string shown = field->text();
    check(c, shown == want, "\"" + want + "\"", "\"" + shown + "\"");
    return true;
  }
  if (what == "drawn") {
    if (!need(5)) return error(c, "expect drawn PATH \"TEXT\" BOOL");
    bool want;
    if (!parseBool(w[4], want)) return error(c, "expected true or false");
    rt::Clip* clip = resolve(w[2]);
    if (!clip) return error(c, "no clip at " + w[2]);
    const std::string text = unquote(w[3]).value_or(w[3]);
    const bool got = drawsText(*clip, text);
    // The expected text in the message follows the wanted value, so a failed `false` reads as "no
    // line with" the text, but "drawn".
    check(c, got == want, want ? "a line with " + inQuotes(text) : "no line with " + inQuotes(text),
          got ? "drawn" : "not drawn");
    return true;
  }
  if (what == "var") {
    if (!need(4)) return error(c, "expect var NAME VALUE");
    std::optional<state::Value> got;
    // The prefix chooses the source and is cut off before the lookup: 6 characters for "MyVar.", 4
    // for "Ads.". A name with neither prefix leaves `got` empty and ends in the error below.
    if (w[2].rfind("MyVar.", 0) == 0) got = MyVar::get(w[2].substr(6));
    if (w[2].rfind("Ads.", 0) == 0) got = Ads::fields().get(world_->host.ads(), w[2].substr(4));
    if (!got) return error(c, "no field " + w[2] + " (write Ads.NAME or MyVar.NAME)");
    std::string err;
    // The wanted word is read as the type the field holds now, so a word that does not suit that
    // type is a script error and not a failed check.
    auto want = state::parseValue(state::typeOf(*got), w[3], err);
    if (!want) return error(c, err);
    check(c, sameValue(*got, *want), state::formatValue(*want), state::formatValue(*got));
    return true;
  }
  if (what == "winnable") {
    // Only sets the flag; this line itself checks nothing.
    if (w.size() == 3 && w[2] == "always") {
      winnableAlways_ = true;
      return true;
    }
    if (!need(2)) return error(c, "expect winnable [always]");
    const ledger::Verdict v = ledger::check(world_->host.ads());
    check(c, v.winnable, "a game that can still be finished", v.why);
    return true;
  }
  if (what == "fits") {
    if (w.size() == 3 && w[2] == "always") {
      fitsAlways_ = true;
      return true;
    }
    if (!need(2)) return error(c, "expect fits [always]");
    const std::vector<std::string> problems = fitProblems();
    // Each problem is recorded as a failure of its own, so one line can give several. A result
    // without problems is recorded as a single pass.
    for (const std::string& p : problems) check(c, false, "every text inside its box", p);
    if (problems.empty()) check(c, true, "", "");
    return true;
  }
  if (what == "lock") {
    bool want;
    if (!need(3) || !parseBool(w[2], want)) return error(c, "expect lock on/off");
    rt::Clip* root = world_->runtime.stage.root();
    // The lock counts as on only when the root takes no pointer input for itself and none for its
    // children. With just one of the two off, or with no root, it reads as off.
    bool locked = root && !root->mouseEnabled && !root->mouseChildren;
    check(c, locked == want, w[2], locked ? "on" : "off");
    return true;
  }
  if (what == "store" || what == "store-size") {
    auto record = deviceRecord(*world_);
    if (!record) {
      // Bytes that do not decode fail the check and do not count as a mistake in the script.
      check(c, false, "a readable record", "a record that does not decode");
      return true;
    }
    if (what == "store-size") {
      if (!need(3)) return error(c, "expect store-size N");
      // The size is the number of keys in the record, not of bytes.
      check(c, record->size() == std::size_t(std::atoi(w[2].c_str())), w[2], std::to_string(record->size()));
      return true;
    }
    if (!need(4)) return error(c, "expect store KEY VALUE");
    for (const auto& [key, value] : *record) {
      if (key != w[2]) continue;
      std::string err;
      // As with `var`, the type comes from the value found, here the one stored under the key. The
      // first entry with that key decides, and the loop ends there.
      auto want = state::parseValue(state::typeOf(value), w[3], err);
      if (!want) return error(c, err);
      check(c, sameValue(value, *want), state::formatValue(*want), state::formatValue(value));
      return true;
    }
    check(c, false, w[3], "no key " + w[2] + " on the device");
    return true;
  }
  if (what == "log" || what == "opened") {
    // With a count: exactly that many lines (pages opened) contain the text.
    if (!need(3) && !need(4)) return error(c, "expect " + what + " \"TEXT\" [N]");
    std::string want = unquote(w[2]).value_or(w[2]);
    int found = 0;
    const auto& lines = what == "log" ? world_->fakes.log.lines() : world_->fakes.browser.opened();
    // Counts lines, not occurrences: a line that has the text twice adds one.
    for (const auto& line : lines) found += line.find(want) != std::string::npos ? 1 : 0;
    if (need(4)) {
      int count = std::atoi(w[3].c_str());
      // The digit test catches words such as 3x, which atoi would read as 3. A count of 0 is
      // allowed and asserts that the text does not appear.
      if (count < 0 || w[3].find_first_not_of("0123456789") != std::string::npos) {
        return error(c, "the count is a whole number");
      }
      check(c, found == count, std::to_string(count) + " containing \"" + want + "\"", std::to_string(found));
    } else {
      check(c, found > 0, "a line containing \"" + want + "\"", "none");
    }
    return true;
  }
  if (what == "played") {
    // A sound whose name contains TEXT started since the last such check.
    if (!need(3)) return error(c, "expect played \"TEXT\"");
    std::string want = unquote(w[2]).value_or(w[2]);
    const auto& started = world_->fakes.sound.started();
    std::string since;
    bool found = false;
    // Goes through the whole stretch since the last check even after a match, so that a failure
    // can list every sound that was started.
    for (std::size_t i = std::min(playedSeen_, started.size()); i < started.size(); ++i) {
      found = found || started[i].find(want) != std::string::npos;
      since += (since.empty() ? "" : ", ") + started[i];
    }
    // Moves past everything just looked at, whether or not it matched. If two sounds start
    // together, a first check for one uses up the other as well, and a second check then sees only
    // what started later.
    playedSeen_ = started.size();
    check(c, found, "a sound named with \"" + want + "\"", since.empty() ? "none" : since);
    return true;
  }
  if (what == "playing") {
    if (!need(3)) return error(c, "expect playing N");
    const int got = world_->fakes.sound.playing();
    std::string names = world_->fakes.sound.loopName();
    // Only the number decides; the name of the loop is added to help read a failure.
    check(c, got == std::atoi(w[2].c_str()), w[2],
          std::to_string(got) + (names.empty() ? "" : " (the loop " + names + ")"));
    return true;
  }
  if (what == "prop") {
    if (!need(5)) return error(c, "expect prop PATH NAME VALUE");
    rt::Clip* clip = resolve(w[2]);
    if (!clip) return error(c, "no clip at " + w[2]);
    double got;
    const std::string& p = w[3];
    // These are the clip's own values, not its place on the stage after its parents are applied.
    // For `filters` the value is how many there are.
    if (p == "x") got = clip->x;
    else if (p == "y") got = clip->y;
    else if (p == "scaleX") got = clip->scaleX;
    else if (p == "scaleY") got = clip->scaleY;
    else if (p == "rotation") got = clip->rotation();
    else if (p == "alpha") got = clip->alpha;
    else if (p == "filters") got = static_cast<double>(clip->filters.size());
    else return error(c, "no display property " + p);
    double want = std::atof(w[4].c_str());
    // The margin allows for rounding in computed positions: 0.995 passes for 1, 0.98 does not.
    check(c, std::fabs(got - want) <= 0.01, w[4], std::to_string(got));
    return true;
  }
  if (what == "layout") {
    if (!need(2)) return error(c, "expect layout");
    std::optional<rt::Rect> banner;
    // The banner's area is passed on only while a banner is shown; otherwise the layout is judged
    // without one.
    if (world_->ads.bannerShown()) banner = bannerArea();
    const std::vector<std::string> problems = layoutProblems(world_->runtime.stage, banner);
    for (const std::string& p : problems) check(c, false, "a clear and readable layout", p);
    if (problems.empty()) check(c, true, "", "");
    return true;
  }
  return error(c, "unknown expectation " + what);
}

}  // namespace velmora::playtest
