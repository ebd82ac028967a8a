// The view that fits the window: the screen view only where its 80 columns
// and 25 rows fit at 12 CSS px or more, both ways, beside the page's own
// controls, at the zoom of the moment; otherwise the reading view. A zoom
// in never makes the game's text smaller, and the player's own choice (or
// ?view=) still wins.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const w = require('./support/page.js');

const SMALLEST = 12;

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

// The view shown, the size of the game's text (CSS px, and device px), and
// where the screen and the saves' controls end, against the window.
async function shown(page) {
  return page.evaluate(() => {
    const screen = !document.getElementById('screen').hidden;
    const text = screen ? document.querySelector('#screen .xterm-rows') : document.getElementById('game');
    const css = parseFloat(getComputedStyle(text).fontSize);
    const box = screen ? document.querySelector('#screen .xterm-screen').getBoundingClientRect() : null;
    return {
      view: screen ? 'screen' : 'reading',
      css,
      device: css * window.devicePixelRatio,
      fits: !screen || (box.right <= document.documentElement.clientWidth &&
                        document.getElementById('controls').getBoundingClientRect().bottom <= window.innerHeight),
    };
  });
}

// A browser's zoom is the window in fewer CSS px, each of more device px.
const zoomed = (width, height, zoom) => ({ viewport: { width: Math.round(width / zoom), height: Math.round(height / zoom) },
                                             deviceScaleFactor: zoom });
const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const CASES = [
  { what: 'a desktop window', context: zoomed(1280, 800, 1), view: 'screen' },
  { what: 'the same at 125 % zoom', context: zoomed(1280, 800, 1.25), view: 'screen' },
  // The saves' controls take two rows in 853 CSS px: 25 rows fit at 11.9 px.
  { what: 'the same at 150 % zoom', context: zoomed(1280, 800, 1.5), view: 'reading' },
  { what: 'the same at 200 % zoom', context: zoomed(1280, 800, 2), view: 'reading' },
  { what: 'a window wide enough but too low', context: zoomed(1280, 440, 1), view: 'reading' },
  { what: 'a phone in portrait', context: { viewport: { width: 390, height: 844 }, ...PHONE }, view: 'reading' },
  { what: 'a phone in landscape', context: { viewport: { width: 844, height: 390 }, ...PHONE }, view: 'reading' },
];

for (const { what, context: options, view } of CASES) {
  test(`${what} (${options.viewport.width}x${options.viewport.height} CSS px) starts in the ${view} view`, async () => {
    const { context, page } = await w.open(site, { context: options });
    await page.waitForSelector('#log span.line');
    await page.waitForTimeout(150);
    const found = await shown(page);
    assert.equal(found.view, view);
    if (view === 'screen') {
      assert.ok(found.css >= SMALLEST, `the screen's text at ${found.css} CSS px`);
      assert.ok(found.fits, 'the screen and the controls below it in the window');
    }
    await context.close();
  });
}

// The window's zoom changed while the page is open, as the browser's own
// zoom changes it.
async function zoomTo(page, cdp, zoom) {
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: Math.round(1280 / zoom), height: Math.round(800 / zoom), deviceScaleFactor: zoom, mobile: false,
  });
  // The screen fits itself a moment after the window's last resize.
  await page.waitForTimeout(400);
}

test('zooming in never makes the game\'s text smaller: the screen keeps its size, then the reading view takes over', async () => {
  const { context, page } = await w.open(site);
  const cdp = await context.newCDPSession(page);
  await w.waitForRow(page, '*** Press any key ***');
  const sizes = [];
  for (const zoom of [1, 1.25, 1.5, 2, 3]) {
    await zoomTo(page, cdp, zoom);
    sizes.push({ zoom, ...(await shown(page)) });
  }
  for (let i = 1; i < sizes.length; ++i) {
    assert.ok(sizes[i].device >= sizes[i - 1].device, `zoom ${sizes[i].zoom}: ${sizes[i].device} device px, ` +
              `after ${sizes[i - 1].device} at zoom ${sizes[i - 1].zoom}`);
  }
  assert.deepEqual(sizes.map((size) => size.view), ['screen', 'screen', 'reading', 'reading', 'reading']);
  // Back at 100 %, the screen again, as large as at first.
  await zoomTo(page, cdp, 1);
  const back = await shown(page);
  assert.deepEqual([back.view, back.device], ['screen', sizes[0].device]);
  await context.close();
});

test('asked for the screen, a zoomed window keeps it, its text no smaller than before the zoom', async () => {
  const { context, page } = await w.open(site, { query: '?view=screen' });
  const cdp = await context.newCDPSession(page);
  await w.waitForRow(page, '*** Press any key ***');
  const before = await shown(page);
  await zoomTo(page, cdp, 2);
  const after = await shown(page);
  assert.equal(after.view, 'screen');
  assert.ok(after.device >= before.device, `${after.device} device px at 200 %, ${before.device} at 100 %`);
  await context.close();
});
