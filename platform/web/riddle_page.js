// The page around the game: the loading bar, the check for WebGL, the data directory in
// IndexedDB, the art sets fetched when the game asks, the calls the game makes
// (window.riddlePage) and the closing overlay.
(function () {
  'use strict';
  var params = new URLSearchParams(window.location.search);
  var el = function (id) { return document.getElementById(id); };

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

  // The program and the font bundle fill the bar, each weighed by its size; then the first
  // art set fills it again: its size is known only once the game has asked for it.
  var progress = { wasm: [0, 0], data: [0, 0], art: [0, 0] };
  function showProgress() {
    var pictures = progress.art[1] > 0, done = 0, total = 0;
    (pictures ? ['art'] : ['wasm', 'data']).forEach(function (part) {
      done += progress[part][0];
      total += progress[part][1];
    });
    var percent = Math.round((total > 0 ? done / total : 0) * 100);
    el('loading-bar').style.width = percent + '%';
    el('loading-text').textContent =
      (pictures ? 'Loading pictures… ' : 'Loading… ') + (total > 0 ? percent + '%' : '');
  }

  function fetchWithProgress(url, part) {
    return fetch(url, { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      progress[part] = [0, total];
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], loaded = 0;
      return (function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(loaded), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          loaded += step.value.length;
          progress[part] = [loaded, total];
          showProgress();
          return pump();
        });
      })();
    });
  }

  function fail(text) {
    el('failed-text').textContent = text;
    showOnly('failed');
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

  // The art sets the game asks for, fetched one at a time; each bundle's script (made by
  // emscripten's file packager) mounts its files from the bytes getPreloadedPackage hands it.
  var art = { scale: 0, loading: false, queue: [], fetched: {}, requested: [] };
  function addScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(src + ' could not be loaded')); };
      document.body.appendChild(script);
    });
  }

  function loadNextArtSet() {
    if (!art.queue.length) {
      art.loading = false;
      return;
    }
    art.loading = true;
    var scale = art.queue.shift(), bundle = 'riddle-' + scale + 'x';
    art.requested.push(bundle);
    fetchWithProgress(bundle + '.data', 'art')
      .then(function (bytes) {
        art.fetched[bundle + '.data'] = bytes;
        return addScript(bundle + '.js');
      })
      .then(function () { Module._riddle_art_set_loaded(scale); })
      .catch(function (e) {
        if (frames.game === 0) fail('The game could not be loaded: ' + e.message);
        else console.warn('riddle: the ' + scale + 'x pictures could not be loaded (' + e.message + '): the game goes on with the ones it has');
      })
      .then(function () {
        delete art.fetched[bundle + '.data'];
        loadNextArtSet();
      });
  }

  var frames = { started: false, game: 0, firstMs: null, cpuMs: [] };
  window.riddlePage = {
    openTab: function (url) { window.open(url, '_blank', 'noopener'); },
    saveData: saveData,
    showClosing: function () { showOnly('closing'); el('play-again').focus(); },
    loadArtSet: function (scale) {
      art.queue.push(scale);
      if (!art.loading) loadNextArtSet();
    },
    showArtSet: function (scale) {
      art.scale = scale;
      console.info('riddle: drawing from the ' + scale + 'x art set');
    },
    frameDone: function (gameFrames, drawn, cpuMs) {
      // The loading bar stays until the game runs: it may wait for its first art set.
      if (!frames.started && gameFrames > 0) {
        frames.started = true;
        el('loading').hidden = true;
      }
      frames.game = gameFrames;
      if (!drawn) return;
      if (frames.firstMs === null) frames.firstMs = performance.now();
      if (frames.cpuMs.length < 100000) frames.cpuMs.push(cpuMs);
    },
    frames: frames,
    storage: storage,
    art: art,
  };

  el('play-again').addEventListener('click', function () {
    showOnly(null);
    Module._riddle_play_again();
  });

  if (!hasWebGl()) {
    showOnly('no-webgl');
    return;
  }

  window.Module = {
    canvas: el('canvas'),
    arguments: params.get('events') === '1' ? ['--events'] : [],
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    preRun: [mountData],
    getPreloadedPackage: function (name) { return art.fetched[name] || null; },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    instantiateWasm: function (imports, receive) {
      fetchWithProgress('riddle.wasm', 'wasm')
        .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
        .then(function (result) { receive(result.instance, result.module); })
        .catch(function (e) { fail('The game could not be loaded: ' + e.message); });
      return {};
    },
    onAbort: function () { fail('The game stopped with an error.'); },
  };
  addScript('riddle.js').catch(function () { fail('The game could not be loaded.'); });
})();
