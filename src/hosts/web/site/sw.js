// Keeps the site for use without a network. The cache is named after the
// contents of the site's files, so a changed site installs a cache of its
// own; the page that loaded it keeps running the old files, and the next
// load takes the new ones. The player's files are not fetched at the
// install: the page fetches them when it first plays, and they are kept then.
"use strict";
const CACHE = "tharnwold-@VERSION@";
const FILES = [
  "./",
@FILES@];
const LAZY_FILES = [
@LAZY_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("tharnwold-") && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const lazy = LAZY_FILES.some((name) => new URL(name, self.location).pathname === new URL(request.url).pathname);
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const hit = await cache.match(request, { ignoreSearch: true });
      if (hit) return hit;
      const response = await fetch(request);
      if (lazy && response.ok) await cache.put(request, response.clone());
      return response;
    }));
});
