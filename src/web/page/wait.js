// The bridge of the game's waits: the game, asleep in its WebAssembly
// (Asyncify), is woken by a key, the pause's deadline or a moment's end. The
// page never calls into the game, which may be asleep at any moment.
import { numbers } from './numbers.js';

const { input: WAKE_INPUT, clock: WAKE_CLOCK, moment: WAKE_MOMENT } = numbers.wake;

export function waitBridge(keys) {
  let deadline = null;
  return {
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
}
