// The face each text is set in: the language's own, or another that has
// every character of the text; and the cut faces keep DejaVu's baseline and
// line spacing. The faces of Japanese, Chinese and Korean exist only in a
// build whose data/lang has their catalogs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/software_canvas.h"
#include "platform/sdl_text.h"
#include "lang/speaking.h"
#include "runtime/words.h"

namespace velmora::rt {
namespace {

using test::Speaking;

TEST(TextFaces, LatinLanguagesAndCyrillicAreSetInDejaVu) {
  TextCache cache(nullptr);
  EXPECT_EQ(cache.languageFace(), TextCache::kLatin);
  EXPECT_EQ(cache.face("Open the door"), TextCache::kLatin);
  EXPECT_EQ(cache.face("Откройте дверь"), TextCache::kLatin);
  EXPECT_GT(cache.width("Откройте", 16, false), 0);
}

TEST(TextFaces, EachCutFaceServesItsLanguageAndTextsInItsScript) {
  const auto& faces = shippedFaces();
  if (faces.empty()) GTEST_SKIP() << "no ja, zh_CN or ko catalog in data/lang: no cut face in this build";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const int face = static_cast<int>(i) + 1;
    SCOPED_TRACE(faces[i].language);
    TextCache cache(nullptr);
    {
      Speaking in(faces[i].language);
      EXPECT_EQ(cache.languageFace(), face);
      EXPECT_EQ(cache.face("OK 123"), face) << "ASCII is in every cut";
      // A name only DejaVu writes falls back to it.
      EXPECT_EQ(cache.face("Русский"), TextCache::kLatin);
    }
    for (int px : {12, 16, 22, 31, 78}) {
      for (bool bold : {false, true}) {
        EXPECT_NEAR(cache.lineSkip(px, bold, face), cache.lineSkip(px, bold, TextCache::kLatin), 1)
            << px << (bold ? " bold" : "");
      }
    }
  }
}

// Drawn in a cut face, a CJK text breaks between its characters but never
// before a closing stop, exactly as the same text broken by hand.
TEST(TextFaces, CjkTextBreaksInItsFaceAsByHand) {
  const auto& faces = shippedFaces();
  if (faces.empty()) GTEST_SKIP() << "no ja, zh_CN or ko catalog in data/lang: no cut face in this build";
  // Full-width letters and the ideographic full stop are in every cut.
  const std::string text = "ＡＢ。ＣＤ", byHand = "Ａ\nＢ。\nＣＤ";
  for (const ShippedFace& shipped : faces) {
    SCOPED_TRACE(shipped.language);
    Speaking in(shipped.language);
    SoftwareCanvas canvas(200, 120);
    TextCache cache(nullptr);
    const int face = cache.languageFace();
    ASSERT_NE(face, TextCache::kLatin);
    // Room for two characters, not for two and the stop.
    const double w = cache.width("ＡＢ", 20, false, face) + 1;
    ASSERT_LT(w, cache.width("ＡＢ。", 20, false, face));
    auto draw = [&](const std::string& t) {
      Renderer& r = canvas.renderer();
      r.beginFrame(200, 120, Color{255, 255, 255, 255});
      r.draw(TextCmd{t, Rect::of(10, 5, w, 110), 20, Color{0, 0, 0, 255}}, Matrix{}, 1);
      r.endFrame();
      return canvas.snapshot();
    };
    auto broken = draw(text), expected = draw(byHand);
    EXPECT_EQ(std::memcmp(broken->data(), expected->data(), broken->byteSize()), 0);
    std::string error;
    std::filesystem::create_directories(VELMORA_TEST_OUTPUT);
    savePixelsPng(*broken, std::string(VELMORA_TEST_OUTPUT) + "/cjk_break_" + shipped.language + ".png", error);
  }
}

}  // namespace
}  // namespace velmora::rt
