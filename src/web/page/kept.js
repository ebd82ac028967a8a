// The game in progress, kept in this browser's storage apart from the saves:
// its seed and everything the game has read from the page since its title
// (each key chunk, and what each of its waits woke on), so that on the next
// visit the game can be played again from its title, with no pause waited,
// up to where it was left. The game draws from its seed alone, so what it
// shows and draws from there on is what the game left behind would have.
//
// One slot holds the game played last: every write puts the whole entry in
// at once, in one transaction, so two tabs of the page never leave a mix of
// their games, and the tab that played last is the one whose game is
// offered. It is kept apart from the saves (in the browser's database, not
// with them), so it is never listed, downloaded or loaded as a save.
import { bytesToText } from './saves.js';

// The first line of an entry: its format, and the game that wrote it. A
// journal only replays in the very game that recorded it.
const FORMAT = 'Blue Dot Markdown game in progress, format 1';

// In the journal every key byte is one character 0..255; a wake is one
// character above them, and so is the start of each chunk of keys read.
const WAKE_BASE = 0x100;
const KEYS_READ = 0x180;
// The game's files are part of what it read: a save loaded, the save file
// it writes read back, and what became of each write. A replay takes them
// from here, as they were then, and writes nothing: the player's saves are
// left as they are.
const FILE_READ = 0x181;
const FILE_STORED = 0x182;
const NO_FILE = '-';

export class Journal {
  constructor(text = '') {
    this.text = text;      // what has been read, oldest first
    this.replayAt = -1;    // where the replay has got to; -1: not replaying
    this.onReplayEnd = null;  // told (whole) once the replay is over
  }

  // What the replay gave for a question of the game, passed on. The replay
  // stops where the journal ends, or where the game asks for something the
  // journal does not hold there (null): it is played on from there.
  took(answer) {
    if (answer === null) this.stopReplay();
    if (!this.replaying && this.onReplayEnd) this.onReplayEnd(answer !== null);
    return answer;
  }

  get replaying() {
    return this.replayAt >= 0;
  }

  startReplay() {
    this.replayAt = this.text.length ? 0 : -1;
  }

  // ---- Recording ----
  woke(ready) {
    this.text += String.fromCharCode(WAKE_BASE + ready);
  }

  read(bytes) {
    this.text += String.fromCharCode(KEYS_READ) + bytesToText(bytes);
  }

  // A file's content as it was read (its bytes as characters), or null
  // when there was none.
  fileRead(text) {
    this.text += String.fromCharCode(FILE_READ) + (text === null ? NO_FILE : `${text.length}:${text}`);
  }

  fileStored(outcome) {
    this.text += String.fromCharCode(FILE_STORED, 0x30 + outcome);
  }

  // ---- Replaying ----
  // { text } as the file was read then (null: there was none), or null
  // when the journal does not hold a read here.
  nextFileRead() {
    if (this.text.charCodeAt(this.replayAt) !== FILE_READ) return null;
    const at = this.replayAt + 1;
    if (this.text[at] === NO_FILE) {
      this.advance(2);
      return { text: null };
    }
    const colon = this.text.indexOf(':', at);
    const size = Number(this.text.slice(at, colon));
    if (colon < 0 || !Number.isInteger(size) || colon + 1 + size > this.text.length) return null;
    const text = this.text.slice(colon + 1, colon + 1 + size);
    this.advance(colon + 1 + size - this.replayAt);
    return { text };
  }

  nextFileStored() {
    if (this.text.charCodeAt(this.replayAt) !== FILE_STORED) return null;
    const outcome = this.text.charCodeAt(this.replayAt + 1) - 0x30;
    this.advance(2);
    return outcome;
  }

  // What the next wait woke on, or null when the next entry is not a wake
  // (the game asks for something else than it asked for then).
  nextWake() {
    const code = this.text.charCodeAt(this.replayAt);
    if (!(code >= WAKE_BASE && code < KEYS_READ)) return null;
    this.advance(1);
    return code - WAKE_BASE;
  }

  // The next chunk of keys, or null when the next entry is not one.
  nextKeys(room) {
    if (this.text.charCodeAt(this.replayAt) !== KEYS_READ) return null;
    let end = this.replayAt + 1;
    while (end < this.text.length && end - this.replayAt - 1 < room && this.text.charCodeAt(end) < WAKE_BASE) ++end;
    const bytes = new Uint8Array(end - this.replayAt - 1);
    for (let i = 0; i < bytes.length; ++i) bytes[i] = this.text.charCodeAt(this.replayAt + 1 + i);
    this.advance(end - this.replayAt);
    return bytes;
  }

  advance(by) {
    this.replayAt += by;
    if (this.replayAt >= this.text.length) this.replayAt = -1;
  }

  stopReplay() {
    this.text = this.text.slice(0, this.replayAt);
    this.replayAt = -1;
  }
}

// The entry as stored: its first line, a line of what is known of the game,
// then the journal to the end.
function entryText(game) {
  const about = {
    game: game.build, id: game.id, written: game.written, seed: game.seed, seeded: game.seeded,
    commands: game.commands, length: game.journal.length,
  };
  return `${FORMAT}\n${JSON.stringify(about)}\n${game.journal}`;
}

