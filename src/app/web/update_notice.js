// The service worker: registered once the game shows its first frame (so it never competes with
// the first download), and a notice when a new build is ready; "Restart" saves, lets the new
// build take over and reloads.
var powerspireUpdates = (function () {
  var notice = document.getElementById("update");
  var reloading = false;

  function offer(worker) {
    notice.hidden = false;
    document.getElementById("restart").onclick = function () {
      notice.hidden = true;
      worker.postMessage("activate");
    };
    notice.querySelector(".later").onclick = function () { notice.hidden = true; };
  }
  function reload() {
    if (reloading) return;
    reloading = true;
    var done = function () { location.reload(); };
    if (window.Module && Module.calledRun && window.FS) {
      FS.syncfs(false, done);
      setTimeout(done, 3000);
    } else {
      done();
    }
  }
  function watch(registration) {
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener("controllerchange", function () {
      // The first worker taking over a first visit changes nothing; a new build does.
      if (hadController) reload();
      hadController = true;
    });
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
    registration.addEventListener("updatefound", function () {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", function () {
        if (worker.state === "installed" && navigator.serviceWorker.controller) offer(worker);
      });
    });
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "visible") registration.update().catch(function () {});
    });
  }

  return {
    start: function () {
      if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
      navigator.serviceWorker.register("sw.js").then(watch, function (error) {
        console.warn("The game cannot be kept for offline play: " + error.message);
      });
    },
  };
})();
