// The browser page measured against bare pages of this machine's own making,
// in one run of headless chromium: page load to the title (in the screen
// view and in the reading view) against a bare xterm.js page writing one
// line; a key to its echo (on the screen, in the reading view's field)
// against a bare page that echoes a key; a one-second pause against a bare
// setTimeout of one second; a line added to a log of 5,000 lines; and the
// sizes of the site's files; and a long game, at 0, 5,000 and 20,000
// commands in both views: Enter to the next painted frame, a key to its
// echo, the page's nodes and its style and layout work per command. Not a
// test: `make bench-web` runs it and writes its section of bench/RESULTS.md.
// And the game in progress continued: from the Continue button to the game
// going on, for the longest game the mall's hours allow.
// BLUEDOT_BENCH_LONG_ONLY=1 runs the long game alone and prints its figures;
// BLUEDOT_BENCH_RESUME_ONLY=1 the same for the continued game;
// BLUEDOT_BENCH_POINTS='[0, 1000]' measures it at other points.
//
//   node bench/web_bench.js SITE_FOLDER RESULTS_FILE
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execSync } = require('child_process');
const { chromium } = require('playwright-core');
const { serve } = require('../src/web/serve.js');
const { playLong } = require('../tests/web/support/long_game.js');

const [SITE, RESULTS] = process.argv.slice(2);
const CHROMIUM = process.env.BLUEDOT_CHROMIUM || '/usr/lib/chromium/chromium';
const LOADS = 15;
const KEYS = 40;
const PAUSES = 6;
const LOG_LINES = 5000;
const APPENDS = 50;
const SECTION = '## The browser page';
// The long game: where it is measured, and how many commands are typed at
// each point in each view (after as many more, typed one at a time, that
// leave the live log as a player's typing leaves it).
const LONG_POINTS = process.env.BLUEDOT_BENCH_POINTS ? JSON.parse(process.env.BLUEDOT_BENCH_POINTS) : [0, 5000, 20000];
const LONG_TYPED = 40;
const LONG_SETTLE = 70;
// The game in progress: the mall closes after 540 command lines of a game
// (9 to 6 o'clock, 60 to the hour), so a game never holds more; continued
// this many times.
const RESUMED_COMMANDS = 530;
const RESUMES = 5;

