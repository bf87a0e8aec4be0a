// learn_page.js -- the switch of the game's learning aids: the Answers
// button in the page's header ("Show right answers"), pressed while they
// are on and kept in the browser's storage, and ?learn=1 (or ?learn=0) in
// the address, which a teacher hands out and which wins over what is
// kept. The program starts with --learn when the aids are on, and is told
// at once when the button is pressed.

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
        // A button that stays pressed while the aids are on, as the
        // Transcript button does: the header keeps one row of buttons on
        // a phone, and the screen below it stays on whole pixels.
        const button = document.createElement('button');
        button.type = 'button';
        button.id = 'learn';
        button.textContent = 'Answers';
        button.title = 'Show right answers';
        button.setAttribute('aria-label', 'Show right answers');
        button.setAttribute('aria-pressed', on ? 'true' : 'false');
        button.addEventListener('click', () => {
            on = !on;
            button.setAttribute('aria-pressed', on ? 'true' : 'false');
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
        const style = document.createElement('style');
        style.textContent = '#learn[aria-pressed="true"] ' +
                            '{ background: #444; border-color: #aaa; }';
        document.head.appendChild(style);
        header.appendChild(button);
    }
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', place);
    else
        place();
})();
