// The bridge of the game's waits: the game, asleep in its WebAssembly
// (Asyncify), is woken by a key, the pause's deadline or a moment's end. The
// page never calls into the game, which may be asleep at any moment.
//
// Every wake and every chunk of keys goes into the game's journal. While the
// journal replays a game kept from an earlier visit, the game gets them from
// it instead, at once: no wait sleeps, no pause is waited out, and the keys
// typed meanwhile stay queued for the game that goes on after.
import { numbers } from './numbers.js';

const { input: WAKE_INPUT, clock: WAKE_CLOCK, moment: WAKE_MOMENT } = numbers.wake;

export function waitBridge(keys, journal) {
  let deadline = null;
  const live = {
    // The answer when no sleep is needed, else -1.
    ready(input, clock, momentMs) {
      if (input && keys.length > 0) return WAKE_INPUT;
      if (clock && deadline !== null && performance.now() >= deadline) return WAKE_CLOCK;
      if (momentMs === 0) return WAKE_MOMENT;
      return -1;
    },
    // Sleeps until a key (when asked), the deadline (when asked and armed) or
    // the moment's end (when not -1), whichever comes first.
    sleep(input, clock, momentMs) {
      return new Promise((resolve) => {
        const start = performance.now();
        let until = momentMs >= 0 ? start + momentMs : Infinity;
        let why = WAKE_MOMENT;
        if (clock && deadline !== null && deadline <= until) {
          until = deadline;
          why = WAKE_CLOCK;
        }
        let timer = null;
        const wake = (ready) => {
          clearTimeout(timer);
          keys.onKey = null;
          resolve(ready);
        };
        if (input) keys.onKey = () => wake(WAKE_INPUT);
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
      return keys.takeInto(heap, to, room);
    },
  };
  return {
    ...live,
    ready(input, clock, momentMs) {
      if (journal.replaying) {
        const ready = journal.took(journal.nextWake());
        if (ready !== null) return ready;
      }
      const ready = live.ready(input, clock, momentMs);
      if (ready >= 0) journal.woke(ready);
      return ready;
    },
    async sleep(input, clock, momentMs) {
      const ready = await live.sleep(input, clock, momentMs);
      journal.woke(ready);
      return ready;
    },
    takeKeys(heap, to, room) {
      if (journal.replaying) {
        const bytes = journal.took(journal.nextKeys(room));
        if (bytes !== null) {
          heap.set(bytes, to);
          return bytes.length;
        }
      }
      const from = to;
      const taken = live.takeKeys(heap, to, room);
      journal.read(heap.subarray(from, from + Math.max(0, taken)));
      return taken;
    },
  };
}
