// The page's storage calls for the browser's files under node: each value
// kept whole under the bytes of its name, as the page keeps it in
// localStorage.
Module.page = (() => {
  const stored = new Map();
  const key = (name) => Buffer.from(name).toString('hex');
  // The outcomes of a write, as the page's numbers.js names them.
  const numbers = { storage: { stored: 0, full: 1, off: 2, refused: 3 } };
  return {
    numbers,
    clear() {
      stored.clear();
    },
    storedSize(name) {
      const bytes = stored.get(key(name));
      return bytes === undefined ? -1 : bytes.length;
    },
    storedCopy(name, heap, to) {
      const bytes = stored.get(key(name));
      if (bytes !== undefined) heap.set(bytes, to);
    },
    store(name, bytes) {
      stored.set(key(name), Uint8Array.from(bytes));
      return numbers.storage.stored;
    },
    unstore(name) {
      stored.delete(key(name));
    },
  };
})();
