#pragma once
// What decides how a text command looks beside its own values: the
// language in use, which picks the face it is set in, and the faces that
// have arrived (a browser page fetches a language's face once that language
// is chosen). It is part of every text command's digest, so that a picture
// made of a text is made again when either changes.
#include <cstdint>

namespace velmora::rt {

std::uint64_t textLook();

// A face has arrived: texts may look different from now on, and whatever
// shows text draws itself again, as on a change of language.
void faceArrived();

}  // namespace velmora::rt
