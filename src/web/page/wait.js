// The bridge of the game's waits: the game, asleep in its WebAssembly
// (Asyncify), is woken by a key or by the time it gave, on the page's clock
// (performance.now()). The game reckons its pauses itself; the page keeps only
// the timer. It never calls into the game, which may be asleep at any moment.
import { numbers } from './numbers.js';

const { input: WOKE_ON_INPUT, time: WOKE_ON_TIME } = numbers.wake;

export function waitBridge(keys) {
  return {
    // The answer when no sleep is needed, else -1. An `untilMs` of -1 is no
    // limit.
    ready(input, untilMs) {
      if (input && keys.length > 0) return WOKE_ON_INPUT;
      if (untilMs >= 0 && performance.now() >= untilMs) return WOKE_ON_TIME;
      return -1;
    },
    // Sleeps until a key (when asked) or the time `untilMs` (when not -1),
    // whichever comes first.
    sleep(input, untilMs) {
      return new Promise((resolve) => {
        let timer = null;
        const wake = (woke) => {
          clearTimeout(timer);
          keys.onKey = null;
          resolve(woke);
        };
        if (input) keys.onKey = () => wake(WOKE_ON_INPUT);
        if (untilMs < 0) return;
        // A timer may fire a little before its time: never end a wait early.
        const tick = () => {
          const left = untilMs - performance.now();
          if (left > 0) timer = setTimeout(tick, left);
          else wake(WOKE_ON_TIME);
        };
        tick();
      });
    },
    takeKeys(heap, to, room) {
      return keys.takeInto(heap, to, room);
    },
  };
}