// Timing inside the page: when a row of the screen (or a line of the log,
// or a text field) first shows a text, and when the last key went down.
// performance.now() counts from the start of the page's navigation.
const INSTRUMENT = () => {
  let lastKey = 0;
  // Whether the page is in a frame's callbacks (xterm.js draws its rows
  // there): a change made then is painted in that very frame.
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frame((time) => {
    window.bench.inFrame = true;
    const channel = new MessageChannel();
    channel.port1.onmessage = () => { window.bench.inFrame = false; };
    channel.port2.postMessage(0);
    callback(time);
  });
  document.addEventListener('keydown', () => { lastKey = performance.now(); }, true);
  const texts = (selector) => [...document.querySelectorAll(selector)].map((row) => row.textContent.replace(/\u00a0/g, ' ').trimEnd());
  const shows = (text) => texts('.xterm-rows > *').includes(text) || texts('#log span.line').includes(text);
  window.bench = {
    // When a row shows the text (at once if it does already).
    shown(text) {
      return new Promise((resolve) => {
        if (shows(text)) return resolve(performance.now());
        const observer = new MutationObserver(() => {
          if (!shows(text)) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      });
    },
    async echo(text) {
      const at = await window.bench.shown(text);
      return at - lastKey;
    },
    // When the log holds a line `count` times.
    logged(text, count) {
      return new Promise((resolve) => {
        const enough = () => texts('#log span.line').filter((line) => line === text).length >= count;
        if (enough()) return resolve(performance.now());
        const observer = new MutationObserver(() => {
          if (!enough()) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      });
    },
    // The long game's timings, from a key's keydown to the frame painted
    // after the view shows what it brought: the key's echo (in the field,
    // or on the screen's last row), or after Enter the next prompt (the
    // log's newest line, or the screen's last row, a lone ">").
    longGame(view) {
      window.bench.long = { view, keys: [], enters: [] };
      if (window.bench.longListening) return;
      window.bench.longListening = true;
      const rowsNow = () => texts('.xterm-rows > *').filter((row) => row !== '');
      const logLast = () => document.querySelector('#log > :last-child span.line:last-of-type');
      const afterFrame = (then) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = then;
        channel.port2.postMessage(0);
      };
      // The time from the start to the end of the frame that paints a change
      // just seen.
      const painted = (start, list) => {
        const done = () => afterFrame(() => list.push(performance.now() - start));
        if (window.bench.inFrame) done();
        else requestAnimationFrame(done);
      };
      document.addEventListener('keydown', (event) => {
        const start = performance.now();
        const timings = window.bench.long;
        const { view } = timings;
        const field = document.getElementById('command');
        if (event.key === 'Enter') {
          const before = logLast();
          const done = () => (view === 'reading' ? logLast() !== before && logLast().textContent === '>'
            : rowsNow()[rowsNow().length - 1] === '>');
          const observer = new MutationObserver(() => {
            if (!done()) return;
            observer.disconnect();
            painted(start, timings.enters);
          });
          observer.observe(document.body, { subtree: true, childList: true, characterData: true });
          return;
        }
        if (view === 'reading') {
          field.addEventListener('input', () => painted(start, timings.keys), { once: true });
          return;
        }
        const wanted = (rowsNow()[rowsNow().length - 1] || '') + event.key;
        const observer = new MutationObserver(() => {
          if (rowsNow()[rowsNow().length - 1] !== wanted) return;
          observer.disconnect();
          painted(start, timings.keys);
        });
        observer.observe(document.querySelector('.xterm-rows'), { subtree: true, childList: true, characterData: true });
      }, true);
    },
    // A text field's echoes, each key's time from its keydown to the frame
    // after the field shows it, gathered as they come.
    watchField(selector) {
      const field = document.querySelector(selector);
      window.bench.fieldEchoes = [];
      field.addEventListener('input', () => {
        const down = lastKey;
        requestAnimationFrame(() => window.bench.fieldEchoes.push(performance.now() - down));
      });
    },
  };
};

// The floors: xterm.js alone, as the game's page loads it.
const FLOOR_PAGE = (script) => `<!doctype html><html><head><meta charset="utf-8">
<link rel="stylesheet" href="xterm.css"></head><body style="background:#000">
<div id="screen"></div><script type="module">
import { Terminal } from './xterm.mjs';
const terminal = new Terminal({ cols: 80, rows: 25 });
window.terminal = terminal;
terminal.open(document.getElementById('screen'));
terminal.focus();
${script}
</script></body></html>`;
const FLOORS = {
  'floor-line.html': "terminal.write('Blue Dot Markdown\\r\\n');",
  'floor-echo.html': "terminal.write('>'); terminal.onData((data) => terminal.write(data));",
  'floor-pause.html': "window.pauseOnce = () => { terminal.write('Done.\\r\\n'); setTimeout(() => terminal.write('>'), 1000); };",
};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
const worst = (values) => Math.max(...values);
const ms = (value) => (value < 10 ? value.toFixed(2) : value.toFixed(1));

async function newPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(15000);
  await context.addInitScript(INSTRUMENT);
  const page = await context.newPage();
  await page.goto(url);
  return { context, page };
}

async function timeLoad(browser, url) {
  const { context, page } = await newPage(browser, url);
  const at = await page.evaluate(() => window.bench.shown('Blue Dot Markdown'));
  await context.close();
  return at;
}

// Each key's echo: the text it completes, and the time from its keydown to
// the echo shown (a row or a log line showing the text).
async function keyEchoes(page, before) {
  const times = [];
  let line = before;
  for (let i = 0; i < KEYS; ++i) {
    const key = String.fromCharCode(97 + (i % 26));
    line += key;
    const echoed = page.evaluate((text) => window.bench.echo(text), line);
    await page.keyboard.press(key);
    times.push(await echoed);
  }
  return times;
}

// A line added to the reading view's log once it holds `lines` lines: the
// page's own log; with `laidOut`, the browser's style and layout of the new
// line too (which it does once a frame, however many lines came).
async function logAppends(page, lines, laidOut) {
  return page.evaluate(async ({ lines: wanted, appends, laidOut: layout }) => {
    const { GameLog } = await import('./log.js');
    const log = new GameLog(document.getElementById('log'));
    const runs = (n) => [{ text: `Line ${n}: you are in the food court. There are many people here chowing down.`,
                           colour: 7, typed: false }, { text: ' (Burp!)', colour: 11, typed: false }];
    // Each line a burst of its own, as when the game waits after each.
    for (let n = log.lines; n < wanted; ++n) {
      log.add(runs(n), true, false);
      log.flush();
    }
    document.body.getBoundingClientRect();
    const times = [];
    for (let i = 0; i < appends; ++i) {
      const start = performance.now();
      log.add(runs(wanted + i), true, false);
      log.flush();
      if (layout) log.element.lastElementChild.getBoundingClientRect();
      times.push(performance.now() - start);
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    return times;
  }, { lines, appends: APPENDS, laidOut });
}

// The game from its title to the first prompt, each answer typed at its
// question, the pauses cut short.
async function toThePrompt(page) {
  await page.evaluate(() => window.bench.shown('*** Press any key ***'));
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  const answers = [['Are you playing a saved game? (y/n):', 'n'], ['Alright, what is your name, man?', 'Sam'],
                   ['weird, pimp, cool, etc.):', 'cool']];
  for (const [question, answer] of answers) {
    await page.evaluate((text) => window.bench.shown(text), question);
    await page.keyboard.type(answer);
    await page.keyboard.press('Enter');
  }
  const prompt = page.evaluate(() => window.bench.shown('>'));
  const skipping = setInterval(() => page.keyboard.press('Backspace').catch(() => {}), 100);
  await prompt;
  clearInterval(skipping);
  await page.waitForTimeout(300);
}

// The long game in one page: played fast to each point in the reading
// view, then in each view some commands typed key by key and timed.
async function longGame(browser, url) {
  const results = [];
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(60000);
  await context.addInitScript(INSTRUMENT);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const metrics = async () => {
    const { metrics: list } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(list.map(({ name, value }) => [name, value]));
  };
  await page.goto(url + '?view=reading&seed=7');
  await page.evaluate(() => window.bench.shown('*** Press any key ***'));
  let played = 0;
  for (const point of LONG_POINTS) {
    // A new game at each point, so that none ends while it is measured.
    if (point > played) played += await playLong(page, point - played, { fresh: true });
    played += await playLong(page, LONG_SETTLE, { batch: 1 });
    for (const view of ['reading', 'screen']) {
      if (view === 'screen') await page.click('#view-switch');
      await page.evaluate((shown) => {
        if (shown === 'reading') document.getElementById('command').focus();
        else document.querySelector('#screen textarea').focus();
      }, view);
      await page.evaluate((shown) => window.bench.longGame(shown), view);
      const before = await metrics();
      for (let i = 0; i < LONG_TYPED; ++i) {
        for (const key of 'look') {
          await page.keyboard.press(key);
          await page.waitForTimeout(15);
        }
        await page.keyboard.press('Enter');
        await page.waitForFunction((n) => window.bench.long.enters.length >= n, i + 1);
      }
      const after = await metrics();
      await cdp.send('HeapProfiler.collectGarbage');
      const held = await metrics();
      const timings = await page.evaluate(() => window.bench.long);
      results.push({
        point, view, keys: timings.keys, enters: timings.enters, nodes: held.Nodes,
        work: ((after.LayoutDuration + after.RecalcStyleDuration - before.LayoutDuration - before.RecalcStyleDuration) * 1000) /
              LONG_TYPED,
        lines: await page.evaluate(() => document.querySelectorAll('#log span.line').length),
      });
      if (view === 'screen') await page.click('#view-switch');
    }
    played += 2 * LONG_TYPED;
  }
  await context.close();
  return results;
}

// A game of `commands` command lines kept, then continued in a new page of
// the same browser profile, RESUMES times: the page's own time from the
// Continue button to the game going on (its replay in, the screen drawn),
// the size of the kept entry, and the time per command.
async function resumes(browser, url, commands) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  context.setDefaultTimeout(60000);
  const page = await context.newPage();
  await page.goto(url + '?view=reading&seed=7');
  await page.waitForSelector('#log span.line');
  const read = await playLong(page, commands, { batch: 40 });
  // Kept whole once the slot's entry counts every command line.
  const keptLength = () => page.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open('bluedot-markdown', 1);
    opening.onsuccess = () => {
      const get = opening.result.transaction('game-in-progress').objectStore('game-in-progress').get('game');
      get.onsuccess = () => {
        opening.result.close();
        const text = get.result || '';
        resolve({ commands: Number((/"commands":(\d+)/.exec(text) || [0, -1])[1]), length: text.length });
      };
    };
  }));
  // The last command line read is kept as the game reads it; the prompt
  // after it once the game waits there (a moment later).
  let entry;
  const until = Date.now() + 60000;
  while ((entry = await keptLength()).commands < read && Date.now() < until) await page.waitForTimeout(100);
  await page.waitForTimeout(500);
  entry = await keptLength();
  await page.close({ runBeforeUnload: false });
  const times = [];
  for (let i = 0; i < RESUMES; ++i) {
    const again = await context.newPage();
    await again.goto(url + '?view=reading');
    await again.click('#kept-continue');
    await again.waitForSelector('body[data-resumed]');
    times.push(Number(await again.getAttribute('body', 'data-resumed')));
    await again.close({ runBeforeUnload: false });
  }
  await context.close();
  return { commands: entry.commands, times, entry: entry.length };
}

