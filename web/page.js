// The page around the game: reads the flags from the address, makes sure only one tab plays,
// keeps the player's files in the browser's persistent storage, fits the canvas to the screen,
// feeds the phone's motion sensor to the game, traps the back gesture, and starts the game
// (glassful.js). The game calls back through Module.glassfulPage (page_bridge.js); its camera
// streams are src/platform/web/camera_bridge.js.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const kDataFolder = '/data';
  const kAssetsFolder = '/assets';
  const kLockName = 'glassful-player-data';

  // ---- Flags from the address: index.html?lang=ru&drink=1&script=first-run.txt ----------------
  // Flags with a value; the page passes each as --name value.
  const kValueFlags = ['lang', 'drink', 'ads', 'seed', 'scene', 'frames', 'camera', 'camera-rotation',
                       'camera-permission', 'log-level', 'draw-every', 'drawing'];
  // Flags without a value, on when present (reset, reset=1) and off with =0 or =false.
  const kSwitchFlags = ['reset'];

  function isOn(value) { return value !== null && value !== '0' && value !== 'false'; }

  // A script by name (first-run.txt, first-run) or by its path in the assets (assets/scripts/x.txt).
  function scriptPath(name) {
    if (name.startsWith('/')) return name;
    if (name.startsWith('assets/')) return kAssetsFolder + name.slice('assets'.length);
    if (name.includes('/')) return kAssetsFolder + '/' + name;
    return kAssetsFolder + '/scripts/' + (name.endsWith('.txt') ? name : name + '.txt');
  }

  function argumentsFromAddress() {
    const args = ['--assets', kAssetsFolder, '--data-dir', kDataFolder];
    for (const name of kValueFlags) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    for (const name of kSwitchFlags) {
      if (params.has(name) && isOn(params.get(name))) args.push('--' + name);
    }
    if (params.has('script')) args.push('--script', scriptPath(params.get('script')));
    else if (params.has('script-text') || params.has('script-url')) args.push('--script', '/tmp/page-script.txt');
    return args;
  }

  const page = {
    // Every frame advances exactly 1/60 s, as in a headless run (?step=fixed, or ?headless).
    fixedStep: params.get('step') === 'fixed' || isOn(params.get('headless')),
    storageChanged: () => storage.changed(),
    firstFrame: () => {
      glassful.firstFrameMs = performance.now();
      if (performance.mark) performance.mark('glassful-first-frame');
      console.log('Glassful: first frame');
    },
    stopped: (frames, quit, leave) => {
      glassful.stopped = true;
      console.log(quit ? 'Glassful: quit' : 'Glassful: stopped at frame ' + frames);
      if (leave) storage.flush().then(leaveGame);
    },
  };

  // What tests and curious players can ask the running game from the console.
  const glassful = window.glassful = {
    firstFrameMs: null,
    stopped: false,
    get frame() { return call('glassful_page_frames_done', 'number'); },
    get scene() { return call('glassful_page_scene', 'string'); },
    state: () => JSON.parse(call('glassful_page_state', 'string') || 'null'),
    dumpScene: () => JSON.parse(call('glassful_page_dump_scene', 'string') || 'null'),
    // Milliseconds each of the last (up to 1200) frames took on the main thread, oldest first.
    frameCosts: () => JSON.parse(call('glassful_page_frame_costs', 'string') || '[]'),
    pref: (key) => call('glassful_page_pref', 'number', ['string'], [key]),
    hasPref: (key) => !!call('glassful_page_has_pref', 'number', ['string'], [key]),
    flushed: () => storage.flush(),
    back: () => sendBack(),
    fullScreen: () => enterFullScreen(),
  };

  function call(name, returns, types, values) {
    if (!window.Module || !Module.calledRun || !Module['_' + name]) return null;
    return Module.ccall(name, returns, types || [], values || []);
  }

  // ---- The player's files in the browser's persistent storage ------------------------------------
  // The data folder is an IndexedDB-backed folder: read in before the game starts, and written
  // out after every committed change (coalesced: one write at a time, another when more came in
  // meanwhile), when the page is hidden and when it is left.
  const storage = {
    busy: null,
    again: false,
    mounted: false,
    changed() {
      if (!this.mounted) return;
      if (this.busy) {
        this.again = true;
        return;
      }
      this.busy = new Promise((resolve) => {
        FS.syncfs(false, (error) => {
          if (error) console.warn('Glassful: saving to the browser storage failed: ' + error);
          else console.log('Glassful: saved');
          resolve();
        });
      }).then(() => {
        this.busy = null;
        if (this.again) {
          this.again = false;
          this.changed();
        }
      });
    },
    // Resolves once everything changed so far is in the browser's storage.
    flush() {
      if (!this.mounted) return Promise.resolve();
      this.changed();
      const idle = () => (this.busy ? this.busy.then(idle) : Promise.resolve());
      return idle();
    },
  };

  function mountDataFolder() {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    Module.addRunDependency('glassful-data');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Glassful: the saved progress could not be read: ' + error);
      storage.mounted = true;
      Module.removeRunDependency('glassful-data');
    });
  }

  function writePageScript() {
    try { FS.mkdir('/tmp'); } catch (e) { /* already there */ }
    if (pageScriptText !== null) FS.writeFile('/tmp/page-script.txt', pageScriptText);
  }

  let pageScriptText = params.has('script-text') ? params.get('script-text') : null;

  addEventListener('pagehide', () => storage.changed());
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') storage.changed();
  });

  // ---- The canvas: 9:16, as large as the screen allows, sharp on dense screens --------------------
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', (e) => e.preventDefault());
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());  // right-drag tilts

  function fitCanvas() {
    const width = Math.min(innerWidth, Math.floor(innerHeight * 9 / 16));
    const height = Math.floor(width * 16 / 9);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    if (window.Module && Module.calledRun && Module._glassful_page_resize) Module._glassful_page_resize(width, height);
    return [width, height];
  }
  addEventListener('resize', fitCanvas);
  fitCanvas();

  function enterFullScreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root)).then(() => {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(() => { /* the browser keeps its own mind about orientation */ });
  }
  // Offered on the "Tap to start" layer: the tap that starts may as well go full screen.
  const fullScreenButton = document.getElementById('full-screen');
  if (document.fullscreenEnabled || document.webkitFullscreenEnabled) {
    fullScreenButton.addEventListener('click', enterFullScreen);
  } else {
    fullScreenButton.hidden = true;
  }

  // ---- Tilt from the phone's motion sensor ---------------------------------------------------------
  // accelerationIncludingGravity is in m/s² on the device's axes with gravity as the reaction
  // force (upright: +y), as SDL's accelerometer reads on Android; iOS reports it negated.
  const kAppleMotion = /iPad|iPhone|iPod/.test(navigator.userAgent) ||
                       (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  function onMotion(event) {
    const a = event.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null || a.z === null) return;
    if (!window.Module || !Module.calledRun || !Module._glassful_page_motion) return;
    const sign = kAppleMotion ? -1 : 1;
    Module._glassful_page_motion(sign * a.x, sign * a.y, sign * a.z);
  }
  addEventListener('devicemotion', onMotion);

  // ---- "Tap to start": iOS asks for motion on a tap, and browsers start sound after one ------------
  const tapLayer = document.getElementById('tap-to-start');
  function tapToStart() {
    tapLayer.hidden = true;
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().catch(() => { /* refused: the tilt emulator keys still work */ });
    }
    resumeAudio();
  }
  function resumeAudio() {
    const contexts = window.Module && Module.SDL2 && Module.SDL2.audioContext ? [Module.SDL2.audioContext] : [];
    for (const context of contexts) if (context.state === 'suspended') context.resume();
  }
  if (isOn(params.get('autostart'))) {
    tapLayer.hidden = true;
  } else {
    tapLayer.addEventListener('click', tapToStart);
  }
  addEventListener('pointerdown', resumeAudio);

  // ---- The back gesture is the game's back key; the start screen's quit leaves the page ------------
  let leaving = false;
  function trapBack() { history.pushState({ glassful: 'back-trap' }, ''); }
  function sendBack() {
    if (window.Module && Module.calledRun && Module._glassful_page_back) Module._glassful_page_back();
  }
  addEventListener('popstate', () => {
    if (leaving) return;
    trapBack();
    sendBack();
  });
  function leaveGame() {
    leaving = true;
    document.getElementById('left').hidden = false;  // shown when there is nowhere to go back to
    history.go(-2);
  }

  // ---- Starting: one tab plays at a time -------------------------------------------------------------
  function showOpenElsewhere(open) {
    document.getElementById('elsewhere').hidden = !open;
    canvas.hidden = open;
    if (open) {
      tapLayer.hidden = true;
      console.log('Glassful: open in another tab');
    } else if (!isOn(params.get('autostart'))) {
      tapLayer.hidden = false;
    }
  }

  function startGame() {
    trapBack();
    window.Module = {
      canvas: canvas,
      arguments: argumentsFromAddress(),
      glassfulPage: page,
      preRun: [mountDataFolder, writePageScript],
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
      onRuntimeInitialized: () => fitCanvas(),
    };
    const script = document.createElement('script');
    script.src = 'glassful.js';
    script.async = true;
    document.body.appendChild(script);
  }

  function fetchPageScript() {
    if (!params.has('script-url')) return Promise.resolve();
    return fetch(params.get('script-url')).then((r) => r.text()).then((text) => { pageScriptText = text; });
  }

  // The lock is held for the tab's life; a second tab does not get it and writes nothing. It
  // waits instead, and plays once the other tab is closed (a closed tab lets go a moment late).
  function start() {
    const playHoldingLock = () => {
      startGame();
      return new Promise(() => {});
    };
    fetchPageScript().then(() => {
      if (!navigator.locks || !navigator.locks.request) {
        startGame();
        return;
      }
      navigator.locks.request(kLockName, { ifAvailable: true }, (lock) => {
        if (lock) return playHoldingLock();
        showOpenElsewhere(true);
        navigator.locks.request(kLockName, () => {
          showOpenElsewhere(false);
          return playHoldingLock();
        });
        return undefined;
      });
    });
  }

  if ('serviceWorker' in navigator && isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('Glassful: no offline copy: ' + e));
  }
  start();
})();
