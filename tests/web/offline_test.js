// offline_test.js -- the page kept by its service worker: what the first
// visit fetches, the game started and played with the network gone and
// its save kept, and a new version of the page taken whole at the next
// visit, never mixed with the old (nor with a host's half-taken copy).
//
//   node offline_test.js PAGE_DIR WORK_DIR

'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {check, run, open, idle, finish} = require('./browser.js');
const {serve} = require('./serve.js');

const [pageDir, work] = process.argv.slice(2);
const webDir = path.join(__dirname, '..', '..', 'backends', 'web');
const KB = 1024;

// The files the worker keeps, as its build named them.
function kept(folder) {
    const worker = fs.readFileSync(path.join(folder, 'service-worker.js'),
                                   'utf8');
    return [...worker.matchAll(/'([^']+)': '[0-9a-f]{64}'/g)].map((m) => m[1]);
}

function sha256(bytes) {
    return crypto.createHash('sha256').update(bytes).digest('hex');
}

// A copy of the page as a new version: index.html says which, the
// speaker's worklet is changed too (the page fetches it only at its
// first key), and the worker is built for them as the build builds it.
function version(from, to, name) {
    fs.rmSync(to, {recursive: true, force: true});
    fs.cpSync(from, to, {recursive: true});
    const index = path.join(to, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace(
        '<head>', '<head>\n<meta name="version" content="' + name + '">'));
    fs.appendFileSync(path.join(to, 'speaker-worklet.js'),
                      '// ' + name + '\n');
    execFileSync('cmake', ['-DTEMPLATE=' + path.join(webDir,
                                                     'service-worker.js'),
                           '-DPAGE=' + to, '-P',
                           path.join(webDir, 'offline_worker.cmake')]);
    return to;
}

// Which version's files the page is given: each file the worker keeps,
// fetched as the page fetches it, against the folders' own bytes: the
// name of the folder that matches them all, or each file's.
async function servedVersion(page, folders) {
    const names = kept(folders[0][1]);
    const got = await page.evaluate(async (names) => {
        const out = {};
        for (const n of names) {
            const r = await fetch(n);
            out[n] = Array.from(new Uint8Array(await crypto.subtle.digest(
                'SHA-256', await r.arrayBuffer())),
                (b) => b.toString(16).padStart(2, '0')).join('');
        }
        return out;
    }, names);
    const whole = folders.find(([, dir]) => names.every((n) =>
        sha256(fs.readFileSync(path.join(dir, n))) === got[n]));
    if (whole)
        return whole[0];
    // The files that tell the versions apart, and whose each is.
    return names.map((n) => n + ' ' + folders.filter(([, dir]) =>
        sha256(fs.readFileSync(path.join(dir, n))) === got[n])
        .map(([name]) => name).join('/')).join(', ');
}

async function screen(page) {
    return page.evaluate(() => webPage.screenText());
}

// The page loaded (anew, as a visit), its game waiting at the roster.
async function visit(page) {
    await page.reload();
    await page.waitForFunction(() => window.webPage && webPage.ready,
                               {polling: 10, timeout: 20000});
    await idle(page, 20000);
}

// The next visit: every page of the game closed, then the game opened.
async function reopen(b, page, errors) {
    await page.close();
    const next = await b.browser.newPage();
    next.on('pageerror', (e) => errors.push(e.message));
    await next.goto(b.url);
    await next.waitForFunction(() => window.webPage && webPage.ready,
                               {polling: 10, timeout: 20000});
    await idle(next, 20000);
    return next;
}

async function waitingVersion(page) {
    await page.waitForFunction(
        () => navigator.serviceWorker.getRegistration().then(
            (r) => !!(r && r.waiting)), {polling: 50, timeout: 20000});
}

// A new player, Bo, answers a Practice question and quits, which saves.
async function playAndQuit(page) {
    const keys = [['Enter'], ['type', 'Bo'], ['Enter'], ['Enter'], ['Enter'],
                  ['ArrowDown'], ['Enter'], ['Enter'], ['Enter']];
    for (const [k, text] of keys) {
        await idle(page, 20000);
        if (k === 'type')
            await page.keyboard.type(text);
        else
            await page.keyboard.press(k);
    }
    let answered = 0;
    for (let i = 0; i < 40; i++) {
        await idle(page, 20000);
        const t = await screen(page);
        const typed = t.includes('Type your answer');
        if (answered && !typed && t.includes('Use < or > and press RETURN'))
            break;
        if (typed || t.includes('Use < or > and press RETURN'))
            answered++;
        if (typed)
            await page.keyboard.type('a');
        await page.keyboard.press('Enter');
    }
    check(answered > 0, 'a question asked and answered');
    await page.keyboard.press('Escape');
    await idle(page);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await finish(page);
}

async function stop(server) {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
}

