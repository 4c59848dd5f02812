#include <emscripten.h>

#include "platform/browser.h"

// Holds the screen on while asked to, where the browser has a wake lock. A
// lock the browser drops when the tab is hidden is asked for again when it
// is shown.
EM_JS(void, velmora_keep_awake, (int on), {
  var w = Module.velmoraWake = Module.velmoraWake || {want: false, lock: null, hooked: false};
  w.want = !!on;
  if (!navigator.wakeLock) return;
  var take = function() {
    if (!w.want || w.lock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function(lock) {
      if (!w.want) {
        lock.release();
        return;
      }
      w.lock = lock;
      lock.addEventListener('release', function() { if (w.lock === lock) w.lock = null; });
    }).catch(function() {});
  };
  if (!w.hooked) {
    w.hooked = true;
    document.addEventListener('visibilitychange', take);
  }
  if (w.want) {
    take();
  } else if (w.lock) {
    var lock = w.lock;
    w.lock = null;
    lock.release();
  }
});

// SDL keeps the page's AudioContext in Module.SDL2. The events are the
// ones a browser takes for a gesture, caught before the page's own
// handlers see them.
EM_JS(void, velmora_hook_audio_resume, (), {
  if (Module.velmoraAudioHooked) return;
  Module.velmoraAudioHooked = true;
  var resume = function() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume().catch(function() {});
  };
  ['touchend', 'pointerup', 'pointerdown', 'mousedown', 'click', 'keydown'].forEach(function(type) {
    window.addEventListener(type, resume, true);
  });
});

EM_JS(int, velmora_online, (), { return navigator.onLine ? 1 : 0; });

// Calls back into the game on each online and offline event until unhooked.
EM_JS(void, velmora_hook_online, (void* monitor), {
  var handler = function() { Module._velmora_online_changed(monitor); };
  Module.velmoraOnline = handler;
  window.addEventListener('online', handler);
  window.addEventListener('offline', handler);
});

EM_JS(void, velmora_unhook_online, (), {
  var handler = Module.velmoraOnline;
  if (!handler) return;
  window.removeEventListener('online', handler);
  window.removeEventListener('offline', handler);
  Module.velmoraOnline = null;
});

extern "C" EMSCRIPTEN_KEEPALIVE void velmora_online_changed(void* monitor) {
  static_cast<velmora::rt::BrowserNetworkMonitor*>(monitor)->onlineChanged();
}

namespace velmora::rt {

void BrowserLifecycle::keepAwake(bool on) { velmora_keep_awake(on ? 1 : 0); }

void resumeAudioOnGesture() { velmora_hook_audio_resume(); }

BrowserNetworkMonitor::BrowserNetworkMonitor(TaskQueue& queue)
    : queue_(queue), alive_(std::make_shared<bool>(true)) {
  velmora_hook_online(this);
}

BrowserNetworkMonitor::~BrowserNetworkMonitor() {
  *alive_ = false;
  velmora_unhook_online();
}

std::vector<NetworkInterface> BrowserNetworkMonitor::interfaces() const {
  return {NetworkInterface{"browser", velmora_online() != 0, {}}};
}

void BrowserNetworkMonitor::onlineChanged() {
  queue_.post([this, alive = alive_] {
    if (*alive) changed.emit();
  });
}

}  // namespace velmora::rt
