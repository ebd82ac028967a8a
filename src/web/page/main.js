// The page around the game: the two views of one game (the screen and the
// reading view, over the same key queue and the same log), the palette, the
// saves, and what the page says while the game loads or when it cannot run.
//
// The game (bluedot.js/.wasm) runs in one piece of WebAssembly that sleeps
// whenever it waits (Asyncify). It calls the `page` object built here;
// nothing on the page ever calls into the game, which may be asleep at any
// moment.
import createBluedot from './bluedot.js';
import { ERASE_LINE, KEY_BYTES, LARGEST_SEED, SAVE_SUFFIX, WAITING } from './numbers.js';
import { PALETTES, applyPalette } from './colours.js';
import { remember, remembered } from './settings.js';
import { KeyQueue } from './keys.js';
import { waitBridge } from './wait.js';
import { GameLog, EarlierText, GameText, decodeRuns } from './log.js';
import { ScreenView, fittingFont } from './screen.js';
import { ReadingView, readsALine } from './reading.js';
import { gameFiles, saveControls, textToBytes } from './saves.js';
import { Journal, KeptSlot, agoText } from './kept.js';
import { BUILD } from './build.js';

// Where 80 columns and 25 rows beside the page's controls would need text
// smaller than this, the reading view is the one to show (a phone either
// way up, a window zoomed in).
const SMALLEST_READABLE_FONT = 12;
const TEXT_SIZES = ['100', '125', '150', '200', '250', '300'];

const byId = (id) => document.getElementById(id);
const message = byId('message');

function tell(text, refused) {
  message.textContent = text;
  message.classList.toggle('refused', Boolean(refused));
}

// "Loading..." goes once the game shows its first line (or cannot start).
function doneLoading() {
  const loading = byId('loading');
  if (loading) loading.remove();
}

// A page that cannot run the game says why, and what to do.
function fail(why) {
  doneLoading();
  const failure = byId('failure');
  failure.textContent = why;
  failure.hidden = false;
}

// ---- The palette ------------------------------------------------------------------
const contrastSwitch = byId('contrast');
contrastSwitch.checked = remembered('contrast') === 'on';
const palette = () => PALETTES[contrastSwitch.checked ? 'contrast' : 'vga'];
applyPalette(palette());

// ---- The two views ----------------------------------------------------------------
const keys = new KeyQueue();
// What the game waits for now (its console tells: one of WAITING).
let waitingFor = WAITING.nothing;
// How many waits the game has begun: tells one pause from the next.
let waitsBegun = 0;
const log = new GameLog(byId('log'));
new EarlierText(byId('earlier'), log);
const gameText = new GameText();
gameText.offer(byId('download-text'));
const screen = new ScreenView(byId('screen'), keys, palette());
const reading = new ReadingView({
  element: byId('game'), log, field: byId('command'), form: byId('command-form'),
  continueButton: byId('continue'), keys,
});

// The view the player asked for (in the address, or chosen before), if any.
function chosenView() {
  const asked = new URLSearchParams(window.location.search).get('view');
  if (asked === 'reading' || asked === 'screen') return asked;
  const kept = remembered('view');
  return kept === 'reading' || kept === 'screen' ? kept : null;
}
const fittingView = () => (fittingFont() < SMALLEST_READABLE_FONT ? 'reading' : 'screen');

// The line typed at the screen's prompt so far, as far as its keys tell
// (null once a key edited it in a way not followed here): the reading
// view's field takes it over.
let screenLine = '';
keys.listen((data) => {
  if (view !== 'screen' || screenLine === null) return;
  if (data === KEY_BYTES.Enter) screenLine = '';
  else if (data === KEY_BYTES.Backspace) screenLine = [...screenLine].slice(0, -1).join('');
  else if (/^[^\x00-\x1f\x7f]+$/.test(data)) screenLine += data;
  else screenLine = null;
});

