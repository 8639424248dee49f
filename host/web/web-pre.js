// Runs before the game in the page: mounts the save folder on IndexedDB and loads it before
// main starts, writes every change back at once, and tells the game when the tab is hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/save';
  var page = Module.skyraidPage;
  FS.mkdir(dir);
  var stored = true;
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    stored = false;
  }
  if (!stored) {
    page.storageRefused();
    return;
  }
  addRunDependency('skyraid-save');
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows may refuse the store: play on in memory and say so once.
      stored = false;
      page.storageRefused();
    }
    removeRunDependency('skyraid-save');
  });

  // Every file closed, renamed or removed in the save folder goes to IndexedDB at once, so a
  // purchase followed by closing the tab is kept. Writes during a sync are taken by the next.
  var syncing = false, again = false;
  // Deferred to the end of the frame that wrote, so a file written aside and renamed over the
  // old one goes in one sync.
  var pending = false;
  function pushSoon() {
    if (pending) return;
    pending = true;
    setTimeout(function () { pending = false; pushSaves(); }, 0);
  }
  function pushSaves() {
    if (!stored) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) page.log('saves could not be stored: ' + err);
      page.savesStored();
      if (again) { again = false; pushSaves(); }
    });
  }
  function inSaves(path) { return typeof path === 'string' && path.indexOf(dir + '/') === 0; }
  var close = FS.close, rename = FS.rename, unlink = FS.unlink;
  FS.close = function (stream) {
    var path = stream && stream.path, written = stream && (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (written && inSaves(path)) pushSoon();
    return result;
  };
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (inSaves(to)) pushSoon();
    return result;
  };
  FS.unlink = function (path) {
    var result = unlink.apply(this, arguments);
    if (inSaves(path)) pushSoon();
    return result;
  };
  Module.skyraidPushSaves = pushSaves;
  window.addEventListener('pagehide', pushSaves);
});

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  document.addEventListener('visibilitychange', function () {
    Module._skyraidWebVisibility(document.visibilityState === 'visible' ? 1 : 0);
  });
});
