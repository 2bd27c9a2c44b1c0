// Device pixels per CSS pixel as SDL sees them when it sizes the canvas' backing store: the
// screen's own, but at most Module.maxPixelRatio (the page sets 2). At 3 a phone would fill 2.25
// times the pixels of 2 for no difference a player sees at arm's length; the browser scales up.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['maxPixelRatio'];
    return cap > 0 ? Math.min(ratio, cap) : ratio;
  },
});
