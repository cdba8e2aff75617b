// The page around the game (build-web/site/): the canvas, the saves in the browser's storage,
// the back gesture, the page hidden and shown, the content loaded in parts, the keyboard for
// the game's text fields (keyboard.js), the offline copy. The game itself is dressup.js /
// dressup.wasm (the same sources as the desktop game).
'use strict';
(function() {
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var note = document.getElementById('note');
  var dataDir = '/data';
  var saving = false;      // the data folder is in the browser's storage
  var syncing = false, syncAgain = false;

  function tell(text) {
    note.textContent = text;
    note.style.display = 'block';
  }

  // No page gestures over the game: no scrolling, zooming, selection or long-press menu.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function(type) {
    document.addEventListener(type, function(e) { e.preventDefault(); }, {passive: false});
  });
  document.addEventListener('touchmove', function(e) { e.preventDefault(); }, {passive: false});

  var args = ['--data-dir', dataDir];
  if (params.get('frame-stats') === '1') args.push('--frame-stats', '/frame-stats.json');

  // The data folder: the browser's storage, copied back within about a second of each save.
  function sync() {
    if (!saving) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn('storage: cannot save into the browser\'s storage (' + err + ')');
      if (syncAgain) { syncAgain = false; sync(); }
    });
  }

  function mountData(done) {
    FS.mkdir(dataDir);
    try {
      FS.mount(IDBFS, {}, dataDir);
    } catch (e) {
      console.warn('storage: the browser refused its storage (' + e + '); this visit plays without saving');
      return done();
    }
    FS.syncfs(true, function(err) {
      if (err) {
        console.warn('storage: the browser refused its storage (' + err + '); this visit plays without saving');
      } else {
        saving = true;
        setInterval(sync, 1000);
      }
      done();
    });
  }

  // One tab at a time owns the saves; another tab plays without saving and says so.
  function withSaveLock(owner, other) {
    if (!navigator.locks) {
      Module.dressupSaveLock = 'none';
      return owner();
    }
    navigator.locks.request('dressup-saves', {ifAvailable: true}, function(lock) {
      if (!lock) {
        Module.dressupSaveLock = 'other';
        other();
        return;
      }
      Module.dressupSaveLock = 'held';
      owner();
      return new Promise(function() {});  // held while the page lives
    });
  }

  // The content packages after the first frame, in the order they load. The game waits for
  // the one a screen draws from (the menu after the splash, a match after matchmaking).
  var toCome = ['menu', 'match', 'fonts'];
  var fetched = {};  // package file -> its bytes, handed to its loader script

  function packageDone(name) {
    toCome.splice(toCome.indexOf(name), 1);
    Module.ccall('dressup_content_added', null, ['string'], [name]);
    loadNextPackage();
  }

  // Why the page fetches the bytes itself: a failure is one console line and the game goes on
  // (the packager's own request would stop with an uncaught error and leave the game waiting).
  function loadNextPackage() {
    if (!toCome.length) return keepOfflineCopy();
    var name = toCome[0], file = 'content-' + name + '.data';
    fetch(file).then(function(r) {
      return r.ok ? r.arrayBuffer() : Promise.reject(new Error('HTTP status ' + r.status));
    }).then(function(bytes) {
      fetched[file] = bytes;
      var loader = document.createElement('script');
      loader.src = 'content-' + name + '.js';
      loader.onload = function() { packageDone(name); };
      loader.onerror = function() {
        console.warn('content: cannot load content-' + name + '.js; the game goes on without it');
        packageDone(name);
      };
      document.body.appendChild(loader);
    }, function(e) {
      console.warn('content: cannot load ' + file + ' (' + e.message + '); the game goes on without it');
      packageDone(name);
    });
  }

  // The offline copy: the service worker keeps every file of the site, from now on. Why after
  // the packages: its copy of the files must not hold up the ones the game waits for.
  function keepOfflineCopy() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('service_worker.js').catch(function(e) {
        console.warn('offline: no offline copy (' + e + ')');
      });
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.log(text); },
    preRun: [function() {
      // ?script=FILE (a file of this site): a scenario script the game plays first, as the
      // desktop window does with --script; then the player goes on.
      var script = params.get('script');
      if (script) {
        var url = new URL(script, location.href);
        if (url.origin !== location.origin) {
          console.warn('script: only a file of this site can be played (' + script + ')');
        } else {
          addRunDependency('script');
          fetch(url).then(function(r) { return r.ok ? r.text() : Promise.reject(r.status); }).then(function(text) {
            FS.writeFile('/script.txt', text);
            Module.arguments.push('--script', '/script.txt');
          }, function(e) { console.warn('script: cannot load ' + script + ' (' + e + ')'); })
              .then(function() { removeRunDependency('script'); });
        }
      }
      addRunDependency('saves');
      withSaveLock(function() {
        mountData(function() { removeRunDependency('saves'); });
      }, function() {
        FS.mkdir(dataDir);
        console.warn('storage: the game is open in another tab, which keeps the saves');
        tell('The game is open in another tab: this tab does not save.');
        removeRunDependency('saves');
      });
    }],
    // The packages loaded after the first frame, one after the other (content-NAME.data).
    dressupContentToCome: function() { return toCome.slice(); },
    getPreloadedPackage: function(name) {
      var bytes = fetched[name] || null;
      delete fetched[name];
      return bytes;
    },
    postRun: [function() {
      window.dressupKeyboard(Module, canvas);
      // What the splash does not show arrives after the first frame (which the run draws in the
      // next animation frame): the menus' pictures, then the matches', then the fallback fonts.
      requestAnimationFrame(function() { requestAnimationFrame(loadNextPackage); });
    }],
    onAbort: function(what) { console.log('dressup: stopped (' + what + ')'); },
  };

  // The back gesture is the game's back key; the page never leaves while the game handles it.
  history.replaceState({dressup: 'page'}, '');
  history.pushState({dressup: 'game'}, '');
  window.addEventListener('popstate', function() {
    history.pushState({dressup: 'game'}, '');
    if (Module.calledRun) Module.ccall('dressup_page_back', null, [], []);
  });

  // Hiding the page (another tab, another app) is the game's pause.
  document.addEventListener('visibilitychange', function() {
    if (Module.calledRun) Module.ccall('dressup_page_hidden', null, ['number'], [document.hidden ? 1 : 0]);
    if (document.hidden) sync();
  });
  window.addEventListener('pagehide', sync);

  // ?frame-stats=1: the frame figures as the desktop's --frame-stats writes them, on the console.
  window.dressupFrameStats = function() {
    Module.ccall('dressup_report_frame_stats', null, [], []);
    var text = FS.readFile('/frame-stats.json', {encoding: 'utf8'});
    console.log(text);
    return text;
  };

  // The game's state dump (scene, objects, texts, layout), for tests that play the page.
  window.dressupState = function() {
    var at = Module.ccall('dressup_state', 'number', [], []);
    var text = Module.UTF8ToString(at);
    Module._free(at);
    return JSON.parse(text);
  };


  ['content-start.js', 'dressup.js'].forEach(function(src) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    document.body.appendChild(s);
  });
})();
