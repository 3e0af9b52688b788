// catchline's service worker: keeps every file of the page in a cache of its
// own version, so that after the first visit the game plays without a network.
// A new version is fetched whole while the old one plays and takes over only
// as a page starts, never under a running game, so no page ever runs a mix of
// two versions' files. tools/web.sh writes in the version, a digest of the
// files (a rebuild of one version is another cache too, and only files that
// give it are installed) and the files' list.
'use strict';
var VERSION = '@VERSION@';
var DIGEST = '@DIGEST@';
var FILES = @FILES@;

// This game's caches in this folder of the site, and only them: another copy
// of the game in another folder of the same site keeps its own.
var PREFIX = 'catchline ' + self.registration.scope + ' ';
var CACHE = PREFIX + VERSION + ' ' + DIGEST;
// The files by their whole address; the folder itself is the page.
var KEPT = FILES.map(function(name) { return new URL(name, self.location).href; });
var PAGE = new URL('index.html', self.location).href;

// Fetches the files into the version's cache, asking the server itself, past
// the browser's HTTP cache, which may still hold the old version's: all of
// them or none, and the version is not installed. Nor is it when they are not
// the files it was built with (a host still halfway through an upload).
self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(KEPT.map(function(url) { return new Request(url, {cache: 'no-cache'}); }))
      .then(function() { return digestOf(cache); })
      .then(function(digest) {
        if (digest !== DIGEST)
          throw new Error('the files on the site are not those of ' + VERSION + ' ' + DIGEST + ': ' + digest);
      });
  }));
});

// The digest tools/web.sh takes of the files: SHA-256 of them all, one after
// the other in the list's order, its first 16 hex digits.
function digestOf(cache) {
  return Promise.all(KEPT.map(function(url) {
    return cache.match(url).then(function(kept) { return kept.arrayBuffer(); });
  })).then(function(bodies) {
    var whole = new Uint8Array(bodies.reduce(function(n, b) { return n + b.byteLength; }, 0));
    bodies.reduce(function(at, b) { whole.set(new Uint8Array(b), at); return at + b.byteLength; }, 0);
    return crypto.subtle.digest('SHA-256', whole);
  }).then(function(sum) {
    return Array.from(new Uint8Array(sum).slice(0, 8), function(b) { return (b < 16 ? '0' : '') + b.toString(16); })
      .join('');
  });
}

// Once no page runs an older version, its caches go.
self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf(PREFIX) === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

// The page's files come from this version's cache only; whatever else the
// page asks for, or a file the browser has dropped from the cache, from the
// network as without a worker.
self.addEventListener('fetch', function(event) {
  var url = new URL(event.request.url);
  url.search = '';
  url.hash = '';
  var key = url.href === self.registration.scope ? PAGE : url.href;
  if (event.request.method !== 'GET' || KEPT.indexOf(key) < 0)
    return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(key);
  }).then(function(kept) {
    return kept || fetch(event.request);
  }));
});

// A page that is starting asks the worker it has for its version, which wakes
// it, then asks a waiting new version to take over (index.html, whenCurrent).
// That one does only when the page is the game's only one open, so that no
// running game gets another version's files; the answer says whether it did.
self.addEventListener('message', function(event) {
  var reply = event.ports[0];
  if (!reply)
    return;
  if (event.data === 'version')
    reply.postMessage(VERSION);
  if (event.data !== 'start')
    return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then(function(pages) {
    if (pages.length !== 1 || pages[0].id !== event.source.id) {
      reply.postMessage(false);
      return undefined;
    }
    return self.skipWaiting().then(function() { reply.postMessage(true); });
  }));
});
