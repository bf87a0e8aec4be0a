// aloud_test.js -- the page's texts read aloud, in headless Chromium: a
// Practice quiz played by keys, and the live region's lines, as the
// browser's accessibility tree gives them, the very lines the reading
// tells for the same keys on the headless machine (deportment-headless
// --read, the reading of deportment-term --read). The canvas keeps the
// focus throughout, the region is a polite live region out of sight,
// the transcript button shows it, and the region keeps its last lines
// alone.
//
//   node aloud_test.js PAGE_DIR HEADLESS_DRIVER GAME_DIR WORK_DIR

'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {check, run, open, idle} = require('./browser.js');

const [pageDir, driver, gameDir, work] = process.argv.slice(2);

// The driver's token for each key the test presses.
const TOKENS = {Enter: 'RET', Escape: 'ESC', ArrowDown: 'DOWN',
                ArrowUp: 'UP'};

// The region's lines as the accessibility tree has them: the text of
// each of the live region's children, in order, and the region itself.
async function heard(cdp) {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const region = nodes.find((n) => n.role && n.role.value === 'log' &&
                                     n.name && n.name.value === 'the game\'s texts');
    if (!region)
        return {region: null, lines: []};
    const textOf = (n) => {
        if (n.role && n.role.value === 'StaticText')
            return n.name.value;
        return (n.childIds || []).map((id) => textOf(byId.get(id))).join('');
    };
    return {
        region: region,
        lines: (region.childIds || []).map((id) => textOf(byId.get(id))),
    };
}

function property(node, name) {
    const p = (node.properties || []).find((q) => q.name === name);
    return p ? p.value.value : undefined;
}

// The reading of the headless machine for the key script: the lines it
// told.
function headlessLines(script) {
    const dir = path.join(work, 'run');
    fs.rmSync(dir, {recursive: true, force: true});
    fs.mkdirSync(dir, {recursive: true});
    for (const f of fs.readdirSync(gameDir))
        fs.copyFileSync(path.join(gameDir, f), path.join(dir, f));
    fs.writeFileSync(path.join(dir, 'keys.txt'), script);
    const read = path.join(dir, 'read.txt');
    try {
        execFileSync(driver, ['--dir', dir, '--snap-dir', dir, '--keys',
                              path.join(dir, 'keys.txt'), '--read', read],
                     {stdio: ['ignore', 'ignore', 'inherit']});
    } catch (e) {
        if (e.status !== 3) // 3: the script ran out at a key wait
            throw e;
    }
    return fs.readFileSync(read, 'latin1').split('\n').slice(0, -1);
}

