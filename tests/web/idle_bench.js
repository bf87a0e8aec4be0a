// idle_bench.js -- what the page costs while it waits, and how soon a key
// reaches the canvas: the CPU of the whole browser (all its processes)
// over ten seconds at the roster, beside the same browser on a blank
// page, and the time from key events to the canvas drawn anew; then the
// same on a phone, played by touch, from a tap on a key of the page.
//
//   node idle_bench.js PAGE_DIR

'use strict';
const fs = require('fs');
const {KnownDevices} = require('puppeteer-core');
const {open, idle} = require('./browser.js');

const TICKS = 100; // clock ticks a second of /proc's CPU times

// CPU seconds used so far by a process and all it started.
function cpuOfTree(root) {
    const children = {};
    const times = {};
    for (const name of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(name))
            continue;
        let stat;
        try {
            stat = fs.readFileSync('/proc/' + name + '/stat', 'latin1');
        } catch (e) {
            continue;
        }
        const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const parent = Number(f[1]);
        (children[parent] = children[parent] || []).push(Number(name));
        times[name] = (Number(f[11]) + Number(f[12])) / TICKS;
    }
    let total = 0;
    const todo = [root];
    while (todo.length) {
        const p = todo.pop();
        total += times[p] || 0;
        todo.push(...(children[p] || []));
    }
    return total;
}

async function cpuOver(pid, seconds) {
    const before = cpuOfTree(pid);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    return (cpuOfTree(pid) - before) / seconds * 100;
}

function report(what, v) {
    v.sort((x, y) => x - y);
    console.log(what + ': median ' + v[v.length >> 1].toFixed(2) +
                ' ms, worst ' + v[v.length - 1].toFixed(2) + ' ms');
}

// The browser's CPU on a blank page, then at the roster.
async function cpuAtRest(b, pid, what) {
    const page = b.page;
    await page.goto('about:blank');
    await new Promise((r) => setTimeout(r, 2000));
    const blank = await cpuOver(pid, 10);
    await page.goto(b.url);
    await idle(page, 20000);
    await new Promise((r) => setTimeout(r, 1000));
    const waiting = await cpuOver(pid, 10);
    console.log('browser CPU, ' + what + 'blank page:       ' +
                blank.toFixed(2) + '% of one core');
    console.log('browser CPU, ' + what + 'roster waiting:   ' +
                waiting.toFixed(2) + '% of one core');
}

// 30 keys given by press(i) on the roster, each timed from the page's
// time of it (webPage[since]) to the canvas drawn and the next frame.
async function keysToCanvas(page, what, since, press) {
    const drawn = [], framed = [];
    for (let i = 0; i < 30; i++) {
        await press(i);
        await idle(page);
        await new Promise((r) => setTimeout(r, 50));
        const t = await page.evaluate((s) => [webPage[s], webPage.shownTime,
                                              webPage.paintTime], since);
        if (t[1] < t[0])
            throw new Error('a ' + what + ' left the canvas as it was');
        drawn.push(t[1] - t[0]);
        framed.push(t[2] - t[0]);
    }
    report(what + ' to canvas drawn', drawn);
    report(what + ' to the next frame begun (60 Hz: 16.7 ms)', framed);
}

async function main() {
    const b = await open(process.argv[2]);
    const page = b.page;
    const pid = b.browser.process().pid;
    try {
        await cpuAtRest(b, pid, '');

        // Keys on the roster: each moves the highlight.
        await keysToCanvas(page, 'key', 'keyTime', (i) =>
            page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown'));

        // A phone: the same at rest, and taps on the page's own keys,
        // from the touch (its event's time) to the canvas drawn anew.
        await page.emulate(KnownDevices['iPhone 13']);
        await cpuAtRest(b, pid, 'phone, ');
        await keysToCanvas(page, 'touch', 'touchTime', async (i) => {
            const at = await page.evaluate((code) => {
                const r = document.querySelector(
                    '.pad button[data-code="' + code + '"]')
                    .getBoundingClientRect();
                return [r.x + r.width / 2, r.y + r.height / 2];
            }, i % 2 ? 'ArrowUp' : 'ArrowDown');
            await page.touchscreen.tap(at[0], at[1]);
        });
    } finally {
        await b.close();
    }
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
