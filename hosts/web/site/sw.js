// Keeps this version of the site on the phone, so that the game starts
// without a connection. A new version comes with a new worker (the build
// writes its version in here): it fills a cache of its own and, once it
// takes over, drops the old one.
'use strict';

var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'velorine-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(
    caches.open(CACHE).then(function (cache) {
      // Past the browser's own cache, which may hold another version.
      return cache.addAll(
        FILES.map(function (file) {
          return new Request(file, { cache: 'no-cache' });
        })
      );
    })
  );
});

self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (keys) {
        return Promise.all(
          keys
            .filter(function (key) {
              return key.indexOf('velorine-') === 0 && key !== CACHE;
            })
            .map(function (key) {
              return caches.delete(key);
            })
        );
      })
      .then(function () {
        return self.clients.claim();
      })
  );
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(CACHE).then(function (cache) {
      // The page's address may carry options (?lang=zh): the page is the same.
      return cache.match(request, { ignoreSearch: true }).then(function (hit) {
        if (hit) {
          return hit;
        }
        return fetch(request).then(function (response) {
          // The @2x art is not fetched at install (only screens that want
          // it fetch it): it is kept once it has come.
          if (response.ok && /\/art2x-[^/]*$/.test(new URL(request.url).pathname)) {
            cache.put(request, response.clone());
          }
          return response;
        });
      });
    })
  );
});