async function main() {
    fs.mkdirSync(work, {recursive: true});
    const v1 = pageDir;
    const b = await open(v1);
    let page = b.page;
    const port = b.server.address().port;
    let server = b.server;
    try {
        // The first visit: the game starts from the host, then the worker
        // keeps the page and serves it from then on.
        await page.goto(b.url);
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 10, timeout: 20000});
        await page.waitForFunction(() => !!navigator.serviceWorker.controller,
                                   {polling: 50, timeout: 20000});
        const cdp = await page.createCDPSession();
        const manifest = await cdp.send('Page.getAppManifest');
        const install = await cdp.send('Page.getInstallabilityErrors');
        check(manifest.errors.length === 0 &&
                  install.installabilityErrors.length === 0,
              'the browser may install the page ' + JSON.stringify(
                  manifest.errors.concat(install.installabilityErrors)));
        await cdp.detach();
        await idle(page);
        // The first key starts the sound, whose files come from the cache.
        await page.keyboard.press('ArrowDown');
        await idle(page);
        const sent = {};
        for (const [name, bytes] of server.sent)
            sent[name] = (sent[name] || []).concat(bytes);
        const names = Object.keys(sent);
        const raw = server.sent.reduce((n, s) => n + s[1], 0);
        // Compressed as a host compresses them, at most.
        const gzipped = server.sent.reduce((n, [name]) => n + zlib.gzipSync(
            fs.readFileSync(path.join(v1, name)), {level: 9}).length, 0);
        console.log('first visit: ' + server.sent.length + ' files, ' +
                    (raw / KB).toFixed(1) + ' KB, ' + (gzipped / KB).toFixed(1) +
                    ' KB gzipped: ' +
                    names.map((n) => n.slice(1) + ' ' + sent[n]).join(', '));
        check(names.every((n) => sent[n].length === 1),
              'the first visit fetches each file once');
        check(kept(v1).every((n) => sent['/' + n]),
              'the worker has fetched every file it keeps');
        check(raw <= 450 * KB && gzipped <= 180 * KB,
              'the first visit within 450 KB, 180 KB gzipped');

        // No network: the page, the game and its sound from the cache.
        await stop(server);
        await page.setOfflineMode(true);
        await visit(page);
        check((await screen(page)).includes('Use < or > and press RETURN'),
              'offline, the game starts at the roster');
        await playAndQuit(page);
        check(await page.evaluate(() => !!webPage.sound),
              'offline, the sound has started');
        await visit(page);
        check((await screen(page)).includes('Bo'),
              'offline, the player saved is on the roster after a reload');
        check(b.errors.length === 0, 'no error on the page ' + b.errors.join('; '));

        // A new version on the host: the visit that finds it still plays
        // the old, which it fetches whole beside it, and so does a reload
        // while the page is open; the next visit takes the new version.
        const v2 = version(v1, path.join(work, 'v2'), 'v2');
        const both = [['v1', v1], ['v2', v2]];
        server = await serve(v2, port);
        await page.setOfflineMode(false);
        await visit(page);
        await waitingVersion(page);
        let served = await servedVersion(page, both);
        check(served === 'v1',
              'the visit that finds a new version plays the old one whole (' +
              served + ')');
        await visit(page);
        served = await servedVersion(page, both);
        check(served === 'v1', 'and so does a reload of its page (' + served +
                               ')');
        const errors = b.errors;
        page = await reopen(b, page, errors);
        check(await page.evaluate(() =>
                  document.querySelector('meta[name=version]')?.content) === 'v2',
              'the next visit shows the new version');
        served = await servedVersion(page, both);
        check(served === 'v2', 'and is given its files only (' + served + ')');
        check((await screen(page)).includes('Bo'),
              'the player is kept over the new version');
        check((await page.evaluate(() => caches.keys())).length === 1,
              'the old version\'s cache is deleted');

        // A host halfway through taking a third version: its worker, but
        // the worklet still the second's. The mix is refused, and the
        // second plays on until the host has the third whole.
        const v3 = version(v2, path.join(work, 'v3'), 'v3');
        const worklet = fs.readFileSync(path.join(v3, 'speaker-worklet.js'));
        fs.copyFileSync(path.join(v2, 'speaker-worklet.js'),
                        path.join(v3, 'speaker-worklet.js'));
        await stop(server);
        server = await serve(v3, port);
        await visit(page);
        const installed = await page.evaluate(async () => {
            const r = await navigator.serviceWorker.getRegistration();
            await r.update().catch(() => {});
            const w = r.installing;
            if (!w)
                return r.waiting ? 'installed' : 'none';
            return new Promise((resolve) => {
                w.onstatechange = () => {
                    if (w.state === 'installed' || w.state === 'redundant')
                        resolve(w.state);
                };
            });
        });
        check(installed === 'redundant',
              'a mixed copy on the host is refused (' + installed + ')');
        const three = [['v2', v2], ['v3', v3]];
        page = await reopen(b, page, errors);
        served = await servedVersion(page, three);
        check(served === 'v2', 'and the game plays on as it was (' + served +
                               ')');
        fs.writeFileSync(path.join(v3, 'speaker-worklet.js'), worklet);
        await visit(page);
        await waitingVersion(page);
        page = await reopen(b, page, errors);
        served = await servedVersion(page, three);
        check(served === 'v3',
              'once the host has it whole, the next visit takes it (' +
              served + ')');
        check(errors.length === 0, 'no error on the pages ' + errors.join('; '));
    } finally {
        await b.close();
        if (server !== b.server)
            await stop(server);
    }
}

run(main);
