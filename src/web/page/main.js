// The page around the game: the two views of one game (the screen and the
// reading view, over the same key queue and the same log), the palette, the
// saves, and what the page says while the game loads or when it cannot run.
//
// The game (bluedot.js/.wasm) runs in one piece of WebAssembly that sleeps
// whenever it waits (Asyncify). It calls the `page` object built here;
// nothing on the page ever calls into the game, which may be asleep at any
// moment.
import createBluedot from './bluedot.js';
import { numbers } from './numbers.js';
import { PALETTES, applyPalette } from './colours.js';
import { remember, remembered } from './settings.js';
import { KeyQueue } from './keys.js';
import { waitBridge } from './wait.js';
import { GameLog, EarlierText, GameText, decodeRuns } from './log.js';
import { ScreenView, fittingFont } from './screen.js';
import { ReadingView } from './reading.js';
import { gameFiles, saveControls } from './saves.js';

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
// What the game waits for now (its console tells: "pause", "key", "line",
// "command" or "nothing").
let waitingFor = 'nothing';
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
  if (data === '\r') screenLine = '';
  else if (data === '\x7f') screenLine = [...screenLine].slice(0, -1).join('');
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
  if (view === 'screen' && wanted === 'reading' && screenLine && (waitingFor === 'line' || waitingFor === 'command')) {
    // The screen's line moves to the field: Ctrl-U takes it off the
    // screen's prompt.
    reading.field.value = screenLine;
    keys.type('\x15');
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
backToGame();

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

const page = {
  numbers,
  ...waitBridge(keys),
  ...gameFiles((fileName) => {
    if (fileName.endsWith('.sav')) playedSinceSave = false;
    setTimeout(showSaves, 0);
  }),
  write(bytes) {
    screen.write(bytes);
  },
  logLine(runs, finished) {
    if (!started) {
      started = true;
      doneLoading();
    }
    const typing = waitingFor === 'line' || waitingFor === 'command';
    log.add(decodeRuns(runs), finished, typing, waitingFor === 'command');
  },
  logCleared() {
    log.cleared();
  },
  addText(bytes) {
    gameText.add(bytes);
  },
  waitsFor(what) {
    if (waitingFor === 'command' && what === 'nothing') playedSinceSave = true;
    // A line read, or a key taken: what comes next is a new line.
    if (what === 'nothing' && waitingFor !== 'pause') screenLine = '';
    waitingFor = what;
    // On the page itself too, for whoever drives it: a program that cuts
    // pauses short must not press while the game waits for a key.
    document.body.dataset.waitsFor = what;
    reading.waitFor(what);
  },
  newGame() {
    playedSinceSave = false;
    reading.newGame();
  },
  // ?seed=... as written, for the game's own reading of it.
  askedSeed() {
    return new URLSearchParams(window.location.search).get('seed');
  },
  refuseSeed(asked) {
    tell(`The seed "${asked}" in the address is not a whole number from 0 to 4294967295, ` +
         'so this game is not seeded: it plays as the chance of the moment gives.', true);
  },
  freshSeed() {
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
createBluedot({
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
