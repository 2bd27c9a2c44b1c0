// Sound from the first tap on every browser. A page's audio context starts suspended until the
// player acts; browsers count different events as acting (Chromium: touchend, pointerup, click and
// keydown, never touchstart), and a resume can fail or a context be interrupted later (a call on
// iOS). So every context the page makes is kept, and while any of them is not running each of
// these events resumes it, and a short retry follows until it runs.
var powerspireAudio = (function () {
  var contexts = [];
  var events = ["touchend", "pointerup", "click", "keydown", "mousedown"];
  var listening = false, retry = 0;

  function pending() {
    return contexts.filter(function (c) { return c.state !== "running" && c.state !== "closed"; });
  }
  function resume() {
    pending().forEach(function (context) {
      var started = context.resume();
      if (started && started.then) started.then(check, check);
    });
    check();
  }
  function check() {
    var waiting = pending().length > 0;
    if (waiting && !listening) {
      events.forEach(function (e) { document.addEventListener(e, resume, { capture: true, passive: true }); });
      listening = true;
    } else if (!waiting && listening) {
      events.forEach(function (e) { document.removeEventListener(e, resume, { capture: true }); });
      listening = false;
    }
    clearTimeout(retry);
    // Once the player has acted, a resume may succeed outside an event too.
    var acted = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (waiting && acted) retry = setTimeout(resume, 400);
  }
  function keep(context) {
    contexts.push(context);
    context.addEventListener("statechange", check);
    check();
  }

  ["AudioContext", "webkitAudioContext"].forEach(function (name) {
    var Native = window[name];
    if (!Native) return;
    var Kept = function (options) {
      var context = options === undefined ? new Native() : new Native(options);
      keep(context);
      return context;
    };
    Kept.prototype = Native.prototype;
    window[name] = Kept;
  });

  // For testers: the state of every context the page made.
  return { states: function () { return contexts.map(function (c) { return c.state; }); } };
})();
