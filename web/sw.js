// Keeps the site's own files so that the installed app works offline: they
// are answered from this build's cache first. A new build (a new worker,
// with its own cache name and file digests) fetches every file past the
// HTTP cache, checks each against its digest, and takes over only when
// all of them match, so that files of two builds never mix; then it
// deletes the caches of this site's older builds, and no other cache of
// the origin.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;  // name -> SHA-256 of its content, hex
// Caches of this site only: one origin may hold several sites.
const PREFIX = 'dravolin ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

async function fill() {
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(FILES).map(async ([name, digest]) => {
    const response = await fetch(name, { cache: 'reload' });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (got !== digest) throw new Error(`${name} is of another build`);
    if (name === 'index.html') await cache.put('./', response.clone());
    await cache.put(name, response);
  }));
}

self.addEventListener('install', (event) => {
  // A failed fill leaves the old build in charge, and the next visit tries again.
  event.waitUntil(fill().catch(async (error) => { await caches.delete(CACHE); throw error; })
    .then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
