// The page's Records panel: the records of every level and whole run as
// tables a screen reader can read, a copy of them to save and to load (on
// another machine, say, or the desktop game's --import-records), and a way
// to forget them; and their replays: Watch beside each best time and run
// whose replay is kept, the last try's, a replay file saved and loaded (the
// desktop game's --replay and --check-replay take the same files), checked
// as it loads. The game's own code keeps them (src/web/records_page.cpp);
// the page only shows and carries them. A replay is watched on the canvas by
// the game itself, at its next wait after the panel asks and closes, with the
// game's keys (P, + and -, Up and Down, Escape; a tap leaves).
//
// The panel is a modal dialog: while it is open the canvas has not the
// keyboard focus, so the game takes none of the keys typed in it (Allegro's
// web keyboard listens to the canvas only), and play pauses as it does on any
// loss of the focus. Escape or Close gives the canvas the keys back.
//
// The game's functions run while the game waits for the browser, and return
// at once. Every touch of the browser's storage and files is in a try: a
// browser may refuse any of them.
'use strict';
(function() {
  var canvas = document.getElementById('canvas');
  var panel = document.getElementById('records-panel');
  var openers = [document.getElementById('records'), document.getElementById('records-touch')];
  var unkept = document.getElementById('records-unkept');
  var said = document.getElementById('records-said');
  var tables = document.getElementById('records-tables');
  var file = document.getElementById('records-file');
  var confirmBox = document.getElementById('records-confirm');
  var forgetButton = document.getElementById('records-forget');
  var downloads = document.getElementById('records-downloads');
  var chosenText = document.getElementById('replay-chosen');
  var checkLine = document.getElementById('replay-line');
  var watchButton = document.getElementById('replay-watch');
  var saveReplayButton = document.getElementById('replay-save');
  var lastTryButton = document.getElementById('replay-last');
  var replayFile = document.getElementById('replay-file');
  if (!panel || typeof panel.showModal !== 'function')
    return;

  var DIFFICULTIES = 3;
  var SAVED_NAME = 'catchline-records.txt';
  var ITEM = 'catchline-records';
  // Far more than the game's reader takes (256 KB): a longer file is read
  // only this far, and the reader refuses it for its length in its own words.
  var MOST_BYTES_READ = 1024 * 1024;
  // One past the largest replay file the game reads (4 MiB): a longer one is
  // refused for its length in the game's own words.
  var MOST_REPLAY_BYTES_READ = 4 * 1024 * 1024 + 1;
  // One of the game's records functions (records_page.cpp), called directly;
  // throws where the game is not running.
  function call(name, args) {
    var f = window.Module && Module['_' + name];
    if (typeof f !== 'function')
      throw new Error('the game is not running');
    return f.apply(null, args || []);
  }

  // The string one of them returns.
  function text(name, args) {
    if (typeof Module.UTF8ToString !== 'function')
      throw new Error('the game is not running');
    return Module.UTF8ToString(call(name, args));
  }

  function titled(word) {
    return word.charAt(0) + word.slice(1).toLowerCase();
  }

  function element(name, text, attributes) {
    var e = document.createElement(name);
    if (text !== undefined)
      e.textContent = text;
    Object.keys(attributes || {}).forEach(function(a) { e.setAttribute(a, attributes[a]); });
    return e;
  }

  // A cell's text; the records screen's dash, for none, is read as "none".
  // A cell of {text, then} has a node after its text (a Watch button).
  function cell(name, text, attributes) {
    if (typeof text === 'object') {
      var c = cell(name, text.text, attributes);
      c.appendChild(document.createTextNode(' '));
      c.appendChild(text.then);
      return c;
    }
    if (text !== '-')
      return element(name, text, attributes);
    var e = element(name, '', attributes);
    e.appendChild(element('span', '–', {'aria-hidden': 'true'}));
    e.appendChild(element('span', 'none', {class: 'unseen'}));
    return e;
  }

  function table(caption, heads, rows) {
    var t = element('table');
    t.appendChild(element('caption', caption));
    var head = t.createTHead().insertRow();
    heads.forEach(function(h) { head.appendChild(element('th', h, {scope: 'col'})); });
    var body = t.createTBody();
    rows.forEach(function(cells) {
      var row = body.insertRow();
      cells.forEach(function(c, i) { row.appendChild(cell(i === 0 ? 'th' : 'td', c, i === 0 ? {scope: 'row'} : {})); });
    });
    return t;
  }

  // One difficulty's records (records_json) as its tables: a row per level,
  // a row per best whole run.
  function section(data) {
    var box = element('section');
    var name = titled(data.name);
    var heads = ['Level', 'Best time', '2nd best', '3rd best', 'Best assisted', 'Most balls', 'Tries', 'Clears',
                 'Tries to first clear'];
    var levels = data.levels.map(function(l) {
      var best = [0, 1, 2].map(function(i) {
        var b = l.best[i];
        return b ? {text: b.time, then: bestWatch(data, l.level, b)} : '-';
      });
      // A clear with slow motion or the balls frozen is kept apart, never a best.
      var assisted = l.assisted ? l.assisted.time : '-';
      return [String(l.level)].concat(best, [assisted], [l.balls, l.tries, l.clears].map(String),
                                      [l.firstClearTries > 0 ? String(l.firstClearTries) : '-']);
    });
    box.appendChild(table(name + ': every level', heads, levels));
    var runRows = data.runs.map(function(r) {
      return [String(r.place), {text: r.time, then: runWatch(data, r)}, String(r.hits), r.date];
    });
    if (runRows.length)
      box.appendChild(table(name + ': best whole runs', ['Place', 'Time', 'Hits', 'Date'], runRows));
    else
      box.appendChild(element('p', name + ': no whole run from level 1 to the end yet.'));
    return box;
  }

  // The replay the panel has chosen, as the game holds it: what it is (kind
  // last, best, run or file), its words, and how a file of it is named.
  var RANKS = ['best time', '2nd best time', '3rd best time'];
  var chosen = {kind: 'last'};

  // Beside a best time: Watch, where its replay is kept, else a word saying
  // there is none.
  function bestWatch(data, level, b) {
    var what = titled(data.name) + ' level ' + level + ', ' + RANKS[b.rank - 1] + ' ' + b.time;
    var args = [data.difficulty, level, b.ms, b.seconds];
    return watchOrWord(call('catchline_best_replay_kept', args) !== 0, 'Watch ' + what, function() {
      choose({kind: 'best', what: 'The replay of ' + what,
              file: 'catchline-' + data.name.toLowerCase() + '-level-' + level + '-' + b.rank + '.replay'},
             'catchline_choose_best', args) && watch();
    });
  }

  function runWatch(data, r) {
    var what = titled(data.name) + ' whole run ' + r.place + ', ' + r.time;
    var args = [data.difficulty, r.ms, r.hits, r.seconds];
    return watchOrWord(call('catchline_run_replay_kept', args) !== 0, 'Watch ' + what, function() {
      choose({kind: 'run', what: 'The replay of ' + what,
              file: 'catchline-' + data.name.toLowerCase() + '-run-' + r.place + '.replay'},
             'catchline_choose_run', args) && watch();
    });
  }

  function watchOrWord(kept, label, watchIt) {
    if (!kept)
      return element('span', '(no replay)');
    var b = element('button', 'Watch', {type: 'button', 'aria-label': label});
    b.addEventListener('click', watchIt);
    return b;
  }

  // Has the game choose a replay by one of its functions: true once chosen,
  // else the panel says why not and the choice stays as it was.
  function choose(what, name, args) {
    var ok = false;
    try {
      ok = call(name, args) !== 0;
      if (!ok)
        say(what.what + ' cannot be chosen: ' + text('catchline_replay_words') + '.');
    } catch (e) {
      say(what.what + ' cannot be chosen: ' + e.message + '.');
    }
    if (ok) {
      chosen = what;
      showChosen(true);
    }
    return ok;
  }

  // What is chosen (any: whether there is a replay at all), with the line
  // its check printed.
  function showChosen(any) {
    chosenText.textContent = !any ? 'No try has been played yet.'
                                  : chosen.kind === 'last' ? 'The last try.' : chosen.what + '.';
    checkLine.hidden = !chosen.line;
    checkLine.textContent = chosen.line || '';
    watchButton.disabled = !any;
    saveReplayButton.disabled = !any;
    lastTryButton.hidden = chosen.kind === 'last';
  }

  // The last try's replay: on The last try, and quietly as the panel opens
  // with it chosen (it may be a newer try's now, or there may be none yet).
  function chooseLastTry(quiet) {
    var last = {kind: 'last', what: 'The last try'};
    if (!quiet) {
      choose(last, 'catchline_choose_last_try');
      return;
    }
    var ok = false;
    try {
      ok = call('catchline_choose_last_try') !== 0;
    } catch (e) {
      // No game to ask: nothing to watch.
    }
    if (ok)
      chosen = last;
    showChosen(ok);
  }

  // The game watches the chosen replay at its next wait, once the panel has
  // closed and the canvas has the keys.
  function watch() {
    try {
      if (call('catchline_watch_chosen') === 0)
        return;
    } catch (e) {
      say('The replay cannot be watched now: ' + e.message + '.');
      return;
    }
    panel.close();
    closed();
  }

  // Hands bytes to the browser as a file named name: what the panel says.
  function download(bytes, type, name) {
    var url = URL.createObjectURL(new Blob([bytes], {type: type}));
    var link = element('a', '', {href: url, download: name, hidden: ''});
    panel.appendChild(link);
    link.click();
    link.remove();
    // Once the browser has taken the file.
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
  }

  function saveReplay() {
    var name = chosen.kind === 'last' ? 'catchline-last-try.replay' : chosen.file;
    try {
      if (call('catchline_hand_chosen') === 0)
        throw new Error('none is chosen');
      download(Module.replayBytes, 'application/octet-stream', name);
      say('The replay was handed to the browser as ' + name + '.');
    } catch (e) {
      say('No replay could be saved: ' + e.message + '.');
    } finally {
      delete Module.replayBytes;
    }
  }

  // Reads the chosen file, and the game checks it at once: it plays it
  // through without showing it and tells what it came to, or why not.
  function loadReplay() {
    var picked = replayFile.files && replayFile.files[0];
    if (!picked)
      return;
    var read;
    try {
      read = picked.slice(0, MOST_REPLAY_BYTES_READ).arrayBuffer();
    } catch (e) {
      read = Promise.reject(e);
    }
    read.then(function(buffer) {
      Module.replayCopy = new Uint8Array(buffer);
      var what = {kind: 'file', what: 'The replay file ' + picked.name, file: picked.name};
      try {
        if (!choose(what, 'catchline_choose_file'))
          return;
      } finally {
        delete Module.replayCopy;
      }
      var plays = call('catchline_check_chosen') !== 0;
      var words = text('catchline_replay_words');
      chosen.line = plays ? words : '';
      showChosen(true);
      say(plays ? 'The replay file ' + picked.name + ' plays as it states.'
                : 'The replay file ' + picked.name + ' does not play as it states: ' + words + '.');
    }).catch(function(e) {
      say('The replay file ' + picked.name + ' could not be read: ' + e.message + '.');
    }).finally(function() {
      try {
        replayFile.value = '';
      } catch (e) {
        // The same file cannot be chosen twice running then; another can.
      }
    });
  }

  // A frame sandboxed to scripts only (no origin of its own, see index.html)
  // may save no file unless its site allows downloads, which the page cannot
  // tell from inside: the panel says so beside its Save buttons.
  function sayOfDownloads() {
    if (window.origin !== 'null')
      return;
    downloads.hidden = false;
    downloads.textContent = 'This page is in a frame another site sandboxes: the browser saves no file from ' +
                            'here (a copy, a replay) unless that site allows downloads. The game on a page of ' +
                            'its own saves them.';
  }

  // Why the game keeps its records in memory only: the browser refuses the
  // page storage, or the records there are of a later version of the game
  // (which this one leaves as they are).
  var REFUSED = 'Records cannot be kept in this browser: it refuses this page storage. ' +
                'The tries played here last until the page is closed.';
  var LATER_VERSION = 'The records kept in this browser are of a later version of the game, and stay as they ' +
                      'are: the tries played here last until the page is closed.';
  function storageRefused() {
    try {
      return !window.localStorage;
    } catch (e) {
      return true;
    }
  }

  // Shows the records as the game knows them now, and whether they are kept.
  function show() {
    tables.textContent = '';
    try {
      var kept = call('catchline_records_kept') !== 0;
      unkept.hidden = kept;
      if (!kept)
        unkept.textContent = storageRefused() ? REFUSED : LATER_VERSION;
      for (var d = 0; d < DIFFICULTIES; d++)
        tables.appendChild(section(JSON.parse(text('catchline_records_json', [d]))));
    } catch (e) {
      tables.appendChild(element('p', 'The records cannot be shown now: ' + e.message + '.'));
    }
  }

  function say(what) {
    said.textContent = what;
  }

  function askConfirm(on) {
    confirmBox.hidden = !on;
    forgetButton.setAttribute('aria-expanded', on ? 'true' : 'false');
    if (on)
      document.getElementById('records-forget-no').focus();
  }

  function open() {
    if (panel.open || canvas.hidden)
      return;
    say('');
    askConfirm(false);
    show();
    if (chosen.kind === 'last')
      chooseLastTry(true);
    else
      showChosen(true);
    try {
      panel.showModal();
    } catch (e) {
      return;
    }
    // The panel itself has the focus, not its first button: a screen reader
    // starts at its title, and a key pressed on no button does nothing.
    panel.scrollTop = 0;
    panel.focus({preventScroll: true});
    keepSafe();
  }

  // Closed by Escape or Close: the canvas has the keys again (the browser
  // gives the focus back to the button that opened the panel first).
  function closed() {
    askConfirm(false);
    if (!canvas.hidden)
      canvas.focus({preventScroll: true});
  }

  function save() {
    try {
      download(text('catchline_records_text'), 'text/plain', SAVED_NAME);
      say('A copy of the records was handed to the browser as ' + SAVED_NAME + '.');
    } catch (e) {
      say('No copy could be saved: ' + e.message + '.');
    }
  }

  // Merges the chosen file into the records, as two games at once are merged:
  // loading the same copy twice counts nothing twice.
  function load() {
    var chosen = file.files && file.files[0];
    if (!chosen)
      return;
    var read;
    try {
      read = chosen.slice(0, MOST_BYTES_READ).text();
    } catch (e) {
      read = Promise.reject(e);
    }
    read.then(function(copy) {
      // The game takes the text from here, onto its heap (records_page.cpp).
      Module.recordsCopy = copy;
      var reason;
      try {
        reason = text('catchline_import_records');
      } finally {
        delete Module.recordsCopy;
      }
      show();
      say(reason ? 'The copy ' + chosen.name + ' was not loaded: ' + reason + '.'
                 : 'The copy ' + chosen.name + ' is merged into these records.');
      keepSafe();
    }).catch(function(e) {
      say('The copy ' + chosen.name + ' could not be read: ' + e.message + '.');
    }).finally(function() {
      try {
        file.value = '';
      } catch (e) {
        // The same file cannot be chosen twice running then; another can.
      }
    });
  }

  function forget() {
    askConfirm(false);
    try {
      var reason = text('catchline_forget_records');
      show();
      say(reason ? 'The records were not forgotten: ' + reason + '.' : 'The records are forgotten.');
    } catch (e) {
      say('The records were not forgotten: ' + e.message + '.');
    }
    forgetButton.focus();
  }

  // Once there are records in the page's storage, the browser is asked once
  // to keep the storage even when it runs short of room. Looked at now and
  // then until then, and as the panel opens or a copy is loaded.
  var LOOK_MS = 3000;
  var asked = false, looking = 0;
  function keepSafe() {
    if (asked)
      return;
    try {
      if (localStorage.getItem(ITEM) === null)
        return;
    } catch (e) {
      stopLooking();  // no storage to keep
      return;
    }
    asked = true;
    stopLooking();
    try {
      var storage = navigator.storage;
      if (!storage || typeof storage.persist !== 'function')
        return;
      var already = typeof storage.persisted === 'function' ? storage.persisted() : Promise.resolve(false);
      Promise.resolve(already).then(function(yes) {
        return yes ? true : storage.persist();
      }).catch(function() {});
    } catch (e) {
      // A browser that will not say: the records are kept as before.
    }
  }
  function stopLooking() {
    if (looking)
      clearInterval(looking);
    looking = 0;
  }

  openers.forEach(function(b) {
    if (!b)
      return;
    b.hidden = false;
    b.addEventListener('click', open);
  });
  panel.addEventListener('close', closed);
  document.getElementById('records-close').addEventListener('click', function() {
    panel.close();
    closed();
  });
  document.getElementById('records-save').addEventListener('click', save);
  document.getElementById('records-load').addEventListener('click', function() {
    askConfirm(false);
    say('');
    file.click();
  });
  file.addEventListener('change', load);
  watchButton.addEventListener('click', watch);
  saveReplayButton.addEventListener('click', saveReplay);
  lastTryButton.addEventListener('click', function() { chooseLastTry(false); });
  document.getElementById('replay-load').addEventListener('click', function() {
    askConfirm(false);
    say('');
    replayFile.click();
  });
  replayFile.addEventListener('change', loadReplay);
  sayOfDownloads();
  forgetButton.setAttribute('aria-controls', 'records-confirm');
  forgetButton.addEventListener('click', function() { askConfirm(true); });
  document.getElementById('records-forget-yes').addEventListener('click', forget);
  document.getElementById('records-forget-no').addEventListener('click', function() {
    askConfirm(false);
    forgetButton.focus();
  });
  // The game ended or never started: the panel goes with it.
  new MutationObserver(function() {
    if (canvas.hidden && panel.open)
      panel.close();
  }).observe(canvas, {attributes: true, attributeFilter: ['hidden']});
  looking = setInterval(keepSafe, LOOK_MS);
  keepSafe();
})();
