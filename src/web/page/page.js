// The page around the game: the xterm.js screen, the key queue, the clock
// of the pauses, the saves in the browser's storage and the two buttons that
// move a save file to and from the disk.
//
// The game (bluedot.js/.wasm) runs in one piece of WebAssembly that sleeps
// whenever it waits (Asyncify). It calls the `page` object below; nothing on
// the page ever calls into the game, which may be asleep at any moment.
'use strict';

const SCREEN_COLUMNS = 80;
const SCREEN_ROWS = 25;
// Every save lives under this prefix in localStorage, its file name after it.
const SAVE_PREFIX = 'bluedot-markdown:';
const SETTING_PREFIX = 'bluedot-markdown-setting:';
// No save file is anywhere near this long.
const LONGEST_SAVE_FILE = 64 * 1024;
// Below this the text is too small even to zoom into: the page scrolls.
const SMALLEST_FONT = 6;
const FONT_FAMILY = '"DejaVu Sans Mono", "Liberation Mono", Consolas, Menlo, monospace';

// The game's 16 colours as the VGA showed them, in xterm's order of the
// ANSI colours (SGR 30..37, then 90..97).
const VGA_THEME = {
  background: '#000000',
  foreground: '#aaaaaa',
  cursor: '#aaaaaa',
  cursorAccent: '#000000',
  selectionBackground: '#aaaaaa',
  selectionForeground: '#000000',
  scrollbarSliderBackground: 'rgba(170, 170, 170, 0.2)',
  scrollbarSliderHoverBackground: 'rgba(170, 170, 170, 0.4)',
  scrollbarSliderActiveBackground: 'rgba(170, 170, 170, 0.5)',
  black: '#000000',
  red: '#aa0000',
  green: '#00aa00',
  yellow: '#aa5500',
  blue: '#0000aa',
  magenta: '#aa00aa',
  cyan: '#00aaaa',
  white: '#aaaaaa',
  brightBlack: '#555555',
  brightRed: '#ff5555',
  brightGreen: '#55ff55',
  brightYellow: '#ffff55',
  brightBlue: '#5555ff',
  brightMagenta: '#ff55ff',
  brightCyan: '#55ffff',
  brightWhite: '#ffffff',
};

// What the game's waits get back, in the order of the console's own.
const READY_INPUT = 0;
const READY_CLOCK = 1;
const READY_MOMENT = 2;

// ---- Bytes as storage strings ------------------------------------------------
// A save is kept byte for byte: each byte one character of the stored text,
// so a name in any encoding comes back exactly as it went in.
function bytesToText(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 4096) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 4096));
  }
  return text;
}

function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

// ---- The saves -------------------------------------------------------------------
const STORED = 0;
const STORAGE_FULL = 1;
const STORAGE_OFF = 2;
const STORAGE_REFUSED = 3;

function isQuotaError(error) {
  return error && (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                   error.code === 22 || error.code === 1014);
}

// localStorage, or null where the browser keeps it switched off (its very
// name throws then).
function storage() {
  try {
    return window.localStorage || null;
  } catch (error) {
    return null;
  }
}

const saves = {
  get(fileName) {
    try {
      const store = storage();
      return store ? store.getItem(SAVE_PREFIX + fileName) : null;
    } catch (error) {
      return null;
    }
  },
  put(fileName, text) {
    const store = storage();
    if (!store) return STORAGE_OFF;
    try {
      store.setItem(SAVE_PREFIX + fileName, text);
      return STORED;
    } catch (error) {
      if (isQuotaError(error)) return STORAGE_FULL;
      if (error && error.name === 'SecurityError') return STORAGE_OFF;
      return STORAGE_REFUSED;
    }
  },
  remove(fileName) {
    try {
      const store = storage();
      if (store) store.removeItem(SAVE_PREFIX + fileName);
    } catch (error) {
      // Nothing to take back from a storage that cannot be reached.
    }
  },
  // The file names of the saves, "Sam.sav" and so on, in order.
  list() {
    const names = [];
    try {
      const store = storage();
      for (let i = 0; store && i < store.length; ++i) {
        const key = store.key(i);
        if (key.startsWith(SAVE_PREFIX) && key.endsWith('.sav')) names.push(key.slice(SAVE_PREFIX.length));
      }
    } catch (error) {
      return [];
    }
    return names.sort();
  },
};

