// The faces the page carries as files beside it (Japanese, Chinese,
// Korean), fetched when a text first needs one: none of them is in the
// code or in the first download.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/sdl_text.h"

// Fetches the page's file `name`; its bytes come back through
// _velmora_face_fetched(name, bytes, length). A file that does not come is
// said on the console, and the texts stay in the face they have.
EM_JS(void, velmora_face_fetch_start, (const char* name), {
  var file = UTF8ToString(name);
  fetch(file, {credentials: 'same-origin'})
      .then(function(response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      })
      .then(function(buffer) {
        var bytes = new Uint8Array(buffer);
        var body = _malloc(Math.max(bytes.length, 1));
        HEAPU8.set(bytes, body);
        var text = allocateUTF8(file);
        Module._velmora_face_fetched(text, body, bytes.length);
        _free(body);
        _free(text);
      })
      .catch(function(error) { console.warn('velmora: the face ' + file + ' did not load: ' + error); });
});

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_face_fetched(const char* name, const unsigned char* bytes, int length) {
  if (!name || !bytes || length <= 0) return;
  velmora::rt::faceFetched(name, std::vector<unsigned char>(bytes, bytes + length));
}

namespace velmora::rt {

void fetchFace(const std::string& file) { velmora_face_fetch_start(file.c_str()); }

}  // namespace velmora::rt
