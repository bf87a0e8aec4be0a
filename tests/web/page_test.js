// page_test.js -- the web page played in headless Chromium with real key
// events: the title and the roster as the headless driver draws them, a
// new player and a Practice quiz, the players kept over a reload, and a
// Game quit in its second month resumed in its third.
//
//   node page_test.js PAGE_DIR HEADLESS_DRIVER GAME_DIR WORK_DIR

'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {check, run, open, idle, finish, frame, readPng, headlessSnaps} =
    require('./browser.js');

const [pageDir, driver, gameDir, work] = process.argv.slice(2);

function snaps(name, script) {
    const dir = path.join(work, name);
    fs.rmSync(dir, {recursive: true, force: true});
    try {
        headlessSnaps(driver, gameDir, script, dir);
    } catch (e) {
        if (e.status !== 3) // 3: the script ran out at a key wait
            throw e;
    }
    return dir;
}

async function text(page) {
    return page.evaluate(() => webPage.screenText());
}

async function press(page, key) {
    await page.keyboard.press(key);
}

// Plays on through whatever the screen asks until done(text) says so:
// a typed question gets "a", a choice or a menu RETURN, and every other
// key wait a RETURN.
async function playUntil(page, done, limit) {
    for (let i = 0; i < limit; i++) {
        await idle(page, 20000);
        const t = await text(page);
        if (process.env.DEPORTMENT_WEB_TRACE)
            console.log(t);
        if (done(t))
            return t;
        if (t.includes('Type your answer'))
            await page.keyboard.type('a');
        await press(page, 'Enter');
    }
    throw new Error('did not get there in ' + limit + ' keys:\n' +
                    await text(page));
}

const MONTHS = 'January|February|March|April|May|June|July|August|' +
               'September|October|November|December';
// The date on the appointments screen, or null.
function appointment(t) {
    const m = t.match(new RegExp('\\|\\s+((' + MONTHS + ') \\d+)\\s'));
    return m && t.includes('Use < or > and press RETURN') ? m[1] : null;
}

// The player file in the browser's storage: 641 bytes, or null.
async function storedPlayer(page, name) {
    const bytes = await page.evaluate((n) => new Promise((resolve) => {
        const o = indexedDB.open('deportment', 1);
        o.onsuccess = () => {
            const g = o.result.transaction('files').objectStore('files').get(n);
            g.onsuccess = () => resolve(g.result ? Array.from(g.result) : null);
            g.onerror = () => resolve(null);
        };
        o.onerror = () => resolve(null);
    }), name);
    return bytes && Buffer.from(bytes);
}

