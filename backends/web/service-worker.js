// service-worker.js -- the page's files kept in the browser, so that
// after one visit the game starts and plays with no network.
//
// The build writes each file's SHA-256 into FILES and names the version
// by them all and by this code (offline_worker.cmake). Installing
// fetches the whole set into a cache of that version's own, each file
// checked against its hash: a host caught halfway through taking a new
// version serves a mix, which is refused and tried again at the next
// visit. A new version is taken once no page of the old one is open,
// at the next visit after that, and the old caches are then deleted:
// every file is served from the one cache of the version that serves the
// page. The players' saves are in the page's own storage, which nothing
// here touches.

'use strict';

const FILES = {
    'index.html': '@sha256:index.html@',
    'deportment.js': '@sha256:deportment.js@',
    'deportment.wasm': '@sha256:deportment.wasm@',
    'deportment.data': '@sha256:deportment.data@',
    'speaker.wasm': '@sha256:speaker.wasm@',
    'speaker-worklet.js': '@sha256:speaker-worklet.js@',
    'manifest.webmanifest': '@sha256:manifest.webmanifest@',
    'deportment.png': '@sha256:deportment.png@',
    'icon-192.png': '@sha256:icon-192.png@',
    'icon-512.png': '@sha256:icon-512.png@',
    'icon-maskable-192.png': '@sha256:icon-maskable-192.png@',
    'icon-maskable-512.png': '@sha256:icon-maskable-512.png@',
};
const VERSION = '@version@';

// The types the page's files are served with, whatever the host says
// (the program's loader compiles its module as it streams in only when
// it comes as application/wasm).
const TYPES = {
    html: 'text/html; charset=utf-8',
    js: 'text/javascript',
    wasm: 'application/wasm',
    data: 'application/octet-stream',
    png: 'image/png',
    webmanifest: 'application/manifest+json',
};

// Caches are the origin's: each copy of the page on it has its own, by
// the folder it is served from.
const SCOPE = self.registration.scope;
const PREFIX = 'deportment ' + SCOPE + ' ';
const CACHE = PREFIX + VERSION;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer),
                      (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file's bytes as this version has them, or null: first as the
// browser's HTTP cache holds them (on a first visit the page has just
// fetched most of them), then from the host itself. The page itself is
// the folder's own address, or index.html in it.
async function fetchChecked(name) {
    const urls = name === 'index.html' ? [SCOPE, new URL(name, SCOPE)]
                                       : [new URL(name, SCOPE)];
    for (const mode of ['only-if-cached', 'reload']) {
        for (const url of urls) {
            let bytes;
            try {
                const r = await fetch(url, {cache: mode, mode: 'same-origin'});
                if (!r.ok)
                    continue;
                bytes = await r.arrayBuffer();
            } catch (e) {
                continue;
            }
            const hash = hex(await crypto.subtle.digest('SHA-256', bytes));
            if (hash === FILES[name])
                return bytes;
        }
    }
    return null;
}

async function install() {
    const got = await Promise.all(Object.keys(FILES).map(fetchChecked));
    const names = Object.keys(FILES);
    const missing = names.filter((n, i) => !got[i]);
    if (missing.length)
        throw new Error('not this version\'s: ' + missing.join(', '));
    const cache = await caches.open(CACHE);
    await Promise.all(names.map((n, i) => cache.put(
        new URL(n, SCOPE),
        new Response(got[i], {headers: {
            'Content-Type': TYPES[n.slice(n.lastIndexOf('.') + 1)],
        }}))));
}

self.addEventListener('install', (event) => {
    event.waitUntil(install().catch(async (e) => {
        await caches.delete(CACHE);
        throw e;
    }));
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        let first = true;
        for (const name of await caches.keys()) {
            if (name.startsWith(PREFIX) && name !== CACHE) {
                await caches.delete(name);
                first = false;
            }
        }
        // The page of the first visit, fetched from the host, is this
        // version's: from now on it is served from the cache. A new
        // version takes no page over, which stays with the files it
        // started with.
        if (first)
            await self.clients.claim();
    })());
});

// The page's files come from this version's cache, the folder itself
// and any query as index.html; anything else from the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || !request.url.startsWith(SCOPE))
        return;
    let name = new URL(request.url).pathname.slice(
        new URL(SCOPE).pathname.length);
    if (name === '')
        name = 'index.html';
    if (!(name in FILES))
        return;
    event.respondWith(caches.open(CACHE)
        .then((cache) => cache.match(new URL(name, SCOPE)))
        .then((r) => r || fetch(request)));
});
