// A text's digest follows what decides its face: the language in use and
// the faces that have arrived; other art keeps its digest.
#include "runtime/text_look.h"

#include <gtest/gtest.h>

#include "lang/speaking.h"
#include "runtime/drawing.h"

namespace velmora::rt {
namespace {

Drawing text() {
  Drawing d;
  d.text("Play", Rect::of(0, 0, 100, 30), 16, Color{0, 0, 0, 255});
  return d;
}

Drawing shape() {
  Drawing d;
  d.rect(Rect::of(0, 0, 100, 30), Color{0, 0, 0, 255});
  return d;
}

TEST(TextLook, ATextsDigestFollowsTheLanguageAndTheFacesArrived) {
  const std::uint64_t inEnglish = text().contentKey(), shapeKey = shape().contentKey();
  EXPECT_EQ(text().contentKey(), inEnglish) << "the same text in the same language";
  std::uint64_t inJapanese = 0;
  {
    test::Speaking ja("ja");
    inJapanese = text().contentKey();
    EXPECT_NE(inJapanese, inEnglish) << "the same words are set in another face";
    EXPECT_EQ(shape().contentKey(), shapeKey);
    // A face arriving changes how texts look, and every clip draws again.
    int redraws = 0;
    words().changed.connect(ListenerKey::named(&redraws, "t"), [&] { ++redraws; });
    faceArrived();
    words().changed.disconnect(ListenerKey::named(&redraws, "t"));
    EXPECT_EQ(redraws, 1);
    EXPECT_NE(text().contentKey(), inJapanese);
    EXPECT_EQ(shape().contentKey(), shapeKey);
  }
}

}  // namespace
}  // namespace velmora::rt
