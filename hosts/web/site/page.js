// The page is the game's host in the browser: it hears every status code,
// answers the ones a phone host answers, shows the download, keeps the store
// in IndexedDB and keeps the sound in step with the tab.
(function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var bar = document.querySelector('#bar > div');
  var statusLine = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  // The codes a phone host answers with a delayed message of the same number.
  var answered = [11, 20, 24, 27];

  var velorine = (window.velorine = {
    // Every status code the game sent, in order.
    codes: [],
    // The page's answer to a status code. Replace it to host differently;
    // the default answers as the phone host does.
    onStatus: function (code) {
      if (code === 11) {
        // Play leads on to the levels: answer once their pictures are here.
        whenLevelsLoaded(function () {
          velorine.delayMessage(code);
        });
      } else if (answered.indexOf(code) >= 0) {
        velorine.delayMessage(code);
      }
    },
    levelsLoaded: false,
    // Both reach the game at the start of its next frame.
    delayMessage: function (n) {
      Module._velorine_delay_message(n | 0);
    },
    exitGame: function () {
      Module._velorine_exit_game();
    },
    // Milliseconds from navigation to the first frame drawn; null before.
    firstFrameMs: null,
    // Called by the game.
    status: function (code) {
      velorine.codes.push(code);
      try {
        velorine.onStatus(code);
      } catch (e) {
        console.error('status hook failed on ' + code + ': ' + e);
      }
    },
    firstFrame: function () {
      velorine.firstFrameMs = performance.now();
      holdWhenAway();
      document.getElementById('loading').classList.add('done');
      loadLevels();
    },
    ended: function () {
      document.getElementById('ended').classList.add('shown');
    },
    storeWritten: storeWritten,
    storeSyncs: 0,
    storeSyncing: function () {
      return syncing;
    },
    // A play script has ended with this exit status.
    scriptDone: function (status) {
      window.velorineScriptStatus = status;
      statusLine.textContent = 'Script finished with status ' + status + '.';
    },
  });

  // Download progress: the wasm and the data package, in bytes.
  var progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    var done = progress.wasm[0] + progress.data[0];
    var total = progress.wasm[1] + progress.data[1];
    var share = total > 0 ? done / total : 0;
    bar.style.width = Math.round(share * 100) + '%';
  }

  // The levels' pictures come in a second package, fetched while the start
  // screen shows.
  var levelsWaiting = [];
  var levelsRequested = false;
  function whenLevelsLoaded(then) {
    if (velorine.levelsLoaded) {
      then();
    } else {
      levelsWaiting.push(then);
      loadLevels();
    }
  }
  function levelsArrived() {
    velorine.levelsLoaded = true;
    var waiting = levelsWaiting;
    levelsWaiting = [];
    waiting.forEach(function (then) {
      then();
    });
  }
  function loadLevels(then) {
    if (levelsRequested) {
      return;
    }
    levelsRequested = true;
    // The package loader counts itself as a run dependency; all done is 0.
    Module.monitorRunDependencies = function (left) {
      if (left === 0 && !velorine.levelsLoaded && FS.analyzePath('/assets/level1').exists) {
        levelsArrived();
      }
    };
    var script = document.createElement('script');
    script.src = 'levels.js';
    script.onerror = function () {
      console.error('levels.js: cannot be loaded');
    };
    if (then) {
      script.onload = then;
    }
    document.body.appendChild(script);
  }

  // The game itself. A play script needs every level from its first frame,
  // so then the game waits for both packages.
  function loadGame() {
    var script = document.createElement('script');
    script.src = 'velorine.js';
    document.body.appendChild(script);
  }

  // A play script named in the address runs in the page, headless, with the
  // same runner and data as on the desktop: ?script=level1_win.play
  function argumentsFromAddress() {
    var args = [];
    var script = params.get('script');
    if (script) {
      args.push('--headless', '--script', '/play/' + script.replace(/^.*\//, ''), '--strict');
      if (params.get('store') === 'keep') {
        args.push('--data-dir', '/store');
      }
    }
    var lang = params.get('lang');
    if (lang) {
      args.push('--lang', lang);
    }
    return args;
  }

  // The store lives in IndexedDB. It is read before the game starts, and
  // written through after every save; saves that come while a write is on
  // its way are written once it is done.
  var syncing = false;
  var again = false;
  function storeWritten() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      velorine.storeSyncs++;
      if (err) {
        console.error('store: cannot write to IndexedDB: ' + err);
      }
      if (again) {
        again = false;
        storeWritten();
      }
    });
  }
  function mountStore() {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    addRunDependency('store');
    FS.syncfs(true, function (err) {
      if (err) {
        // The game then starts from defaults, as with a missing file.
        console.error('store: cannot read IndexedDB: ' + err);
      }
      removeRunDependency('store');
    });
  }

  // Sound: browsers keep it off until the first touch; SDL resumes it then.
  // A hidden tab is silent, as a phone app in the background.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext : null;
  }
  var heard = false;
  function firstTouch() {
    heard = true;
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) {
      ctx.resume();
    }
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, firstTouch, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (ctx) {
      if (document.hidden) {
        ctx.suspend();
      } else if (heard) {
        ctx.resume();
      }
    }
    holdWhenAway();
  });

  // The game is held, as a phone app in the background, while it cannot be
  // played: its tab hidden, or the turn-the-phone prompt over it. A finger
  // down then is cancelled, and the time held is not game time.
  var portrait = window.matchMedia('(orientation: portrait)');
  function holdWhenAway() {
    if (typeof Module._velorine_set_hidden === 'function') {
      Module._velorine_set_hidden(document.hidden || portrait.matches ? 1 : 0);
    }
  }
  if (portrait.addEventListener) {
    portrait.addEventListener('change', holdWhenAway);
  } else {
    portrait.addListener(holdWhenAway);
  }

  // SDL hears a touchcancel as the finger lifting, which would press what
  // it was on. The game is told first, in the capture phase, and lets that
  // lifting go by.
  window.addEventListener(
    'touchcancel',
    function () {
      if (typeof Module._velorine_cancel_touch === 'function') {
        Module._velorine_cancel_touch();
      }
    },
    { capture: true, passive: true }
  );

  // No page scrolling, zooming or long-press menus over the game.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick'].forEach(function (type) {
    canvas.addEventListener(
      type,
      function (e) {
        e.preventDefault();
      },
      { passive: false }
    );
  });

  var fullscreen = document.getElementById('fullscreen');
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreen.classList.add('available');
    fullscreen.addEventListener('click', function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        var p = request.call(root);
        if (p && p.catch) {
          p.catch(function () {});
        }
        if (screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(function () {});
        }
      }
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
    },
    preRun: [mountStore],
    // The data package reports "... (done/total)".
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.data = [parseFloat(m[1]), parseFloat(m[2])];
        showProgress();
      }
      if (text) {
        statusLine.textContent = text.replace(/\s*\(.*\)\s*$/, '…');
      }
    },
    // The wasm is fetched here so that its bytes count on the bar.
    instantiateWasm: function (imports, done) {
      fetchWithProgress('velorine.wasm', progress.wasm)
        .then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        })
        .then(function (result) {
          done(result.instance, result.module);
        })
        .catch(function (e) {
          statusLine.textContent = 'Cannot start the game: ' + e;
          console.error('wasm: ' + e);
        });
      return {};
    },
    onAbort: function (what) {
      statusLine.textContent = 'The game stopped: ' + what;
    },
  };

  if (params.get('script')) {
    loadLevels(loadGame);
  } else {
    loadGame();
  }

  function fetchWithProgress(url, slot) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ': ' + response.status);
      }
      slot[1] = parseInt(response.headers.get('Content-Length') || '0', 10);
      if (!response.body || !slot[1]) {
        return response.arrayBuffer();
      }
      var reader = response.body.getReader();
      var chunks = [];
      var got = 0;
      function pump() {
        return reader.read().then(function (r) {
          if (r.done) {
            var all = new Uint8Array(got);
            var at = 0;
            chunks.forEach(function (c) {
              all.set(c, at);
              at += c.length;
            });
            return all.buffer;
          }
          chunks.push(r.value);
          got += r.value.length;
          slot[0] = got;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }
})();