async function main() {
    fs.mkdirSync(work, {recursive: true});
    const roster = snaps('roster', 'SNAP roster ESC\n');
    const rosterPng = readPng(path.join(roster, 'roster.png'));
    const practice = snaps('practice',
        'RET "Ann" RET SNAP sound RET RET DOWN RET RET SNAP category\n');

    const b = await open(pageDir);
    const page = b.page;
    try {
        const start = Date.now();
        await page.goto(b.url);
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        // Square pixels at a whole scale, so that each frame pixel is a
        // block of the canvas to compare.
        await press(page, 'F10');
        await page.waitForFunction(() => {
            const c = webPage.canvas;
            if (!c.width)
                return false;
            const d = webPage.context.getImageData(0, 0, c.width, c.height).data;
            for (let i = 0; i < d.length; i += 4 * 97)
                if (d[i] || d[i + 1] || d[i + 2])
                    return true;
            return false;
        }, {polling: 10});
        console.log('title on screen ' + (Date.now() - start) +
                    ' ms after navigation');
        const title = await frame(page);
        check(title.scale === 4, 'square pixels at scale 4 (' + title.scale + ')');
        check(title.blurred === 0, 'every frame pixel one colour over its block');
        // The title picture as the picture tool decodes it.
        const titlePng = path.join(work, 'title.png');
        execFileSync(path.join(path.dirname(driver), 'deportment-sqz'),
                     ['decode', path.join(gameDir, 'title.sqz'), titlePng,
                      '--full']);
        check(title.rgb === readPng(titlePng),
              'the title picture, bit for bit');

        await idle(page);
        check((await frame(page)).rgb === rosterPng,
              'the roster is the headless driver\'s, bit for bit');

        // A second tab does not play beside the first, which would save
        // over its players: it says so.
        const second = await b.browser.newPage();
        await second.goto(b.url);
        await second.waitForFunction(
            () => !document.getElementById('notice').hidden, {polling: 10});
        check(await second.evaluate(
                  () => !webPage.ready &&
                        /another tab/.test(
                            document.getElementById('notice').textContent)),
              'a second tab says the game is open in another');
        await second.close();
        await page.bringToFront();

        // A new player and a Practice quiz.
        await press(page, 'Enter');
        // A letter beyond ASCII, as a keyboard with it gives it, types its
        // nearest ASCII letter: the player is Ann.
        await page.evaluate(() => webPage.canvas.dispatchEvent(
            new KeyboardEvent('keydown', {code: 'KeyA', key: '\u00c1',
                                          shiftKey: true, bubbles: true})));
        await page.keyboard.type('nn');
        await press(page, 'Enter');
        await idle(page);
        check((await frame(page)).rgb ===
                  readPng(path.join(practice, 'sound.png')),
              'typed name taken: the sound menu as the driver draws it');
        for (const k of ['Enter', 'Enter', 'ArrowDown', 'Enter', 'Enter']) {
            await idle(page);
            await press(page, k);
        }
        await idle(page);
        check((await frame(page)).rgb ===
                  readPng(path.join(practice, 'category.png')),
              'the category menu as the driver draws it');
        await press(page, 'Enter');
        // The first answer: the figure's tune comes out of the speaker.
        await idle(page, 20000);
        if ((await text(page)).includes('Type your answer'))
            await page.keyboard.type('a');
        await press(page, 'Enter');
        let loudest = 0;
        for (const end = Date.now() + 3000; Date.now() < end && loudest < 0.05;)
            loudest = Math.max(loudest,
                               await page.evaluate(() => webPage.loudness()));
        check(loudest >= 0.05, 'the answer\'s tune is heard (peak ' +
                                   loudest.toFixed(2) + ')');
        let asked = 0, last = '';
        await playUntil(page, (t) => {
            if ((t.includes('Type your answer') ||
                 t.includes('Use < or > and press RETURN')) && t !== last) {
                asked++;
                last = t;
            }
            // Quit at a choice, where Esc opens the menu.
            return asked > 5 && !t.includes('Type your answer');
        }, 80);
        check(asked > 5, 'five questions asked and answered');
        await press(page, 'Escape');
        await idle(page);
        check((await text(page)).includes('Continue'), 'Esc offers Continue or Quit');
        await press(page, 'ArrowDown');
        await press(page, 'Enter');
        // The results, then the end.
        await finish(page);
        check(await page.evaluate(() => !document.getElementById('ended').hidden),
              'the game ends on the page');
        const saved = await storedPlayer(page, 'plr1.toe');
        check(saved && saved.length === 641, 'the player file is in the browser\'s storage');
        check(saved && String.fromCharCode(...saved.slice(0, 5)) === 'Ann \0',
              'a name typed with a letter beyond ASCII is saved in ASCII');

        // A reload finds the player on the roster.
        await page.reload();
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        await press(page, 'F10');
        await idle(page);
        const again = snaps('again', 'RET "Ann" RET RET RET DOWN RET RET\n');
        rosterSnap(again);
        check((await frame(page)).rgb === readPng(path.join(again, 'roster.png')),
              'after a reload the roster shows the player, as the driver draws it');

        // A Game, quit in its second month.
        const dates = [];
        await press(page, 'Enter');
        await idle(page);
        check((await text(page)).includes('New Start'),
              'a Practice quit is offered to resume');
        await press(page, 'ArrowDown'); // New Start, then a Game
        await press(page, 'Enter');
        await playUntil(page, (t) => {
            const a = appointment(t);
            if (a && dates[dates.length - 1] !== a)
                dates.push(a);
            return dates.length === 2;
        }, 200);
        // Quit at a choice, where Esc opens the menu: at a typed answer
        // Esc ends the game at once, and the keys after it would go to
        // the page's "Play again".
        await press(page, 'Enter');
        await playUntil(page, (t) => t.includes('Use < or > and press RETURN') &&
                                     !t.includes('APPOINTMENTS'), 40);
        await press(page, 'Escape');
        await idle(page);
        check((await text(page)).includes('Continue'),
              'Esc in the Game offers Continue or Quit');
        await press(page, 'ArrowDown');
        await press(page, 'Enter');
        await finish(page);
        const quit = await storedPlayer(page, 'plr1.toe');
        check(quit && quit.readInt16LE(19) === 1 && quit.readInt16LE(33) === 2,
              'quit in month 2: saved resumable, two months played (' +
              (quit ? quit.readInt16LE(19) + ', ' + quit.readInt16LE(33) : 'none') + ')');

        await page.reload();
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        await idle(page);
        await press(page, 'Enter');
        await idle(page);
        check((await text(page)).includes('Resume'), 'the Game is offered to resume');
        await press(page, 'Enter'); // Resume
        // The resumed Game opens on its appointments page: no key is
        // pressed on the way, so none can leaf past it.
        await page.waitForFunction(() => webPage.idle &&
            / (January|February|March|April|May|June|July|August|September|October|November|December) \d+/.test(
                webPage.screenText()), {polling: 20, timeout: 20000});
        const date = appointment(await text(page));
        // The year's dates in the order the game plays them.
        const year = ['March 24', 'June 29', 'October 12', 'January 18',
                      'May 15', 'August 28', 'September 7', 'December 2',
                      'February 11', 'April 25', 'July 9', 'November 5'];
        check(dates.length === 2 &&
                  date === year[year.indexOf(dates[1]) + 1],
              'resumed in the next month: ' + date + ' after ' + dates.join(', '));
        check(b.errors.length === 0, 'no error on the page ' + b.errors.join('; '));

        // Closing the tab in the third month's quiz saves it as a quit.
        await press(page, 'Enter');
        await idle(page, 20000);
        await page.close();
        const next = await b.browser.newPage();
        await next.goto(b.url);
        await next.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        const closed = await storedPlayer(next, 'plr1.toe');
        check(closed && closed.readInt16LE(19) === 1 &&
                  closed.readInt16LE(33) === 3,
              'a tab closed in month 3 is saved as a quit (' +
              (closed ? closed.readInt16LE(19) + ', ' + closed.readInt16LE(33)
                      : 'none') + ')');
    } finally {
        await b.close();
    }
}

// The roster with the player on it: a second run in the same folder.
function rosterSnap(dir) {
    fs.writeFileSync(path.join(dir, 'keys.txt'), 'SNAP roster ESC\n');
    try {
        require('child_process').execFileSync(driver,
            ['--dir', dir, '--snap-dir', dir, '--keys', path.join(dir, 'keys.txt')],
            {stdio: ['ignore', 'ignore', 'inherit']});
    } catch (e) {
        if (e.status !== 3)
            throw e;
    }
}

run(main);
