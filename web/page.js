// The page's side of the game (runs before the game's code, inside its module): the command
// line from the page address, the data folder on the browser's IndexedDB storage, sound started
// by the first touch or click, and what the browser test reads (log lines, exit code, saves).

(function () {
  // Only these address parameters reach the game, each checked: the page address is outside
  // input, so it may pick a scene or a bundled bot by name but never name a file.
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--data-dir', '/data'];
  var checks = {
    scene: /^[A-Za-z0-9]{1,32}$/,
    bot: /^[a-z0-9_-]{1,32}$/,
    seed: /^[0-9]{1,9}$/,
    frames: /^[0-9]{1,9}$/,
    'render-scale': /^(0(\.[0-9]+)?|1(\.0+)?)$/,
  };
  Object.keys(checks).forEach(function (key) {
    var value = params.get(key);
    if (value === null) return;
    if (!checks[key].test(value)) {
      console.warn('page: ignored the address parameter ' + key + '=' + value);
      return;
    }
    args.push('--' + key, key === 'bot' ? '/assets/bots/' + value + '.json' : value);
  });
  if (params.has('trace')) args.push('--trace');
  Module.arguments = args;
})();

// Log lines of the game, for the page's console and the browser test.
Module.quillmoorLog = [];
Module.print = function (text) {
  Module.quillmoorLog.push(text);
  console.log(text);
};
Module.printErr = function (text) {
  Module.quillmoorLog.push(text);
  console.error(text);
};
Module.quillmoorExitCode = null;
Module.quillmoorExit = function (code) {
  Module.quillmoorExitCode = code;
  console.log('quillmoor: the run ended with exit code ' + code);
};

// The data folder lives in IndexedDB: read into memory before the game starts, copied back
// after every settings write (UserFiles::Persist). One copy runs at a time; a write during a
// copy starts another after it, so the last write always lands.
Module.quillmoorSaves = 0;
var quillmoorSyncing = false;
var quillmoorSyncAgain = false;
Module.quillmoorPersist = function () {
  if (quillmoorSyncing) {
    quillmoorSyncAgain = true;
    return;
  }
  quillmoorSyncing = true;
  FS.syncfs(false, function (err) {
    quillmoorSyncing = false;
    if (err) console.error('settings: could not copy the data folder to the browser storage: ' + err);
    else Module.quillmoorSaves++;
    if (quillmoorSyncAgain) {
      quillmoorSyncAgain = false;
      Module.quillmoorPersist();
    }
  });
};
Module.quillmoorSaving = function () {
  return quillmoorSyncing || quillmoorSyncAgain;
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.QUILLMOOR_ASSETS = '/assets';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quillmoor-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('settings: could not read the browser storage, starting from defaults: ' + err);
    removeRunDependency('quillmoor-data');
  });
});

// Browsers start sound only after a gesture: every touch, click or key until it runs.
(function () {
  if (typeof document === 'undefined') return;
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });
  // Settings reach the storage before the page is hidden or closed.
  function save() {
    if (Module._quillmoor_flush_settings) Module._quillmoor_flush_settings();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);
})();
