// The saves in the browser's storage, byte for byte the files the terminal
// game writes, and the controls that move them to and from the disk.
import { SAVE_SUFFIX, numbers } from './numbers.js';
import { storage } from './settings.js';

// Every save lives under this prefix in localStorage, its file name after it.
const SAVE_PREFIX = 'bluedot-markdown:';
// No save file is anywhere near this long.
const LONGEST_SAVE_FILE = 64 * 1024;
const { stored: STORED, full: STORAGE_FULL, off: STORAGE_OFF, refused: STORAGE_REFUSED } = numbers.storage;

// A save is kept byte for byte: each byte one character of the stored text,
// so a name in any encoding comes back exactly as it went in.
export function bytesToText(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 4096) {
    text += String.fromCharCode.apply(null, bytes.subarray(at, at + 4096));
  }
  return text;
}

export function textToBytes(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

function isQuotaError(error) {
  return error && (error.name === 'QuotaExceededError' || error.name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                   error.code === 22 || error.code === 1014);
}

export const saves = {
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
        if (key.startsWith(SAVE_PREFIX) && key.endsWith(SAVE_SUFFIX)) names.push(key.slice(SAVE_PREFIX.length));
      }
    } catch (error) {
      return [];
    }
    return names.sort();
  },
};

const decoder = new TextDecoder();

// A stored file name as a person reads it (the name in the file is bytes;
// the list shows them as UTF-8).
function shownName(fileName) {
  return decoder.decode(textToBytes(fileName));
}

// The save reader is the game's own, in a module of its own, loaded the
// first time a file is picked.
let saveCheck = null;
function saveReader() {
  if (!saveCheck) saveCheck = import('./save_check.js').then((module) => module.default());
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

// The list of saves and its two buttons; `tell` says what came of a click,
// `backToGame` gives the game the keyboard again.
export function saveControls({ tell, backToGame }) {
  const savesList = document.getElementById('saves');
  const downloadButton = document.getElementById('download');
  const uploadButton = document.getElementById('upload');
  const uploadFile = document.getElementById('upload-file');

  // The list follows the storage option by option: only what changed is
  // added or taken away, so the option chosen stays chosen and a screen
  // reader in the list (or anywhere else) is not moved by a save. Its first
  // option, chosen until the player chooses a save, stays: a first save
  // does not change the choice. The list is never disabled: a screen
  // reader follows a list switched on into it.
  function showSaves() {
    const names = saves.list();
    let none = savesList.querySelector('option.none');
    if (!none) {
      none = document.createElement('option');
      none.className = 'none';
      none.value = '';
      savesList.replaceChildren(none);
    }
    const noneText = names.length === 0 ? '(none yet)' : '(choose one)';
    if (none.textContent !== noneText) none.textContent = noneText;
    const wanted = new Set(names);
    for (const option of [...savesList.options]) {
      if (option !== none && !wanted.has(option.value)) option.remove();
    }
    names.forEach((fileName, at) => {
      const here = savesList.options[at + 1];
      if (here && here.value === fileName) return;
      const option = document.createElement('option');
      option.value = fileName;
      option.textContent = shownName(fileName.slice(0, -SAVE_SUFFIX.length));
      savesList.insertBefore(option, here || null);
    });
    downloadButton.disabled = names.length === 0;
  }

  downloadButton.addEventListener('click', () => {
    const fileName = savesList.value;
    if (fileName === '') return tell('Choose the saved game to download in the list first.', true);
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
    // The name is typed at the game's question and shown in the list: text
    // that is not UTF-8 could be neither.
    try {
      new TextDecoder('utf-8', { fatal: true }).decode(checked.name);
    } catch (error) {
      return tell(`${file.name} holds a player's name that is not UTF-8 text, which this page could neither show ` +
                  'nor type. Nothing was stored.', true);
    }
    // The game finds a save by the player's name, and saves it again under
    // that name: the file is stored under the name it holds.
    const fileName = bytesToText(checked.name) + SAVE_SUFFIX;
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
    backToGame();
  });

  showSaves();
  window.addEventListener('storage', showSaves);
  return { showSaves };
}

// The game's side of its files, by the bytes of their names; `stored` is
// told of every save that landed.
export function gameFiles(stored) {
  return {
    storedSize(name) {
      const text = saves.get(bytesToText(name));
      return text === null ? -1 : text.length;
    },
    storedCopy(name, heap, to) {
      const text = saves.get(bytesToText(name));
      if (text !== null) heap.set(textToBytes(text), to);
    },
    // The file whole, as the characters of its bytes; null when there is none.
    storedText(name) {
      return saves.get(bytesToText(name));
    },
    store(name, bytes) {
      const outcome = saves.put(bytesToText(name), bytesToText(bytes));
      if (outcome === STORED) stored(bytesToText(name));
      return outcome;
    },
    unstore(name) {
      saves.remove(bytesToText(name));
    },
  };
}
