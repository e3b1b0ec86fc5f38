// The page is the game's host in the browser: it hears every status code,
// answers the ones a phone host answers, shows the download, keeps the store
// in IndexedDB and keeps the sound in step with the tab.
(function () {
  'use strict';

  var params = new URLSearchParams(location.search);
  var bar = document.querySelector('#bar > div');
  var statusLine = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var waiting = document.getElementById('waiting');
  var waitBar = document.querySelector('#waiting .bar > div');
  // Written into the page by the build: its version and each file's size.
  var site = window.velorineSite || { version: 'dev', sizes: {} };

  // The codes a phone host answers with a delayed message of the same number.
  var answered = [11, 20, 24, 27];
  // Play, of those: its answer waits for the levels' pictures.
  var play = 11;

  var velorine = (window.velorine = {
    // Every status code the game sent, in order.
    codes: [],
    // The page's answer to a status code. Replace it to host differently;
    // the default answers as the phone host does.
    onStatus: function (code) {
      if (code === play) {
        // Play leads on to the levels: answer once their pictures are here,
        // showing at once that the tap was heard and how far they are.
        if (!velorine.levelsLoaded) {
          waiting.classList.add('shown');
          holdPressed('start.play', true);
        }
        whenLevelsLoaded(function () {
          waiting.classList.remove('shown');
          holdPressed('start.play', false);
          velorine.delayMessage(code);
        });
      } else if (answered.indexOf(code) >= 0) {
        velorine.delayMessage(code);
      }
      if (code > 100 && code <= 108) {
        // A level chosen in the book: its sharper art comes next.
        wantArt2x('art2x-level' + (code - 100), true);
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
      loadLevels().catch(function () {});
      fadeFullscreenButton();
      if (!params.get('script')) {
        watchPace();
      }
    },
    ended: function () {
      document.getElementById('ended').classList.add('shown');
    },
    storeWritten: storeWritten,
    storeSyncs: 0,
    // Saves this tab did not write, as another tab owns the store.
    storeSkipped: 0,
    storeOwner: function () {
      return owner;
    },
    storeSyncing: function () {
      return syncing;
    },
    // A play script has ended with this exit status.
    scriptDone: function (status) {
      window.velorineScriptStatus = status;
      statusLine.textContent = 'Script finished with status ' + status + '.';
    },
  });

  // The button stays pressed until what it opens is here.
  function holdPressed(button, on) {
    if (typeof Module._velorine_hold_pressed === 'function') {
      Module.ccall('velorine_hold_pressed', null, ['string', 'number'], [button, on ? 1 : 0]);
    }
  }

  // Download progress in bytes: the wasm and the start package on the
  // loading screen; the levels on the small bar of a play tapped early.
  var progress = { wasm: [0, 0], data: [0, 0], levels: [0, 0], tests: [0, 0] };
  function share(slots) {
    var done = 0;
    var total = 0;
    slots.forEach(function (slot) {
      done += Math.min(slot[0], slot[1]);
      total += slot[1];
    });
    return total > 0 ? done / total : 0;
  }
  function showProgress() {
    bar.style.width = Math.round(share([progress.wasm, progress.data]) * 100) + '%';
    waitBar.style.width = Math.round(share([progress.levels]) * 100) + '%';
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
      loadLevels().catch(function () {});
    }
  }
  function levelsArrived() {
    velorine.levelsLoaded = true;
    keepOffline();
    wantArt2x('art2x-start');
    wantArt2x('art2x-play');
    var waiting = levelsWaiting;
    levelsWaiting = [];
    waiting.forEach(function (then) {
      then();
    });
  }
  // A data package: its bytes fetched here (progress, errors, retry), then
  // its loader script, which takes them instead of fetching them itself.
  var fetchedPackages = {};
  function loadPackage(name, slot) {
    return fetchWithProgress(name + '.data', slot).then(function (bytes) {
      fetchedPackages[name + '.data'] = bytes;
      return loadScript(name + '.js').then(function () {
        return bytes;
      });
    });
  }
  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () {
        reject(new Error(src + ': cannot be loaded'));
      };
      document.body.appendChild(script);
    });
  }

  var levelsLoading = null;
  function loadLevels() {
    if (levelsRequested) {
      return levelsLoading;
    }
    levelsRequested = true;
    levelsLoading = loadPackage('levels', progress.levels).then(
      function () {
        levelsArrived();
      },
      function (e) {
        levelsRequested = false;
        failed('levels', e, function () {
          loadLevels().catch(function () {});
        });
        throw e;
      }
    );
    return levelsLoading;
  }

  // The @2x art, where the screen magnifies the picture enough to show it
  // (the game chose that set at its start, as on the desktop, and shows the
  // 1x picture of whatever has not come yet). It comes after the levels,
  // one package at a time, each level's once it is chosen: about 18 MB in
  // all if every level is played. A screen that stops wanting it (the
  // canvas stepped down for pace) fetches no more. Failures only leave the
  // 1x art in place.
  var art2x = (velorine.art2x = { queue: [], busy: false, loaded: {} });
  function screenWantsArt2x() {
    // As the game chose at its start: the picture kept 5:3, magnified more than 1.25 times.
    return Math.min(canvas.width / 800, canvas.height / 480) > 1.25 && !params.get('script');
  }
  function wantArt2x(name, first) {
    if (art2x.loaded[name] || art2x.queue.indexOf(name) >= 0) {
      if (first && art2x.queue.indexOf(name) > 0) {
        art2x.queue.splice(art2x.queue.indexOf(name), 1);
        art2x.queue.unshift(name);
      }
      return;
    }
    if (art2x.wanted === undefined) {
      art2x.wanted = screenWantsArt2x();
    }
    if (!art2x.wanted || !(site.sizes[name + '.data'] > 0)) {
      return;
    }
    if (first) {
      art2x.queue.unshift(name);
    } else {
      art2x.queue.push(name);
    }
    nextArt2x();
  }
  function nextArt2x() {
    if (art2x.busy || art2x.queue.length === 0 || broken) {
      return;
    }
    if (!screenWantsArt2x()) {
      art2x.queue = [];
      return;
    }
    var name = art2x.queue.shift();
    art2x.busy = true;
    var uncontrolled = !('serviceWorker' in navigator) || !navigator.serviceWorker.controller;
    loadPackage(name, [0, 0]).then(
      function (bytes) {
        art2x.loaded[name] = true;
        if (uncontrolled) {
          keepArt2x(name, bytes);
        }
        art2x.busy = false;
        nextArt2x();
      },
      function (e) {
        console.info('sharper art: ' + (e && e.message ? e.message : e) + '; the 1x art stays');
        art2x.busy = false;
        nextArt2x();
      }
    );
  }

  // The worker keeps the @2x art it fetches; what came before it took the
  // page over (a first start) the page puts in its cache itself, so that the
  // next start has it without fetching it again.
  function keepArt2x(name, bytes) {
    if (!window.caches || !('serviceWorker' in navigator) || params.get('script')) {
      return;
    }
    caches
      .open('velorine-' + site.version)
      .then(function (cache) {
        return Promise.all([
          cache.put(
            name + '.data',
            new Response(bytes, {
              headers: { 'Content-Type': 'application/octet-stream', 'Content-Length': String(bytes.byteLength) },
            })
          ),
          cache.add(name + '.js'),
        ]);
      })
      .catch(function (e) {
        console.info('sharper art not kept for the next start: ' + e);
      });
  }

  // The start screen's own @2x art, before the game's first frame, when the
  // service worker kept it from an earlier start: then it costs no download,
  // and the start screen is as sharp as the rest. A first start does not
  // wait for it (it comes after the first frame, as the rest of the 2x art).
  function startArt2xIfKept() {
    var name = 'art2x-start';
    var ratio = window.devicePixelRatio || 1;
    // As the game will choose from the canvas it is about to be given.
    var wanted = Math.min((innerWidth * ratio) / 800, (innerHeight * ratio) / 480) > 1.25;
    // Only a page the worker answers for reads the kept copy.
    var served = 'serviceWorker' in navigator && navigator.serviceWorker.controller && window.caches;
    if (!wanted || !served || params.get('script') || !(site.sizes[name + '.data'] > 0)) {
      return Promise.resolve();
    }
    return caches
      .open('velorine-' + site.version)
      .then(function (cache) {
        return Promise.all([cache.match(name + '.data'), cache.match(name + '.js')]);
      })
      .then(function (kept) {
        if (!kept[0] || !kept[1]) {
          return;
        }
        return loadPackage(name, [0, 0]).then(function () {
          art2x.loaded[name] = true;
          velorine.art2xAtStart = true;
        });
      })
      .catch(function (e) {
        // The 1x art then, and the 2x art after the first frame as usual.
        console.info('sharper start screen: ' + (e && e.message ? e.message : e));
      });
  }

  // The game itself, once the start package is here (its loader must be in
  // place before the game runs). A play script needs every level and the
  // test package from its first frame, so then the game waits for them too.
  var wasmBytes = null;
  function loadGame() {
    wasmBytes = fetchWithProgress('velorine.wasm', progress.wasm);
    wasmBytes.catch(function (e) {
      failed('game', e, reload);
    });
    var packages = [loadPackage('start', progress.data), startArt2xIfKept()];
    if (params.get('script')) {
      packages.push(loadLevels(), loadPackage('tests', progress.tests));
    }
    Promise.all(packages)
      .then(function () {
        return loadScript('velorine.js');
      })
      .catch(function (e) {
        failed('game', e, reload);
      });
  }
  function reload() {
    location.reload();
  }

  // A file that cannot be loaded stops the page with a message and a way to
  // try again, instead of a black page or a bar that never fills.
  var broken = false;
  function failed(what, error, retry) {
    if (broken) {
      return;
    }
    broken = true;
    var why = error && error.message ? error.message : String(error);
    console.warn('load: ' + why);
    var box = document.getElementById('failed');
    box.querySelector('.why').textContent =
      what === 'levels' ? 'The levels could not be downloaded.' : 'The game could not be downloaded.';
    box.querySelector('.file').textContent = why;
    box.classList.add('shown');
    waiting.classList.remove('shown');
    velorine.loadError = why;
    box.querySelector('button').onclick = function () {
      broken = false;
      velorine.loadError = null;
      box.classList.remove('shown');
      retry();
    };
  }

  // Once everything has come down, the service worker keeps this version of
  // the site for the next start, with or without a connection.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || params.get('script')) {
      return;
    }
    navigator.serviceWorker.register('sw.js').then(
      function (registration) {
        velorine.offlineReady = navigator.serviceWorker.ready.then(function () {
          return site.version;
        });
        return registration;
      },
      function (e) {
        console.warn('offline copy: ' + e);
      }
    );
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
  //
  // One tab at a time owns the store: each tab's game holds the whole store
  // in memory and writes all of it, so a second tab's stale copy would undo
  // what the first one saved. The second tab plays on and says on screen
  // that what it changes is not kept.
  var syncing = false;
  var again = false;
  var owner = null; // not yet known
  function storeWritten() {
    if (owner === false) {
      velorine.storeSkipped++;
      showElsewhere();
      return;
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    writeStore(true);
  }
  function writeStore(retry) {
    FS.syncfs(false, function (err) {
      if (err && retry) {
        // The site's data cleared under the game closes the database: open
        // it again and write the whole store there.
        console.warn('store: ' + err + '; opening IndexedDB again');
        IDBFS.dbs = {};
        writeStore(false);
        return;
      }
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
  function claimStore(then) {
    if (!navigator.locks) {
      owner = true;
      then();
      return;
    }
    // A page reloaded asks before its former self has let go: a moment's
    // wait tells that from a second tab.
    var patience = typeof AbortSignal.timeout === 'function' ? AbortSignal.timeout(1500) : undefined;
    navigator.locks
      .request('velorine-store', { signal: patience }, function () {
        owner = true;
        then();
        // Held for as long as the page lives.
        return new Promise(function () {});
      })
      .catch(function (e) {
        owner = !(e && (e.name === 'AbortError' || e.name === 'TimeoutError'));
        then();
      });
  }
  function showElsewhere() {
    var note = document.getElementById('elsewhere');
    note.classList.add('shown');
    clearTimeout(showElsewhere.timer);
    showElsewhere.timer = setTimeout(function () {
      note.classList.remove('shown');
    }, 6000);
  }
  function mountStore() {
    FS.mkdir('/store');
    FS.mount(IDBFS, {}, '/store');
    addRunDependency('store');
    claimStore(function () {
      if (owner === false) {
        showElsewhere();
      }
      FS.syncfs(true, function (err) {
        if (err) {
          // The game then starts from defaults, as with a missing file.
          console.error('store: cannot read IndexedDB: ' + err);
        }
        removeRunDependency('store');
      });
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
  // The picture keeps its 5:3 shape in the middle of the page; where that
  // leaves a bar wide enough, the button sits in it, off the picture.
  var inBar = false;
  function placeFullscreenButton() {
    var scale = Math.min(innerWidth / 800, innerHeight / 480);
    var side = (innerWidth - 800 * scale) / 2;
    var top = (innerHeight - 480 * scale) / 2;
    inBar = side >= 44 || top >= 44;
    fullscreen.style.right = (side >= 44 ? Math.floor((side - 44) / 2) : 0) + 'px';
    fullscreen.style.top = (side < 44 && top >= 44 ? Math.floor((top - 44) / 2) : 0) + 'px';
    if (inBar) {
      fullscreen.classList.remove('faded');
    } else if (fadeDue) {
      fullscreen.classList.add('faded');
    }
  }
  var fadeDue = false;
  // Over the picture it shows for the first seconds only.
  function fadeFullscreenButton() {
    setTimeout(function () {
      fadeDue = true;
      placeFullscreenButton();
    }, 4000);
  }
  placeFullscreenButton();
  window.addEventListener('resize', placeFullscreenButton);
  var root = document.documentElement;
  var request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    fullscreen.classList.add('available');
    fullscreen.addEventListener('click', function () {
      toggleFullscreen();
      // Left focused, the button would take the next Space or Enter meant
      // for the game.
      fullscreen.blur();
    });
  }
  function isFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function toggleFullscreen() {
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (request) {
      var p = request.call(root);
      if (p && p.catch) {
        p.catch(function () {});
      }
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(function () {});
      }
    }
  }

  // The game hears the desktop's keys through SDL (Tab, the arrows, Enter,
  // Space, Escape, M). The page keeps these, before SDL sees them:
  // - F11 and Alt+Enter: the page's full screen, as its button does, not
  //   the game canvas's own;
  // - Escape while the page is full screen: the browser leaves full screen
  //   with it, and the game does not pause or go back as well;
  // - Backspace: the game's Escape, full screen or not.
  window.addEventListener(
    'keydown',
    function (e) {
      var key = e.key;
      if (key === 'F11' || (key === 'Enter' && e.altKey)) {
        e.preventDefault();
        e.stopImmediatePropagation();
        if (!e.repeat) {
          toggleFullscreen();
        }
      } else if (key === 'Escape' && isFullscreen()) {
        e.stopImmediatePropagation();
      } else if (key === 'Backspace') {
        e.preventDefault();
        e.stopImmediatePropagation();
        if (!e.repeat && typeof Module._velorine_back === 'function') {
          Module._velorine_back();
        }
      }
    },
    { capture: true }
  );

  // The canvas is drawn at the screen's pixel ratio while the phone keeps
  // up. Where frames come late (a slow phone drawing a 2532 x 1170 canvas),
  // the ratio the game is told steps down, 2 then 1.5 then 1, and stays
  // there: a softer picture at an even pace. SDL reads the ratio when it
  // sizes the canvas, at the start and on every resize.
  var ratio = (function () {
    var own = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
    if (!own || !own.get || !own.configurable) {
      return { fixed: true };
    }
    var state = {
      fixed: false,
      cap: Infinity,
      real: function () {
        return own.get.call(window) || 1;
      },
    };
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        return Math.min(state.real(), state.cap);
      },
    });
    return state;
  })();
  velorine.pixelRatio = function () {
    return window.devicePixelRatio;
  };
  var kLate = 34; // ms: two 60 Hz frames and more
  var kWindow = 60; // intervals judged at a time
  var kSkip = 60; // the first frames after starting or showing again
  function watchPace() {
    var raf = window.requestAnimationFrame.bind(window);
    var last = null;
    var skip = kSkip;
    var seen = 0;
    var late = 0;
    var resized = false;
    window.addEventListener('resize', function () {
      resized = true;
    });
    function paceTick(now) {
      var gap = last === null ? 0 : now - last;
      last = now;
      if (document.hidden || portrait.matches || resized || gap > 250) {
        // Away, held for the turn prompt, just resized (a phone turned
        // sideways draws a few slow frames into its new canvas), or back
        // from away: no judge of the pace.
        resized = false;
        skip = kSkip;
        seen = late = 0;
      } else if (gap > 0 && skip > 0) {
        skip--;
      } else if (gap > 0) {
        seen++;
        late += gap > kLate ? 1 : 0;
        if (seen >= kWindow) {
          // One frame in ten late: the budget is missed.
          if (late * 10 > seen && lowerRatio()) {
            skip = kSkip;
          }
          seen = late = 0;
        }
      }
      raf(paceTick);
    }
    raf(paceTick);
  }
  function lowerRatio() {
    var now = window.devicePixelRatio;
    var next = [2, 1.5, 1].filter(function (r) {
      return r < now;
    })[0];
    if (!next || ratio.fixed) {
      return false;
    }
    ratio.cap = next;
    console.info('frames late at pixel ratio ' + now + ': drawing at ' + next);
    // SDL sizes the canvas again on a resize.
    window.dispatchEvent(new Event('resize'));
    return true;
  }

  // The game names every picture it shows at 1x for want of its @2x twin.
  // Here most of a screen's pictures load before their 2x package has come,
  // so those names are gathered into one line once the screen has loaded.
  var softArt = [];
  var softArtTimer = null;
  var kSoftArt = /^\[velorine\] art: (?:sprite sheet )?(\S+) has no @\d+x (?:picture|sheet); the 1x one is shown$/;
  function gameLine(text) {
    var soft = kSoftArt.exec(text);
    if (!soft) {
      console.info(text);
      return;
    }
    softArt.push(soft[1]);
    clearTimeout(softArtTimer);
    softArtTimer = setTimeout(sumUpSoftArt, 1000);
  }
  function sumUpSoftArt() {
    var names = softArt;
    softArt = [];
    console.info(
      '[velorine] art: ' + names.length + (names.length === 1 ? ' picture' : ' pictures') +
        ' shown at 1x, no @2x twin here yet: ' + names.join(', ')
    );
  }
  velorine.sumUpSoftArt = function () {
    clearTimeout(softArtTimer);
    if (softArt.length > 0) {
      sumUpSoftArt();
    }
  };

  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    // The game's log lines are information, as a phone's log keeps them.
    print: gameLine,
    printErr: gameLine,
    preRun: [mountStore],
    // The game reads its pictures and sounds from the files itself: the
    // browser need not decode every one of a package as it arrives.
    noImageDecoding: true,
    noAudioDecoding: true,
    // The page fetched the packages already.
    getPreloadedPackage: function (name) {
      var bytes = fetchedPackages[name] || null;
      delete fetchedPackages[name];
      return bytes;
    },
    setStatus: function () {},
    instantiateWasm: function (imports, done) {
      wasmBytes
        .then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        })
        .then(function (result) {
          done(result.instance, result.module);
        })
        .catch(function (e) {
          failed('game', e, reload);
        });
      return {};
    },
    onAbort: function (what) {
      failed('game', new Error('the game stopped: ' + what), reload);
    },
  };

  loadGame();

  function fetchWithProgress(url, slot) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ': ' + response.status);
      }
      // A compressed answer's length is not what its body reads: the build
      // wrote each file's own size into the page.
      var encoded = response.headers.get('Content-Encoding');
      slot[1] = (!encoded && parseInt(response.headers.get('Content-Length') || '0', 10)) || site.sizes[url] || 0;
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
