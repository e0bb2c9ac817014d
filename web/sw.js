// Keeps the whole build in the browser's cache so the game starts without a network once it
// has been loaded. The cache is named after the build (the build writes its digest below), so a
// new build is fetched whole and replaces the old one; requests are answered from the cache
// first, and anything not cached is fetched and kept.
'use strict';

const kCache = 'glassful-@GLASSFUL_BUILD@';
const kBuild = ['./', 'index.html', 'page.js', 'glassful.js', 'glassful.wasm', 'glassful.data',
                'manifest.webmanifest', 'glassful.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kBuild.map((url) => new Request(url, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('glassful-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with its flags (index.html?lang=ru) is the same cached page.
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
