// Saves in the browser: the same 69-line file as the terminal game writes,
// kept in the page's storage, loaded after a reload, moved to and from the
// disk with the two buttons; a file that is no save is refused, and a save
// that cannot be stored leaves the earlier one as it was.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const w = require('./support/page.js');

const FIXTURES = process.env.BLUEDOT_FIXTURES || path.join(__dirname, '../transcripts/save/fixtures');
const fixture = (name) => fs.readFileSync(path.join(FIXTURES, name));
// The page keeps each byte of a file as one character of the stored text.
const asStored = (bytes) => Buffer.from(bytes).toString('latin1');

let site;
test.before(async () => { site = await w.start(); });
test.after(async () => { await site.stop(); });


// From the title to the loader's question, answered with the name.
async function loadSaved(page, name) {
  await w.waitForRow(page, '*** Press any key ***');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  await w.waitForRow(page, /^Are you playing a saved game/);
  await w.typeLine(page, 'y');
  await w.waitForRow(page, 'Enter your name?');
  await w.typeLine(page, name);
  await w.waitForRow(page, 'Alright, man! Hold on while I load it up...');
}

test('a save lands in the browser byte for byte, and a reloaded page loads it', async () => {
  const { context, page } = await w.open(site);
  await w.newGame(page, 'Sam', 'cool');
  // Saved as the first command of a new game: the terminal game's file.
  assert.deepEqual(await w.command(page, 'save'), ['Saving Sam...', 'Done.']);
  assert.deepEqual(await w.storedSaves(page), { 'Sam.sav': asStored(fixture('new_game.sav')) });
  assert.deepEqual(await page.$$eval('#saves option', (options) => options.map((option) => option.textContent)),
                   ['(choose one)', 'Sam']);

  // One move on, saved again under the same name: the second save counts.
  const [, roomTitle] = await w.command(page, 'n');
  assert.deepEqual(await w.command(page, 'save'), ['Saving Sam...', 'Done.']);
  const stored = (await w.storedSaves(page))['Sam.sav'].split('\r\n');
  assert.equal(stored.length, 70, '69 lines, each ended with CR LF');
  assert.notEqual(stored[22], ' 46 ', 'line 23 holds the new room');

  // The game in progress is offered first; a new game is where a save loads.
  await page.reload();
  await page.click('#kept-new');
  await loadSaved(page, 'Sam');
  await w.skipPausesUntil(page, '>');
  assert.equal((await w.screenLines(page))[0], roomTitle);
  await context.close();
});

test('a save file moves from the disk into the browser and back, byte for byte', async () => {
  const { context, page } = await w.open(site);
  await w.waitForRow(page, '*** Press any key ***');
  for (const [file, name] of [['new_game.sav', 'Sam'], ['lf_ends.sav', null]]) {
    const bytes = fixture(file);
    await page.setInputFiles('#upload-file', { name: file, mimeType: 'application/octet-stream', buffer: bytes });
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    const said = await page.locator('#message').textContent();
    assert.match(said, /^(Stored|Replaced) the saved game of /, said);
    const who = name || /saved game of (.*?)\. To play it/.exec(said)[1];
    assert.equal((await w.storedSaves(page))[`${who}.sav`], asStored(bytes), file);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });

    await page.selectOption('#saves', `${who}.sav`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), `${who}.sav`);
    assert.deepEqual(fs.readFileSync(await download.path()), bytes, `${file} comes back as it went in`);
  }
  // And the game plays the file that came from the disk.
  await page.click('#screen');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('x');
  await w.waitForRow(page, /^Are you playing a saved game/);
  await w.typeLine(page, 'y');
  await w.waitForRow(page, 'Enter your name?');
  await w.typeLine(page, 'Sam');
  await w.skipPausesUntil(page, '>');
  assert.equal((await w.screenLines(page))[0], 'Outside Speaksville Mall (in a parking lot)');
  await context.close();
});

