// The offline copy of the game: every file of the site is kept at the first visit, and the
// game starts from that copy whether the network is there or not. A new build (a new file list)
// replaces the copy. The list and the build's name are filled in by scripts/web/site.sh.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== BUILD).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Why ignoreSearch: the page's own options (?frame-stats=1) are the same file.
  event.respondWith(caches.open(BUILD).then((cache) => cache.match(request, {ignoreSearch: true}).then(
      (hit) => hit || fetch(request).catch(() => request.mode === 'navigate' ? cache.match('index.html') : Response.error()))));
});
