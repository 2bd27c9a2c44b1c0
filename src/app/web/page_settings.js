// Settings from the address, as POWERSPIRE_* variables give them on a desktop: ?ads.fill=0.
// Two keys are the page's own and never reach the game:
//   max_pixel_ratio  device pixels per CSS pixel at most (default 2)
//   log              the least level that reaches the browser's console: info, warning (default), error
var PageSettings = (function () {
  var pageKeys = { max_pixel_ratio: true, log: true };

  function variableName(key) {
    var name = "POWERSPIRE_", previous = "_";
    for (var i = 0; i < key.length; ++i) {
      var c = key[i];
      if (/[A-Za-z0-9]/.test(c)) {
        if (/[A-Z]/.test(c) && /[a-z0-9]/.test(previous)) name += "_";
        name += c.toUpperCase();
      } else if (name[name.length - 1] !== "_") {
        name += "_";
      }
      previous = c;
    }
    return name;
  }

  var params = new URLSearchParams(location.search);
  var ratio = Number(params.get("max_pixel_ratio"));
  return {
    maxPixelRatio: ratio > 0 ? ratio : 2,
    consoleLevel: { info: 1, warning: 2, error: 3 }[params.get("log")] || 2,
    // The game's variables of the address, for the runtime's environment.
    apply: function (env) {
      params.forEach(function (value, key) {
        if (!pageKeys[key]) env[variableName(key)] = value;
      });
    },
  };
})();
