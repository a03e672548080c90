// The page around the game: its loading screen, its storage, its command line and the browser's
// habits that would get in the way of a touch game.
//
// URL parameters become the game's options, so a link (or a test) can play as the desktop's
// command line does: ?input=FILE (an input file, a path in the packed assets such as
// /assets/levels/solutions/Level_1.json or a URL beside the page; it plays with a fixed frame
// time), fixedtime (every frame lasts dt, as headless), dt=SECONDS, scene=NAME, frames=N,
// report=FILE, profile=FILE, and headless (the game runs without drawing, as the desktop's
// --headless without --screenshot does: the canvas stays empty, which is what a measurement of
// the game's own frame wants).
'use strict';

(function () {
  // A phone's dense screen would cost up to nine times the fill of its CSS pixels; two is sharp.
  const maxPixelRatio = 2;
  const realRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', {
    get: () => Math.min(realRatio, maxPixelRatio),
    configurable: true,
  });

  const params = new URLSearchParams(window.location.search);
  const dataFolder = '/data';
  const args = ['--assets', '/assets', '--data-dir', dataFolder];
  const passed = { dt: '--dt', scene: '--scene', frames: '--frames', report: '--report',
    profile: '--profile' };
  for (const [name, option] of Object.entries(passed)) {
    if (params.has(name)) {
      args.push(option, params.get(name));
    }
  }
  const input = params.get('input');
  const inputPath = input && input.startsWith('/assets/') ? input : '/tmp/input.json';
  if (input) {
    args.push('--input', inputPath, '--fixed-time');
  } else if (params.has('fixedtime')) {
    args.push('--fixed-time');
  }
  if (params.has('headless')) {
    args.push('--headless');
    // A headless run has nothing to show: it runs its frames back to back, as the desktop's
    // does, instead of one per display refresh (frames that wait 16 ms in between find their
    // caches cold and time that instead of the game). The game's loop asks the browser for
    // each next frame through requestAnimationFrame; a message to itself comes back at once.
    const pending = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => pending.shift()(performance.now());
    window.requestAnimationFrame = (callback) => {
      pending.push(callback);
      channel.port2.postMessage(null);
      return pending.length;
    };
  }

  const fill = document.getElementById('fill');
  const status = document.getElementById('status');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  function showProgress(done, total) {
    const share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (share * 100).toFixed(1) + '%';
    status.textContent = 'Loading ' + Math.round(share * 100) + ' %';
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The packed assets report "... (done/total)" while they load.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        showProgress(Number(m[1]), Number(m[2]));
      } else if (text) {
        status.textContent = text.replace(/\.\.\.$/, '…');
      }
    },
    preRun: [function () {
      // The player's files live in the browser's storage; they are read in before the game
      // starts, and every save sends them back (the game's durability step).
      // The game's script is a classic one: its file system is a global of the page.
      /* global FS, IDBFS, addRunDependency, removeRunDependency */
      FS.mkdir(dataFolder);
      FS.mount(IDBFS, {}, dataFolder);
      addRunDependency('snipfall-data');
      FS.syncfs(true, (error) => {
        if (error) {
          console.error('[page] The browser\'s storage could not be read: ' + error);
        }
        removeRunDependency('snipfall-data');
      });
      if (input && inputPath !== input) {
        addRunDependency('snipfall-input');
        fetch(input).then((r) => {
          if (!r.ok) {
            throw new Error(r.status + ' ' + r.statusText);
          }
          return r.arrayBuffer();
        }).then((bytes) => {
          FS.mkdirTree('/tmp');
          FS.writeFile(inputPath, new Uint8Array(bytes));
        }).catch((error) => {
          console.error('[page] The input file ' + input + ' could not be fetched: ' + error);
        }).finally(() => removeRunDependency('snipfall-input'));
      }
    }],
    onRuntimeInitialized: () => {
      showProgress(1, 1);
      loading.classList.add('done');
      canvas.focus();
    },
    onAbort: (what) => {
      loading.classList.remove('done');
      status.textContent = 'The game stopped: ' + what;
    },
  };

  // Hidden tab: the game pauses itself as it does when its window loses the focus. The browser
  // stops the frames while hidden, so the pause menu is what the player finds on return.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      window.dispatchEvent(new FocusEvent('blur'));
    }
  });
  // No browser gesture may take the swipe: no scroll, pull-to-refresh, pinch or double-tap zoom.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (e) => {
      if (e.cancelable) {
        e.preventDefault();
      }
    }, { passive: false });
  }
})();