function setting(name, value) {
  try {
    const store = storage();
    if (!store) return null;
    if (value === undefined) return store.getItem(SETTING_PREFIX + name);
    store.setItem(SETTING_PREFIX + name, value);
  } catch (error) {
    // A setting that cannot be kept is simply not kept.
  }
  return null;
}

// ---- The screen ------------------------------------------------------------------
const screenElement = document.getElementById('screen');

// The width and height of one cell per pixel of font size, measured once.
const cellShape = (() => {
  const probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;line-height:normal;font-size:100px';
  probe.style.fontFamily = FONT_FAMILY;
  probe.textContent = 'W'.repeat(SCREEN_COLUMNS);
  document.body.appendChild(probe);
  const box = probe.getBoundingClientRect();
  probe.remove();
  return { width: box.width / (SCREEN_COLUMNS * 100), height: box.height / 100 };
})();

// The font as large as the window lets 80 columns and 25 rows be; it only
// scales, the columns stay 80.
function fittingFont() {
  const controls = document.getElementById('controls').getBoundingClientRect().height;
  const message = document.getElementById('message').getBoundingClientRect().height;
  // The page's margins and the scroll bar beside the screen.
  const width = document.documentElement.clientWidth - 16 - 12;
  const height = window.innerHeight - controls - message - 40;
  const byWidth = width / (SCREEN_COLUMNS * cellShape.width);
  const byHeight = height / (SCREEN_ROWS * cellShape.height);
  return Math.max(SMALLEST_FONT, Math.floor(Math.min(byWidth, byHeight) * 2) / 2);
}

function fitFont() {
  const size = fittingFont();
  if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
}

const terminal = new Terminal({
  cols: SCREEN_COLUMNS,
  rows: SCREEN_ROWS,
  scrollback: 2000,
  fontFamily: FONT_FAMILY,
  fontSize: fittingFont(),
  lineHeight: 1,
  letterSpacing: 0,
  theme: VGA_THEME,
  cursorBlink: true,
  cursorStyle: 'underline',
  drawBoldTextInBrightColors: false,
  minimumContrastRatio: 1,
  screenReaderMode: setting('screen-reader') === 'on',
});
terminal.open(screenElement);

let fitLater = null;
window.addEventListener('resize', () => {
  clearTimeout(fitLater);
  fitLater = setTimeout(fitFont, 100);
});

// A tap or a click anywhere on the screen gives it the keyboard (and opens a
// phone's soft keyboard).
screenElement.addEventListener('click', () => terminal.focus());
terminal.focus();

// ---- Keys ------------------------------------------------------------------------
// Keys wait here as bytes until the game reads them, from the moment the
// page opens: what is typed while the game still loads is kept.
const keyQueue = [];
let wakeOnKey = null;
const encoder = new TextEncoder();

function typed(data) {
  for (const byte of encoder.encode(data)) {
    // Ctrl-D ends the input on a terminal; a page has no end of input.
    if (byte !== 0x04) keyQueue.push(byte);
  }
  if (wakeOnKey && keyQueue.length > 0) wakeOnKey();
}
terminal.onData(typed);

// The game takes the keys it knows: characters, Enter, Backspace, Escape,
// the arrows and the editing keys. A key with Ctrl, Alt or Cmd, Tab and the
// function keys stay the browser's (copy, paste, find, zoom, reload, moving
// between the buttons). AltGr (Ctrl and Alt together on some systems) and
// the Mac's Option key type characters, which go to the game.
const onMac = /Mac|iPhone|iPad|iPod/.test(navigator.platform || '');
function keyForTheGame(event) {
  const oneCharacter = [...event.key].length === 1;
  if (event.metaKey) return false;
  if (event.ctrlKey && event.altKey) return oneCharacter;
  if (event.ctrlKey) return false;
  if (event.altKey) return onMac && oneCharacter;
  return !(event.key === 'Tab' || /^F[0-9]+$/.test(event.key));
}
terminal.attachCustomKeyEventHandler(keyForTheGame);

