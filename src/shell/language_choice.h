#pragma once
// The language choice of the title and the pause overlay. `lang_btn` is a
// round button with a globe and, under it in its text `label`, the name of
// the language in use in that language ("English", "Deutsch"). A tap opens
// its sibling `langList`: every language on offer, one row each, named in
// itself (`lang_de`, `lang_pt_BR`: the code with '-' as '_'). A tap on a row
// switches to that language and remembers it; a tap beside the rows closes
// the list with nothing changed.
#include <string>

#include "runtime/clip.h"

namespace velmora {

class LanguageButton : public rt::Clip {
 public:
  LanguageButton();
  VELMORA_CLIP_CLASS(LanguageButton)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void showName();
  double tagWidth_ = 120;
};

class LanguageList : public rt::Clip {
 public:
  LanguageList();
  VELMORA_CLIP_CLASS(LanguageList)

  // Lays out a row for every language on offer and shows the list.
  void open();
  void close() { visible = false; }

  // A row's instance name: "lang_" and the code with '-' as '_'.
  static std::string rowName(const std::string& code);

 protected:
  void setup() override;
};

}  // namespace velmora
