// web_aloud.js -- the game's texts read aloud: each line the reading
// tells (web_aloud.cpp) is appended to the page's live region, which a
// screen reader speaks as it grows while the keys stay with the canvas.
// The region is hidden from sight unless its button shows it as a
// transcript; the last lines alone are kept in it.

var webAloud = (function () {
    const KEEP = 300; // lines kept in the region
    const SHOWN = 'deportment-transcript'; // the button's state, kept
    const aloud = {region: null, button: null, shown: false};

    function remember(on) {
        try {
            localStorage.setItem(SHOWN, on ? '1' : '0');
        } catch (e) {
            // a browser that keeps nothing shows it hidden next time
        }
    }

    function show(on) {
        aloud.shown = on;
        aloud.region.classList.toggle('transcript', on);
        if (aloud.button)
            aloud.button.setAttribute('aria-pressed', on ? 'true' : 'false');
        if (on)
            aloud.region.scrollTop = aloud.region.scrollHeight;
    }

    function setUp() {
        aloud.region = document.getElementById('aloud');
        aloud.button = document.getElementById('transcript');
        if (!aloud.region)
            return;
        let kept = false;
        try {
            kept = localStorage.getItem(SHOWN) === '1';
        } catch (e) {
            kept = false;
        }
        show(kept);
        if (aloud.button)
            aloud.button.addEventListener('click', () => {
                show(!aloud.shown);
                remember(aloud.shown);
                // The keys go on to the game.
                const screen = document.getElementById('screen');
                if (screen)
                    screen.focus();
            });
    }

    // A line of the reading, at the end of the region.
    aloud.line = function (text) {
        const r = aloud.region;
        if (!r)
            return;
        // A reader scrolled back up to read is left where it is.
        const atEnd = r.scrollTop + r.clientHeight >= r.scrollHeight - 4;
        const p = document.createElement('p');
        p.textContent = text;
        r.appendChild(p);
        while (r.childElementCount > KEEP)
            r.firstElementChild.remove();
        if (aloud.shown && atEnd)
            r.scrollTop = r.scrollHeight;
    };

    // The page is parsed before its program's script runs.
    if (typeof document !== 'undefined')
        setUp();
    return aloud;
})();
