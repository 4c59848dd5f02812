/*
 * Plays parsed script commands against a game built on fake services. World wires the fakes into
 * the host and starts it; Runner::run passes each command to step(), which works the stage, the
 * clock, the game's fields or the fakes, and then makes the standing `always` checks. There are
 * two ways to go wrong: error() returns false and ends the script, while a FAIL is counted and the
 * script goes on. Game time moves on the virtual clock, by `wait` or by the frames that pointer
 * commands advance.
 */
#include "runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "fits.h"
#include "inventory/ledger.h"
#include "platform/image_loader.h"
#include "platform/shipped_data.h"
#include "platform/software_canvas.h"
#include "runtime/render_tree.h"
#include "runtime/text_field.h"
#include "runtime/words.h"
#include "shell/operations.h"
#include "state/field_value.h"
#include "state/my_var.h"
#include "wav.h"

namespace velmora::playtest {

using rt::Point;

namespace {
// Takes the fakes' services and swaps in the World's raster, and its file stores when there are
// any; otherwise the fakes' own stores remain. The services get plain pointers, so the World keeps
// ownership. It runs while the World is still being constructed and reads w.files, which must be
// initialised by then.
rt::Services platform(World& w) {
  rt::Services s = w.fakes.services();
  s.raster = &w.raster;
  if (w.files) s.stores = w.files.get();
  return s;
}

// Null means no store folder was given, and platform() then leaves the fake stores in place.
std::unique_ptr<rt::FileStoreProvider> fileStores(const std::string& dir, rt::Log& log) {
  if (dir.empty()) return nullptr;
  return std::make_unique<rt::FileStoreProvider>(dir, log);
}

// A whole file at once; empty when it cannot be read.
std::string readWhole(const std::filesystem::path& path) {
  // The error_code overload does not throw on a missing file; the code is looked at below,
  // together with the stream, before the size is used.
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A short read gives an empty result, never the part that was read.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// The pictures the game ships with are decoded up front and served by the
// fake loader, so that screenshots show them and every run is the same.
// They are decoded once per process: every restart and every script shares
// them (the game only reads them).
void offerShippedImages(rt::FakeImageLoader& images, const std::string& dataDir) {
  static std::map<std::string, std::vector<std::pair<std::string, rt::PixelDataPtr>>> decoded;
  // `fresh` is true only for the first call with this folder. A folder that could not be opened
  // leaves an empty entry and is not tried again.
  auto [it, fresh] = decoded.try_emplace(dataDir);
  if (fresh) {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir, ec)) {
      if (e.path().extension() != ".png") continue;
      rt::ImageResult r = rt::decodeImage(readWhole(e.path()), rt::ImageOptions{});
      if (r.pixels) it->second.emplace_back(e.path().string(), r.pixels);
    }
  }
  // Done on every call, fresh or not, because each World has an image loader of its own to fill.
  for (const auto& [path, pixels] : it->second) images.add(path, pixels);
}

// The fake mixer plays each shipped sound for as long as its file lasts.
void offerShippedSounds(rt::FakeSoundMixer& sound, const std::string& dataDir) {
  // With an error code, a missing sounds folder means an empty loop instead of an exception.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dataDir) / "sounds", ec)) {
    if (e.path().extension() != ".wav") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (auto wav = synth::decodeWav(bytes); wav && wav->rate > 0) {
      // The sound is known by its file name without the extension, and its length is in
      // milliseconds: 22050 samples at a rate of 44100 give 500. The rate > 0 test above keeps the
      // division from dividing by zero.
      sound.setLength(e.path().stem().string(), 1000.0 * double(wav->samples.size()) / wav->rate);
    }
  }
}
}  // namespace

