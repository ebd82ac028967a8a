// The site from a folder of a server, as a host puts it: installable (its
// manifest, the blue dot icons) and, once visited, playable with the
// network gone and the server stopped; a new build takes over at the visit
// after the one that finds it, and the old build's cache goes.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../../src/web/serve.js');
const w = require('./support/page.js');

const SITE = process.env.BLUEDOT_SITE || path.join(__dirname, '../../build-web/site');
const CHROMIUM = process.env.BLUEDOT_CHROMIUM || '/usr/lib/chromium/chromium';
const STAMP = path.join(__dirname, '../../src/web/site_stamp.js');
const WORKER_TEMPLATE = path.join(__dirname, '../../src/web/service_worker.js');

let root;
let server;
let browser;
let url;
test.before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'bluedot-offline-'));
  fs.cpSync(SITE, path.join(root, 'games', 'bluedot'), { recursive: true });
  server = await serve(root);
  url = `http://127.0.0.1:${server.address().port}/games/bluedot/`;
  browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'], timeout: 30000 });
});
test.after(async () => {
  await browser.close();
  if (server.listening) await new Promise((resolve) => server.close(resolve));
  fs.rmSync(root, { recursive: true, force: true });
});

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

// The worker of this build active, every file in its cache.
const workerReady = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return caches.keys();
});

test('the manifest names the game, its icons and a start in its own folder', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  const link = await page.getAttribute('link[rel="manifest"]', 'href');
  const address = new URL(link, url);
  const response = await page.request.get(address.href);
  assert.equal(response.headers()['content-type'], 'application/manifest+json');
  const manifest = await response.json();
  assert.equal(manifest.name, 'Blue Dot Markdown');
  assert.ok(manifest.short_name.length <= 12, manifest.short_name);
  assert.equal(manifest.display, 'standalone');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.equal(new URL(manifest.start_url, address).href, url, 'the start is the folder the site is in');
  const sizes = [];
  for (const icon of manifest.icons) {
    const bytes = await (await page.request.get(new URL(icon.src, address).href)).body();
    const [width, height] = pngSize(bytes);
    assert.equal(`${width}x${height}`, icon.sizes);
    assert.equal(icon.type, 'image/png');
    sizes.push(width);
    // The dot is blue in the middle, black at the corners (the pixels of
    // the PNG's rows, read back through the browser).
    const [middle, corner] = await page.evaluate(async ({ data, size }) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(size, size);
      const drawing = canvas.getContext('2d');
      drawing.drawImage(image, 0, 0);
      return [[...drawing.getImageData(size / 2, size / 2, 1, 1).data], [...drawing.getImageData(1, 1, 1, 1).data]];
    }, { data: [...bytes], size: width });
    assert.ok(middle[2] > 200 && middle[0] < 120 && middle[1] < 120, `blue in the middle: ${middle}`);
    assert.deepEqual(corner.slice(0, 3), [0, 0, 0]);
  }
  assert.deepEqual(sizes.sort((a, b) => a - b), [192, 512]);
  await context.close();
});

test('once visited, the page plays a new game with the network gone and the server stopped; a new build takes over at the next visit', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(w.WAIT_MS);
  const page = await context.newPage();
  await page.goto(url);
  await w.waitForRow(page, '*** Press any key ***');
  const [cache] = await workerReady(page);
  assert.match(cache, /^bluedot-markdown-/);

  // A new build on the server: its style sheet changed, stamped as the build stamps it.
  const folder = path.join(root, 'games', 'bluedot');
  fs.appendFileSync(path.join(folder, 'page.css'), '\n#top { outline-offset: 1px; }\n');
  const stamped = spawnSync(process.execPath, [STAMP, folder, WORKER_TEMPLATE], { encoding: 'utf8' });
  assert.equal(stamped.status, 0, stamped.stderr);
  // This visit still plays the build it has; the new one fills its cache
  // and the old cache goes.
  await page.reload();
  await w.waitForRow(page, '*** Press any key ***');
  // The new worker fetches the whole site, the game's .wasm among it, before
  // it takes over: on a machine loaded eightfold that took longer than the
  // usual wait, so this one has six of them.
  let caches;
  for (const until = Date.now() + 6 * w.WAIT_MS; ;) {
    caches = await page.evaluate(() => caches.keys());
    if (caches.length === 1 && caches[0] !== cache) break;
    if (Date.now() > until) throw new Error(`the new build's cache did not take over: ${caches}`);
    await page.waitForTimeout(50);
  }

  await context.setOffline(true);
  await new Promise((resolve) => server.close(resolve));
  await page.reload();
  await w.newGame(page);
  assert.equal((await w.command(page, 'e'))[0], 'You move East...');
  // The next visit plays the new build.
  const css = await page.evaluate(async () => (await fetch('page.css')).text());
  assert.ok(css.includes('#top { outline-offset: 1px; }'));
  await context.close();
});
