// The page around the game: its heading, "How to play" and the hints folded
// until opened, "Loading..." until the title, the browser's leave-page
// question only with play since the last save, and a page that cannot start
// saying why and what to do.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { pathToFileURL } = require('url');
const w = require('./support/page.js');

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });

test('a heading, and How to play and the hints from the README and the walkthrough, folded until opened', async () => {
  const { context, page } = await w.open(site);
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await page.textContent('h1'), 'Blue Dot Markdown');
  assert.equal(await page.isVisible('text=Type a verb and a noun'), false);
  await page.click('#how-to-play summary');
  assert.equal(await page.isVisible('text=Type a verb and a noun'), true);
  assert.equal(await page.isVisible('#hints h3'), false);
  await page.click('#hints summary');
  assert.equal(await page.isVisible('text=Where is the pricing gun?'), true);
  // Each hint folded on its own: the answer only when asked for.
  assert.equal(await page.isVisible('text=The Industrial Pricing Gun lies in the back room of Video Stop'), false);
  await page.click('#hints details:nth-of-type(3) summary');
  assert.equal(await page.isVisible('text=The Industrial Pricing Gun lies in the back room of Video Stop'), true);
  await context.close();
});

test('"Loading..." until the title shows', async () => {
  const { release, before } = w.holdingTheGame();
  const { context, page } = await w.open(site, { before });
  await page.waitForSelector('#screen .xterm-rows');
  assert.equal(await page.textContent('#loading'), 'Loading...');
  release();
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await page.$('#loading'), null);
  await context.close();
});

// Whether leaving the page now asks first.
async function asksToLeave(page) {
  let asked = false;
  const onDialog = async (dialog) => {
    asked = dialog.type() === 'beforeunload';
    await dialog.dismiss();
  };
  page.on('dialog', onDialog);
  await page.close({ runBeforeUnload: true });
  await new Promise((resolve) => setTimeout(resolve, 300));
  page.off('dialog', onDialog);
  return asked;
}

test('leaving asks first only with play since the last save', async () => {
  const cases = [
    { how: 'before any command', play: async () => {}, asks: false },
    { how: 'after a command', play: async (page) => w.command(page, 'look'), asks: true },
    { how: 'after a command and a save', play: async (page) => {
      await w.command(page, 'look');
      await w.command(page, 'save');
    }, asks: false },
  ];
  for (const { how, play, asks } of cases) {
    const { context, page } = await w.open(site);
    await w.newGame(page);
    await play(page);
    assert.equal(await asksToLeave(page), asks, how);
    await context.close();
  }
});

const FAILURES = [
  {
    how: 'the .wasm missing',
    route: (route) => route.fulfill({ status: 404, body: 'Not found' }),
    says: /no bluedot\.wasm beside this page \(it answered 404\)/,
  },
  {
    how: 'the .wasm served with the wrong type',
    route: (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><p>Not here</p>' }),
    says: /sends bluedot\.wasm as "text\/html", not as "application\/wasm"/,
  },
];

for (const { how, route, says } of FAILURES) {
  test(`the page says why the game cannot start: ${how}`, async () => {
    const { context, page } = await w.open(site, { before: (p) => p.route('**/bluedot.wasm', route) });
    await page.waitForSelector('#failure:not([hidden])');
    assert.match(await page.textContent('#failure'), says);
    assert.equal(await page.$('#loading'), null);
    await context.close();
  });
}

test('the page says why the game cannot start: opened from file://', async () => {
  const { context, page } = await w.open(site);
  await page.goto(pathToFileURL(path.join(process.env.BLUEDOT_SITE || path.join(__dirname, '../../build-web/site'),
                                          'index.html')).href);
  await page.waitForSelector('#failure:not([hidden])');
  assert.match(await page.textContent('#failure'), /file:\/\/.*web server/);
  await context.close();
});

// No randomness for the game's seed: the game stops where it draws one, at
// its start or at the next new game.
const noRandomness = () => {
  crypto.getRandomValues = () => { throw new Error('no random source'); };
};
test('the page says so when the game stops, at its start or in play', async () => {
  for (const when of ['start', 'play']) {
    const { context, page } = await w.open(site, { before: (p) => (when === 'start' ? p.addInitScript(noRandomness) : null) });
    if (when === 'play') {
      await w.newGame(page);
      await w.typeLine(page, 'quit');
      await w.skipPausesUntil(page, 'The game is over. Press any key for a new game.', 15000);
      await page.evaluate(noRandomness);
      await page.keyboard.press('x');
    }
    await page.waitForSelector('#failure:not([hidden])');
    assert.match(await page.textContent('#failure'), /^The game stopped: .*no random source.*reload the page/, when);
    await context.close();
  }
});
