// The page around the game: the check for WebGL, one loading bar over everything the first
// frame needs, a message naming whatever could not be fetched with a button that fetches it
// again, the data directory in IndexedDB, the art sets fetched in parts when the game asks,
// the sounds and the rest of the art fetched once the first screen is up, the calls
// the game makes (window.riddlePage), the full-screen button, the closing overlay and the
// service worker that keeps the game for offline play.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  // index.html?fit=stretch stretches the design over the whole canvas, each axis on its own.
  var stretched = params.get('fit') === 'stretch';
  if (stretched) document.documentElement.classList.add('stretched');
  var el = function (id) { return document.getElementById(id); };
  var canvas = el('canvas');

  function showOnly(panelId) {
    ['loading', 'no-webgl', 'failed', 'closing'].forEach(function (id) { el(id).hidden = id !== panelId; });
  }

  function hasWebGl() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // What the build holds (files.json, written with it): its version and each file's size
  // before compression, which is what a fetch's body counts.
  var build = { version: null, sizes: {} };

  // The loading bar: the program, the font bundle and the first art set together, each
  // weighed by its size, so it fills once from 0 to 100 %.
  var progress = { loaded: {}, counted: [] };
  function count(name) {
    if (progress.counted.indexOf(name) < 0) progress.counted.push(name);
    showProgress();
  }
  function uncount(name) {
    progress.counted = progress.counted.filter(function (n) { return n !== name; });
    showProgress();
  }
  function showProgress() {
    var done = 0, total = 0;
    progress.counted.forEach(function (name) {
      var size = build.sizes[name] || 0;
      total += size;
      done += Math.min(progress.loaded[name] || 0, size);
    });
    var percent = total > 0 ? Math.floor(done / total * 100) : 0;
    el('loading-bar').style.width = percent + '%';
    el('loading-text').textContent = 'Loading… ' + percent + ' %';
  }

  function fetchBytes(name) {
    return fetch(name, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      if (!response.body) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], loaded = 0;
      return (function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(loaded), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            progress.loaded[name] = loaded;
            showProgress();
            return bytes.buffer;
          }
          chunks.push(step.value);
          loaded += step.value.length;
          progress.loaded[name] = loaded;
          showProgress();
          return pump();
        });
      })();
    });
  }

  function addScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () {
        script.remove();
        reject(new Error('not loaded'));
      };
      document.body.appendChild(script);
    });
  }

  // Fetches that failed, each waiting for "Try again" to be made once more.
  var failures = [];
  function showFailures() {
    var names = failures.map(function (f) { return f.what + ' (' + f.name + ')'; });
    el('failed-text').textContent = 'Could not load ' + names.join(', ') +
      '. Check the connection, then try again.';
    el('failed').classList.toggle('banner', frames.started);
    el('failed').hidden = false;
    el('loading').hidden = true;
  }
  function tryAgain() {
    var again = failures;
    failures = [];
    el('failed').hidden = true;
    if (!frames.started || art.waiting) el('loading').hidden = false;
    canvas.focus();
    again.forEach(function (f) { f.attempt(); });
  }

  // Resolves once `load` (a function returning a promise) has succeeded, however many tries
  // that takes: each failure names `name` on the page until the player tries again.
  function untilLoaded(name, what, load) {
    return new Promise(function (resolve) {
      (function attempt() {
        load().then(resolve, function (e) {
          console.error('riddle: ' + name + ' could not be loaded: ' + e.message);
          failures.push({ name: name, what: what, attempt: attempt });
          showFailures();
        });
      })();
    });
  }

  // The data directory: IndexedDB where the browser has it, memory otherwise.
  var storage = { persistent: false, syncing: false, again: false };
  function mountData() {
    FS.mkdir('/data');
    if (typeof indexedDB === 'undefined') {
      console.info('riddle: IndexedDB is not available here (a private window?): progress is kept only until the page closes');
      return;
    }
    FS.mount(IDBFS, {}, '/data');
    Module.addRunDependency('riddle-data');
    FS.syncfs(true, function (err) {
      if (err) {
        console.info('riddle: IndexedDB cannot be used here (a private window?): progress is kept only until the page closes');
      } else {
        storage.persistent = true;
      }
      Module.removeRunDependency('riddle-data');
    });
  }

  function saveData() {
    if (!storage.persistent) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    FS.syncfs(false, function (err) {
      storage.syncing = false;
      if (err) console.warn('riddle: progress could not be written to IndexedDB: ' + err);
      if (storage.again) {
        storage.again = false;
        saveData();
      }
    });
  }

  // The art set the game will most likely ask for first, by the rule it follows
  // (contentScaleFor): twice the design once the drawing buffer is more than 1.25 times it.
  function likelyScale() {
    var ratio = window.devicePixelRatio || 1;
    return canvas.clientWidth * ratio > 1.25 * 800 || canvas.clientHeight * ratio > 1.25 * 480 ? 2 : 1;
  }

  // The art sets the game asks for, each in three bundles fetched one at a time: the splash's
  // pictures (all that the first frame waits for), the menu's, and the rest (the level select,
  // the levels, the ending) once the first screen is up, after the sounds. Each bundle's script
  // (made by emscripten's file packager) mounts its files from the bytes getPreloadedPackage
  // hands it; the game waits for a part it needs before it is mounted (showWaiting).
  var ART_PARTS = ['splash', 'menu', 'levels'];
  var ART_WHAT = { splash: 'the pictures', menu: 'the menu\'s pictures', levels: 'the levels\' pictures' };
  var fetched = {};
  var art = { scale: 0, loading: false, queue: [], requested: [], later: [], waiting: false, idle: null };
  function artBundle(scale, part) { return 'riddle-' + scale + 'x-' + ART_PARTS[part]; }
  function queueArt(scale, part) {
    art.queue.push({ scale: scale, part: part });
    if (!art.loading) loadNextArtPart();
  }
  function loadNextArtPart() {
    if (!art.queue.length) {
      art.loading = false;
      if (art.idle) art.idle();
      return;
    }
    art.loading = true;
    var next = art.queue.shift(), scale = next.scale, bundle = artBundle(scale, next.part);
    art.requested.push(bundle);
    if (!frames.started && next.part === 0) {
      // The first set the game asks for fills the bar, whichever it is.
      uncount(artBundle(3 - scale, 0) + '.data');
      count(bundle + '.data');
    }
    var what = ART_WHAT[ART_PARTS[next.part]] + (scale === 2 ? ' (sharp)' : '');
    untilLoaded(bundle + '.data', what, function () { return fetchBytes(bundle + '.data'); })
      .then(function (bytes) {
        fetched[bundle + '.data'] = bytes;
        return untilLoaded(bundle + '.js', what, function () { return addScript(bundle + '.js'); });
      })
      .then(function () {
        delete fetched[bundle + '.data'];
        Module._riddle_art_set_loaded(scale, next.part);
        loadNextArtPart();
      });
  }
  // Resolves once every part asked for so far is mounted.
  function artSettled() {
    return new Promise(function (resolve) {
      if (!art.loading) return resolve();
      art.idle = function () {
        art.idle = null;
        resolve();
      };
    });
  }
  // While the game waits for a part, the loading bar shows at the foot of the game, filling
  // over what is still coming.
  function showWaiting(waiting) {
    art.waiting = waiting;
    progress.counted = [];
    if (waiting) {
      if (sounds.state === 'fetching') count('riddle-sounds.data');
      art.queue.forEach(function (q) { count(artBundle(q.scale, q.part) + '.data'); });
      var now = art.requested[art.requested.length - 1];
      if (art.loading && now) count(now + '.data');
    }
    el('loading').classList.toggle('banner', waiting);
    el('loading').hidden = !waiting || failures.length > 0;
  }

  // The game's log lines come on standard error as "D/tag: text": each goes to the console
  // at its own level, so only real problems are warnings.
  function logLine(line) {
    var level = { V: 'debug', D: 'debug', I: 'info', W: 'warn', E: 'error' }[line.charAt(0)];
    if (line.charAt(1) !== '/' || !level) level = 'warn';
    console[level](line);
  }

  var frames = { started: false, game: 0, animation: 0, firstMs: null, cpuMs: [] };

  // The sounds come once the first screen is up (the game is silent until then), so they take
  // nothing from the first visit's download. Without them the game plays on silent: a player
  // can play on as well, so it is said on the console alone.
  var sounds = { state: 'waiting', askedMs: null, askedFrame: null };
  function loadSounds() {
    sounds.state = 'fetching';
    return fetchBytes('riddle-sounds.data').then(function (bytes) {
      fetched['riddle-sounds.data'] = bytes;
      return addScript('riddle-sounds.js');
    }).then(function () {
      delete fetched['riddle-sounds.data'];
      sounds.state = 'here';
      Module._riddle_sounds_arrived();
    }, function (e) {
      delete fetched['riddle-sounds.data'];
      sounds.state = 'failed';
      console.warn('riddle: the sounds (riddle-sounds.data) could not be loaded: ' + e.message +
        '; the game plays on silent');
    });
  }
  window.riddlePage = {
    openTab: function (url) { window.open(url, '_blank', 'noopener'); },
    saveData: saveData,
    showClosing: function () { showOnly('closing'); el('play-again').focus(); },
    loadArtSet: function (scale) {
      queueArt(scale, 0);
      queueArt(scale, 1);
      if (sounds.askedMs === null) art.later.push(scale);
      else queueArt(scale, 2);
    },
    showWaiting: showWaiting,
    showArtSet: function (scale) {
      art.scale = scale;
      console.info('riddle: drawing from the ' + scale + 'x art set');
    },
    frameDone: function (gameFrames, drawn, cpuMs) {
      // The loading bar stays until the game runs: it may wait for its first art set.
      if (!frames.started && gameFrames > 0) {
        frames.started = true;
        el('loading').hidden = true;
        // What failed meanwhile (a later part of the art) is said at the foot of the game now.
        el('failed').classList.add('banner');
      }
      frames.game = gameFrames;
      frames.animation += 1;
      if (!drawn) return;
      if (frames.firstMs === null) frames.firstMs = performance.now();
      if (frames.cpuMs.length < 100000) frames.cpuMs.push(cpuMs);
    },
    firstScreenUp: function (gameFrames) {
      sounds.askedMs = performance.now();
      sounds.askedFrame = gameFrames;
      loadSounds().then(function () {
        art.later.splice(0).forEach(function (scale) { queueArt(scale, 2); });
        return artSettled();
      }).then(keepOffline);
    },
    frames: frames,
    sounds: sounds,
    storage: storage,
    art: art,
    build: build,
  };

  // Once the first screen is up and the sounds are in (so as to take no bandwidth from the
  // first visit), the page becomes installable and the service worker keeps this build for
  // offline play. When a newer build's worker takes over, this page, which belongs to the old
  // build, loads afresh rather than mix files of the two; progress is in IndexedDB already.
  function keepOffline() {
    // The manifest comes now too: the browser fetches an icon from it at once, which the
    // first screen does not need.
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if (!('serviceWorker' in navigator) || params.get('offline') === '0') return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      // The art sets this page fetched before the worker was there go into its cache too
      // (the browser's own cache answers, so nothing is downloaded again).
      navigator.serviceWorker.ready.then(function (ready) {
        var sets = [];
        art.requested.forEach(function (b) { sets.push(b + '.data', b + '.js'); });
        ready.active.postMessage({ keep: sets, version: build.version });
      });
      // A newer build's worker, once installed, is asked to take over; the browser may have
      // begun installing it before this page asked for the registration.
      function follow(worker) {
        if (!worker || !navigator.serviceWorker.controller) return;
        if (worker.state === 'installed') {
          worker.postMessage('take-over');
          return;
        }
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') worker.postMessage('take-over');
        });
      }
      follow(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', function () { follow(registration.installing); });
      // The browser looks for a newer build in its own time (tens of seconds after a load);
      // a page that was kept offline asks at once, so a newly published build takes over now.
      // A worker the browser began installing before this page listened may show up only once
      // that update is over, so it is looked for again then.
      if (offline.hadController) {
        registration.update().then(function () {
          follow(registration.waiting || registration.installing);
        }).catch(function () {});
      }
    }).catch(function (e) {
      console.info('riddle: the game will not be kept for offline play here: ' + e.message);
    });
  }

  // A newer build's worker takes over as soon as it has the build's files, maybe before this
  // page asked for the worker: from its start, the page of an older build loads afresh then.
  var offline = { hadController: false };
  if ('serviceWorker' in navigator && params.get('offline') !== '0') {
    offline.hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (offline.hadController) window.location.reload();
      offline.hadController = true;
    });
  }

  // The full-screen button: the whole screen, and landscape where the browser lets a page
  // ask for it (phones, once full screen).
  function setUpFullscreen() {
    var button = el('fullscreen');
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    button.hidden = false;
    button.addEventListener('click', function () {
      canvas.focus();
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function (e) {
        console.info('riddle: ' + (e && e.message ? e.message : 'full screen refused'));
      });
    });
  }

  // At rest the game asks for no animation frames, but a canvas whose size in device pixels
  // changes (a resize, a zoom, another screen) is cleared and must be drawn again.
  function watchCanvasSize() {
    var wake = function () {
      if (window.Module && Module.calledRun) Module._riddle_request_frame();
    };
    window.addEventListener('resize', wake);
    if (!window.ResizeObserver) return;
    var observer = new ResizeObserver(wake);
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(canvas);
    }
  }

  el('play-again').addEventListener('click', function () {
    showOnly(null);
    canvas.focus();
    Module._riddle_play_again();
  });
  el('try-again').addEventListener('click', tryAgain);
  // The right button turns a wheel back: no context menu over the game. A press on the
  // canvas keeps the keyboard's focus there, away from the page's buttons.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });

  if (!hasWebGl()) {
    showOnly('no-webgl');
    return;
  }
  setUpFullscreen();
  watchCanvasSize();
  canvas.focus();

  var program;
  window.Module = {
    canvas: canvas,
    arguments: (params.get('events') === '1' ? ['--events'] : []).concat(stretched ? ['--stretch'] : []),
    print: function (line) { console.log(line); },
    printErr: logLine,
    preRun: [mountData],
    getPreloadedPackage: function (name) { return fetched[name] || null; },
    instantiateWasm: function (imports, receive) {
      program.then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (e) {
          console.error('riddle: the program could not start: ' + e.message);
          el('failed-text').textContent = 'The game could not start in this browser (' + e.message + ').';
          el('try-again').hidden = true;
          showOnly('failed');
        });
      return {};
    },
    onAbort: function () {
      el('failed-text').textContent = 'The game stopped with an error.';
      el('try-again').hidden = true;
      showOnly('failed');
    },
  };

  untilLoaded('files.json', 'the list of the game\'s files', function () {
    return fetch('files.json', { cache: 'no-cache' }).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    });
  }).then(function (files) {
    build.version = files.version;
    build.sizes = files.sizes;
    ['riddle.wasm', 'riddle.js', 'riddle.data', artBundle(likelyScale(), 0) + '.data'].forEach(count);
    program = untilLoaded('riddle.wasm', 'the game\'s program', function () { return fetchBytes('riddle.wasm'); });
    return untilLoaded('riddle.data', 'the font', function () { return fetchBytes('riddle.data'); });
  }).then(function (font) {
    fetched['riddle.data'] = font;
    return untilLoaded('riddle.js', 'the game\'s program', function () { return addScript('riddle.js'); });
  }).then(function () {
    progress.loaded['riddle.js'] = build.sizes['riddle.js'];
    showProgress();
  });
})();
