#pragma once
// The process's words switched to the language `code` for one test, with an
// empty catalog for it when none is on offer (its texts fall back to
// English), and put back as they were afterwards.
#include <string>
#include <vector>

#include "runtime/words.h"

namespace velmora::test {

struct Speaking {
  explicit Speaking(const std::string& code) {
    rt::Words& w = rt::words();
    for (const std::string& c : w.languages()) saved.push_back(*w.catalog(c));
    const std::string tag = rt::Words::normalize(code);
    std::vector<rt::Catalog> with = saved;
    if (!w.catalog(tag))
      with.push_back(*rt::Catalog::parse("msgid \"\"\nmsgstr \"Language: " + tag + "\\n\"\n", tag + ".po", nullptr));
    w.install(std::move(with));
    w.setLanguage(tag);
  }
  ~Speaking() {
    rt::words().setLanguage("en");
    rt::words().install(saved);
  }
  Speaking(const Speaking&) = delete;
  Speaking& operator=(const Speaking&) = delete;

  std::vector<rt::Catalog> saved;
};

}  // namespace velmora::test
