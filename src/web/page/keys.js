// The keys for the game: they wait here as bytes until the game reads them,
// from the moment the page opens, so what is typed while the game still
// loads is kept. Either view puts its keys here.
import { END_OF_INPUT, KEY_BYTES } from './numbers.js';

const encoder = new TextEncoder();

export class KeyQueue {
  constructor() {
    this.bytes = [];
    this.onKey = null;  // the waiting game's wake-up, while it sleeps
    this.listeners = [];
  }

  // Text as typed: characters, or the bytes of a key (Enter "\r",
  // Backspace "\x7f", an arrow's sequence).
  type(data) {
    for (const byte of encoder.encode(data)) {
      // Ctrl-D ends the input on a terminal; a page has no end of input.
      if (byte !== END_OF_INPUT.charCodeAt(0)) this.bytes.push(byte);
    }
    for (const listener of this.listeners) listener(data);
    if (this.onKey && this.bytes.length > 0) this.onKey();
  }

  // Called with the text of every key put in the queue.
  listen(listener) {
    this.listeners.push(listener);
  }

  get length() {
    return this.bytes.length;
  }

  // Up to `room` bytes, oldest first, into the game's memory.
  takeInto(heap, to, room) {
    const taken = this.bytes.splice(0, Math.min(room, this.bytes.length));
    heap.set(taken, to);
    return taken.length;
  }
}

// The game takes the keys it knows: characters, Enter, Backspace, Escape,
// the arrows and the editing keys. A key with Ctrl, Alt or Cmd, Tab and the
// function keys stay the browser's (copy, paste, find, zoom, reload, moving
// between the controls). AltGr (Ctrl and Alt together on some systems) and
// the Mac's Option key type characters, which go to the game.
const onMac = /Mac|iPhone|iPad|iPod/.test(navigator.platform || '');
export function keyForTheGame(event) {
  const oneCharacter = [...event.key].length === 1;
  if (event.metaKey) return false;
  if (event.ctrlKey && event.altKey) return oneCharacter;
  if (event.ctrlKey) return false;
  if (event.altKey) return onMac && oneCharacter;
  return !(event.key === 'Tab' || /^F[0-9]+$/.test(event.key));
}

// The bytes a terminal sends for a key the game knows, by the key's name
// (characters are themselves); null for a key that types nothing.
export function keyBytes(event) {
  if (KEY_BYTES[event.key] !== undefined) return KEY_BYTES[event.key];
  return [...event.key].length === 1 ? event.key : null;
}
