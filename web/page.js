// Runs inside the game's script before anything else (emcc --pre-js): the address's options, the data folders
// on the browser's storage, the loading progress and the page's hooks. index.html draws the page around it.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  'use strict';
  var page = window.coilPage || {};

  // The few options the address may carry, turned into the game's own arguments (the game checks the values).
  // Nothing else from the address reaches the game: no paths, no other options.
  var query = new URLSearchParams(window.location.search);
  var args = [];
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('scene')) args.push('--scene', query.get('scene'));
  if (query.get('autopilot') === '1') args.push('--autopilot');
  if (query.get('timed') === '1') args.push('--timed');
  Module.arguments = args;
  // Headless browsers hold back display frames; ?loop=timer runs frames from a timer instead.
  Module.coilTimerLoop = query.get('loop') === 'timer';

  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  // The wasm is fetched here, not by the generated loader, so that the page can show its progress.
  var loaded = {wasm: 0, data: 0}, total = {wasm: 0, data: 0};
  function progress() {
    var all = total.wasm + total.data;
    if (all <= 0) return;
    Module.coilLoaded = Math.min(1, (loaded.wasm + loaded.data) / all);  // also read by the browser test
    if (page.progress) page.progress(Module.coilLoaded);
  }
  Module.setStatus = function (text) {
    // The generated loader reports the data package as "Downloading data... (done/total)".
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      loaded.data = +m[1];
      total.data = +m[2];
      progress();
    }
  };
  Module.instantiateWasm = function (imports, done) {
    fetch('coil-arena.wasm').then(function (response) {
      if (!response.ok) throw new Error('coil-arena.wasm: ' + response.status);
      total.wasm = +response.headers.get('Content-Length') || 0;
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          loaded.wasm += step.value.length;
          progress();
          return pump();
        });
      }
      return pump();
    }).then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (result) {
      done(result.instance, result.module);
    }).catch(function (error) {
      if (page.failed) page.failed('The game could not be loaded: ' + error.message);
    });
    return {};
  };

  // The data, config and state folders live on IndexedDB: read back before the game starts, written back after
  // every commit of the stores (the game calls coilPersist). A browser that refuses storage leaves them in
  // memory and the game says once that progress will not be kept.
  var root = '/persist';
  var syncing = false, again = false;
  Module.coilStorageRefused = false;
  Module.coilPersist = function () {
    if (Module.coilStorageRefused) return;
    if (syncing) {
      again = true;  // one more copy once this one is done, with everything written meanwhile
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('could not keep the progress in the browser: ' + error);
      if (again) {
        again = false;
        Module.coilPersist();
      }
    });
  };
  // True when nothing written is waiting to reach IndexedDB.
  Module.coilPersisted = function () { return !syncing && !again; };

  function makeFolders() {
    ['data', 'config', 'state'].forEach(function (name) {
      try { FS.mkdir(root + '/' + name); } catch (e) { /* kept from an earlier visit */ }
    });
    ENV.XDG_DATA_HOME = root + '/data';
    ENV.XDG_CONFIG_HOME = root + '/config';
    ENV.XDG_STATE_HOME = root + '/state';
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(root);
    var storage = null;
    try { storage = window.indexedDB || null; } catch (e) { storage = null; }
    if (!storage) {
      Module.coilStorageRefused = true;
      makeFolders();
      return;
    }
    FS.mount(IDBFS, {}, root);
    addRunDependency('coil-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('the browser keeps no data for this page (' + error + '); progress stays in memory');
        Module.coilStorageRefused = true;
        try { FS.unmount(root); } catch (e) { /* nothing mounted */ }
      }
      makeFolders();
      removeRunDependency('coil-storage');
    });
  });
  Module.onRuntimeInitialized = function () {
    if (page.progress) page.progress(1, 'Painting the arena…');
  };
  // A last copy when the page is hidden or closed (writes made just before are then kept too).
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.coilPersist();
  });
})();
