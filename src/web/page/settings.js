// What the player chose on this page (the view, the palette, the text size),
// remembered in the browser's storage; a storage that is switched off
// remembers nothing and the page plays on.
const SETTING_PREFIX = 'bluedot-markdown-setting:';

// localStorage, or null where the browser keeps it switched off (its very
// name throws then).
export function storage() {
  try {
    return window.localStorage || null;
  } catch (error) {
    return null;
  }
}

export function remembered(name) {
  try {
    const store = storage();
    return store ? store.getItem(SETTING_PREFIX + name) : null;
  } catch (error) {
    return null;
  }
}

export function remember(name, value) {
  try {
    const store = storage();
    if (store) store.setItem(SETTING_PREFIX + name, value);
  } catch (error) {
    // A setting that cannot be kept is simply not kept.
  }
}