const viewSwitch = byId('view-switch');
let view = null;
function showView(wanted) {
  if (view === 'reading' && wanted === 'screen') {
    // What is typed in the field goes on at the screen's prompt.
    const typed = reading.takeTyped();
    if (typed !== '') keys.type(typed);
  }
  if (view === 'screen' && wanted === 'reading' && screenLine && readsALine(waitingFor)) {
    // The screen's line moves to the field: Ctrl-U takes it off the
    // screen's prompt.
    reading.field.value = screenLine;
    keys.type(ERASE_LINE);
  }
  screenLine = '';
  view = wanted;
  document.body.dataset.view = view;
  reading.show(view === 'reading');
  screen.show(view === 'screen');
  byId('text-size-control').hidden = view !== 'reading';
  viewSwitch.textContent = view === 'reading' ? 'Switch to the screen view' : 'Switch to the reading view';
}
showView(chosenView() || fittingView());
// Until the player chooses, the view follows the window and its zoom.
window.addEventListener('resize', () => {
  if (chosenView() === null && fittingView() !== view) showView(fittingView());
});
viewSwitch.addEventListener('click', () => {
  showView(view === 'reading' ? 'screen' : 'reading');
  remember('view', view);
  backToGame();
});

contrastSwitch.addEventListener('change', () => {
  applyPalette(palette());
  screen.setPalette(palette());
  remember('contrast', contrastSwitch.checked ? 'on' : 'off');
});

const textSize = byId('text-size');
const keptSize = remembered('text-size');
textSize.value = TEXT_SIZES.includes(keptSize) ? keptSize : '100';
const showTextSize = () => document.documentElement.style.setProperty('--reading-scale', Number(textSize.value) / 100);
showTextSize();
textSize.addEventListener('change', () => {
  showTextSize();
  remember('text-size', textSize.value);
});

function backToGame() {
  if (view === 'reading') reading.focus();
  else screen.focus();
}

// ---- Play since the last save ------------------------------------------------------
// The game saves only when asked: leaving with play since then asks first.
let playedSinceSave = false;
window.addEventListener('beforeunload', (event) => {
  if (!playedSinceSave) return;
  event.preventDefault();
  event.returnValue = '';
});

// ---- The game's side ------------------------------------------------------------------
const { showSaves } = saveControls({ tell, backToGame });
let started = false;

// ---- The game in progress -------------------------------------------------------------
// Kept after every line and key the game has read, to be offered on the
// next visit (kept.js keeps it). `game` is the one being played, null between
// games; `continued` the kept one this visit goes on with, if any.
let game = null;
let continued = null;
let keeping = true;
let toldNotKept = false;
const journal = new Journal();

const slot = new KeptSlot((why, id) => {
  // An older state of this game is not to be offered in its place.
  slot.drop(id);
  if (toldNotKept) return;
  toldNotKept = true;
  tell(`The game in progress cannot be kept in this browser: ${why}. Play on; a save (the command save) still keeps it.`, true);
});

function keepTheGame() {
  // A game still at its title, nothing read, is no game to go back to.
  if (!game || !keeping || journal.replaying || journal.text === '') return;
  game.written = Date.now();
  game.journal = journal.text;
  slot.keep(game);
}

// How many commands a kept game has had, in words: "1 command", "1,204 commands".
const commandsText = (commands) => `${commands.toLocaleString('en')} command${commands === 1 ? '' : 's'}`;
const newId = () => Array.from(crypto.getRandomValues(new Uint32Array(2)), (n) => n.toString(36)).join('');

// The replay of the kept game has come to its end: the game goes on, live.
function replayEnds(whole) {
  replaying = false;
  byId('log').setAttribute('aria-live', 'polite');
  if (!game) return;
  game.id = newId();
  keepTheGame();
  const commands = commandsText(game.commands);
  tell(whole ? `The game in progress goes on where it was left, after ${commands}.`
    : `The game in progress could be played again only up to part of its ${commands}; it goes on from there.`, !whole);
  document.body.dataset.resumed = String(Math.round(performance.now() - replayStart));
  backToGame();
}
let replayStart = 0;
// From the Continue button until the game is told it goes on (the journal
// itself ends a moment before: its last command line is still the replay's).
let replaying = false;
// Told from inside a call of the game: the lines of the replay are put in
// the log once the game sleeps, and on the screen over the frames after.
journal.onReplayEnd = (whole) => setTimeout(() => screen.written().then(() => replayEnds(whole)), 0);

