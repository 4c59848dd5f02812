/*
 * Records the stage's draw stream, lays each text command out again with the caller's renderer,
 * and describes each one that overflows its box. Width and height are tested separately, so one
 * text can give two problems. The finished message is also the problem's identity: equal messages
 * are told once here, and Runner::checkFitsAfter compares the same strings from one command to the
 * next.
 */
#include "fits.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "controls.h"
#include "runtime/recording_renderer.h"
#include "runtime/render_tree.h"

namespace velmora::playtest {

namespace {

// Lengths within this of the box count as fitting (rounding of the
// rendered sizes back to design units).
constexpr double kSlack = 0.01;

// One decimal is coarser than kSlack: an overflow of 0.04 is a problem, yet is printed as "0.0 too
// wide".
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string quoted(std::string t) {
  std::replace(t.begin(), t.end(), '\n', ' ');
  // The limit counts bytes and includes the dots: 61 bytes become 57 plus "...", 60 in all.
  if (t.size() > 60) t = t.substr(0, 57) + "...";
  return "\"" + t + "\"";
}

}  // namespace

std::vector<std::string> fitProblems(const rt::Stage& stage, rt::SdlRenderer& renderer) {
  rt::RecordingRenderer rec;
  rt::renderStage(stage, rec);
  std::vector<std::string> problems;
  std::set<std::string> seen;  // a text drawn twice (its shadow) is told once
  for (const rt::RecordedEntry& e : rec.entries()) {
    if (e.kind != rt::RecordedEntry::Kind::Draw) continue;
    const auto* t = std::get_if<rt::TextCmd>(&e.command);
    // Written as !(w > 0) so that a NaN width is skipped too, along with zero and negative ones.
    if (!t || t->box.empty || !(t->box.w > 0) || t->text.find_first_not_of(" \n") == std::string::npos) continue;
    const rt::TextLayout layout = renderer.layoutText(*t, e.matrix);
    const std::string what = "the text " + quoted(t->text) + " of " + pathOf(e.clip) + " in its box " +
                             number(t->box.w) + " x " + number(t->box.h);
    std::vector<std::string> found;
    if (layout.widestPart > t->box.w + kSlack) {
      found.push_back(what + ": " + quoted(layout.widestPartText) + " cannot be broken and is " +
                      number(layout.widestPart) + " wide, " + number(layout.widestPart - t->box.w) + " too wide");
    }
    const double height = static_cast<double>(layout.lines.size()) * layout.lineSkip;
    if (height > t->box.h + kSlack) {
      found.push_back(what + ": " + std::to_string(layout.lines.size()) + " line(s) x " + number(layout.lineSkip) +
                      " = " + number(height) + " against its height " + number(t->box.h) + ", " +
                      number(height - t->box.h) + " too tall");
    }
    for (std::string& p : found)
      if (seen.insert(p).second) problems.push_back(std::move(p));
  }
  return problems;
}

}  // namespace velmora::playtest