// `host` is built from `files`, `runtime` and the fakes, so those members must be declared before
// it: C++ initialises members in the order of their declaration, whatever the order of this list.
// The body then prepares what the game may read as it starts.
World::World(const std::string& storeDir)
    : files(fileStores(storeDir, fakes.log)),
      host(runtime, platform(*this), Extensions{&ads, &video, &push, &rating}, rt::shippedDataDir(VELMORA_DATA_DIR)) {
  // Art that grows with its words measures them as the shots draw them.
  rt::installTextMeasure();
  // Rating and push start out unsupported; a script turns them on with `rating supported on` or
  // `push supported on`, followed by `restart`.
  rating.supported = false;
  push.supported = false;
  offerShippedImages(fakes.images, rt::shippedDataDir(VELMORA_DATA_DIR));
  offerShippedSounds(fakes.sound, rt::shippedDataDir(VELMORA_DATA_DIR));
  // The mixer follows the virtual clock, so sounds end in game time and not in real time. The
  // lambda keeps this World's address, so the World must not be moved; the Runner holds it through
  // a unique_ptr.
  fakes.sound.setClock([this] { return double(runtime.clock.now()) / 1000.0; });
  // The architecture is read when the root is made.
  fakes.lifecycle.setArchitecture("ARM");
  // A fixed seed, so that pictures of one script can be compared between runs.
  host.context().snowSeed = 1;
  // Scripts answer for the feed with `web ADDRESS ...` on the fake web,
  // whatever feed (if any) this build has.
  host.context().newsFeed = kScriptNewsFeed;
  // Comes last, because the architecture, seed, feed and pictures set above must be in place when
  // the root is made.
  host.start();
}
World::~World() = default;

// Reads a record from wherever this World stores it: the fake disk, or the file in the store
// folder. With files, any state other than Bytes comes back as nullopt.
std::optional<std::string> World::deviceBytes(const std::string& name) {
  if (!files) return fakes.disk.read(name);
  rt::StoredRecord found = rt::FileStoreBackend(files->recordPath(name)).read();
  if (found.state != rt::StoredRecord::State::Bytes) return std::nullopt;
  return found.bytes;
}

// Making the World already starts the game, so it is running before the first command. A script
// that changes an answer read at the start, such as `arch`, has to `restart` afterwards.
Runner::Runner(std::ostream& out, std::string shotsDir, std::string storeDir)
    : out_(out), shotsDir_(std::move(shotsDir)), world_(std::make_unique<World>(storeDir)) {}

namespace {

std::string where(const Command& c) { return c.file + ":" + std::to_string(c.line); }

// Builds the path from the clip upwards, in the form resolve() takes, such as "bar.@Arrow" for an
// unnamed child. The loop stops before the clip without a parent, so the root is left out of paths
// and gives "root" by itself.
std::string clipName(const rt::Clip* c) {
  if (!c) return "the stage";
  std::string path;
  for (const rt::Clip* p = c; p && p->parent(); p = p->parent()) {
    std::string n = p->name().empty() ? std::string("@") + p->className() : p->name();
    path = path.empty() ? n : n + "." + path;
  }
  return path.empty() ? "root" : path;
}

}  // namespace

// Returns false every time, so that callers can write `return error(...)`. It leaves failed_
// alone; main learns of the error from run()'s result.
bool Runner::error(const Command& c, const std::string& why) {
  out_ << "ERROR " << where(c) << ": " << why << "\n    " << c.text << "\n";
  return false;
}

// Counts the outcome and lets the script go on; it prints only when the expectation did not hold.
void Runner::check(const Command& c, bool ok, const std::string& expected, const std::string& actual) {
  if (ok) {
    ++passed_;
    return;
  }
  ++failed_;
  out_ << "FAIL " << where(c) << ": " << c.text << "\n    expected " << expected << ", got " << actual << "\n";
}

