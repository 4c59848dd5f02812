// The hint offer's tips: `tipBox` shows the next step the player can take
// (tips.h), a little more of it each time the player asks again for the
// same step: the room, then the thing, which glows once the box is
// closed, then the action itself.
#include <algorithm>
#include <variant>

#include "art/art.h"
#include "inventory/tips.h"
#include "runtime/guard.h"
#include "runtime/text_field.h"
#include "runtime/words.h"
#include "shell/ads.h"
#include "shell/hint_offer.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::PointerType;
using rt::Rect;

namespace {

constexpr int kStages = TipBox::kStages;
constexpr double kGlowMs = 6000;
const Color kTipGlow = Color::rgb(0xffe066);

const Rect kBox = Rect::of(-250, -110, 500, 220);

// Four lines of a tip between the title and the button: a long action, or
// the thing on two lines above the glow and the ask-again lines.
class TipText : public rt::TextField {
 public:
  TipText()
      : TextField(Rect::of(-225, -54, 450, 96),
                  rt::TextStyle{.size = 20, .color = art::kInk, .align = rt::TextAlign::Center}) {}
  VELMORA_CLIP_CLASS(TipText)
};

rt::Timeline tipTimeline() {
  rt::Timeline t;
  t.place<TipText>("tip_txt", 1, 1);
  t.place("tipOk_btn", rt::factoryOf<PanelButton>(PanelButton::Look{rt::textKey("tip.ok"), 150, 52, art::kGo, art::kGoEdge, 22}), 1, 1,
          {.x = 0, .y = 76});
  return t;
}

bool isTipGlow(const rt::Filter& f) {
  const auto* g = std::get_if<rt::GlowFilter>(&f);
  return g && g->color == kTipGlow;
}

// The thing the tip names glows for a few seconds, if it is on screen;
// the glow goes with the clip when a scene change takes it away.
void glow(rt::Clip& target, rt::Scheduler& clock) {
  if (!std::any_of(target.filters.begin(), target.filters.end(), isTipGlow)) {
    target.filters.push_back(rt::GlowFilter{.color = kTipGlow, .alpha = 1, .blurX = 10, .blurY = 10, .strength = 3});
    target.redraw();
  }
  clock.after(kGlowMs, rt::guardedBy(target, [&target] {
    std::erase_if(target.filters, isTipGlow);
    target.redraw();
  }));
}

}  // namespace

TipBox::TipBox() : Clip(tipTimeline()) {}

void TipBox::setup() {
  addFrameScript(1, [this] {
    stop();
    Ads* ads = adsOf(*this);
    Clip* ok = child("tipOk_btn");
    if (!ads || !ok) return;
    ok->handCursor = true;
    ok->on(PointerType::Click).connect(ads, &Ads::tipOk_BtnFun);
    // A tip on screen is told again in the language the player switches to.
    rt::words().changed.connectWhile(weak_from_this(), rt::ListenerKey::named(this, "tip"), [this] {
      if (Ads* root = adsOf(*this); root && visible) root->showTip();
    });
  });
}

void TipBox::drawFrame(int, rt::Drawing& d) {
  art::paperPanel(d, kBox);
  d.text(rt::tr("tip.title"), Rect::of(kBox.x, kBox.y + 12, kBox.w, 30), 24, art::kInk, rt::TextAlign::Center, true);
}

void Ads::tip_BtnFun(const rt::PointerEvent&) {
  const tips::Step* step = tips::next();
  if (step != tipStep_) {
    tipStep_ = step;
    tipStage_ = 0;
  }
  tipStage_ = std::min(tipStage_ + 1, kStages);
  Clip* panel = child("watch_vid");
  if (!panel) return;
  if (Clip* offer = panel->child("offer")) offer->visible = false;
  if (Clip* box = panel->child("tipBox")) box->visible = true;
  showTip();
}

std::string TipBox::words(const tips::Step* step, int stage, const std::string& here) {
  if (!step) return rt::tr("tip.all_done");
  std::string said = tips::text(*step, stage, here);
  if (stage == 2 && step->target) said += "\n" + rt::tr("tip.glows");
  if (stage < kStages) said += "\n" + rt::tr("tip.ask_again");
  return said;
}

void Ads::showTip() {
  const std::string said = TipBox::words(static_cast<const tips::Step*>(tipStep_), tipStage_, currentLabel());
  Clip* box = child("watch_vid") ? child("watch_vid")->child("tipBox") : nullptr;
  if (auto* text = box ? box->childAs<rt::TextField>("tip_txt") : nullptr) text->setText(said);
}

void Ads::tipOk_BtnFun(const rt::PointerEvent&) {
  hideHintOffer();
  MyVar::Hint_clicked = false;
  const auto* step = static_cast<const tips::Step*>(tipStep_);
  if (!step || tipStage_ < 2 || !step->target) return;
  if (Clip* target = find(step->target); target && target->visible) glow(*target, clock());
}

}  // namespace velmora
