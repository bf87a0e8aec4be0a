// touch_test.js -- the web page played by touch alone, on phones upright
// and on their side and on a tablet, and the same page on a desktop: a
// new player typed on the device's own keyboard, a Practice quiz with a
// typed answer, the Esc menu, all by taps; at each size the screen as
// large as fits, sharp, clear of the keys, and the page still.
//
//   node touch_test.js PAGE_DIR WORK_DIR

'use strict';
const fs = require('fs');
const path = require('path');
const {KnownDevices} = require('puppeteer-core');
const {check, run, open, idle, decodePng} = require('./browser.js');

const [pageDir, work] = process.argv.slice(2);

// The sizes played at; the notched phone on its side has its safe areas
// to the left and right.
const PROFILES = [
    {name: 'phone upright', device: KnownDevices['iPhone 13']},
    {name: 'phone on its side', device: KnownDevices['iPhone 13 landscape'],
     insets: {top: 0, bottom: 21, left: 47, right: 47}},
    {name: 'tablet', device: {
        userAgent: KnownDevices['iPad'].userAgent,
        viewport: {width: 820, height: 1180, deviceScaleFactor: 2,
                   isMobile: true, hasTouch: true, isLandscape: false}}},
];

const KEYS = {Up: 'ArrowUp', Down: 'ArrowDown', RETURN: 'Enter',
              Esc: 'Escape', Del: 'Delete', Backspace: 'Backspace'};

async function text(page) {
    return page.evaluate(() => webPage.screenText());
}

// The canvas as drawn, in short: a moved bar changes it.
async function drawn(page) {
    return page.evaluate(() => {
        const c = webPage.canvas;
        const d = webPage.context.getImageData(0, 0, c.width, c.height).data;
        let h = 2166136261;
        for (let i = 0; i < d.length; i += 4)
            h = Math.imul(h ^ d[i] ^ d[i + 1] << 8 ^ d[i + 2] << 16, 16777619);
        return h;
    });
}

// A finger on the centre of an element.
async function tapOn(page, selector) {
    const r = await page.evaluate((s) => {
        const e = document.querySelector(s).getBoundingClientRect();
        return [e.x + e.width / 2, e.y + e.height / 2];
    }, selector);
    await page.touchscreen.tap(r[0], r[1]);
}

async function tapKey(page, name) {
    await tapOn(page, '.pad button[data-code="' + KEYS[name] + '"]');
}

// What a soft keyboard does: the text goes into the focused box with no
// key event of its own, as input events.
async function softType(page, s) {
    for (const c of s)
        await page.keyboard.sendCharacter(c);
}

async function softEnter(page) {
    await page.evaluate(() => document.activeElement.dispatchEvent(
        new KeyboardEvent('keydown', {key: 'Enter', code: '', bubbles: true,
                                      cancelable: true})));
}

async function typingBox(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        return e && e.id === 'typing'
            ? {mode: e.inputMode, hint: e.enterKeyHint, max: e.maxLength}
            : null;
    });
}

// Plays on by taps through whatever the screen asks until done(text):
// a typed question gets "a" from the soft keyboard and its Enter, every
// other wait the RETURN key.
async function tapUntil(page, done, limit, state) {
    for (let i = 0; i < limit; i++) {
        await idle(page, 20000);
        const t = await text(page);
        if (done(t))
            return t;
        if (t.includes('Type your answer')) {
            state.typedBox = state.typedBox || await typingBox(page);
            await softType(page, 'a');
            await softEnter(page);
            state.typed++;
        } else {
            await tapKey(page, 'RETURN');
        }
    }
    throw new Error('did not get there in ' + limit + ' taps:\n' +
                    await text(page));
}

