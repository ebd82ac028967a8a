// The two browser downloads as a player uses them, in headless chromium: the
// web zip unpacked into a folder of a host (not its root) and served from
// 127.0.0.1, and the one-file page opened from disk. Each shows the title,
// saves a game in the browser's storage and loads it again after a reload;
// the one-file page also takes a save file from the disk, through the save
// reader it holds. Neither fetches anything from anywhere but itself.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { chromium } = require('playwright-core');
const { serve } = require('../../src/web/serve.js');
const w = require('../web/support/page.js');

const HOST = process.env.BLUEDOT_DIST_HOST;            // a folder with the web zip unpacked below it
const SITE_PATH = process.env.BLUEDOT_DIST_SITE_PATH;  // where in HOST, as an address path
const ONE_PAGE = process.env.BLUEDOT_DIST_PAGE;
const CHROMIUM = process.env.BLUEDOT_CHROMIUM || '/usr/lib/chromium/chromium';
const FIXTURES = process.env.BLUEDOT_FIXTURES || path.join(__dirname, '../transcripts/save/fixtures');
const fixture = (name) => fs.readFileSync(path.join(FIXTURES, name));

let browser;
test.before(async () => {
  browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'], timeout: 30000 });
});
test.after(async () => { await browser.close(); });

// A page in a context of its own, with every address it asks for noted.
async function open(address) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(w.WAIT_MS);
  const page = await context.newPage();
  const asked = [];
  page.on('request', (request) => asked.push(request.url()));
  const failures = [];
  page.on('pageerror', (error) => failures.push(error.message));
  await page.goto(address);
  return { context, page, asked, failures };
}

// The title, a new game saved in the browser, the page reloaded and the
// save loaded in a new game: the game goes on in the room it was saved in.
async function titleSaveAndLoad(page) {
  const version = await w.waitForRow(page, '*** Version 1.20c ***');
  assert.ok(version.index >= 0);
  await w.newGame(page, 'Sam', 'cool');
  const [, room] = await w.command(page, 'n');
  assert.deepEqual(await w.command(page, 'save'), ['Saving Sam...', 'Done.']);
  assert.equal((await w.storedSaves(page))['Sam.sav'].split('\r\n').length, 70, 'a save of 69 lines, each with CR LF');
  // The game in progress is offered first; a save loads in a new game.
  await page.reload();
  await page.click('#kept-new');
  await w.waitForRow(page, '*** Press any key ***');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  for (const [question, answer] of [[/^Are you playing a saved game/, 'y'], ['Enter your name?', 'Sam']]) {
    await w.waitForRow(page, question);
    await w.typeLine(page, answer);
  }
  await w.skipPausesUntil(page, '>');
  assert.equal((await w.screenLines(page))[0], room);
}

test('the web zip plays from a folder of a static host', async () => {
  const index = fs.readFileSync(path.join(HOST, SITE_PATH, 'index.html'), 'utf8');
  for (const [, address] of index.matchAll(/\s(?:src|href)="([^"]*)"/g)) {
    assert.doesNotMatch(address, /^(\/|[a-z][\w+.-]*:(?!,))/i, `index.html names ${address}, which is not relative`);
  }
  const server = await serve(HOST);
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const { context, page, asked, failures } = await open(`${origin}/${SITE_PATH}/index.html`);
    await titleSaveAndLoad(page);
    const site = `${origin}/${SITE_PATH}/`;
    const elsewhere = asked.filter((address) => !address.startsWith(site) && !address.startsWith('data:'));
    assert.deepEqual(elsewhere, [], 'every file comes from the site folder');
    assert.deepEqual(failures, []);
    await context.close();
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
});

test('the one-file page plays from disk, and takes a save file from the disk', async () => {
  const address = pathToFileURL(ONE_PAGE).href;
  const { context, page, asked, failures } = await open(address);
  await titleSaveAndLoad(page);

  await page.setInputFiles('#upload-file', { name: 'new_game.sav', mimeType: 'application/octet-stream',
                                             buffer: fixture('new_game.sav') });
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await page.locator('#message').textContent(), /^Replaced the saved game of Sam\. To play it/);
  assert.equal((await w.storedSaves(page))['Sam.sav'], fixture('new_game.sav').toString('latin1'));

  const elsewhere = asked.filter((url) => url !== address && !url.startsWith('data:'));
  assert.deepEqual(elsewhere, [], 'the page asks for nothing but itself');
  assert.deepEqual(failures, []);
  await context.close();
});
