// Window input to the stage's one pointer: scaling back to the canvas, the
// left button only, and a second finger ignored.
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

TEST_F(WindowInputTest, MouseMapsBackThroughBothScaleFactors) {
  mapper.setWindowSize(1600, 960);
  mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 800, 240));
  mapper.setWindowSize(400, 960);  // a window stretched the other way
  mapper.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 480));
  mapper.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  ASSERT_EQ(heard.size(), 2u) << "the right button is no pointer";
  EXPECT_EQ(heard[0].type, PointerType::Down);
  EXPECT_DOUBLE_EQ(heard[0].x, 400);
  EXPECT_DOUBLE_EQ(heard[0].y, 120);
  EXPECT_EQ(heard[1].type, PointerType::Up);
  EXPECT_DOUBLE_EQ(heard[1].x, 200);
  EXPECT_DOUBLE_EQ(heard[1].y, 240);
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
