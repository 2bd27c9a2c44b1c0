// Starts the game: the data package, the program's code and its WebAssembly are fetched at once,
// the WebAssembly compiled while it arrives, and one loading bar follows every byte of the three
// (PowerspireBuild names them with their sizes). The bar's last tenth is the start-up until the
// game's first frame.
(function () {
  var build = PowerspireBuild;
  var loading = document.getElementById("loading");
  var fill = document.getElementById("fill");
  var statusLine = document.getElementById("status");
  var retry = document.getElementById("retry");
  var files = [build.files.data, build.files.wasm, build.files.js];
  var total = files.reduce(function (sum, file) { return sum + file.size; }, 0);
  var received = files.map(function () { return 0; });
  var stopped = false;

  function showProgress() {
    if (stopped) return;
    var got = received.reduce(function (sum, n) { return sum + n; }, 0);
    var share = Math.min(got / total, 1);
    fill.style.width = (90 * share).toFixed(1) + "%";
    statusLine.textContent = "Loading… " + Math.floor(100 * share) + " %";
  }
  function showStarting() {
    if (stopped) return;
    fill.style.width = "90%";
    loading.classList.add("starting");
    statusLine.textContent = "Starting…";
  }
  function fail(reason) {
    if (stopped) return;
    stopped = true;
    loading.classList.remove("done", "starting");
    var offline = navigator.onLine === false;
    statusLine.textContent = offline
      ? "Powerspire needs the network for its first start. Connect and try again."
      : "Powerspire could not start: " + reason;
    retry.hidden = false;
    retry.onclick = function () { location.reload(); };
  }

  // The response of one file, with its bytes counted as they arrive.
  function fetchCounted(index) {
    var file = files[index];
    return fetch(file.url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(file.url + ": " + response.status + " " + response.statusText);
      if (!response.body || typeof ReadableStream === "undefined") {
        received[index] = file.size;
        showProgress();
        return response;
      }
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) {
              controller.close();
              return;
            }
            received[index] += chunk.value.byteLength;
            showProgress();
            controller.enqueue(chunk.value);
          });
        },
        cancel: function (reason) { return reader.cancel(reason); },
      });
      return new Response(counted, { status: response.status, headers: response.headers });
    });
  }

  var data = fetchCounted(0).then(function (response) { return response.arrayBuffer(); });
  var wasm = fetchCounted(1).then(function (response) {
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  var code = fetchCounted(2).then(function (response) { return response.text(); });

  var dataBuffer = null;
  window.Module = {
    canvas: document.getElementById("canvas"),
    maxPixelRatio: PageSettings.maxPixelRatio,
    print: function (text) { powerspireLog.write(1, text); },
    printErr: function (text) { powerspireLog.write(2, text); },
    onLogLine: function (level, text) { powerspireLog.write(level, text); },
    onFrame: function (milliseconds) { powerspireFrameMeter.record(milliseconds); },
    setStatus: function () {},
    locateFile: function (path) {
      if (path === "index.wasm") return build.files.wasm.url;
      if (path === "index.data") return build.files.data.url;
      return path;
    },
    // The data package arrived before the code ran: the runtime takes it from here.
    getPreloadedPackage: function () {
      var buffer = dataBuffer;
      dataBuffer = null;
      return buffer;
    },
    instantiateWasm: function (imports, receive) {
      wasm
        .then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
        })
        .catch(function (error) { fail(error.message); });
      return {};
    },
    preRun: [function () {
      // Saves live in IndexedDB: the game starts once they are read back.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      ENV.POWERSPIRE_DATA_DIR = "/data";
      ENV.POWERSPIRE_ASSETS_DIR = "/assets";
      PageSettings.apply(ENV);
      addRunDependency("saves");
      FS.syncfs(true, function (error) {
        if (error) console.warn("Saved data could not be read: " + error);
        removeRunDependency("saves");
      });
    }],
    onAbort: function (what) { fail(String(what)); },
    onFirstFrame: function () {
      fill.style.width = "100%";
      window.powerspireFirstFrame = performance.now();
      loading.classList.add("done");
      Module.canvas.focus();
      powerspireUpdates.start();
    },
  };

  // The code runs once it and the data are in; the compiling may still go on meanwhile.
  Promise.all([data, code])
    .then(function (loaded) {
      powerspireLog.write(1, "page: the data and the code are in");
      dataBuffer = loaded[0];
      var script = document.createElement("script");
      script.textContent = loaded[1];
      document.body.appendChild(script);
    })
    .catch(function (error) { fail(error.message); });
  Promise.all([data, code, wasm]).then(function () {
    powerspireLog.write(1, "page: every file is in and compiled");
    showStarting();
  }, function () {});
  window.addEventListener("error", function (event) {
    if (!window.powerspireFirstFrame) fail(event.message);
  });

  // The last writes go out when the tab closes or the page goes away.
  window.addEventListener("pagehide", function () {
    if (Module.calledRun) FS.syncfs(false, function () {});
  });
})();
