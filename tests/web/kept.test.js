// The game in progress is kept in the browser: the browser killed mid-game
// or the page crashed during a pause, the next visit offers to continue,
// and the game goes on as if nothing had happened, byte for byte the
// terminal build's game of the same seed and keys. A game that ended is
// not offered; what the slot holds that is no game of this page is named,
// and the page starts as ever; two tabs leave the game played last.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const util = require('util');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const w = require('./support/page.js');
const r = require('./support/listen.js');

const CHROMIUM = process.env.BLUEDOT_CHROMIUM || '/usr/lib/chromium/chromium';
const OVER = 'The game is over. Press any key for a new game.';
const SEED = 7;
const START = ['', '', '', 'n', 'Sam', 'cool'];

let site;
// The browsers of our own, each ended after the test whatever became of it.
const browsers = [];
test.before(async () => { site = await w.start(); });
test.afterEach(async () => {
  for (const browser of browsers.splice(0)) await browser.end();
});
test.after(async () => { await site.stop(); });

// A browser of our own on a profile folder of our own, so that it can be
// killed as a crash or a dead battery kills it (no leave-page event, no
// goodbye to the profile) and opened again on the same folder.
async function ownBrowser(profile) {
  const child = spawn(CHROMIUM, ['--headless=new', '--no-sandbox', '--no-first-run', '--remote-debugging-port=0',
                                 `--user-data-dir=${profile}`, 'about:blank'],
                      // A process group of its own: the browser and all its processes die at once.
                      { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const endpoint = await new Promise((resolve, reject) => {
    let said = '';
    // A browser starts in a few seconds; a loaded machine may take many more.
    const late = setTimeout(() => reject(new Error(`chromium did not start:\n${said}`)), 60000);
    child.stderr.on('data', (data) => {
      said += data;
      const found = /DevTools listening on (ws:\S+)/.exec(said);
      if (found) {
        clearTimeout(late);
        resolve(found[1]);
      }
    });
    child.on('exit', () => reject(new Error(`chromium ended:\n${said}`)));
  });
  const browser = await chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  context.setDefaultTimeout(w.WAIT_MS);
  return {
    context,
    async page(query = '') {
      const page = await context.newPage();
      await page.setViewportSize({ width: 1280, height: 800 });
      await page.goto(site.url + query);
      return page;
    },
    kill: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on('exit', resolve);
      process.kill(-child.pid, 'SIGKILL');
    }),
    end() {
      return this.kill();
    },
    // A browser connected to is only let go by close(): it is ended here.
    async close() {
      await browser.close();
      await new Promise((resolve) => {
        if (child.exitCode !== null || child.signalCode !== null) return resolve();
        child.on('exit', resolve);
        process.kill(-child.pid, 'SIGTERM');
      });
    },
  };
}

// What the page keeps: the slot's entry, as text (undefined when empty).
function keptEntry(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('bluedot-markdown', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('game-in-progress');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const read = opening.result.transaction('game-in-progress').objectStore('game-in-progress').get('game');
      read.onsuccess = () => {
        opening.result.close();
        resolve(read.result);
      };
    };
  }));
}

function putEntry(page, text) {
  return page.evaluate((entry) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('bluedot-markdown', 1);
    opening.onupgradeneeded = () => opening.result.createObjectStore('game-in-progress');
    opening.onsuccess = () => {
      const transaction = opening.result.transaction('game-in-progress', 'readwrite');
      transaction.objectStore('game-in-progress').put(entry, 'game');
      transaction.oncomplete = () => {
        opening.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
  }), text);
}

// How many command lines the kept game has read.
const keptCommands = (entry) => (entry === undefined ? null : JSON.parse(entry.split('\n')[1]).commands);

async function waitForKept(page, commands) {
  const until = Date.now() + w.WAIT_MS;
  while (keptCommands(await keptEntry(page)) !== commands) {
    if (Date.now() > until) throw new Error(`the page did not keep the game after ${commands} commands`);
    await page.waitForTimeout(20);
  }
}

// The offer, as the keyboard meets it: focused first, named, in a group
// named for the game in progress.
async function continueTheOffer(page) {
  await page.waitForSelector('#kept:not([hidden])');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Continue the game');
  assert.equal(await page.getByRole('group', { name: 'Your game in progress' }).count(), 1);
  assert.equal(await page.getByRole('button', { name: 'New game' }).count(), 1);
  const offered = await page.textContent('#kept-about');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /goes on where it was left/.test(document.getElementById('message').textContent));
  return offered;
}

// The screen's lines once they show `shown` again, or as they are when the
// wait is over. The page tells the game goes on once the terminal has taken
// every byte of the replay, but xterm draws its rows at the next animation
// frame after that, which a loaded machine puts off: read at once, the rows
// can still lack the replay's last lines.
async function linesShowingAgain(page, shown) {
  try {
    await w.waitForLines(page, (lines) => util.isDeepStrictEqual(lines, shown), 'the screen as it was left');
  } catch {
    // The comparison that follows shows what differs.
  }
  return w.screenLines(page);
}