// ---- The pause's clock and the game's waits -----------------------------------
let deadline = null;

const page = {
  seed: pageSeed(),
  ready(input, clock, momentMs) {
    if (input && keyQueue.length > 0) return READY_INPUT;
    if (clock && deadline !== null && performance.now() >= deadline) return READY_CLOCK;
    if (momentMs === 0) return READY_MOMENT;
    return -1;
  },
  // Sleeps until a key (when asked), the deadline (when asked and armed) or
  // the moment's end (when not -1), whichever comes first.
  sleep(input, clock, momentMs) {
    return new Promise((resolve) => {
      const start = performance.now();
      let until = momentMs >= 0 ? start + momentMs : Infinity;
      let why = READY_MOMENT;
      if (clock && deadline !== null && deadline <= until) {
        until = deadline;
        why = READY_CLOCK;
      }
      let timer = null;
      const wake = (ready) => {
        clearTimeout(timer);
        wakeOnKey = null;
        resolve(ready);
      };
      if (input) wakeOnKey = () => wake(READY_INPUT);
      if (until === Infinity) return;
      // A timer may fire a little before its time: never end a pause early.
      const tick = () => {
        const left = until - performance.now();
        if (left > 0) timer = setTimeout(tick, left);
        else wake(why);
      };
      timer = setTimeout(tick, Math.max(0, until - start));
    });
  },
  armClock(seconds) {
    deadline = performance.now() + seconds * 1000;
  },
  disarmClock() {
    deadline = null;
  },
  takeKeys(heap, to, room) {
    const bytes = keyQueue.splice(0, Math.min(room, keyQueue.length));
    heap.set(bytes, to);
    return bytes.length;
  },
  write(bytes) {
    terminal.write(bytes);
  },
  // The game's files, by the bytes of their names.
  storedSize(name) {
    const text = saves.get(bytesToText(name));
    return text === null ? -1 : text.length;
  },
  storedCopy(name, heap, to) {
    const text = saves.get(bytesToText(name));
    if (text !== null) heap.set(textToBytes(text), to);
  },
  store(name, bytes) {
    const outcome = saves.put(bytesToText(name), bytesToText(bytes));
    if (outcome === STORED) setTimeout(showSaves, 0);
    return outcome;
  },
  unstore(name) {
    saves.remove(bytesToText(name));
  },
};

// ?seed=N (a whole number that fits 32 bits) for a game that can be played
// again draw for draw; else a seed from the browser's random source.
function pageSeed() {
  const asked = new URLSearchParams(window.location.search).get('seed');
  if (asked !== null && /^[0-9]{1,10}$/.test(asked) && Number(asked) <= 0xffffffff) return Number(asked);
  return crypto.getRandomValues(new Uint32Array(1))[0];
}

// ---- The buttons -------------------------------------------------------------------
const savesList = document.getElementById('saves');
const downloadButton = document.getElementById('download');
const uploadButton = document.getElementById('upload');
const uploadFile = document.getElementById('upload-file');
const message = document.getElementById('message');
const decoder = new TextDecoder();

function tell(text, refused) {
  message.textContent = text;
  message.classList.toggle('refused', Boolean(refused));
}

// A stored file name as a person reads it (the name in the file is bytes;
// the list shows them as UTF-8).
function shownName(fileName) {
  return decoder.decode(textToBytes(fileName));
}