// The game's files through the journal: what the game reads and what its
// writes come to are kept with its keys; a replay gets them from there and
// touches no file. A read is its size, then its bytes.
function journaledFiles(files) {
  let read = null;
  return {
    storedSize(name) {
      if (journal.replaying) {
        const then = journal.took(journal.nextFileRead());
        if (then !== null) {
          read = then.text;
          return read === null ? -1 : read.length;
        }
      }
      read = files.storedText(name);
      journal.fileRead(read);
      return read === null ? -1 : read.length;
    },
    storedCopy(name, heap, to) {
      if (read !== null) heap.set(textToBytes(read), to);
    },
    store(name, bytes) {
      if (journal.replaying) {
        const then = journal.took(journal.nextFileStored());
        if (then !== null) return then;
      }
      const outcome = files.store(name, bytes);
      journal.fileStored(outcome);
      return outcome;
    },
    unstore(name) {
      if (!journal.replaying) files.unstore(name);
    },
  };
}

const page = {
  ...waitBridge(keys, journal),
  ...journaledFiles(gameFiles((fileName) => {
    if (fileName.endsWith(SAVE_SUFFIX)) playedSinceSave = false;
    setTimeout(showSaves, 0);
  })),
  write(bytes) {
    screen.write(bytes);
  },
  logLine(runs, finished) {
    if (!started) {
      started = true;
      doneLoading();
    }
    const typing = readsALine(waitingFor);
    log.add(decodeRuns(runs), finished, typing, waitingFor === WAITING.command);
  },
  // A replayed command line is one Up recalls in the reading view too (the
  // view keeps the lines typed in it itself).
  commandRead(line) {
    if (replaying) reading.remember(line);
  },
  logCleared() {
    log.cleared();
  },
  addText(bytes) {
    gameText.add(bytes);
  },
  waitsFor(what) {
    if (waitingFor === WAITING.command && what === WAITING.nothing) {
      playedSinceSave = !journal.replaying;
      if (game) ++game.commands;
    }
    // Kept when a line or key has been read, and whenever the game begins
    // to wait (a pause, the player): a page lost there comes back there.
    const keep = what !== WAITING.nothing || readsALine(waitingFor) || waitingFor === WAITING.key;
    // A line read, or a key taken: what comes next is a new line.
    if (what === WAITING.nothing && waitingFor !== WAITING.pause) screenLine = '';
    waitingFor = what;
    // On the page itself too, for whoever drives it: a program that cuts
    // pauses short must not press while the game waits for a key, nor at a
    // pause that began after it last looked at the text.
    document.body.dataset.waitsFor = what;
    document.body.dataset.waits = String(++waitsBegun);
    reading.waitFor(what);
    if (keep) keepTheGame();
  },
  gameBegins(seed, seeded) {
    if (continued) {
      // Its commands are counted again as the journal plays them.
      game = { ...continued, commands: 0 };
      continued = null;
      return;
    }
    journal.text = '';
    game = { build: BUILD, id: newId(), written: Date.now(), seed, seeded, commands: 0, journal: '' };
  },
  gameOver() {
    if (game) slot.drop(game.id);
    game = null;
  },
  newGame() {
    playedSinceSave = false;
    reading.newGame();
  },
  // ?seed=... as written, for the game's own reading of it.
  askedSeed() {
    if (continued) return continued.seeded ? String(continued.seed) : null;
    return new URLSearchParams(window.location.search).get('seed');
  },
  refuseSeed(asked) {
    tell(`The seed "${asked}" in the address is not a whole number from 0 to ${LARGEST_SEED}, ` +
         'so this game is not seeded: it plays as the chance of the moment gives.', true);
  },
  freshSeed() {
    if (continued) return continued.seed;
    return crypto.getRandomValues(new Uint32Array(1))[0];
  },
};

