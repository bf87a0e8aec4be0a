// browser.js -- headless Chromium on the page, for the tests and the
// benchmarks: the server, the browser and what they share.

'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve.js');

// Chromium from a setting, or from PATH.
function findChromium() {
    if (process.env.CHROMIUM)
        return process.env.CHROMIUM;
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
        for (const dir of (process.env.PATH || '').split(':')) {
            const file = path.join(dir, name);
            if (fs.existsSync(file))
                return file;
        }
    }
    throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The page served from folder on 127.0.0.1, in a browser whose profile,
// configuration and cache live in a temporary folder that goes with it.
async function open(folder) {
    const server = await serve(folder, 0);
    const url = 'http://127.0.0.1:' + server.address().port + '/';
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'deportment-web-'));
    const args = [
        '--headless', '--disable-gpu', '--no-first-run', '--disable-quic',
        '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--autoplay-policy=no-user-gesture-required',
        '--disable-dev-shm-usage',
        '--window-size=1280,860',
    ];
    // Chromium will not start as root without it; users are not root.
    if (process.getuid && process.getuid() === 0)
        args.push('--no-sandbox');
    const browser = await puppeteer.launch({
        executablePath: findChromium(),
        headless: true,
        args: args,
        // The page's service worker runs as a player's does: one the
        // driver attached to would never be idle, and a new version
        // would wait for it.
        targetFilter: (target) => target.type() !== 'service_worker',
        userDataDir: path.join(home, 'profile'),
        env: Object.assign({}, process.env, {
            HOME: home,
            XDG_CONFIG_HOME: path.join(home, 'config'),
            XDG_CACHE_HOME: path.join(home, 'cache'),
        }),
    });
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 860});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    return {
        server, url, browser, page, errors, home,
        async close() {
            await browser.close();
            server.close();
            fs.rmSync(home, {recursive: true, force: true});
        },
    };
}

// Waits until the program waits for a key with none to take, and stays so.
async function idle(page, timeout) {
    for (;;) {
        await page.waitForFunction(
            () => window.webPage && webPage.ready && webPage.idle &&
                  !webPage.keys.length,
            {polling: 10, timeout: timeout || 10000});
        await new Promise((r) => setTimeout(r, 60));
        if (await page.evaluate(() => webPage.idle && !webPage.keys.length))
            return;
    }
}

// RETURN at each key wait until the game has ended on the page.
async function finish(page) {
    for (let i = 0; i < 10; i++) {
        await page.waitForFunction(() =>
            !document.getElementById('ended').hidden ||
            (webPage.idle && !webPage.keys.length), {polling: 10, timeout: 20000});
        if (await page.evaluate(() => !document.getElementById('ended').hidden))
            return;
        await page.keyboard.press('Enter');
    }
}

// The canvas read back as the frame's 320x200 pixels (RGB bytes, hex),
// for square pixels at a whole scale: each pixel must be one colour over
// its whole block, and the picture centred with black around it.
async function frame(page) {
    return page.evaluate(() => {
        const c = webPage.canvas;
        const w = c.width, h = c.height;
        const k = Math.max(1, Math.min(Math.floor(w / 320),
                                       Math.floor(h / 200)));
        const x0 = Math.floor((w - 320 * k) / 2);
        const y0 = Math.floor((h - 200 * k) / 2);
        const d = webPage.context.getImageData(0, 0, w, h).data;
        const out = [];
        let blurred = 0;
        for (let y = 0; y < 200; y++) {
            for (let x = 0; x < 320; x++) {
                const i = ((y0 + y * k) * w + x0 + x * k) * 4;
                for (let dy = 0; dy < k; dy++)
                    for (let dx = 0; dx < k; dx++) {
                        const j = i + (dy * w + dx) * 4;
                        if (d[j] !== d[i] || d[j + 1] !== d[i + 1] ||
                            d[j + 2] !== d[i + 2])
                            blurred++;
                    }
                out.push(d[i], d[i + 1], d[i + 2]);
            }
        }
        const hex = out.map((v) => (v < 16 ? '0' : '') + v.toString(16));
        return {scale: k, blurred: blurred, rgb: hex.join('')};
    });
}

// An 8-bit RGB PNG, as the headless driver writes them, as hex RGB bytes.
function readPng(file) {
    const p = decodePng(fs.readFileSync(file));
    if (p.channels !== 3)
        throw new Error(file + ': not 8-bit RGB');
    return p.data.toString('hex');
}

// An 8-bit RGB or RGBA PNG (a file's bytes): its size, its bytes a pixel
// (3 or 4) and its pixels, row by row.
function decodePng(b) {
    let at = 8, width = 0, height = 0, channels = 3;
    const data = [];
    while (at < b.length) {
        const len = b.readUInt32BE(at);
        const type = b.toString('latin1', at + 4, at + 8);
        const body = b.subarray(at + 8, at + 8 + len);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) ||
                body[12])
                throw new Error('not an 8-bit RGB or RGBA PNG');
            channels = body[9] === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + len;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const n = channels;
            const a = x >= n ? out[y * stride + x - n] : 0;
            const up = y > 0 ? out[(y - 1) * stride + x] : 0;
            const c = x >= n && y > 0 ? out[(y - 1) * stride + x - n] : 0;
            let v = row[x];
            if (filter === 1) v += a;
            else if (filter === 2) v += up;
            else if (filter === 3) v += (a + up) >> 1;
            else if (filter === 4) {
                const p = a + up - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - up),
                      pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
            }
            out[y * stride + x] = v & 255;
        }
    }
    return {width, height, channels, data: out};
}

// The headless driver's snapshots for a key script, in a run folder that
// starts with the game's data files.
function headlessSnaps(driver, gameDir, script, runDir) {
    if (!fs.existsSync(runDir)) {
        fs.mkdirSync(runDir, {recursive: true});
        for (const f of fs.readdirSync(gameDir))
            fs.copyFileSync(path.join(gameDir, f), path.join(runDir, f));
    }
    const keys = path.join(runDir, 'keys.txt');
    fs.writeFileSync(keys, script);
    execFileSync(driver, ['--dir', runDir, '--snap-dir', runDir, '--keys',
                          keys], {stdio: ['ignore', 'ignore', 'inherit']});
}

// The tests' verdicts: a line for each check, and at the end the count
// of those that failed, which is the exit status.
let failures = 0;

function check(ok, what) {
    console.log((ok ? 'ok   ' : 'FAIL ') + what);
    if (!ok)
        failures++;
}

function verdict() {
    console.log(failures ? failures + ' failed' : 'all passed');
    process.exit(failures ? 1 : 0);
}

// Runs a test script's main and gives the verdict; a script that throws
// fails with what it threw.
function run(main) {
    main().then(verdict, (e) => {
        console.log('FAIL ' + (e && e.stack || e));
        process.exit(1);
    });
}

module.exports = {check, run, open, idle, finish, frame, readPng, decodePng, headlessSnaps};
