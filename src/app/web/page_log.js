// The game's log lines: all of them are kept (the last 2000, each with its time in seconds since
// the page opened) for testers and tests to read (powerspireLog.since(n)); only those at
// PageSettings.consoleLevel or above reach the console, each at its own level.
var powerspireLog = (function () {
  var kept = [], first = 0, limit = 2000;
  var names = ["debug", "info", "warning", "error"];
  return {
    write: function (level, text) {
      kept.push("[" + (performance.now() / 1000).toFixed(3) + "] [" + names[level] + "] " + text);
      if (kept.length > limit) {
        kept.shift();
        ++first;
      }
      if (level < PageSettings.consoleLevel) return;
      if (level >= 3) console.error(text);
      else if (level === 2) console.warn(text);
      else console.info(text);
    },
    // Lines from number n on (numbers count every line since the page started) and the next n.
    since: function (n) {
      var from = Math.max(n - first, 0);
      return { lines: kept.slice(from), next: first + kept.length };
    },
  };
})();
