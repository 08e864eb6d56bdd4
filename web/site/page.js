// The page around the game: the command line from the address, the profile folder kept in IndexedDB,
// audio resumed by the first touch, and the pause and save when the page is hidden or closed.
"use strict";

(function () {
  var SAVE_DIR = "/save";
  var status = document.getElementById("status");

  // "?stage=3&autoplay&seed=7" becomes "--stage 3 --autoplay --seed 7".
  function argumentsFromAddress() {
    var args = ["--save-dir", SAVE_DIR];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      if (key === "timer") return;  // a page option, not the game's
      args.push("--" + key);
      if (value !== "") args.push(value);
    });
    return args;
  }

  // One copy to IndexedDB at a time; saves that come during one are folded into the next.
  var syncing = false, again = false;
  var persisted = 0;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("ironhail: the profile could not be kept in the browser's storage: " + err);
      else persisted++;
      if (again) {
        again = false;
        persist();
      }
    });
  }

  var hidden = false;
  function setHidden(h) {
    if (h === hidden) return;
    hidden = h;
    if (Module.calledRun && Module._ironhail_page_hidden) Module._ironhail_page_hidden(h ? 1 : 0);
    if (h && Module.calledRun) persist();
  }

  function resumeAudio() {
    var sdl = Module.SDL2 || window.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === "suspended") ctx.resume();
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsFromAddress(),
    ironhailPersist: persist,
    ironhailEnded: function () {
      status.textContent = "Ironhail has ended. Reload the page to play again.";
      status.style.display = "block";
    },
    // For the browser tests: how many copies to IndexedDB have finished.
    ironhailPersisted: function () { return persisted; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { status.textContent = text; status.style.display = text ? "block" : "none"; },
    preRun: [function () {
      FS.mkdir(SAVE_DIR);
      FS.mount(IDBFS, {}, SAVE_DIR);
      addRunDependency("ironhail-profile");
      FS.syncfs(true, function (err) {
        if (err) console.error("ironhail: the browser's storage could not be read: " + err);
        removeRunDependency("ironhail-profile");
      });
    }],
    postRun: [function () {
      // A timer-driven loop for hosts whose display callback barely runs (headless virtual time).
      if (new URLSearchParams(window.location.search).has("timer") &&
          typeof _emscripten_set_main_loop_timing === "function") {
        _emscripten_set_main_loop_timing(0, 16);
      }
    }],
    onAbort: function (what) { status.textContent = "The game stopped: " + what; status.style.display = "block"; }
  };

  ["touchend", "mousedown", "keydown", "pointerdown"].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });
  document.addEventListener("visibilitychange", function () { setHidden(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function () { setHidden(true); });
  window.addEventListener("pageshow", function () { if (document.visibilityState === "visible") setHidden(false); });
})();
