// Runs inside the game's module before it starts: keeps progress in the
// browser's storage, reads the page's address for a script to play, and
// tells the page how the game is doing.
(function () {
  'use strict';
  var dataFolder = '/data'; // where the game keeps its settings (XDG_DATA_HOME)
  var params = new URLSearchParams(location.search);
  var scriptUrl = params.get('script');

  // The canvas is drawn at most two pixels per CSS pixel: the art holds no
  // finer detail, and a phone at three would fill more than twice the
  // pixels for nothing. A browser that rasterises on the CPU (no usable GPU)
  // pays for every pixel: there the canvas gets no more pixels than the
  // game's design area fitted into the page has points, which is all the
  // art's own detail, and only text is drawn a little less sharp.
  var kMaxPixelRatio = 2;
  var kDesign = { width: 960, height: 640 };
  var cpuRasteriser = drawsOnTheCpu();
  var ratio =
    Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var r = Math.min(ratio.get.call(window) || 1, kMaxPixelRatio);
        if (!cpuRasteriser) return r;
        // Both the game's fittings (all of the design area, or stretched on a
        // very wide screen) give a design point at least 1 / this CSS pixels.
        var design = Math.max(kDesign.width / innerWidth, kDesign.height / innerHeight);
        return Math.min(r, Math.max(1, design));
      },
    });
  }
  Module.cpuRasteriser = cpuRasteriser;

  // Whether the browser's WebGL is drawn by a CPU rasteriser (SwiftShader,
  // llvmpipe and the like), as it says through its renderer's name.
  function drawsOnTheCpu() {
    try {
      var gl = document.createElement('canvas').getContext('webgl');
      if (!gl) return false;
      var info = gl.getExtension('WEBGL_debug_renderer_info');
      var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /swiftshader|llvmpipe|softpipe|software/i.test(name);
    } catch (e) {
      return false;
    }
  }

  Module.arguments = Module.arguments || [];
  // Events go to the console, where tests and curious players can read them.
  Module.arguments.push('--log-events');
  if (params.has('seed')) Module.arguments.push('--seed', params.get('seed'));
  // A person's imprecision replayed, as on the desktop: &jitter=SEED moves
  // every touch a little; &trials=N plays the script N times, one event line
  // "trial ..." each.
  if (params.has('jitter')) Module.arguments.push('--jitter', params.get('jitter'));
  if (params.has('trials')) Module.arguments.push('--trials', params.get('trials'));
  // A replay plays on scratch progress, as on the desktop, unless the address
  // asks for the player's own (&progress=stored).
  var settingsFolder = dataFolder + '/rookwarden';
  if (params.get('progress') === 'stored')
    Module.arguments.push('--settings', settingsFolder + '/settings.ini');
  // A replay on the script clock can run several game frames per refresh.
  if (scriptUrl && params.has('fast')) Module.framesPerRefresh = Number(params.get('fast')) || 1;

  // One copy to the browser's storage at a time; a write asked for while one
  // runs is done right after it, so the newest values always get there.
  var persisting = false, again = false;
  Module.rookwardenPersist = function () {
    if (persisting) {
      again = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.warn('rookwarden: cannot keep progress: ' + err);
      if (again) {
        again = false;
        Module.rookwardenPersist();
      } else if (Module.onPersisted) {
        Module.onPersisted();
      }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = dataFolder;
    ENV.SDL_VIDEODRIVER = 'emscripten';
    // Touches stay touches: no made-up mouse clicks from fingers, nor the
    // other way round.
    ENV.SDL_TOUCH_MOUSE_EVENTS = '0';
    ENV.SDL_MOUSE_TOUCH_EVENTS = '0';
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('rookwarden-progress');
    FS.syncfs(true, function (err) {
      if (err) console.warn('rookwarden: no stored progress: ' + err);
      try {
        FS.mkdir(settingsFolder);
      } catch (e) {
        // there already
      }
      removeRunDependency('rookwarden-progress');
    });
    if (scriptUrl) {
      addRunDependency('rookwarden-script');
      fetch(scriptUrl)
        .then(function (r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.text();
        })
        .then(function (text) {
          FS.writeFile('/script.txt', text);
          Module.arguments.push('--script', '/script.txt');
        })
        .catch(function (e) {
          console.error('rookwarden: cannot load script ' + scriptUrl + ': ' + e);
        })
        .finally(function () {
          removeRunDependency('rookwarden-script');
        });
    }
  });
})();
