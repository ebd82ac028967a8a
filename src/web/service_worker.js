// The game's files, kept by the browser so that the page plays with no
// network. Each build names its own cache: a new build's worker fills its
// cache, takes over, and removes the caches of the builds before, so the
// next visit plays the new version (this one goes on with the files it
// already has).
const VERSION = '@VERSION@';
const FILES = '@FILES@';
const CACHE = `bluedot-markdown-${VERSION}`;
const OURS = 'bluedot-markdown-';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fetched afresh, not from the browser's own cache of an older build.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(OURS) && name !== CACHE) await caches.delete(name);
    }
  })());
});

// The game's files come from the cache (the page's address with any
// ?seed= or ?view= is the page itself); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
