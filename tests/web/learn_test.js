// learn_test.js -- the learning aids on the web page, in headless
// Chromium: the Answers switch ("Show right answers"), off at first, kept in the
// browser's storage and turned while a game runs; ?learn=1 and ?learn=0
// in the address, which win over what is kept. With the aids off a run
// of misses shows no right answer; on, it does.
//
//   node learn_test.js PAGE_DIR WORK_DIR

'use strict';
const fs = require('fs');
const {check, run, open, idle} = require('./browser.js');

const [pageDir, work] = process.argv.slice(2);

async function messageLine(page) {
    return (await page.evaluate(() => webPage.screenText())).split('\n')[23];
}

function isAid(line) {
    return line.startsWith('The right answer.') ||
           line.startsWith('Answer with this word.');
}

async function press(page, key) {
    await idle(page, 30000);
    await page.keyboard.press(key);
}

// A new player in the slot downs below the first, Practice at home in
// the first category.
async function startPractice(page, downs, name) {
    await page.focus('#screen');
    for (let i = 0; i < downs; i++)
        await press(page, 'ArrowDown');
    await press(page, 'Enter');
    for (const c of name) {
        await idle(page, 30000);
        await page.keyboard.type(c);
    }
    // The name, sound, monitor, Practice, Home, the category.
    for (const key of ['Enter', 'Enter', 'Enter', 'ArrowDown', 'Enter',
                       'Enter', 'Enter'])
        await press(page, key);
}

// Answers count questions, a choice with its first answer, a typed one
// with "x" (wrong for every keyword); the right answers shown meanwhile.
async function answer(page, count) {
    let shown = 0;
    for (let n = 0; n <= count;) {
        await idle(page, 30000);
        const line = await messageLine(page);
        if (isAid(line)) {
            shown++;
            await page.keyboard.press('Enter');
            continue;
        }
        if (n === count)
            break;
        n += line.startsWith('Use < or >') || line.startsWith('Type your');
        if (line.startsWith('Type your'))
            await page.keyboard.type('x');
        await page.keyboard.press('Enter');
    }
    return shown;
}

async function switchState(page) {
    await page.waitForSelector('#learn');
    return page.evaluate(() => ({
        checked: document.getElementById('learn')
                     .getAttribute('aria-pressed') === 'true',
        label: document.getElementById('learn').getAttribute('aria-label'),
        kept: localStorage.getItem('deportment-learn'),
    }));
}

async function main() {
    fs.mkdirSync(work, {recursive: true});
    const b = await open(pageDir);
    const page = b.page;
    try {
        // Off at first: eight answers, some of them wrong, show nothing.
        await page.goto(b.url);
        let s = await switchState(page);
        check(!s.checked && s.label === 'Show right answers' && s.kept === null,
              'the switch is there and off');
        await idle(page, 20000);
        await startPractice(page, 0, 'Ann');
        check((await answer(page, 8)) === 0,
              'off: no right answer is shown after a miss');
        // Turned on during the game: kept, and the next misses show it.
        await page.click('#learn');
        s = await switchState(page);
        check(s.checked && s.kept === '1', 'the switch turned on is kept');
        check(await page.evaluate(() => document.activeElement ===
                                         webPage.canvas),
              'the keys go back to the screen after the switch');
        check((await answer(page, 8)) > 0,
              'on: a miss shows its right answer at once');

        // A later visit finds it on.
        await page.goto(b.url);
        s = await switchState(page);
        check(s.checked, 'a later visit finds the switch on');

        // ?learn=1 turns the aids on whatever is kept, from the start.
        await page.evaluate(() => localStorage.setItem('deportment-learn', '0'));
        await page.goto(b.url + '?learn=1');
        s = await switchState(page);
        check(s.checked, '?learn=1 turns the switch on');
        await idle(page, 20000);
        await startPractice(page, 1, 'Bo');
        check((await answer(page, 8)) > 0,
              '?learn=1: the game starts with the aids on');

        // ?learn=0 turns them off.
        await page.evaluate(() => localStorage.setItem('deportment-learn', '1'));
        await page.goto(b.url + '?learn=0');
        s = await switchState(page);
        check(!s.checked, '?learn=0 turns the switch off');
        check(b.errors.length === 0, 'no error on the page ' + b.errors.join('; '));
    } finally {
        await b.close();
    }
}

run(main);
