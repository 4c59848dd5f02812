// velmora's service worker: keeps the page's files so that after one visit
// the game starts and plays with no network at all. The build's files are
// kept together under a name made from their contents (filled in when the
// page is built), so a new build is a new worker: the browser finds it at
// the next load, keeps the new files, drops the old ones, and the load
// after that runs the new build.
const build = 'velmora-@VELMORA_BUILD@';
const files = [
  './',
@VELMORA_FILES@
];

self.addEventListener('install', (event) => {
  // A file that cannot be fetched fails the install, and the files kept
  // before stay in use.
  event.waitUntil(caches.open(build).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('velmora-') && n !== build).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files come from what is kept, and from the network only
// when they are not there; everything else (a news feed, a link) goes to
// the network as the page asked for it. The faces of the Japanese, Chinese
// and Korean texts are fetched only by a player who reads one of them; once
// fetched they are kept with the build, so that player plays offline too.
const keptOnUse = /\.(otf|ttf)$/;
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(build).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((kept) => kept || fetch(request).then((response) => {
      if (response.ok && keptOnUse.test(url.pathname)) cache.put(request, response.clone());
      return response;
    }))));
});