async function main() {
    fs.mkdirSync(work, {recursive: true});
    const b = await open(pageDir);
    const page = b.page;
    const cdp = await page.createCDPSession();
    const tokens = [];
    let unfocused = 0;
    // Each key once the program waits for one, as a player hears the
    // screen before answering it; the canvas has the focus each time.
    async function press(key) {
        await idle(page, 20000);
        if (!(await page.evaluate(() => document.activeElement ===
                                         webPage.canvas)))
            unfocused++;
        tokens.push(TOKENS[key]);
        await page.keyboard.press(key);
    }
    async function type(text) {
        for (const c of text) {
            await idle(page, 20000);
            tokens.push('"' + c + '"');
            await page.keyboard.type(c);
        }
    }
    const screen = () => page.evaluate(() => webPage.screenText());
    try {
        await page.goto(b.url);
        await page.waitForFunction(() => window.webPage && webPage.ready,
                                   {polling: 5});
        // The roster: out of sight, and the keys with the canvas.
        await idle(page, 20000);
        let box = await page.$eval('#aloud', (r) => {
            const z = r.getBoundingClientRect();
            return [z.width, z.height];
        });
        check(box[0] <= 1 && box[1] <= 1,
              'the region is out of sight (' + box.join('x') + ')');
        const start = await heard(cdp);
        check(start.region && property(start.region, 'live') === 'polite' &&
                  !start.region.ignored,
              'the region is a polite live region in the accessibility tree');
        check(start.lines.includes('PLAYERS'), 'the roster is heard');

        // A new player, no sound, the monitor, Practice at home, the
        // second category.
        await press('Enter');
        await type('Ann');
        // The quiz's questions are shuffled by the clock as the name is
        // taken: the page reads the real one, the headless machine waits
        // there as long as it takes to shuffle them alike.
        tokens.push('WAIT @');
        await press('Enter');
        await press('ArrowDown');
        await press('Enter');
        await press('Enter');
        // The transcript shown, at the Game or Practice menu: the keys
        // still go to the game.
        await idle(page, 20000);
        await page.click('#transcript');
        box = await page.$eval('#aloud', (r) => {
            const z = r.getBoundingClientRect();
            return [z.width, z.height, r.scrollHeight - r.clientHeight -
                                       r.scrollTop];
        });
        check(box[0] > 300 && box[1] > 100,
              'the button shows the transcript (' + box[0] + 'x' + box[1] + ')');
        check(box[2] <= 4, 'the transcript is scrolled to its last line');
        check(await page.$eval('#transcript',
                               (t) => t.getAttribute('aria-pressed')) === 'true',
              'the button says it is pressed');
        await press('ArrowDown');
        await press('Enter');
        await press('Enter');
        await press('ArrowDown');
        await press('Enter');
        // Four questions, each answer moved to with the cursor keys or
        // typed; a remark or a wait between them takes RETURN.
        let asked = 0, last = '';
        while (asked < 4) {
            await idle(page, 20000);
            const t = await screen();
            if (t.includes('Type your answer')) {
                await type('a');
                asked++;
            } else if (t.includes('Use < or > and press RETURN') &&
                       t !== last) {
                await press('ArrowDown');
                await press('ArrowDown');
                asked++;
            }
            last = t;
            await press('Enter');
        }
        // Then the Continue/Quit box, Quit, and RETURN until the game ends.
        for (let i = 0; i < 20; i++) {
            await idle(page, 20000);
            const t = await screen();
            if (t.includes('Use < or > and press RETURN') &&
                !t.includes('Type your answer'))
                break;
            await press('Enter');
        }
        await press('Escape');
        await press('ArrowDown');
        await press('Enter');
        for (let i = 0; i < 10; i++) {
            await page.waitForFunction(
                () => !document.getElementById('ended').hidden ||
                      (webPage.idle && !webPage.keys.length),
                {polling: 10, timeout: 20000});
            if (await page.evaluate(
                    () => !document.getElementById('ended').hidden))
                break;
            await press('Enter');
        }
        check(await page.evaluate(
                  () => !document.getElementById('ended').hidden),
              'the game ends on the page');
        check(unfocused === 0, 'the canvas had the focus at every key (' +
                                   unfocused + ' without)');
        const end = await heard(cdp);

        // The same keys on the headless machine, which waits before the
        // name is taken each of the 64 counts of ticks the shuffle tells
        // apart: one of them must tell the page's lines exactly.
        const script = tokens.join(' ') + '\n';
        fs.writeFileSync(path.join(work, 'keys.txt'), script);
        let best = null;
        for (let ticks = 1; ticks <= 64; ticks++) {
            const lines = headlessLines(script.replace('@', ticks));
            let same = 0;
            while (same < lines.length && same < end.lines.length &&
                   lines[same] === end.lines[same])
                same++;
            if (!best || same > best.same)
                best = {ticks, lines, same};
            if (same === lines.length && same === end.lines.length)
                break;
        }
        const equal = best.same === best.lines.length &&
                      best.same === end.lines.length;
        check(equal, 'the region\'s ' + end.lines.length + ' lines are the ' +
                         'reading\'s ' + best.lines.length + ' for the same ' +
                         (tokens.length - 1) + ' keys (WAIT ' + best.ticks +
                         ')' +
                         (equal ? '' : ', first apart at line ' +
                          (best.same + 1) + ': page "' +
                          end.lines[best.same] + '", reading "' +
                          best.lines[best.same] + '"'));
        fs.writeFileSync(path.join(work, 'page.txt'),
                         end.lines.join('\n') + '\n');
        if (!equal || process.env.DEPORTMENT_WEB_TRACE)
            console.log(end.lines.join('\n'));
        check(end.lines.some((l) => /^the (lady|young man|gentleman|boss|young woman) (frowns|smiles)$/.test(l)) &&
                  end.lines.includes('Introductions') &&
                  end.lines.includes('Quit'),
              'pictures, menus and the Continue/Quit box are heard');

        // Hidden again, and the region keeps its last lines alone.
        await page.click('#transcript');
        box = await page.$eval('#aloud', (r) => {
            const z = r.getBoundingClientRect();
            return [z.width, z.height];
        });
        check(box[0] <= 1 && box[1] <= 1, 'the button hides it again');
        const kept = await page.evaluate(() => {
            for (let i = 0; i < 1000; i++)
                webAloud.line('line ' + i);
            const r = document.getElementById('aloud');
            return [r.childElementCount, r.lastElementChild.textContent];
        });
        check(kept[0] < 1000 && kept[0] >= 100 && kept[1] === 'line 999',
              'the region keeps the last ' + kept[0] + ' lines');
        check(b.errors.length === 0, 'no error on the page ' + b.errors.join('; '));
    } finally {
        await b.close();
    }
}

run(main);