function showSaves() {
  const names = saves.list();
  const chosen = savesList.value;
  savesList.replaceChildren();
  for (const fileName of names) {
    const option = document.createElement('option');
    option.value = fileName;
    option.textContent = shownName(fileName).replace(/\.sav$/, '');
    savesList.appendChild(option);
  }
  if (names.includes(chosen)) savesList.value = chosen;
  if (names.length === 0) {
    const option = document.createElement('option');
    option.textContent = '(none yet)';
    savesList.appendChild(option);
  }
  savesList.disabled = names.length === 0;
  downloadButton.disabled = names.length === 0;
}

downloadButton.addEventListener('click', () => {
  const fileName = savesList.value;
  const text = saves.get(fileName);
  if (text === null) {
    tell('That save is not in this browser any more.', true);
    return showSaves();
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([textToBytes(text)], { type: 'application/octet-stream' }));
  link.download = shownName(fileName);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  tell(`${shownName(fileName)} downloaded: the terminal game loads it from its own folder.`);
});

// The save reader is the game's own, in a module of its own, loaded the
// first time a file is picked.
let saveCheck = null;
function saveReader() {
  if (!saveCheck) {
    saveCheck = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'save_check.js';
      script.onload = () => resolve(createSaveCheck());
      script.onerror = () => reject(new Error('the save reader did not load'));
      document.head.appendChild(script);
    });
  }
  return saveCheck;
}

// Empty when the bytes are a save the game can load, with the player's name
// in it; else what is wrong with them.
async function checkSave(bytes) {
  const reader = await saveReader();
  const at = reader._malloc(Math.max(1, bytes.length));
  reader.HEAPU8.set(bytes, at);
  const loadable = reader._check_save(at, bytes.length) === 1;
  reader._free(at);
  const result = reader._check_result();
  const said = reader.HEAPU8.slice(result, result + reader._check_result_length());
  return loadable ? { name: said } : { error: decoder.decode(said) };
}

uploadButton.addEventListener('click', () => uploadFile.click());
uploadFile.addEventListener('change', async () => {
  const file = uploadFile.files[0];
  uploadFile.value = '';
  if (!file) return;
  if (file.size > LONGEST_SAVE_FILE) {
    return tell(`${file.name} is not a save file of this game: it is far too long. Nothing was stored.`, true);
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  let checked;
  try {
    checked = await checkSave(bytes);
  } catch (error) {
    saveCheck = null;
    return tell(`${file.name} could not be checked: ${error.message}. Nothing was stored.`, true);
  }
  if (checked.error) {
    return tell(`${file.name} is not a save file of this game (${checked.error}). Nothing was stored.`, true);
  }
  // The game finds a save by the player's name, and saves it again under
  // that name: the file is stored under the name it holds.
  const fileName = bytesToText(checked.name) + '.sav';
  const replaced = saves.get(fileName) !== null;
  const outcome = saves.put(fileName, bytesToText(bytes));
  if (outcome !== STORED) {
    const why = outcome === STORAGE_FULL ? 'the browser storage is full' : 'the browser storage is switched off';
    return tell(`${file.name} could not be stored: ${why}.`, true);
  }
  showSaves();
  savesList.value = fileName;
  const name = decoder.decode(checked.name);
  tell(`${replaced ? 'Replaced' : 'Stored'} the saved game of ${name}. To play it, answer y to ` +
       `"Are you playing a saved game?" and type ${name} (reload the page to start again).`);
  terminal.focus();
});

const screenReader = document.getElementById('screen-reader');
screenReader.checked = terminal.options.screenReaderMode;
screenReader.addEventListener('change', () => {
  terminal.options.screenReaderMode = screenReader.checked;
  // The reader's copy of the screen fills as rows are drawn: draw them all,
  // so what is already on the screen can be read at once.
  terminal.refresh(0, SCREEN_ROWS - 1);
  setting('screen-reader', screenReader.checked ? 'on' : 'off');
});

showSaves();
window.addEventListener('storage', showSaves);

// ---- The game ------------------------------------------------------------------------
createBluedot({ page }).catch(() => {
  tell('The game could not start: this browser cannot run its WebAssembly.', true);
});
