// SPDX-License-Identifier: MIT
// Keeps the site's files, so that the program starts without a network once it has been loaded.
// Each file comes from the network while there is one, so a new version of the site is taken
// as soon as it is served, and from the kept copy when there is none.
const Kept = 'zirkelton';
const SiteFiles = ['./', 'index.html', 'zirkelton.css', 'offline.js', 'zirkelton.js', 'zirkelton.wasm',
                   'manifest.webmanifest', 'icon.svg', 'icon-32.png', 'icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Kept).then((cache) => cache.addAll(SiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(Kept).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});
