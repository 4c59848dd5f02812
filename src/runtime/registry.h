#pragma once
// Clip classes looked up by name: the game registers each class it may need
// to make from a name (the snow layer's flake samples, for one).
#include <map>
#include <string>
#include <vector>

#include "clip.h"

namespace velmora::rt {

class ClassRegistry {
 public:
  template <class T>
  void add(const std::string& name) {
    add(name, factoryOf<T>());
  }
  // A later registration under the same name replaces the earlier one.
  void add(const std::string& name, ClipFactory make) { classes_[name] = std::move(make); }
  bool has(const std::string& name) const { return classes_.count(name) != 0; }
  // A new clip of the named class; null when no class has that name.
  ClipPtr create(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : classes_) out.push_back(n);
    return out;
  }

 private:
  std::map<std::string, ClipFactory> classes_;
};

}  // namespace velmora::rt