// Why the game's module did not start, found from its .wasm as the server
// gives it.
async function whyNoStart(error) {
  let response = null;
  try {
    response = await fetch(new URL('bluedot.wasm', import.meta.url), { cache: 'no-store' });
  } catch (fetchError) {
    return 'The game could not start: its file bluedot.wasm could not be fetched (' + fetchError.message +
           '). Check the connection and reload the page.';
  }
  if (!response.ok) {
    return `The game could not start: the server has no bluedot.wasm beside this page (it answered ${response.status}). ` +
           'Copy the whole site folder, bluedot.wasm with it, to the server.';
  }
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim();
  if (type !== 'application/wasm') {
    return `The game could not start: the server sends bluedot.wasm as "${type || 'no type'}", ` +
           'not as "application/wasm". Set that type for .wasm files on the server.';
  }
  return `The game could not start: this browser cannot run its WebAssembly (${error && error.message}). ` +
         'Try an up-to-date browser.';
}

function stopped(what) {
  playedSinceSave = false;
  fail(`The game stopped: ${what}. Your saves are kept; reload the page to play again.`);
}

// A failure deep in the game (a wait's promise, the module's own checks)
// comes back as an error nobody caught.
const reason = (error) => String((error && error.message) || error);
window.addEventListener('error', (event) => stopped(reason(event.error || event.message)));
window.addEventListener('unhandledrejection', (event) => stopped(reason(event.reason)));

let loaded = false;
const startTheGame = () => createBluedot({
  page,
  onAbort: (what) => {
    if (loaded) stopped(reason(what));
  },
  // The module's way out when the game fails with an error of the page's
  // (one thrown into it); a page has no process to end. Status 0 is only
  // main() giving way to its first wait.
  quit: (status, error) => {
    if (status !== 0) stopped(reason(error));
  },
}).then(() => {
  loaded = true;
}, async (error) => {
  fail(await whyNoStart(error));
});

// The served site keeps its files for a visit with no network (the page in
// one file, opened from disk, links no manifest and needs none).
if ('serviceWorker' in navigator && /^https?:$/.test(window.location.protocol) &&
    document.querySelector('link[rel="manifest"]')) {
  navigator.serviceWorker.register('service-worker.js').catch(() => {
    // Without it the page plays as before, from the network.
  });
}

// The game kept from an earlier visit is offered first, before the game's
// own title: continue it, or begin anew. A link to a seed's game plays
// that, and leaves the kept game for later.
async function offerTheKeptGame() {
  const offer = byId('kept');
  const kept = await slot.read(BUILD);
  if (kept.problem) tell(kept.problem, true);
  if (kept.off) keeping = false;
  if (kept.game && new URLSearchParams(window.location.search).get('seed') !== null) {
    keeping = false;
    tell('A game in progress is kept in this browser for later: open the page without a seed in its address to ' +
         'continue it. This seeded game is not kept meanwhile.');
  } else if (kept.game) {
    const { commands } = kept.game;
    byId('kept-about').textContent = `The game you were playing in this browser, last played ${agoText(kept.game.written)}, ` +
      `after ${commandsText(commands)}. Continue it, or start a new game ` +
      '(the game in progress is then given up).';
    byId('loading').hidden = true;
    offer.hidden = false;
    document.body.dataset.offer = 'shown';
    byId('kept-continue').focus();
    const goOn = await new Promise((resolve) => {
      byId('kept-continue').addEventListener('click', () => resolve(true), { once: true });
      byId('kept-new').addEventListener('click', () => resolve(false), { once: true });
    });
    offer.hidden = true;
    delete document.body.dataset.offer;
    byId('loading').hidden = false;
    if (goOn) {
      continued = kept.game;
      journal.text = kept.game.journal;
      journal.startReplay();
      replaying = journal.replaying;
      replayStart = performance.now();
      // The replay's lines are not spoken: the player heard them the first time.
      if (journal.replaying) byId('log').setAttribute('aria-live', 'off');
      tell('Continuing the game in progress...');
    } else {
      slot.drop(kept.game.id);
    }
  }
  backToGame();
  startTheGame();
}
offerTheKeptGame();