// The page's layout: the picture's place on the page, the keys, what
// scrolls.
async function layout(page) {
    return page.evaluate(() => {
        const c = webPage.canvas.getBoundingClientRect();
        const ratio = webPage.canvas.width / c.width;
        const at = webPage.shownAt;
        const picture = {x: c.x + at.x / ratio, y: c.y + at.y / ratio,
                         w: at.w / ratio, h: at.h / ratio};
        const keys = [];
        for (const b of document.querySelectorAll('.pad button')) {
            const r = b.getBoundingClientRect();
            if (r.width && getComputedStyle(b).display !== 'none')
                keys.push({name: b.dataset.code || b.id, x: r.x, y: r.y,
                           w: r.width, h: r.height});
        }
        window.scrollTo(0, 100);
        document.body.scrollTop = 100;
        const s = document.scrollingElement;
        const box = document.getElementById('screen-box').getBoundingClientRect();
        // The safe area, as the page reads it.
        const probe = document.createElement('div');
        probe.style.cssText = 'position:fixed;left:env(safe-area-inset-left);' +
            'top:env(safe-area-inset-top);right:env(safe-area-inset-right);' +
            'bottom:env(safe-area-inset-bottom)';
        document.body.appendChild(probe);
        const safe = probe.getBoundingClientRect().toJSON();
        probe.remove();
        return {
            picture, keys, safe, ratio, at,
            canvas: {x: c.x, y: c.y},
            box: {x: box.x, y: box.y, w: box.width, h: box.height},
            width: innerWidth, height: innerHeight,
            scrolled: window.scrollY || s.scrollTop || document.body.scrollTop,
            overflow: s.scrollWidth > innerWidth || s.scrollHeight > innerHeight,
            action: getComputedStyle(document.body).touchAction,
            viewport: document.querySelector('meta[name=viewport]').content,
        };
    });
}