// Walks down one segment at a time and returns null as soon as one is not found. A leading "root"
// is skipped, so "root.a.b" and "a.b" name the same clip; further down, "root" is an ordinary
// child name.
rt::Clip* Runner::resolve(const std::string& path) const {
  rt::Clip* at = world_->runtime.stage.root();
  if (!at) return nullptr;
  std::size_t start = 0;
  bool first = true;
  // The <= lets a trailing dot count: in "a." start reaches the path's size and an empty name is
  // looked up, instead of the dot being ignored.
  while (at && start <= path.size()) {
    std::size_t dot = path.find('.', start);
    std::string seg = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (first && seg == "root") {
      // the root itself
    } else if (!seg.empty() && seg[0] == '@') {
      rt::Clip* found = nullptr;
      for (auto& k : at->children()) {
        // Compares everything after the "@" with the class name, so the match must be exact; the
        // first such child wins.
        if (seg.compare(1, std::string::npos, k->className()) == 0) {
          found = k.get();
          break;
        }
      }
      at = found;
    } else {
      at = at->child(seg);
    }
    first = false;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return at;
}

bool Runner::centreOf(const Command& c, const std::string& path, Point& at) {
  rt::Clip* clip = resolve(path);
  if (!clip) return error(c, "no clip at " + path);
  rt::Rect b = clip->stageBounds();
  if (b.empty) return error(c, path + " has nothing drawn to aim at");
  at = b.centre();
  return true;
}

// "X Y" as stage coordinates, or a path.
bool Runner::pointArg(const Command& c, std::size_t from, Point& at) {
  const auto& w = c.words;
  // The number of words left decides: with from = 1, `press 10 20` has three words and is a point,
  // while `press a.b` has two and is a path.
  if (w.size() == from + 2) {
    try {
      at = Point{std::stod(w[from]), std::stod(w[from + 1])};
      return true;
    } catch (const std::exception&) {
      return error(c, "expected X Y stage coordinates");
    }
  }
  if (w.size() != from + 1) return error(c, "expected a PATH or X Y");
  return centreOf(c, w[from], at);
}

void Runner::frame() { world_->runtime.clock.advanceFrames(1); }

// Presses and releases at the centre of `aimed`, as a finger would; says so
// when the press lands on a clip that is neither `aimed` nor inside it.
bool Runner::tap(const Command& c, rt::Clip* aimed, const std::string& name) {
  if (!aimed) return error(c, "no clip at " + name);
  rt::Rect b = aimed->stageBounds();
  if (b.empty) return error(c, name + " has nothing drawn to aim at");
  const Point at = b.centre();
  rt::Stage& stage = world_->runtime.stage;
  // Found before any event is sent, since the press itself may move or hide clips.
  rt::Clip* got = stage.targetAt(at);
  // The tap must reach what it names, and something there must listen: a
  // control that moved under another, hid or stopped taking input fails.
  // A script that means to press a covered or deaf spot says press/release.
  bool inside = false, armed = false;
  // Climbs from the clip that was hit and stops at `aimed`. A listener on either, or on a clip
  // between them, makes the tap count as heard; one on a parent of `aimed` does not.
  for (rt::Clip* p = got; p && !inside; p = p->parent()) {
    inside = p == aimed;
    for (auto type : {rt::PointerType::Down, rt::PointerType::Up, rt::PointerType::Click}) {
      armed = armed || p->on(type).size() > 0;
    }
  }
  if (!inside) {
    ++failed_;
    out_ << "FAIL " << where(c) << ": " << c.text << "\n    the press at the centre of " << name << " reached "
         << clipName(got) << " instead\n";
  } else if (!armed) {
    ++failed_;
    out_ << "FAIL " << where(c) << ": " << c.text << "\n    the press reached " << clipName(got)
         << ", but nothing there takes a tap\n";
  }
  // The events are sent even after a FAIL above, so the script carries on as if a finger had
  // pressed there. A tap that lands well adds nothing to passed_.
  stage.pointerMove(at);
  stage.pointerDown(at);
  stage.pointerUp(at);
  frame();
  return true;
}

// The standing checks follow each command that went through; a command that errs ends the script
// without them.
bool Runner::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    if (!step(c)) return false;
    checkWinnableAfter(c);
    checkFitsAfter(c);
  }
  return true;
}

// Reports only the first loss: winnableLost_ then silences it, as the commands after it would
// otherwise repeat the same failure.
void Runner::checkWinnableAfter(const Command& c) {
  if (!winnableAlways_ || winnableLost_) return;
  const ledger::Verdict v = ledger::check(world_->host.ads());
  if (v.winnable) return;
  winnableLost_ = true;
  ++failed_;
  out_ << "FAIL " << where(c) << ": " << c.text << "\n    after it the game can no longer be finished: " << v.why
       << "\n";
}

