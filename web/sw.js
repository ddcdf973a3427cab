// Keeps the page working offline and makes every load run one release's files.
//
// build_web.py fills in the release (a hash of all its files) and each file's SHA-256. The worker
// caches a release only when every file it fetched from the server has that file's hash: a file
// from the browser's HTTP cache or from an upload still under way fails the install, which the
// browser tries again on a later visit. Each load is pinned to the release that answered its
// navigation, and each of its files comes from that release's cache, even when a newer worker takes
// over meanwhile; an older release's cache goes once no page uses it. A cache lost while a page is
// open is filled again from the server, on the same terms.
const RELEASE = "__RELEASE__";
const FILES = { __FILES__: "" };

// Named by the scope too: a copy of the page in another folder of the same server keeps its own.
const PREFIX = `rlc-circuit ${self.registration.scope} `;
const CACHE = PREFIX + RELEASE;
// Which release each page runs, one entry per page, so that workers never overwrite each other.
const PINS = `${PREFIX}pins`;
// The caches of the workers before releases were checked, named by their files' hash alone.
const UNCHECKED = "rlc-circuit-";
// A page answered by the server itself, with no release's cache behind it.
const SERVER = "server";
// Put last: a cache without it was left half-written.
const WHOLE = ".whole";
// A page that has just navigated may not yet be among the clients; its pin outlives that moment.
const PIN_GRACE_MS = 60_000;

const scope = () => self.registration.scope;
const fileUrl = (name) => new URL(name, scope()).href;
const pinUrl = (clientId) => fileUrl(`.pin/${encodeURIComponent(clientId)}`);

// The release's file the request asks for, or null for anything else; the query (?lang=) chooses
// the language, never the file.
function fileOf(url) {
  const base = scope();
  const bare = url.split(/[?#]/)[0];
  if (!bare.startsWith(base)) return null;
  const name = bare.slice(base.length) || "index.html";
  return Object.hasOwn(FILES, name) ? name : null;
}

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// The file as the server has it now, past every cache on the way, if it is this release's.
async function fetchVerified(name) {
  const response = await fetch(fileUrl(name), { cache: "reload" });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== FILES[name]) throw new Error(`${name} is not of release ${RELEASE}`);
  const type = response.headers.get("Content-Type");
  return new Response(bytes, { headers: type ? { "Content-Type": type } : {} });
}

async function isWhole() {
  const cache = await caches.open(CACHE);
  return (await cache.match(fileUrl(WHOLE))) !== undefined;
}

// Fetches and checks every file before the first goes into the cache, so the cache holds the whole
// release or nothing of it. One fill at a time.
let filling = null;
function fill() {
  filling ??= (async () => {
    if (await isWhole()) return;
    const names = Object.keys(FILES);
    const responses = await Promise.all(names.map(fetchVerified));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((name, i) => cache.put(fileUrl(name), responses[i])));
    await cache.put(fileUrl(WHOLE), new Response(RELEASE));
  })().finally(() => {
    filling = null;
  });
  return filling;
}

const pinned = new Map();

async function pin(clientId, release) {
  pinned.set(clientId, release);
  const pins = await caches.open(PINS);
  await pins.put(pinUrl(clientId), Response.json({ release, time: Date.now() }));
}

async function releaseOf(clientId) {
  if (!clientId) return CACHE;
  if (!pinned.has(clientId)) {
    const entry = await (await caches.open(PINS)).match(pinUrl(clientId));
    // A page this worker never heard of loaded before the pins were kept: the newest release.
    pinned.set(clientId, entry ? (await entry.json()).release : CACHE);
  }
  return pinned.get(clientId);
}

// Forgets the pages that have gone and deletes the caches no page uses any more.
async function prune() {
  const live = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const pins = await caches.open(PINS);
  const used = new Set([CACHE]);
  for (const request of await pins.keys()) {
    const entry = await pins.match(request);
    const { release, time } = await entry.json();
    const clientId = decodeURIComponent(request.url.slice(pinUrl("").length));
    if (live.has(clientId) || Date.now() - time < PIN_GRACE_MS) used.add(release);
    else await pins.delete(request);
  }
  for (const name of await caches.keys()) {
    const ours = name.startsWith(PREFIX) && name !== PINS && !used.has(name);
    if (ours || name.startsWith(UNCHECKED)) await caches.delete(name);
  }
}

// caches.match, unlike caches.open, never makes an empty cache of a name that is gone.
function fromCache(release, name) {
  if (release === SERVER) return Promise.resolve(undefined);
  return caches.match(fileUrl(name), { cacheName: release });
}

// A navigation runs this worker's release, filled again first if its cache was lost; with the
// server unable to give it, the server's own files.
async function answerNavigation(event, name) {
  let release = CACHE;
  try {
    await fill();
  } catch {
    release = SERVER;
  }
  if (event.resultingClientId) await pin(event.resultingClientId, release);
  return (await fromCache(release, name)) ?? fetch(event.request);
}

async function answerFile(event, name) {
  const release = await releaseOf(event.clientId);
  const cached = await fromCache(release, name);
  if (cached) return cached;
  if (release === CACHE) {
    try {
      await fill();
      return await fromCache(release, name);
    } catch {
      // Offline, or the server holds another release: what the server gives is all there is.
    }
  }
  return fetch(event.request);
}

self.addEventListener("install", (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(prune());
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const name = fileOf(event.request.url);
  if (name === null) return;
  if (event.request.mode !== "navigate") {
    event.respondWith(answerFile(event, name));
    return;
  }
  const answer = answerNavigation(event, name);
  event.respondWith(answer);
  event.waitUntil(answer.then(prune, () => {}));
});

// A page asks which release it runs and which is the newest this worker has whole: when they
// differ, it offers to reload. It also asks on opening, so a cache lost meanwhile is filled again.
self.addEventListener("message", (event) => {
  if (event.data?.type !== "release?" || !event.source) return;
  event.waitUntil(
    (async () => {
      const running = await releaseOf(event.source.id);
      let newest = null;
      try {
        await fill();
        newest = CACHE;
      } catch {
        // The server is out of reach or holds another release: nothing newer to offer.
      }
      event.source.postMessage({ type: "release", running, newest });
    })(),
  );
});
