// The game's main-thread time of each of its last 600 frames, for testers and tests:
// powerspireFrameMeter.work(since) gives those of the frames that ended after `since`
// (performance.now() milliseconds).
var powerspireFrameMeter = (function () {
  var size = 600, work = new Float64Array(size), ended = new Float64Array(size), count = 0;
  return {
    record: function (milliseconds) {
      work[count % size] = milliseconds;
      ended[count % size] = performance.now();
      ++count;
    },
    work: function (since) {
      var out = [];
      for (var i = Math.max(0, count - size); i < count; ++i)
        if (ended[i % size] > since) out.push(work[i % size]);
      return out;
    },
  };
})();
