// The bridge of the game's waits: the game, asleep in its WebAssembly
// (Asyncify), is woken by a key or by the time it gave, on the page's clock
// (performance.now()). The game reckons its pauses itself; the page keeps only
// the timer. It never calls into the game, which may be asleep at any moment.
//
// Every wake and every chunk of keys goes into the game's journal. While the
// journal replays a game kept from an earlier visit, the game gets them from
// it instead, at once: no wait sleeps, no pause is waited out, and the keys
// typed meanwhile stay queued for the game that goes on after.
import { numbers } from './numbers.js';

const { input: WOKE_ON_INPUT, time: WOKE_ON_TIME } = numbers.wake;

export function waitBridge(keys, journal) {
  const live = {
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
  return {
    ...live,
    ready(input, untilMs) {
      if (journal.replaying) {
        const woke = journal.took(journal.nextWake());
        if (woke !== null) return woke;
      }
      const woke = live.ready(input, untilMs);
      if (woke >= 0) journal.woke(woke);
      return woke;
    },
    async sleep(input, untilMs) {
      const woke = await live.sleep(input, untilMs);
      journal.woke(woke);
      return woke;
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
