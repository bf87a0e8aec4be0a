// web_page.js -- the page's side of the browser backend: the canvas, the
// keys, the speaker, the storage of the player files, and the end.
//
// The program calls into this object from its polls (web_backend.cpp);
// events of the page wake a program that waits.

var webPage = (function () {
    const page = {
        stopping: false, // the page is closing: the program saves and ends
        keys: [],        // key events not yet taken by the program
        wakeUp: null,    // ends the program's wait
        timer: 0,
        canvas: null,
        context: null,
        square: 0,       // 1 for square pixels, 0 for the 4:3 monitor
        db: null,
        stored: {},      // the bytes of each file as the storage has them
        ready: false,    // the page is set up and the game started
        audio: null,     // the audio context, once a key or click starts it
        sound: null,     // where the speaker's port writes go
        listen: null,    // what the speaker puts out, to look at
        speakerState: [0, 0],
        idle: false,     // the program waits for a key and has none
        keyTime: 0,      // when the last key came
        shownTime: 0,    // when the canvas was last drawn
        paintTime: 0,    // when the browser next began a frame after that
        shownAt: null,   // where the picture lies on the canvas: x, y, w, h
        typing: null,    // the program reads a typed line: {max, mode, line}
        lines: 0,        // the typed lines read so far
        tap: null,       // takes a touch on the screen (touch_page.js)
    };

    function wake() {
        const w = page.wakeUp;
        if (w) {
            page.wakeUp = null;
            page.idle = false;
            clearTimeout(page.timer);
            w();
        }
    }

    page.sleep = function (ms, keyWait) {
        if (page.stopping || page.keys.length)
            return Promise.resolve();
        return new Promise((resolve) => {
            page.wakeUp = resolve;
            page.idle = keyWait !== 0;
            page.timer = setTimeout(wake, ms);
        });
    };

    page.wake = wake;

    page.takeKey = function () {
        return page.keys.length ? page.keys.shift() : null;
    };

    // The most device pixels in room CSS pixels that are also a whole
    // number of the browser's layout units (1/64 CSS pixel): a canvas of
    // that size is shown one to one, with no row blended or dropped.
    function wholePixels(room, ratio) {
        const most = Math.max(0, Math.floor(room * ratio + 0.01));
        for (let n = most; n > 0 && n > most - 64; n--) {
            const units = n / ratio * 64;
            if (Math.abs(units - Math.round(units)) < 1e-6)
                return n;
        }
        return most;
    }

    // The canvas's size in device pixels, its backing store made to match:
    // as many whole ones as its box has room for, at any ratio of device
    // pixels to CSS pixels.
    page.view = function () {
        const c = page.canvas;
        const ratio = window.devicePixelRatio || 1;
        const r = c.parentElement.getBoundingClientRect();
        const w = wholePixels(r.width, ratio);
        const h = wholePixels(r.height, ratio);
        if (c.width !== w || c.height !== h) {
            c.width = w;
            c.height = h;
            c.style.width = w / ratio + 'px';
            c.style.height = h / ratio + 'px';
        }
        return {width: w, height: h, square: page.square};
    };

    // The picture (bytes red, green, blue, alpha) at (x, y) of a canvas
    // of view_w x view_h, black around it.
    page.show = function (heap, at, x, y, w, h, viewW, viewH) {
        const g = page.context;
        g.fillStyle = '#000';
        g.fillRect(0, 0, viewW, viewH);
        const pixels = new Uint8ClampedArray(heap.buffer, at, w * h * 4);
        g.putImageData(new ImageData(pixels, w, h), x, y);
        page.shownAt = {x: x, y: y, w: w, h: h};
        page.shownTime = performance.now();
        requestAnimationFrame(() => {
            page.paintTime = performance.now();
        });
    };

    // The screen as 25 lines of text.
    page.screenText = function () {
        return UTF8ToString(Module['_web_screen_text']());
    };

    // The speaker: port writes go to the sound stamped with the page's
    // clock (ms) of the moment they were made.
    page.speaker = function (divisor, on) {
        page.speakerState = [divisor, on];
        if (page.sound)
            page.sound([performance.now(), divisor, on]);
    };

    // The same sound on the page's own thread, where no audio worklet is
    // offered (a page not served from a secure origin).
    function soundOnPage(audio, bytes) {
        const module = new WebAssembly.Module(bytes);
        const s = new WebAssembly.Instance(module, {
            env: {emscripten_notify_memory_growth: function () {}},
            wasi_snapshot_preview1: {proc_exit: function () {}},
        }).exports;
        if (s._initialize)
            s._initialize();
        s.speaker_worklet_start(audio.sampleRate);
        // The page's clock on the audio clock, as the worklet lines them up.
        let offset = Infinity;
        const node = audio.createScriptProcessor(1024, 0, 1);
        node.onaudioprocess = (e) => {
            const out = e.outputBuffer.getChannelData(0);
            const now = audio.currentTime * 1000 -
                        (offset === Infinity ? 0 : offset);
            for (let i = 0; i < out.length; i += 128) {
                const n = Math.min(128, out.length - i);
                const at = s.speaker_worklet_fill(
                    n, (now + i * 1000 / audio.sampleRate) * 1e6);
                out.set(new Float32Array(s.memory.buffer, at, n), i);
            }
        };
        node.connect(audio.destination);
        page.listen = audio.createAnalyser();
        node.connect(page.listen);
        return (m) => {
            offset = Math.min(offset, audio.currentTime * 1000 - m[0]);
            s.speaker_worklet_write(m[0] * 1e6, m[1], m[2]);
        };
    }

    // The loudest sample of the speaker's last few milliseconds, 0 before
    // the sound has started.
    page.loudness = function () {
        if (!page.listen)
            return 0;
        const v = new Float32Array(page.listen.fftSize);
        page.listen.getFloatTimeDomainData(v);
        let most = 0;
        for (const x of v)
            most = Math.max(most, Math.abs(x));
        return most;
    };

    // Browsers start sound only after a key or a click; where it is
    // refused, the game plays silent.
    function startAudio() {
        if (page.audio) {
            // A gesture that did not count as one may have left it waiting.
            if (page.audio.state === 'suspended')
                page.audio.resume().catch(() => {});
            return;
        }
        if (page.audio === false)
            return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            page.audio = false;
            return;
        }
        try {
            page.audio = new Context({latencyHint: 'interactive'});
        } catch (e) {
            page.audio = false;
            return;
        }
        const audio = page.audio;
        const bytes = fetch(locateFile('speaker.wasm'))
                          .then((r) => r.ok ? r.arrayBuffer()
                                            : Promise.reject(r.status));
        const ready = audio.audioWorklet
            ? Promise.all([bytes, audio.audioWorklet.addModule(
                              locateFile('speaker-worklet.js'))])
                  .then((got) => {
                      const node = new AudioWorkletNode(
                          audio, 'deportment-speaker', {
                              numberOfInputs: 0,
                              outputChannelCount: [1],
                              processorOptions: {bytes: got[0]},
                          });
                      node.connect(audio.destination);
                      page.listen = audio.createAnalyser();
                      node.connect(page.listen);
                      return (m) => node.port.postMessage(m);
                  })
            : bytes.then((b) => soundOnPage(audio, b));
        ready.then((send) => {
            page.sound = send;
            page.speaker(page.speakerState[0], page.speakerState[1]);
        }).catch(() => {});
        if (audio.state === 'suspended')
            audio.resume().catch(() => {});
    }

    // The keys: every key the PC gives a word for goes to the program,
    // and the browser does nothing with it while the screen has focus;
    // the browser keeps its own shortcuts with Ctrl or the system key,
    // reloading (F5) and its tools (F12).
    function modifiers(e) {
        return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) |
               (e.altKey ? 4 : 0) |
               (e.getModifierState && e.getModifierState('NumLock') ? 8 : 0) |
               (e.getModifierState && e.getModifierState('AltGraph') ? 16
                                                                    : 0);
    }

    function onKey(e) {
        startAudio();
        if (e.code === 'F11' || (e.code === 'Enter' && e.altKey)) {
            e.preventDefault();
            if (!e.repeat)
                toggleFullscreen();
            return;
        }
        if (e.code === 'F10') {
            e.preventDefault();
            if (!e.repeat) {
                page.square = page.square ? 0 : 1;
                wake();
            }
            return;
        }
        if (e.code === 'F5' || e.code === 'F12' || e.metaKey ||
            (e.ctrlKey && !(e.getModifierState &&
                            e.getModifierState('AltGraph'))))
            return;
        e.preventDefault();
        page.press(e.code, e.key, modifiers(e));
    }

    // A key for the program, from the keyboard or the page's own keys.
    page.press = function (code, key, mods) {
        page.keyTime = performance.now();
        page.keys.push({code: code, key: key, modifiers: mods});
        wake();
    };
    page.keyDown = onKey;
    page.startAudio = startAudio;
    page.toggleFullscreen = () => toggleFullscreen();

    function toggleFullscreen() {
        // The screen with the page's keys beside it, where they show.
        const box = document.getElementById('game');
        if (document.fullscreenElement)
            document.exitFullscreen().catch(() => {});
        else if (box.requestFullscreen)
            box.requestFullscreen().catch(() => {});
        page.canvas.focus();
    }

    // The player files: each file of the folder is a record of the
    // browser's storage under its name.
    function openStorage() {
        return new Promise((resolve, reject) => {
            const open = indexedDB.open('deportment', 1);
            open.onupgradeneeded = () => open.result.createObjectStore('files');
            open.onsuccess = () => resolve(open.result);
            open.onerror = () => reject(open.error);
            open.onblocked = () => reject(new Error('blocked'));
        });
    }

    // Every record into the folder; a storage that cannot be read whole
    // is not used at all, so that no save can drop what it did not read.
    function loadFiles(db, dir) {
        return new Promise((resolve, reject) => {
            const tx = db.transaction('files', 'readonly');
            const cursor = tx.objectStore('files').openCursor();
            cursor.onsuccess = () => {
                const c = cursor.result;
                if (!c) {
                    resolve();
                    return;
                }
                // Only plain names are files of the folder.
                const name = String(c.key);
                if (/^[A-Za-z0-9._-]+$/.test(name) && name[0] !== '.') {
                    const bytes = new Uint8Array(c.value);
                    FS.writeFile(dir + '/' + name, bytes);
                    page.stored[name] = bytes;
                }
                c.continue();
            };
            cursor.onerror = () => reject(cursor.error);
        });
    }

    function same(a, b) {
        if (!a || !b || a.length !== b.length)
            return false;
        for (let i = 0; i < a.length; i++)
            if (a[i] !== b[i])
                return false;
        return true;
    }

    // Puts what has changed in the folder since the last save into the
    // storage, in one transaction: each file written or removed, and no
    // other record touched. The promise is kept when the changes are
    // durable (or the storage failed).
    page.save = function (dir) {
        const db = page.db;
        if (!db)
            return Promise.resolve(false);
        const now = {};
        for (const name of FS.readdir(dir)) {
            const path = dir + '/' + name;
            if (name !== '.' && name !== '..' &&
                FS.isFile(FS.stat(path).mode))
                now[name] = FS.readFile(path);
        }
        const puts = Object.keys(now).filter(
            (n) => !same(now[n], page.stored[n]));
        const deletes = Object.keys(page.stored).filter((n) => !(n in now));
        if (!puts.length && !deletes.length)
            return Promise.resolve(true);
        return new Promise((resolve) => {
            let tx;
            try {
                tx = db.transaction('files', 'readwrite',
                                    {durability: 'strict'});
            } catch (e) {
                resolve(false);
                return;
            }
            const store = tx.objectStore('files');
            for (const n of puts)
                store.put(now[n], n);
            for (const n of deletes)
                store.delete(n);
            tx.oncomplete = () => {
                for (const n of puts)
                    page.stored[n] = now[n];
                for (const n of deletes)
                    delete page.stored[n];
                resolve(true);
            };
            tx.onerror = tx.onabort = () => resolve(false);
            if (tx.commit)
                tx.commit();
        });
    };

    function notice(text) {
        const n = document.getElementById('notice');
        if (n) {
            n.textContent = text;
            n.hidden = false;
        }
    }

    // One tab at a time plays: two would each save over the other's
    // players. Kept until the tab closes; true when this tab has it.
    function onlyTab() {
        if (!navigator.locks)
            return Promise.resolve(true);
        return new Promise((resolve) => {
            navigator.locks.request('deportment', {ifAvailable: true},
                                    (lock) => {
                                        resolve(lock !== null);
                                        return lock ? new Promise(() => {})
                                                    : undefined;
                                    }).catch(() => resolve(true));
        });
    }

    page.start = async function (dir) {
        page.canvas = document.getElementById('screen');
        page.context = page.canvas.getContext('2d', {alpha: false});
        page.canvas.addEventListener('keydown', onKey);
        page.canvas.addEventListener('pointerdown', (e) => {
            startAudio();
            if (e.pointerType === 'touch' && page.tap)
                page.tap(e);
            else
                page.canvas.focus();
        });
        const button = document.getElementById('fullscreen');
        if (button)
            button.addEventListener('click', toggleFullscreen);
        window.addEventListener('resize', wake);
        // Closing the tab or leaving the page switches the machine off:
        // a game in progress is saved as a quit would save it.
        window.addEventListener('pagehide', () => {
            page.stopping = true;
            wake();
        });
        page.canvas.focus();
        FS.mkdirTree(dir);
        if (!(await onlyTab())) {
            notice('deportment is open in another tab or window of this ' +
                   'browser: play there, or close it and reload this page.');
            await new Promise(() => {}); // this tab does not play
        }
        try {
            page.db = await openStorage();
            await loadFiles(page.db, dir);
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(() => {});
        } catch (e) {
            page.db = null;
            for (const name of FS.readdir(dir))
                if (name !== '.' && name !== '..')
                    FS.unlink(dir + '/' + name);
            page.stored = {};
            notice('This browser keeps no saves here: the players last ' +
                   'until the tab is closed.');
        }
        page.ready = true;
        // Every file the game needs is in: the page may now be kept.
        window.dispatchEvent(new Event('deportment-started'));
    };

    page.ended = function () {
        const c = page.canvas;
        page.context.fillStyle = '#000';
        page.context.fillRect(0, 0, c.width, c.height);
        // The keys are the page's again.
        c.removeEventListener('keydown', onKey);
        const end = document.getElementById('ended');
        if (end) {
            end.hidden = false;
            const again = document.getElementById('again');
            if (again)
                again.focus();
        }
        document.title = 'deportment';
    };

    return page;
})();
