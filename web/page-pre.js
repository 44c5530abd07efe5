// Runs before the game starts: the saved game's folder is the browser's storage (IndexedDB), read in before
// main so that the game finds its save where it left it. A browser that refuses storage (a private window,
// storage turned off) still plays: the folder then lives only as long as the page, and the game says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module.skyrendStorage = 'no storage: ' + e;
    return;
  }
  addRunDependency('skyrend-saved-game');
  FS.syncfs(true, function (error) {
    Module.skyrendStorage = error ? 'storage refused: ' + error : 'kept';
    removeRunDependency('skyrend-saved-game');
  });
});
// `?replay=PATH` plays a recording served beside the page: it is fetched into the page's files first.
Module.preRun.push(function () {
  var wanted = new URLSearchParams(location.search).get('replay');
  if (!wanted) return;
  addRunDependency('skyrend-replay');
  fetch(wanted)
    .then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then(function (bytes) {
      FS.writeFile('/tmp/skyrend-replay.txt', new Uint8Array(bytes));
    })
    .catch(function (error) {
      console.warn('skyrend: cannot fetch the recording ' + wanted + ': ' + error);
    })
    .finally(function () {
      removeRunDependency('skyrend-replay');
    });
});
// Closing or leaving the page: what the game saved goes to storage (the game also flushes when the page is
// hidden, and every few seconds).
window.addEventListener('pagehide', function () {
  if (Module.skyrendStorage === 'kept') FS.syncfs(false, function () {});
});
// The tests and the benchmark wait for these: every line the game prints, and the moment it ends.
Module.skyrendLines = [];
Module.print = function (text) {
  Module.skyrendLines.push(text);
  console.log(text);
};
Module.printErr = function (text) {
  Module.skyrendLines.push(text);
  console.warn(text);
};
Module.skyrendExit = null;
Module.onSkyrendExit = function (code) {
  Module.skyrendExit = code;
};