// The canvas is made on first use and kept for its renderer, which here only lays text out, so 8 x
// 8 pixels will do. The playtest:: prefix is needed because this member hides the free function of
// the same name.
std::vector<std::string> Runner::fitProblems() {
  if (!measure_) measure_ = std::make_unique<rt::SoftwareCanvas>(8, 8);
  return playtest::fitProblems(world_->runtime.stage, measure_->sdlRenderer());
}

void Runner::checkFitsAfter(const Command& c) {
  if (!fitsAlways_) return;
  for (const std::string& p : fitProblems()) {
    // Keyed by the whole message, so a text that keeps overflowing fails once, but fails again if
    // its words or its box's size change.
    if (!fitsReported_.insert(p).second) continue;
    ++failed_;
    out_ << "FAIL " << where(c) << ": " << c.text << "\n    after it " << p << "\n";
  }
}

// Finds the command by its first word, which must exist, checks the number of words and acts.
// Returns false only when the script cannot go on; failed expectations are counted and still
// return true.
bool Runner::step(const Command& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  rt::Stage& stage = world_->runtime.stage;
  Ads& ads = world_->host.ads();
  auto& fakes = world_->fakes;

  if (cmd == "wait") {
    if (w.size() != 2) return error(c, "wait MS");
    double ms = 0;
    try {
      ms = std::stod(w[1]);
    } catch (const std::exception&) {
      return error(c, "wait takes milliseconds");
    }
    world_->runtime.clock.advanceMs(ms);
    return true;
  }
  if (cmd == "tap") {
    if (w.size() < 2 || w.size() > 3) return error(c, "tap PATH [xN]");
    int times = 1;
    if (w.size() == 3) {
      if (w[2].size() < 2 || w[2][0] != 'x') return error(c, "repeat count is written xN");
      // atoi gives 0 for a text without digits, so "xab" is refused by the test below.
      times = std::atoi(w[2].c_str() + 1);
      if (times < 1) return error(c, "repeat count must be 1 or more");
    }
    for (int i = 0; i < times; ++i) {
      // The path is resolved again for each tap, because the one before may have replaced or
      // removed the clip.
      if (!tap(c, resolve(w[1]), w[1])) return false;
    }
    return true;
  }
  if (cmd == "reveal") {
    if (w.size() != 2) return error(c, "reveal PATH");
    return reveal(c, w[1]);
  }
  if (cmd == "press" || cmd == "move") {
    Point at;
    if (!pointArg(c, 1, at)) return false;
    if (cmd == "press") {
      // The pointer is moved there first, as in tap(), and stays down until a `release`.
      stage.pointerMove(at);
      stage.pointerDown(at);
    } else {
      stage.pointerMove(at);
    }
    frame();
    return true;
  }
  if (cmd == "release") {
    // Where the pointer is, or at X Y (a finger can lift elsewhere than
    // its last move).
    Point at = stage.pointer();
    if (w.size() != 1 && !pointArg(c, 1, at)) return false;
    stage.pointerUp(at);
    frame();
    return true;
  }
  if (cmd == "drag") {
    if (w.size() != 3) return error(c, "drag FROM TO");
    Point from, to;
    // Both ends are fixed before the press, so a target that moves during the drag is not
    // followed.
    if (!centreOf(c, w[1], from) || !centreOf(c, w[2], to)) return false;
    stage.pointerMove(from);
    stage.pointerDown(from);
    frame();
    constexpr int kSteps = 5;
    // Five equal steps with a frame after each: from x 0 to 100 the pointer stops at 20, 40, 60,
    // 80 and 100, so the game sees movement and not a jump.
    for (int i = 1; i <= kSteps; ++i) {
      double t = double(i) / kSteps;
      stage.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frame();
    }
    stage.pointerUp(to);
    frame();
    return true;
  }
  if (cmd == "expect") return expect(c);
  if (cmd == "set") {
    if (w.size() != 3) return error(c, "set NAME VALUE");
    std::string err;
    if (w[1].rfind("MyVar.", 0) == 0) {
      if (!MyVar::fromText(w[1].substr(6), w[2], err)) return error(c, err);
      return true;
    }
    if (w[1].rfind("Ads.", 0) == 0) {
      std::string name = w[1].substr(4);
      // The present value is fetched for its type, which decides how the text is parsed.
      auto current = Ads::fields().get(ads, name);
      if (!current) return error(c, "Ads has no field " + name);
      auto v = state::parseValue(state::typeOf(*current), w[2], err);
      if (!v || !Ads::fields().set(ads, name, *v, err)) return error(c, err);
      return true;
    }
    return error(c, "name a field as Ads.NAME or MyVar.NAME");
  }
  if (cmd == "call") {
    if (w.size() < 2 || w.size() > 3) return error(c, "call NAME [INT]");
    auto& ops = adsOperations();
    auto it = ops.find(w[1]);
    if (it == ops.end()) return error(c, "Ads has no operation " + w[1]);
    // Stays empty without an INT, so an operation can tell "no argument" from 0.
    std::optional<int> arg;
    if (w.size() == 3) arg = std::atoi(w[2].c_str());
    it->second(ads, arg);
    return true;
  }
  if (cmd == "goto") {
    if (w.size() != 2) return error(c, "goto LABEL");
    // frameOf gives 0 for an unknown label, which is caught here before the root is sent anywhere.
    if (ads.timeline().frameOf(w[1]) == 0) return error(c, "the root has no label " + w[1]);
    ads.gotoAndStop(w[1]);
    return true;
  }
  if (cmd == "network") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return error(c, "network on/off");
    fakes.network.setOnline(w[1] == "on");
    return true;
  }
  if (cmd == "app") {
    if (w.size() != 2 || (w[1] != "background" && w[1] != "foreground" && w[1] != "invoke")) {
      return error(c, "app background/foreground/invoke");
    }
    if (w[1] == "background") {
      fakes.lifecycle.deactivated.emit();
    } else if (w[1] == "foreground") {
      fakes.lifecycle.activated.emit();
    } else {
      fakes.lifecycle.invoked.emit({});
    }
    return true;
  }
  if (cmd == "arch") {
    if (w.size() != 2) return error(c, "arch NAME");
    fakes.lifecycle.setArchitecture(w[1]);
    return true;
  }
  if (cmd == "ads" || cmd == "video" || cmd == "rating" || cmd == "push" || cmd == "sound") return extension(c);
  if (cmd == "web") {
    // `web URL "BODY"`: the fake web answers URL with BODY; `web URL fail`:
    // it answers with an error.
    if (w.size() != 3) return error(c, "web URL \"BODY\" | web URL fail");
    // Compares the raw word with its quotes still on, so the body "fail" in quotes is an ordinary
    // answer.
    if (w[2] == "fail") {
      rt::WebResponse r;
      r.error = "the test made it fail";
      fakes.web.respond(w[1], r);
    } else {
      auto body = unquote(w[2]);
      if (!body) return error(c, "the answer's body is a quoted text");
      fakes.web.respondOk(w[1], *body);
    }
    return true;
  }
  if (cmd == "lang") {
    // Now, and for every later restart in this script; not kept in the
    // settings store, as a language the command line forces is not.
    if (w.size() != 2) return error(c, "lang CODE");
    if (!rt::words().setLanguage(w[1])) return error(c, "no language " + w[1] + " on offer");
    // Kept in the host's context so that a restart shows it again; setLanguage alone changes only
    // the words shown now.
    world_->host.context().language = rt::words().language();
    return true;
  }
  if (cmd == "restart") {
    fakes.sound.silence();  // the killed app's sounds die with it
    // Only the host starts again. The World and its fakes stay, so answers set earlier in the
    // script still hold.
    world_->host.restart();
    return true;
  }
  if (cmd == "shot") {
    if (w.size() != 2) return error(c, "shot FILE.png");
    return shot(c, w[1]);
  }
  return error(c, "unknown command " + cmd);
}

}  // namespace velmora::playtest
