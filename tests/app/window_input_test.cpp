// Window input to the stage's one pointer: back through the letterbox to the
// canvas, the left button only, and a second finger ignored.
#include <gtest/gtest.h>

#include "runtime_fixtures.h"
#include "window_input.h"

namespace velmora::test {
namespace {

using rt::PointerType;

struct Heard {
  PointerType type;
  double x, y;
};

class WindowInputTest : public ::testing::Test, protected RuntimeFixture {
 protected:
  std::vector<Heard> heard;
  app::PointerMapper mapper{stage};
  void SetUp() override {
    for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Move}) {
      stage.on(t).connect(rt::ListenerKey::named(this, "rec"), [this](const rt::PointerEvent& e) {
        heard.push_back({e.type, e.stage.x, e.stage.y});
      });
    }
  }
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
};

// The picture keeps its 800 x 480 aspect at any window size: bars on the
// sides of a wide window, above and below a tall one, none at the exact
// aspect. A point maps back through the same scale and offset; a point in a
// bar lies off the canvas.
TEST_F(WindowInputTest, PointsMapBackThroughTheLetterbox) {
  struct Case {
    int w, h;                      // the window
    double scale;                  // the picture's scale
    int x, y;                      // where its top-left corner lands
    double wx, wy, sx, sy;         // a window point and its stage point
  };
  const Case cases[] = {
      {800, 480, 1, 0, 0, 400, 240, 400, 240},
      {1600, 960, 2, 0, 0, 800, 240, 400, 120},
      {1920, 1080, 2.25, 60, 0, 60, 1080, 0, 480},        // pillarboxed: the picture's bottom-left corner
      {1000, 1000, 1.25, 0, 200, 500, 200, 400, 0},       // letterboxed: the top edge's middle
      {1000, 1000, 1.25, 0, 200, 500, 100, 400, -80},     // in the bar above the picture
      {400, 960, 0.5, 0, 360, 100, 480, 200, 240},        // smaller than the canvas
      {1366, 768, 1.6, 43, 0, 1323, 384, 800, 240},       // 1280 wide, centred on a whole pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    app::Letterbox box = app::fitCanvas(c.w, c.h, 800, 480);
    EXPECT_DOUBLE_EQ(box.scale, c.scale);
    EXPECT_EQ(box.x, c.x);
    EXPECT_EQ(box.y, c.y);
    heard.clear();
    mapper.setWindowSize(c.w, c.h);
    mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.wx), static_cast<int>(c.wy)));
    // A finger at the same place, as a fraction of the window, lands there too.
    mapper.handle(finger(SDL_FINGERDOWN, 7, static_cast<float>(c.wx / c.w), static_cast<float>(c.wy / c.h)));
    mapper.handle(finger(SDL_FINGERUP, 7, static_cast<float>(c.wx / c.w), static_cast<float>(c.wy / c.h)));
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].type, PointerType::Down);
    EXPECT_DOUBLE_EQ(heard[0].x, c.sx);
    EXPECT_DOUBLE_EQ(heard[0].y, c.sy);
    EXPECT_NEAR(heard[2].x, c.sx, 1e-3);
    EXPECT_NEAR(heard[2].y, c.sy, 1e-3);
  }
}

TEST_F(WindowInputTest, OnlyTheLeftButtonIsThePointer) {
  mapper.setWindowSize(1600, 960);
  mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 240));
  mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 480));
  ASSERT_EQ(heard.size(), 2u) << "the right button is no pointer";
  EXPECT_EQ(heard[0].type, PointerType::Down);
  EXPECT_EQ(heard[1].type, PointerType::Up);
  EXPECT_DOUBLE_EQ(heard[1].x, 50);
  EXPECT_DOUBLE_EQ(heard[1].y, 240);
}

// What a recorder hears is what the stage got: a finger down is one press.
TEST_F(WindowInputTest, TheObserverHearsEachStepTheStageGets) {
  std::vector<std::pair<app::PointerStep, rt::Point>> steps;
  mapper.observe([&](app::PointerStep s, rt::Point p) { steps.emplace_back(s, p); });
  mapper.setWindowSize(1600, 960);
  mapper.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // ignored: no step
  mapper.handle(finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f));
  mapper.handle(finger(SDL_FINGERUP, 1, 0.25f, 0.5f));
  mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));  // ignored
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].first, app::PointerStep::Press);
  EXPECT_EQ(steps[1].first, app::PointerStep::Move);
  EXPECT_EQ(steps[2].first, app::PointerStep::Release);
  EXPECT_DOUBLE_EQ(steps[0].second.x, 400);
  EXPECT_DOUBLE_EQ(steps[2].second.x, 200);
  EXPECT_DOUBLE_EQ(steps[2].second.y, 240);
}

TEST_F(WindowInputTest, SecondFingerIsIgnoredUntilTheFirstLifts) {
  mapper.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  mapper.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  mapper.handle(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f));
  mapper.handle(finger(SDL_FINGERUP, 2, 0.2f, 0.2f));
  mapper.handle(finger(SDL_FINGERUP, 1, 0.25f, 0.5f));
  mapper.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));
  std::vector<PointerType> types;
  for (auto& h : heard) types.push_back(h.type);
  EXPECT_EQ(types, (std::vector<PointerType>{PointerType::Move, PointerType::Down, PointerType::Up,
                                             PointerType::Move, PointerType::Down}));
  EXPECT_DOUBLE_EQ(heard[2].x, 200);
  EXPECT_DOUBLE_EQ(heard[2].y, 240);
}

}  // namespace
}  // namespace velmora::test