test('a file that is no save of the game is refused, and nothing is stored', async () => {
  const newGame = fixture('new_game.sav').toString('latin1');
  const lines = newGame.split('\r\n');
  const withLine = (number, text) => lines.map((line, i) => (i === number - 1 ? text : line)).join('\r\n');
  const cases = [
    { name: 'truncated.sav', bytes: fixture('truncated.sav'), reason: 'Input past end of file' },
    { name: 'room_51.sav', bytes: fixture('room_51.sav'), reason: 'Save file line 23 (room): not a room from 1 to 50' },
    { name: 'empty.sav', bytes: Buffer.alloc(0), reason: 'Input past end of file' },
    { name: 'picture.png', bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]),
      reason: 'Save file line 1 (stoned): not a whole number of at most 15 digits' },
    { name: 'gold.sav', bytes: Buffer.from(withLine(15, ' fifty '), 'latin1'),
      reason: 'Save file line 15 (gold): not a whole number of at most 15 digits' },
    { name: 'path.sav', bytes: Buffer.from(withLine(24, '../Sam'), 'latin1'),
      reason: 'Save file line 24 (player_name): not a name a save file can have' },
    { name: 'huge.sav', bytes: Buffer.alloc(100 * 1024, ' 0 \r\n'), reason: 'it is far too long' },
    // The game saves it again as "<name>.sav", written first as
    // "<name>.sav.tmp": 255 bytes at most, so a name of 247 at most.
    { name: 'long.sav', bytes: Buffer.from(withLine(24, 'S'.repeat(300)), 'latin1'),
      reason: "Save file line 24 (player_name): a name too long for a save file's name" },
    { name: 'longer.sav', bytes: Buffer.from(withLine(24, 'S'.repeat(248)), 'latin1'),
      reason: "Save file line 24 (player_name): a name too long for a save file's name" },
    { name: 'bytes.sav', bytes: Buffer.from(withLine(24, '\xff\xfe'), 'latin1'), notText: true,
      reason: "holds a player's name that is not UTF-8 text, which this page could neither show nor type" },
  ];
  const { context, page } = await w.open(site);
  await w.waitForRow(page, '*** Press any key ***');
  const upload = async (name, bytes) => {
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    await page.setInputFiles('#upload-file', { name, mimeType: 'application/octet-stream', buffer: bytes });
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    return page.locator('#message').textContent();
  };
  for (const { name, bytes, reason, notText } of cases) {
    const said = await upload(name, bytes);
    assert.ok(said.startsWith(notText ? `${name} ${reason}` : `${name} is not a save file of this game`), said);
    assert.ok(said.includes(reason), `${name}: ${said}`);
    assert.ok(said.endsWith('Nothing was stored.'), said);
    assert.equal(await page.locator('#message.refused').count(), 1);
    assert.deepEqual(await w.storedSaves(page), {}, name);
  }
  assert.equal(await page.locator('#download').isDisabled(), true);
  // The longest name the game can save under, and one in UTF-8 letters
  // beyond ASCII, are stored.
  for (const name of ['S'.repeat(247), 'Zoë']) {
    const said = await upload('edge.sav', Buffer.from(withLine(24, name), 'utf8'));
    assert.match(said, /^Stored the saved game of /, said);
    assert.ok(Object.keys(await w.storedSaves(page)).includes(Buffer.from(`${name}.sav`, 'utf8').toString('latin1')));
  }
  await context.close();
});

// Fills the page's storage to the last character it takes.
async function fillStorage(page) {
  return page.evaluate(() => {
    let size = 1 << 22;
    let count = 0;
    while (size >= 1) {
      try {
        localStorage.setItem(`filler-${count}`, 'f'.repeat(size));
        ++count;
      } catch (error) {
        if (error.name !== 'QuotaExceededError') throw error;
        size = Math.floor(size / 2);
      }
    }
    return count;
  });
}

test('a save that the storage cannot take keeps the earlier one, and play goes on', async () => {
  const cases = [
    { why: 'full storage', said: 'Save failed: Browser storage full', spoil: async (page) => { await fillStorage(page); } },
    {
      why: 'storage switched off',
      said: 'Save failed: Browser storage is switched off',
      // As a browser that keeps the site's storage off: its very name throws.
      spoil: async (page) => {
        await page.evaluate(() => {
          window.realStorage = Object.getOwnPropertyDescriptor(window, 'localStorage');
          Object.defineProperty(window, 'localStorage', {
            configurable: true,
            get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
          });
        });
        return () => page.evaluate(() => Object.defineProperty(window, 'localStorage', window.realStorage));
      },
    },
  ];
  for (const { why, said, spoil } of cases) {
    const { context, page } = await w.open(site);
    await w.newGame(page, 'Sam', 'cool');
    await w.command(page, 'save');
    const earlier = await w.storedSaves(page);
    const [, moved] = await w.command(page, 'n');
    const restore = await spoil(page);
    assert.deepEqual(await w.command(page, 'save'),
                     ['Saving Sam...', said, 'Nothing was saved; any earlier save is kept as it was.'], why);
    // The game goes on.
    const [title] = await w.command(page, 'l');
    assert.equal(title, moved);
    if (restore) await restore();
    const saves = await page.evaluate(() => Object.keys(localStorage).filter((key) => !key.startsWith('filler-')));
    assert.deepEqual(saves, ['bluedot-markdown:Sam.sav'], `${why}: no half-written save is left`);
    assert.deepEqual(await w.storedSaves(page), earlier, `${why}: the earlier save is as it was`);
    await context.close();
  }
});
