// The page's service worker: keeps every file of one build under a cache named by the build's
// version (from the files' contents) and answers from it, so the game starts without a network.
// A new build installs beside the old one and takes over when the page asks ("Restart" on the
// update notice) or when no page of the old one is open any more; its cache then replaces the old.
const VERSION = "@@VERSION@@";
const FILES = @@FILES@@;
const CACHE = "powerspire-" + VERSION;
const NAMED_BY_CONTENT = /\.[0-9a-f]{12}\.[a-z]+$/;

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      await Promise.all(
        FILES.map(async (path) => {
          // A file named by its contents may come from the browser's cache; the others are asked for anew.
          const response = await fetch(path, { cache: NAMED_BY_CONTENT.test(path) ? "default" : "no-cache" });
          if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
          if (path === "index.html" && !(await response.clone().text()).includes(VERSION))
            throw new Error("index.html belongs to another build");
          await cache.put(path, response);
        }),
      );
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const key of await caches.keys())
        if (key.startsWith("powerspire-") && key !== CACHE) await caches.delete(key);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "activate") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let path = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" && (path === "" || path === "index.html")) path = "index.html";
  else if (!FILES.includes(path)) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(path))
      .then((kept) => kept || fetch(request)),
  );
});
