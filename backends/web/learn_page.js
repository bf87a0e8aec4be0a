// learn_page.js -- the switch of the game's learning aids: the "Show
// right answers" box in the page's header, kept in the browser's storage,
// and ?learn=1 (or ?learn=0) in the address, which a teacher hands out
// and which wins over what is kept. The program starts with --learn when
// the aids are on, and is told at once when the box is turned.

(function () {
    const KEPT = 'deportment-learn';
    let on = false;
    try {
        on = localStorage.getItem(KEPT) === '1';
    } catch (e) {
        // No storage (a private window may refuse it): off unless asked.
    }
    const asked = new URLSearchParams(location.search).get('learn');
    if (asked === '1' || asked === '0')
        on = asked === '1';
    if (on)
        Module['arguments'] = (Module['arguments'] || []).concat(['--learn']);

    function place() {
        const header = document.querySelector('header');
        if (!header || document.getElementById('learn'))
            return;
        const label = document.createElement('label');
        label.id = 'learn-switch';
        const box = document.createElement('input');
        box.type = 'checkbox';
        box.id = 'learn';
        box.checked = on;
        label.append(box, ' Show right answers');
        box.addEventListener('change', () => {
            on = box.checked;
            try {
                localStorage.setItem(KEPT, on ? '1' : '0');
            } catch (e) {
                // Kept for this visit only.
            }
            if (Module['_web_set_learning'])
                Module['_web_set_learning'](on ? 1 : 0);
            // The keys go back to the game.
            const screen = document.getElementById('screen');
            if (screen)
                screen.focus();
        });
        header.appendChild(label);
    }
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', place);
    else
        place();
})();
