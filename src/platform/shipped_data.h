#pragma once
// Where the game's shipped files are. An installed program finds them one
// level up from itself, in share/velmora (bin/velmora beside
// share/velmora); a program run from the build tree uses the folder the
// build wrote them to.
#include <string>

namespace velmora::rt {

// The folder the running program is in, with a trailing slash; empty when
// the system cannot tell.
std::string programDir();

// `programDir()/../share/velmora` when that folder exists, else `buildDir`.
std::string shippedDataDir(const std::string& buildDir);

}  // namespace velmora::rt