function sizes() {
  const files = fs.readdirSync(SITE).filter((file) => !fs.statSync(path.join(SITE, file)).isDirectory()).sort();
  return files.map((file) => {
    const bytes = fs.readFileSync(path.join(SITE, file));
    return { file, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, xterm: file.startsWith('xterm.') };
  });
}

async function main() {
  if (!SITE || !RESULTS) throw new Error('usage: node bench/web_bench.js SITE_FOLDER RESULTS_FILE');
  const floors = fs.mkdtempSync(path.join(os.tmpdir(), 'bluedot-floors-'));
  for (const file of ['xterm.mjs', 'xterm.css']) fs.copyFileSync(path.join(SITE, file), path.join(floors, file));
  for (const [file, script] of Object.entries(FLOORS)) fs.writeFileSync(path.join(floors, file), FLOOR_PAGE(script));
  const game = await serve(SITE);
  const bare = await serve(floors);
  const gameUrl = `http://127.0.0.1:${game.address().port}/`;
  const bareUrl = `http://127.0.0.1:${bare.address().port}/`;
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
  const version = browser.version();

  if (process.env.BLUEDOT_BENCH_LONG_ONLY) {
    console.log(JSON.stringify((await longGame(browser, gameUrl)).map(({ point, view, keys, enters, nodes, work }) =>
      ({ point, view, enter: [median(enters), worst(enters)], key: [median(keys), worst(keys)], nodes, work }))));
    process.exit(0);
  }
  if (process.env.BLUEDOT_BENCH_RESUME_ONLY) {
    const resumed = await resumes(browser, gameUrl, RESUMED_COMMANDS);
    console.log(JSON.stringify({ ...resumed, median: median(resumed.times), worst: worst(resumed.times) }));
    process.exit(0);
  }
  // Loads, the game's and the floor's in turn, so that both meet the same machine.
  const loads = { game: [], reading: [], floor: [] };
  for (let i = 0; i < LOADS; ++i) {
    loads.game.push(await timeLoad(browser, gameUrl + '?view=screen'));
    loads.reading.push(await timeLoad(browser, gameUrl + '?view=reading'));
    loads.floor.push(await timeLoad(browser, bareUrl + 'floor-line.html'));
  }

  const played = await newPage(browser, gameUrl + '?view=screen');
  await toThePrompt(played.page);
  const gameKeys = await keyEchoes(played.page, '>');
  // Enter ends the line of letters; the game answers and shows its prompt.
  await played.page.keyboard.press('Enter');
  await played.page.waitForTimeout(500);
  const pauses = [];
  for (let i = 0; i < PAUSES; ++i) {
    // Each save's "Done." a line of the log more; its prompt the next line.
    const done = played.page.evaluate((n) => window.bench.logged('Done.', n), i + 1);
    await played.page.keyboard.type('save');
    await played.page.keyboard.press('Enter');
    const start = await done;
    const end = await played.page.evaluate((n) => window.bench.logged('>save', n), i + 1)
      .then(() => played.page.evaluate(() => new Promise((resolve) => {
        const log = document.getElementById('log');
        const atPrompt = () => log.lastElementChild && log.lastElementChild.textContent === '>';
        if (atPrompt()) return resolve(performance.now());
        const observer = new MutationObserver(() => {
          if (!atPrompt()) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(log, { subtree: true, childList: true, characterData: true });
      })));
    pauses.push(end - start);
    await played.page.waitForTimeout(100);
  }
  await played.context.close();

  const reading = await newPage(browser, gameUrl + '?view=reading');
  await toThePrompt(reading.page);
  await reading.page.evaluate(() => window.bench.watchField('#command'));
  for (let i = 0; i < KEYS; ++i) {
    await reading.page.keyboard.press(String.fromCharCode(97 + (i % 26)));
    await reading.page.waitForTimeout(30);
  }
  const readingKeys = await reading.page.evaluate(() => window.bench.fieldEchoes);
  await reading.page.keyboard.press('Enter');
  await reading.page.waitForTimeout(500);
  const appendsShort = await logAppends(reading.page, 100, false);
  const appendsLong = await logAppends(reading.page, LOG_LINES, false);
  const laidOutLong = await logAppends(reading.page, LOG_LINES + 200, true);
  await reading.context.close();
  // The same with a short log, laid out, in a page of its own.
  const short = await newPage(browser, gameUrl + '?view=reading');
  await short.page.evaluate(() => window.bench.shown('*** Press any key ***'));
  const laidOutFew = await logAppends(short.page, 100, true);
  await short.context.close();

  const long = await longGame(browser, gameUrl);
  const resumed = await resumes(browser, gameUrl, RESUMED_COMMANDS);

  const echoed = await newPage(browser, bareUrl + 'floor-echo.html');
  await echoed.page.evaluate(() => window.bench.shown('>'));
  const floorKeys = await keyEchoes(echoed.page, '>');
  // The same floor to the painted frame, as the long game measures its keys.
  await echoed.page.evaluate(() => window.bench.longGame('screen'));
  for (let i = 0; i < KEYS; ++i) {
    await echoed.page.keyboard.press(String.fromCharCode(97 + (i % 26)));
    await echoed.page.waitForTimeout(15);
  }
  const floorPainted = await echoed.page.evaluate(() => window.bench.long.keys);
  await echoed.context.close();

  const paused = await newPage(browser, bareUrl + 'floor-pause.html');
  const floorPauses = [];
  for (let i = 0; i < PAUSES; ++i) {
    await paused.page.evaluate(() => terminal.reset());
    const start = await paused.page.evaluate(() => { window.pauseOnce(); return window.bench.shown('Done.'); });
    const end = await paused.page.evaluate(() => window.bench.shown('>'));
    floorPauses.push(end - start);
  }
  await paused.context.close();
  await browser.close();
  await new Promise((resolve) => game.close(resolve));
  await new Promise((resolve) => bare.close(resolve));
  fs.rmSync(floors, { recursive: true, force: true });

  const rows = [
    ['page load to the title on screen', 'ms', `${LOADS} / ${LOADS}`, loads.game, 'bare xterm.js page writing one line', loads.floor],
    ['page load to the title in the reading view', 'ms', `${LOADS} / ${LOADS}`, loads.reading, 'bare xterm.js page writing one line', loads.floor],
    ['a key to its echo on screen', 'ms', `${KEYS} / ${KEYS}`, gameKeys, 'bare xterm.js page echoing the key', floorKeys],
    ['a key to its echo in the reading view\'s field', 'ms', `${KEYS} / ${KEYS}`, readingKeys, 'bare xterm.js page echoing the key', floorKeys],
    [`a line added to a log of ${LOG_LINES} lines`, 'ms', `${APPENDS} / ${APPENDS}`, appendsLong, 'the same to a log of 100 lines', appendsShort],
    [`the same, and laid out by the browser`, 'ms', `${APPENDS} / ${APPENDS}`, laidOutLong, 'the same to a log of 100 lines', laidOutFew],
    ['a pause 1 (save\'s "Done." to the prompt)', 'ms', `${PAUSES} / ${PAUSES}`, pauses, 'bare setTimeout of 1000 ms', floorPauses],
  ];
  const files = sizes();
  const own = files.filter((file) => !file.xterm);
  const total = (list, key) => list.reduce((sum, file) => sum + file[key], 0);
  const kb = (bytes) => (bytes / 1024).toFixed(1);
  let commit = '';
  try {
    commit = execSync('git log -1 --format="%h %s"', { cwd: path.join(__dirname, '..') }).toString().trim();
  } catch (error) {
    commit = 'unknown';
  }

  const text = [
    SECTION,
    '',
    `- Date: ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC`,
    `- Browser: Debian's chromium ${version}, headless, through playwright-core; the site served from 127.0.0.1`,
    `- Page at: ${commit}`,
    '',
    'Each figure beside a floor measured in the same run, timed inside the page from the start of its navigation, ' +
    'or from the key\'s keydown, to the moment the DOM shows the text. Ratio = game / floor.',
    '',
    '| measure | unit | runs | game median | game worst | floor | floor median | floor worst | ratio median | ratio worst |',
    '|---|---|---|---|---|---|---|---|---|---|',
    ...rows.map(([what, unit, runs, mine, floor, theirs]) =>
      `| ${what} | ${unit} | ${runs} | ${ms(median(mine))} | ${ms(worst(mine))} | ${floor} | ${ms(median(theirs))} | ` +
      `${ms(worst(theirs))} | ${(median(mine) / median(theirs)).toFixed(2)} | ${(worst(mine) / worst(theirs)).toFixed(2)} |`),
    '',
    'The reading view\'s figures are held to at most 1.5 times the bare page\'s, and a line added to the long log ' +
    '(the log\'s own work: one line appended, nothing of the log rebuilt) to under 1 ms. The browser\'s style and ' +
    'layout of the new line, once a frame however many lines came, no longer grow with the lines added: the live log ' +
    'keeps its last 400 lines, the older ones leave it for the earlier text.',
    '',
    '### A long game',
    '',
    `One game after another in one page, seeded, as a long evening plays: played fast (command lines of "look" ` +
    `put in many at a time) to each point, then ${LONG_SETTLE} commands one at a time, then in each view ` +
    `${LONG_TYPED} commands typed key by key. Enter: from its keydown to the frame painted after the next prompt ` +
    'shows; key: from its keydown to the frame painted after its echo shows (the field, or the screen\'s row); ' +
    'nodes: the page\'s DOM nodes after a garbage collection; style + layout: the browser\'s own time for them ' +
    '(CDP), per command. Ratio: against the same view at 0 commands.',
    '',
    '| view | commands | Enter median ms | Enter worst ms | key median ms | key worst ms | nodes | style + layout ms per command | ' +
    'live log lines | ratio Enter median | ratio Enter worst | ratio key median | ratio nodes |',
    '|---|---|---|---|---|---|---|---|---|---|---|---|---|',
    ...long.map((at) => {
      const start = long.find((first) => first.view === at.view && first.point === LONG_POINTS[0]);
      const ratio = (a, b) => (a / b).toFixed(2);
      return `| ${at.view} | ${at.point.toLocaleString('en')} | ${ms(median(at.enters))} | ${ms(worst(at.enters))} | ` +
        `${ms(median(at.keys))} | ${ms(worst(at.keys))} | ${at.nodes} | ${ms(at.work)} | ${at.lines} | ` +
        `${ratio(median(at.enters), median(start.enters))} | ${ratio(worst(at.enters), worst(start.enters))} | ` +
        `${ratio(median(at.keys), median(start.keys))} | ${ratio(at.nodes, start.nodes)} |`;
    }),
    `| bare xterm.js page echoing the key | | | | ${ms(median(floorPainted))} | ${ms(worst(floorPainted))} | | | | | | | |`,
    '',
    '### The game in progress continued',
    '',
    `A seeded game of ${resumed.commands} command lines (the mall closes after 540: no game holds more) played in ` +
    `the reading view and kept, then continued ${RESUMES} times in a new page: from the Continue button to the game ` +
    'going on (every key and wait replayed, the log and the screen drawn). Per command: the median over the ' +
    'commands; for 5,000: that figure times 5,000, as a journal of 5,000 commands would take it.',
    '',
    '| commands | kept entry KiB | continue median ms | continue worst ms | per command ms | 5,000 at that rate ms |',
    '|---|---|---|---|---|---|',
    `| ${resumed.commands} | ${kb(resumed.entry * 2)} | ${ms(median(resumed.times))} | ${ms(worst(resumed.times))} | ` +
    `${(median(resumed.times) / resumed.commands).toFixed(3)} | ${ms((median(resumed.times) / resumed.commands) * 5000)} |`,
    '',
    '| file | raw KiB | gzip -9 KiB |',
    '|---|---|---|',
    ...files.map((file) => `| ${file.file}${file.xterm ? ' (xterm.js, from npm)' : ''} | ${kb(file.raw)} | ${kb(file.gzip)} |`),
    `| the game's own files (all but xterm.js) | ${kb(total(own, 'raw'))} | ${kb(total(own, 'gzip'))} |`,
    `| the whole site | ${kb(total(files, 'raw'))} | ${kb(total(files, 'gzip'))} |`,
    '',
  ].join('\n');

  const before = fs.existsSync(RESULTS) ? fs.readFileSync(RESULTS, 'utf8') : '# Benchmark results\n';
  const at = before.indexOf(SECTION);
  const kept = (at < 0 ? before : before.slice(0, at)).replace(/\s*$/, '\n\n');
  fs.writeFileSync(RESULTS, kept + text);
  process.stdout.write(text);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