function overlaps(a, b) {
    return a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

// The screenshot's pixels over the picture beside the canvas's own: a
// browser that scaled the canvas to show it would have blurred them.
async function sharpness(page, l, file) {
    const shot = decodePng(await page.screenshot({path: file}));
    const canvas = Buffer.from(await page.evaluate((at) => {
        const d = webPage.context.getImageData(at.x, at.y, at.w, at.h).data;
        let s = '';
        for (let i = 0; i < d.length; i += 8192)
            s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
        return btoa(s);
    }, l.at), 'base64');
    const scale = shot.width / l.width;
    const x0 = Math.round(l.canvas.x * scale) + l.at.x;
    const y0 = Math.round(l.canvas.y * scale) + l.at.y;
    let same = 0, all = 0;
    const colours = new Set();
    for (let y = 0; y < l.at.h; y++) {
        for (let x = 0; x < l.at.w; x++) {
            const i = ((y0 + y) * shot.width + x0 + x) * shot.channels;
            const j = (y * l.at.w + x) * 4;
            const d = shot.data;
            if (y0 + y >= shot.height || x0 + x >= shot.width)
                continue;
            all++;
            if (d[i] === canvas[j] && d[i + 1] === canvas[j + 1] &&
                d[i + 2] === canvas[j + 2])
                same++;
            colours.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
        }
    }
    return {same: all ? same / all : 0, colours: colours.size};
}

async function checkLayout(page, profile) {
    const l = await layout(page);
    const p = l.picture;
    const name = profile.name;
    const usable = {w: l.safe.width, h: l.safe.height};
    check(p.w >= 0.9 * usable.w || p.h >= 0.9 * usable.h,
          name + ': the picture fills the width or the height (' +
          Math.round(p.w) + 'x' + Math.round(p.h) + ' of ' +
          Math.round(usable.w) + 'x' + Math.round(usable.h) + ')');
    check(Math.abs(p.w / p.h - 4 / 3) < 0.01,
          name + ': the picture in its 4:3 shape');
    const names = l.keys.map((k) => k.name);
    check(Object.values(KEYS).every((k) => names.includes(k)),
          name + ': the keys show (' + names.join(' ') + ')');
    check(l.keys.every((k) => k.w >= 44 && k.h >= 44),
          name + ': every key at least 44 px square (' +
          Math.round(Math.min(...l.keys.map((k) => Math.min(k.w, k.h)))) +
          ')');
    check(l.keys.every((k) => !overlaps(k, p)), name + ': no key on the picture');
    check(l.keys.every((k) => k.x >= l.safe.x && k.y >= l.safe.y &&
                              k.x + k.w <= l.safe.right &&
                              k.y + k.h <= l.safe.bottom) &&
              p.x >= l.safe.x - 0.5 && p.x + p.w <= l.safe.right + 0.5,
          name + ': keys and picture within the safe area ' +
          JSON.stringify([l.safe.x, l.safe.y, l.safe.right, l.safe.bottom]));
    check(!l.overflow && !l.scrolled, name + ': the page does not scroll');
    check(l.action === 'manipulation' && /viewport-fit=cover/.test(l.viewport),
          name + ': no zoom by a double tap, the page to the screen\'s edges');
    const file = path.join(work, 'touch-' + name.replace(/ /g, '-') + '.png');
    const s = await sharpness(page, l, file);
    check(s.same >= 0.99 && s.colours >= 3,
          name + ': the picture shown pixel for pixel as drawn (' +
          (s.same * 100).toFixed(1) + '% the same, ' + s.colours +
          ' colours), in ' + file);
}

async function main() {
    fs.mkdirSync(work, {recursive: true});
    const b = await open(pageDir);
    const page = b.page;
    try {
        // A desktop without touch: no keys until the button asks for them.
        await page.goto(b.url);
        await idle(page, 20000);
        const hidden = await page.evaluate(() => Array.from(
            document.querySelectorAll('.pad button')).every(
                (e) => !e.getBoundingClientRect().width));
        check(hidden, 'desktop: no keys show');
        await page.click('#keys-button');
        await idle(page);
        const d = await layout(page);
        check(d.keys.length === 6 && d.keys.every((k) => !overlaps(k, d.picture)),
              'desktop: the button shows the keys beside the picture');
        const before = await drawn(page);
        await page.click('.pad button[data-code="ArrowDown"]');
        await idle(page);
        check((await drawn(page)) !== before &&
                  await page.evaluate(() => document.activeElement ===
                                            webPage.canvas),
              'desktop: a key clicked moves the bar, the screen keeps the keys');
        await page.click('#keys-button');
        check(await page.evaluate(() => !document.querySelector(
                  '.pad button').getBoundingClientRect().width),
              'desktop: the button hides them again');

        // The phone upright: everything by taps.
        const cdp = await page.createCDPSession();
        await page.emulate(PROFILES[0].device);
        await page.goto(b.url);
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        // A tap on the title starts the sound, as a first key does.
        await tapOn(page, '#screen');
        check(await page.evaluate(() => !!webPage.audio),
              'a tap on the screen starts the sound');
        await idle(page, 20000);
        await checkLayout(page, PROFILES[0]);

        // A new player: the device's keyboard comes up for the name.
        await tapKey(page, 'RETURN');
        await idle(page);
        const box = await typingBox(page);
        check(box && box.mode === 'text' && box.hint === 'done' && box.max === 15,
              'the name is typed on the device\'s keyboard (' +
              JSON.stringify(box) + ')');
        // The keyboard put away, a tap on the screen brings it back, and
        // the line goes on.
        await page.evaluate(() => document.activeElement.blur());
        await tapOn(page, '#screen');
        await idle(page);
        check((await typingBox(page)) && await page.evaluate(
                  () => !!webPage.typing &&
                        !document.getElementById('keyboard-key')
                             .classList.contains('idle')),
              'a tap on the screen brings the keyboard back to the line');
        // Typed, a letter taken back, and a word the keyboard mends.
        await softType(page, 'Anx');
        await tapKey(page, 'Backspace');
        await softType(page, 'm');
        await page.evaluate(() => {
            const e = document.getElementById('typing');
            e.value = 'Ann';
            e.dispatchEvent(new InputEvent('input', {
                inputType: 'insertReplacementText', data: 'Ann'}));
        });
        await idle(page);
        check(/\|\s+Ann\s+\|/.test(await text(page)),
              'what the keyboard typed is on the roster');
        // The device's keyboard takes the lower half of the page away.
        const full = PROFILES[0].device.viewport;
        await page.setViewport(Object.assign({}, full, {height: 480}));
        await idle(page);
        await checkLayout(page, {name: 'phone upright, its keyboard up'});
        await page.setViewport(full);
        await idle(page);
        await tapKey(page, 'RETURN');
        await idle(page);
        check(!(await typingBox(page)), 'the device\'s keyboard goes with RETURN');
        check((await text(page)).includes('Sound'),
              'the name taken: the sound menu');
        // Sound on, colour, Practice, Home, the first category: the
        // screen tapped for the first of them.
        await tapOn(page, '#screen');
        for (const k of ['RETURN', 'Down', 'RETURN', 'RETURN']) {
            await idle(page);
            await tapKey(page, k);
        }
        await idle(page);
        await tapKey(page, 'RETURN');
        const state = {typed: 0, typedBox: null};
        let asked = 0, last = '';
        await tapUntil(page, (t) => {
            if ((t.includes('Type your answer') ||
                 t.includes('Use < or > and press RETURN')) && t !== last) {
                asked++;
                last = t;
            }
            return asked > 3 && state.typed > 0 &&
                   t.includes('Use < or > and press RETURN');
        }, 150, state);
        check(asked > 3 && state.typed > 0,
              'a Practice quiz answered by taps, ' + state.typed +
              ' typed on the device\'s keyboard');
        check(state.typedBox && state.typedBox.max === 25,
              'a typed answer brings the device\'s keyboard up');
        check(!(await typingBox(page)), 'and its Enter takes it away');
        await tapKey(page, 'Esc');
        await idle(page);
        check((await text(page)).includes('Continue'), 'Esc offers Continue or Quit');
        await tapKey(page, 'Down');
        await tapKey(page, 'RETURN');
        for (let i = 0; i < 10; i++) {
            await page.waitForFunction(() =>
                !document.getElementById('ended').hidden ||
                (webPage.idle && !webPage.keys.length),
                {polling: 10, timeout: 20000});
            if (await page.evaluate(() => !document.getElementById('ended').hidden))
                break;
            await tapKey(page, 'RETURN');
        }
        check(await page.evaluate(() => !document.getElementById('ended').hidden),
              'quit by taps: the game ends on the page');

        // The other sizes, at the roster with the player on it.
        for (const profile of PROFILES.slice(1)) {
            await page.emulate(profile.device);
            let insets = false;
            if (profile.insets) {
                try {
                    await cdp.send('Emulation.setSafeAreaInsetsOverride',
                                   {insets: profile.insets});
                    insets = true;
                } catch (e) {
                    console.log('note: this Chromium sets no safe areas');
                }
            }
            await page.goto(b.url);
            await idle(page, 20000);
            if (insets)
                check(await page.evaluate(() => {
                          const s = getComputedStyle(document.body);
                          return s.paddingLeft === '47px';
                      }), profile.name + ': the notch\'s safe area kept clear');
            await checkLayout(page, profile);
            const before = await drawn(page);
            await tapKey(page, 'Down');
            await idle(page);
            check((await drawn(page)) !== before,
                  profile.name + ': a tap on a key moves the bar');
            if (insets)
                await cdp.send('Emulation.setSafeAreaInsetsOverride',
                               {insets: {}});
        }
        check(b.errors.length === 0, 'no error on the page ' + b.errors.join('; '));
    } finally {
        await b.close();
    }
}

run(main);
