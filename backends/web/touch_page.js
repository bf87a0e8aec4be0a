// touch_page.js -- the page played by touch: keys of its own beside the
// screen, a tap on the screen as a key, and the device's own keyboard
// while the program reads a typed line.
//
// Every key goes the way a real one goes, into webPage's key queue as a
// key event (web_page.js), which the backend turns into BIOS words.

(function () {
    const page = webPage;
    const root = document.documentElement;
    const input = document.getElementById('typing');
    const keyboardKey = document.getElementById('keyboard-key');
    const keysButton = document.getElementById('keys-button');
    let asked = false; // the keys shown by the button, on any device
    let mirror = '';   // the line as the device's keyboard last left it
    let typingLine = 0; // the typed line the device's keyboard is up for
    let lineAtTouch = 0; // the typed line as the last touch began

    // A touch screen: a coarse pointer, or one that has touched.
    const coarse = window.matchMedia ? matchMedia('(pointer: coarse)')
                                     : {matches: false};
    let touched = navigator.maxTouchPoints > 0;

    function isTouch() {
        return coarse.matches || touched;
    }

    function layOut() {
        root.classList.toggle('touch', isTouch());
        root.classList.toggle('keys', isTouch() || asked);
        if (keysButton) {
            keysButton.setAttribute('aria-pressed', asked ? 'true' : 'false');
            keysButton.textContent = asked ? 'Hide keys' : 'Keys';
        }
    }

    function touchSeen() {
        if (!touched) {
            touched = true;
            layOut();
        }
    }

    // Focus where keys go next: the typed line's box while the device's
    // keyboard is up, else the screen.
    function refocus() {
        if (typingLine)
            input.focus({preventScroll: true});
        else if (page.canvas && document.activeElement !== page.canvas)
            page.canvas.focus({preventScroll: true});
    }

    // The pads' keys: each acts as its finger comes down.
    for (const b of document.querySelectorAll('.pad button[data-code]')) {
        b.addEventListener('pointerdown', (e) => {
            e.preventDefault();
            if (e.pointerType === 'touch')
                touchSeen();
            page.touchTime = e.timeStamp;
            lineAtTouch = typingLine;
            page.startAudio();
            const code = b.dataset.code;
            if (code === 'Backspace' || code === 'Delete')
                takeBack();
            page.press(code, code, 0);
            b.classList.add('down');
            refocus();
        });
        for (const end of ['pointerup', 'pointercancel', 'pointerleave'])
            b.addEventListener(end, () => b.classList.remove('down'));
    }
    keyboardKey.addEventListener('pointerdown', (e) => e.preventDefault());
    keyboardKey.addEventListener('click', refocus);
    // The page's header, with its button, is not shown on a touch screen.
    const fullscreenKey = document.getElementById('fullscreen-key');
    fullscreenKey.hidden = !document.fullscreenEnabled;
    fullscreenKey.addEventListener('pointerdown', (e) => e.preventDefault());
    fullscreenKey.addEventListener('click', () => {
        page.toggleFullscreen();
        refocus();
    });

    // The end of a touch is what lets a page start its sound, fill the
    // screen or bring up the device's keyboard (its start is not): the
    // keyboard again when the touch began the line, or asked for it.
    window.addEventListener('touchend', (e) => {
        page.startAudio();
        const t = e.target;
        if (t === fullscreenKey) {
            page.toggleFullscreen();
        } else if (typingLine &&
                   (typingLine !== lineAtTouch || t === keyboardKey ||
                    t === page.canvas)) {
            lineAtTouch = typingLine;
            input.blur();
        }
        refocus();
    }, true);
    // The page keeps the focus where it is, and the browser neither zooms
    // nor makes a click of a touch on the pads.
    for (const pad of document.querySelectorAll('.pad')) {
        pad.addEventListener('touchstart', (e) => e.preventDefault(),
                             {passive: false});
        pad.addEventListener('mousedown', (e) => e.preventDefault());
        pad.addEventListener('contextmenu', (e) => e.preventDefault());
    }

    // A tap on the screen is RETURN, as a first key is; while a line is
    // typed it brings the device's keyboard up again instead.
    page.tap = function (e) {
        e.preventDefault();
        touchSeen();
        page.touchTime = e.timeStamp;
        lineAtTouch = typingLine;
        if (typingLine)
            refocus();
        else
            page.press('Enter', 'Enter', 0);
    };

    if (keysButton)
        keysButton.addEventListener('click', () => {
            asked = !asked;
            layOut();
            refocus();
        });
    if (coarse.addEventListener)
        coarse.addEventListener('change', layOut);
    window.addEventListener('pointerdown', (e) => {
        if (e.pointerType === 'touch')
            touchSeen();
    }, true);

    // The device's keyboard, up while the program reads a line on a touch
    // screen. Whatever it puts in the box goes to the program as keys: the
    // characters it added, after a Backspace for each it took away (a
    // soft keyboard's keys come as "Unidentified", or as no key at all).
    function takeTyped() {
        const now = Array.from(input.value);
        const was = Array.from(mirror);
        let same = 0;
        while (same < now.length && same < was.length &&
               now[same] === was[same])
            same++;
        for (let i = same; i < was.length; i++)
            page.press('Backspace', 'Backspace', 0);
        for (const c of now.slice(same))
            page.press('', c, 0);
        mirror = input.value;
    }
    input.addEventListener('input', takeTyped);

    // A Backspace or Del that goes to the program as a key: the line loses
    // its last character, and so does the box.
    function takeBack() {
        if (!typingLine)
            return;
        const v = Array.from(input.value);
        v.pop();
        input.value = v.join('');
        mirror = input.value;
    }

    // The keys the program takes by name; a soft keyboard may send them
    // with no place.
    const NAMED = ['Enter', 'Backspace', 'Delete', 'Escape', 'ArrowUp',
                   'ArrowDown', 'ArrowLeft', 'ArrowRight'];
    input.addEventListener('keydown', (e) => {
        if (e.isComposing || e.keyCode === 229 || e.key === 'Unidentified' ||
            e.key === 'Process')
            return; // what it types shows in the box
        const named = NAMED.includes(e.key);
        if (!e.code && !named)
            return;
        if (e.key === 'Backspace' || e.key === 'Delete')
            takeBack();
        if (e.code) {
            page.keyDown(e);
        } else {
            e.preventDefault();
            page.startAudio();
            page.press(e.key, e.key, 0);
        }
    });

    function showTyping() {
        const t = isTouch() ? page.typing : null;
        const line = t ? t.line : 0;
        if (line === typingLine)
            return;
        const was = typingLine;
        typingLine = line;
        keyboardKey.classList.toggle('idle', !t);
        input.value = '';
        mirror = '';
        if (t) {
            input.maxLength = t.max;
            input.inputMode = t.mode === 2 ? 'numeric' : 'text';
            if (!was)
                input.focus({preventScroll: true});
        } else {
            input.blur();
            refocus();
        }
    }

    // The program tells of a typed line as it starts and ends it; the page
    // acts on it when the program next waits, so that a line that follows
    // another keeps the keyboard up.
    const sleep = page.sleep;
    page.sleep = function (ms, keyWait) {
        showTyping();
        return sleep(ms, keyWait);
    };

    // The screen's shape follows the pixels' (F10) where the keys stand
    // below it.
    const view = page.view;
    page.view = function () {
        root.classList.toggle('square', page.square === 1);
        return view();
    };
    // A change of the screen's room is drawn anew.
    if (window.ResizeObserver)
        new ResizeObserver(() => page.wake()).observe(
            document.getElementById('screen-box'));

    layOut();
})();