// The game's whole text, as the page offers it for download.
async function gameText(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-text')]);
  return fs.readFileSync(await download.path(), 'utf8');
}

// Plays on to the Jock's fight at Center Court, where bare fists lose.
async function onToTheFight(page) {
  await w.typeLine(page, 'kill jock');
  await w.skipPausesUntil(page, OVER, 60000);
}

const profileFolder = () => fs.mkdtempSync(path.join(os.tmpdir(), 'bluedot-kept-'));

test('the browser killed mid-game: the next visit continues it, the same game to its end', async () => {
  const profile = profileFolder();
  try {
    let browser = await ownBrowser(profile);
    browsers.push(browser);
    let page = await browser.page(`?seed=${SEED}`);
    await w.newGame(page);
    for (const move of ['e', 'e']) await w.command(page, move);
    await waitForKept(page, 2);
    const shown = await w.screenLines(page);
    await browser.kill();

    browser = await ownBrowser(profile);
    browsers.push(browser);
    page = await browser.page();
    const offered = await continueTheOffer(page);
    assert.match(offered, /after 2 commands/);
    assert.deepEqual(await linesShowingAgain(page, shown), shown, 'the screen as it was left');
    await w.command(page, 'e');
    await onToTheFight(page);
    const terminal = r.terminalTranscript(SEED, [...START, 'e', 'e', 'e', 'kill jock']);
    assert.ok(terminal.includes('You died.'));
    assert.equal(await gameText(page), [...terminal, '', OVER, ''].join('\n'));

    // The game has ended: nothing is offered.
    assert.equal(await keptEntry(page), undefined);
    const again = await browser.page();
    await w.waitForRow(again, '*** Press any key ***');
    assert.equal(await again.isHidden('#kept'), true);
    await browser.close();
  } finally {
    // The browser's last processes may still be leaving their files.
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  }
});

test('the page crashed during a pause: the next visit continues, in the reading view too', async () => {
  const profile = profileFolder();
  try {
    const browser = await ownBrowser(profile);
    browsers.push(browser);
    const page = await browser.page(`?seed=${SEED}&view=reading`);
    await r.readingNewGame(page);
    await r.readingCommand(page, 'e');
    await waitForKept(page, 1);
    // Moving on pauses after "You move East...": the page dies there.
    await r.typeLine(page, 'e');
    await r.waitForLog(page, 'You move East...');
    const session = await page.context().newCDPSession(page);
    session.send('Page.crash').catch(() => {});
    await page.waitForEvent('crash');

    const next = await browser.page('?view=reading');
    const offered = await continueTheOffer(next);
    // What the page could keep before it died: the command of the pause
    // (it is read before the pause), or, if the crash came first, the one
    // before it, and the player types the lost command again.
    const kept = Number(/after (\d+) command/.exec(offered)[1]);
    assert.ok(kept === 1 || kept === 2, offered);
    if (kept === 1) await r.readingCommand(next, 'e');
    else await r.skipPausesUntilLog(next, '>');
    // Up recalls the command lines played before the crash, twice "e".
    await next.waitForSelector('body[data-waits-for="command"]');
    for (let up = 0; up < 2; ++up) {
      await next.keyboard.press('ArrowUp');
      assert.equal(await next.inputValue('#command'), 'e');
    }
    await next.keyboard.press('ArrowDown');
    await next.keyboard.press('ArrowDown');
    assert.equal(await next.inputValue('#command'), '');
    await r.readingCommand(next, 'e');
    await r.typeLine(next, 'kill jock');
    await r.skipPausesUntilLog(next, OVER, 60000);
    const terminal = r.terminalTranscript(SEED, [...START, 'e', 'e', 'e', 'kill jock']);
    assert.equal(await gameText(next), [...terminal, '', OVER, ''].join('\n'));
    await browser.close();
  } finally {
    // The browser's last processes may still be leaving their files.
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  }
});

test('two tabs: the game offered is the one played last, whole', async () => {
  const { context, page: first } = await w.open(site, { query: `?seed=${SEED}` });
  await w.newGame(first);
  await w.command(first, 'e');
  await waitForKept(first, 1);
  // The second tab begins a game of its own; then the two take turns.
  const second = await context.newPage();
  await second.goto(site.url);
  await second.click('#kept-new');
  await w.newGame(second, 'Pat');
  for (const move of ['n', 'look', 's']) await w.command(second, move);
  await waitForKept(second, 3);
  // The first tab plays last (in front: a tab behind others is not painted).
  await first.bringToFront();
  await w.command(first, 'e');
  await waitForKept(first, 2);
  const shown = await w.screenLines(first);
  const third = await context.newPage();
  await third.goto(site.url);
  assert.match(await continueTheOffer(third), /after 2 commands/);
  assert.deepEqual(await linesShowingAgain(third, shown), shown);
  await context.close();
});