// The id in an entry's second line, if it has one.
function entryId(text) {
  try {
    return JSON.parse(String(text).split('\n', 2)[1]).id;
  } catch (error) {
    return null;
  }
}

// What an entry holds: { game } when it is a game in progress this page can
// continue, { problem } (one line for the player) when it is something
// else.
export function readEntry(text, build) {
  const unusable = (why) => ({ problem: `The game in progress kept in this browser ${why}, so it cannot be continued.` });
  if (typeof text !== 'string' || !text.startsWith('Blue Dot Markdown game in progress')) {
    return unusable('is not one this page wrote');
  }
  const firstEnd = text.indexOf('\n');
  const secondEnd = firstEnd < 0 ? -1 : text.indexOf('\n', firstEnd + 1);
  if (text.slice(0, firstEnd < 0 ? undefined : firstEnd) !== FORMAT) return unusable('was kept in another format');
  let about;
  try {
    about = JSON.parse(text.slice(firstEnd + 1, secondEnd < 0 ? undefined : secondEnd));
  } catch (error) {
    return unusable('is cut short');
  }
  const journal = secondEnd < 0 ? null : text.slice(secondEnd + 1);
  if (!about || typeof about !== 'object' || journal === null || journal.length !== about.length) {
    return unusable('is cut short');
  }
  if (about.game !== build) return unusable('was played in another version of the game');
  if (!Number.isInteger(about.seed) || about.seed < 0 || about.seed > 0xffffffff || typeof about.id !== 'string' ||
      !Number.isFinite(about.written) || !Number.isInteger(about.commands) || typeof about.seeded !== 'boolean') {
    return unusable('is damaged');
  }
  return { game: { ...about, build, journal } };
}

// The slot is a record of the browser's IndexedDB: a write there is on the
// disk once its transaction completes, where a localStorage write waits a
// few seconds first (and is lost if the browser dies meanwhile).
const DATABASE = 'bluedot-markdown';
const STORE = 'game-in-progress';
const SLOT = 'game';

function openDatabase() {
  return new Promise((resolve, reject) => {
    let request;
    try {
      request = indexedDB.open(DATABASE, 1);
    } catch (error) {
      reject(error);
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('another tab holds an older version of its storage open'));
  });
}

function done(transaction) {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error || new Error('the write was given up'));
  });
}

function whyNot(error) {
  if (error && error.name === 'QuotaExceededError') return "this browser's storage is full";
  return `this browser's storage refused it (${(error && error.message) || error})`;
}

export class KeptSlot {
  // `refused(why)`: a write of the game did not land.
  constructor(refused) {
    this.refused = refused;
    this.database = null;
    this.chain = Promise.resolve();
    this.latest = null;
    this.generation = 0;
  }

  async store() {
    if (!this.database) this.database = openDatabase();
    return this.database;
  }

  // What the slot holds: { game }, { problem }, or nothing ({}).
  async read(build) {
    let text;
    try {
      const database = await this.store();
      const transaction = database.transaction(STORE);
      const request = transaction.objectStore(STORE).get(SLOT);
      await done(transaction);
      text = request.result;
    } catch (error) {
      this.database = null;
      return { problem: 'The game in progress could not be read from this browser\'s storage ' +
                        `(${(error && error.message) || error}): a new game begins, and is not kept.`, off: true };
    }
    if (text === undefined) return {};
    return readEntry(text, build);
  }

  // Puts the game in the slot, whole. Writes go in the order they were
  // asked for; while one is on its way only the latest game waits for its
  // turn.
  keep(game) {
    this.latest = entryText(game);
    if (this.scheduled) return;
    this.scheduled = true;
    const generation = this.generation;
    this.chain = this.chain.then(async () => {
      if (generation !== this.generation) return;
      this.scheduled = false;
      const text = this.latest;
      this.latest = null;
      if (text === null) return;
      try {
        const database = await this.store();
        const transaction = database.transaction(STORE, 'readwrite');
        transaction.objectStore(STORE).put(text, SLOT);
        await done(transaction);
      } catch (error) {
        this.refused(whyNot(error), entryId(text));
      }
    });
  }

  // Empties the slot, if it still holds this game (null: whatever it
  // holds); another tab may have kept its own game there since. A write of
  // this tab not yet made is not made.
  drop(id) {
    this.latest = null;
    this.scheduled = false;
    ++this.generation;
    this.chain = this.chain.then(async () => {
      try {
        const database = await this.store();
        const transaction = database.transaction(STORE, 'readwrite');
        const slot = transaction.objectStore(STORE);
        const request = slot.get(SLOT);
        request.onsuccess = () => {
          if (request.result !== undefined && (id === null || entryId(request.result) === id)) slot.delete(SLOT);
        };
        await done(transaction);
      } catch (error) {
        // A storage that cannot be reached holds nothing to drop.
      }
    });
    return this.chain;
  }
}

// How long ago a time was, as a player says it.
export function agoText(then, now = Date.now()) {
  const minutes = Math.round((now - then) / 60000);
  if (minutes < 1) return 'just now';
  if (minutes < 60) return `${minutes} minute${minutes === 1 ? '' : 's'} ago`;
  const hours = Math.round(minutes / 60);
  if (hours < 24) return `${hours} hour${hours === 1 ? '' : 's'} ago`;
  const days = Math.round(hours / 24);
  return `${days} day${days === 1 ? '' : 's'} ago`;
}
