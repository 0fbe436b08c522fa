// Keeps one build of the game for offline play (publish.py writes in its version and its
// files). Its cache holds that build's files alone: a newer build's worker fills a cache of
// its own from the network, then, once it takes over, the older caches are deleted, so a
// page never gets files of two builds.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'riddle-' + VERSION;
var CORE = @CORE@;
var FILES = @FILES@;
var ART_SET = /^riddle-\dx-[a-z]+\.(data|js)$/;

// The file of the build a request is for, or null: the page itself for the folder.
function fileOf(request) {
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (request.method !== 'GET' || url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var name = url.pathname.slice(scope.pathname.length) || 'index.html';
  return FILES.indexOf(name) >= 0 ? name : null;
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The art sets an older build kept are fetched anew too, so the player who went offline
    // with them before still has them.
    return caches.keys().then(function (keys) {
      return Promise.all(keys.filter(function (k) { return k !== CACHE && k.indexOf('riddle-') === 0; }).map(function (k) {
        return caches.open(k).then(function (old) { return old.keys(); }).then(function (requests) {
          return requests.map(function (r) { return new URL(r.url).pathname.split('/').pop(); })
            .filter(function (name) { return ART_SET.test(name) && FILES.indexOf(name) >= 0; });
        });
      }));
    }).then(function (sets) {
      var wanted = CORE.slice();
      sets.forEach(function (names) {
        names.forEach(function (n) { if (wanted.indexOf(n) < 0) wanted.push(n); });
      });
      // Checked with the server, as the browser's own cache may still hold the older build;
      // what the page fetched already (the same build) is not downloaded again.
      return cache.addAll(wanted.map(function (name) { return new Request(name, { cache: 'no-cache' }); }));
    });
  }).then(function () {
    // Whole, it takes over at once rather than wait for a message from a page that may never
    // see it waiting; a page of the older build then loads afresh (riddle_page.js).
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE && k.indexOf('riddle-') === 0; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page of the build before asks the new worker to take over at once (and then loads
// afresh), rather than run on beside a worker of another build. A page of this build names
// the art sets it fetched before this worker was there, to be kept too.
self.addEventListener('message', function (event) {
  if (event.data === 'take-over') {
    self.skipWaiting();
  } else if (event.data && event.data.version === VERSION && Array.isArray(event.data.keep)) {
    var names = event.data.keep.filter(function (n) { return ART_SET.test(n) && FILES.indexOf(n) >= 0; });
    event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(names); }));
  }
});

self.addEventListener('fetch', function (event) {
  var name = fileOf(event.request);
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      if (kept) return kept;
      return fetch(event.request).then(function (response) {
        if (response.ok && response.type === 'basic') cache.put(name, response.clone());
        return response;
      });
    });
  }));
});