test('a game of a seed in the address leaves the game in progress for later', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page);
  for (const move of ['e', 'n']) await w.command(page, move);
  await waitForKept(page, 2);
  const kept = await keptEntry(page);
  await page.goto(site.url + `?seed=${SEED}`);
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await page.isHidden('#kept'), true);
  assert.match(await page.textContent('#message'), /A game in progress is kept in this browser for later/);
  await w.newGame(page);
  await w.command(page, 'e');
  assert.equal(await keptEntry(page), kept, 'the kept game is as it was');
  await page.goto(site.url);
  assert.match(await continueTheOffer(page), /after 2 commands/);
  await context.close();
});

test('New game gives the game in progress up', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page);
  await w.command(page, 'e');
  await waitForKept(page, 1);
  await page.reload();
  await page.waitForSelector('#kept:not([hidden])');
  await page.click('#kept-new');
  await w.waitForRow(page, '*** Press any key ***');
  assert.equal(await keptEntry(page), undefined);
  await context.close();
});

test('what the slot holds that is no game of this page is named in one line, and a new game starts; saves are untouched', async () => {
  const { context, page } = await w.open(site);
  await page.evaluate((save) => localStorage.setItem('bluedot-markdown:Sam.sav', save), w.savedWith({}));
  await w.newGame(page);
  await w.command(page, 'e');
  await waitForKept(page, 1);
  const good = await keptEntry(page);
  const [format, about, journal] = [good.slice(0, good.indexOf('\n')), JSON.parse(good.split('\n')[1]),
                                    good.slice(good.indexOf('\n', good.indexOf('\n') + 1) + 1)];
  const entry = (changes, rest = journal) => `${format}\n${JSON.stringify({ ...about, ...changes })}\n${rest}`;
  const cases = [
    { what: 'another version of the game', entry: entry({ game: 'elsewhere' }), said: /played in another version of the game/ },
    { what: 'another format', entry: good.replace('format 1', 'format 9'), said: /kept in another format/ },
    { what: 'a journal cut short', entry: entry({}, journal.slice(0, -3)), said: /is cut short/ },
    { what: 'its header cut short', entry: good.slice(0, format.length + 10), said: /is cut short/ },
    { what: 'a seed that is none', entry: entry({ seed: -4 }), said: /is damaged/ },
    { what: 'something else', entry: 'hello', said: /is not one this page wrote/ },
    { what: 'no text at all', entry: 42, said: /is not one this page wrote/ },
  ];
  for (const { what, entry: text, said } of cases) {
    await putEntry(page, text);
    await page.reload();
    await w.waitForRow(page, '*** Press any key ***');
    assert.equal(await page.isHidden('#kept'), true, what);
    const message = await page.textContent('#message');
    assert.match(message, said, what);
    assert.match(message, /^The game in progress kept in this browser [^.]*, so it cannot be continued\.$/, what);
    assert.deepEqual(await w.storedSaves(page), { 'Sam.sav': w.savedWith({}) }, what);
  }
  await context.close();
});

test('a storage that cannot take the game says so once, and the game plays on', async () => {
  const { context, page } = await w.open(site, {
    before: (p) => p.addInitScript(() => {
      // As a full disk answers every write of the page's database.
      IDBObjectStore.prototype.put = function put() {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    }),
  });
  await page.evaluate(() => {
    window.toldNotKept = 0;
    new MutationObserver(() => {
      if (/cannot be kept/.test(document.getElementById('message').textContent)) ++window.toldNotKept;
    }).observe(document.getElementById('message'), { childList: true, characterData: true, subtree: true });
  });
  await w.newGame(page);
  for (const move of ['e', 'w', 'e']) await w.command(page, move);
  assert.equal(await page.evaluate(() => window.toldNotKept), 1);
  assert.match(await page.textContent('#message'), /cannot be kept in this browser: this browser's storage is full/);
  assert.equal(await keptEntry(page), undefined);
  await context.close();
});

test('a game loaded from a save and saved again continues from the save it loaded, and no save is written again', async () => {
  const { context, page } = await w.open(site, { before: w.storing({ 'bluedot-markdown:Sam.sav': w.savedWith({}) }) });
  await w.pastTheIntroduction(page);
  await w.typeLine(page, 'y');
  await w.waitForRow(page, 'Enter your name?');
  await w.typeLine(page, 'Sam');
  await w.skipPausesUntil(page, '>');
  await w.command(page, 'e');
  assert.deepEqual(await w.command(page, 'save'), ['Saving Sam...', 'Done.']);
  await w.command(page, 'e');
  await waitForKept(page, 3);
  const shown = await w.screenLines(page);
  const saves = await w.storedSaves(page);
  assert.notEqual(saves['Sam.sav'], w.savedWith({}), 'saved over the file it was loaded from');
  // Lost without a leave-page event.
  await page.close({ runBeforeUnload: false });

  const again = await context.newPage();
  await again.goto(site.url);
  await continueTheOffer(again);
  assert.deepEqual(await linesShowingAgain(again, shown), shown);
  assert.deepEqual(await w.storedSaves(again), saves, 'the saves as they were');
  await context.close();
});
