// Keeps the page and its installing files for use with no network. Each copy
// of the page on a site (one folder, one scope) has caches of its own, named
// by its scope and by the page, so that a new page replaces the old one of
// the same folder and never another folder's.
'use strict';
const PREFIX = `stvor ${self.registration.scope} `;
const CACHE = `${PREFIX}@VERSION@-@PAGE_HASH@`;
const FILES = @FILES@;
const PAGE = new URL('stvor.html', self.registration.scope).href;

// Each file from the server itself, past the browser's HTTP cache: a server
// that dates its files days back would otherwise let the old page into the
// new cache, and every later visit would show the old version.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

// A cache of an older page of this folder: one named by this scope, or one
// of the earlier naming by version alone that holds this folder's page.
async function isOlderOwn(name) {
  if (name === CACHE) return false;
  if (name.startsWith(PREFIX)) return true;
  if (!/^stvor-[^ ]*$/.test(name)) return false;
  const cache = await caches.open(name);
  return (await cache.match(PAGE)) !== undefined;
}

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.map(async (name) => {
        if (await isOlderOwn(name)) await caches.delete(name);
      })))
      .then(() => self.clients.claim()));
});

// The files kept, from the cache first; a visit to the folder itself gets
// the page, and so does any visit within it when there is no network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) => {
      if (request.mode === 'navigate' && url.href.split(/[?#]/)[0] === self.registration.scope) {
        return cache.match(PAGE).then((page) => page || fetch(request));
      }
      return cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        if (request.mode === 'navigate') {
          return fetch(request).catch(() => cache.match(PAGE));
        }
        return fetch(request);
      });
    }));
});
