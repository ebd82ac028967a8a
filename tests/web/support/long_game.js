// A long game in the page, played as fast as the page takes it: in the
// reading view, command lines of "look" put in the field many at a time
// (the game reads them one by one without a break), each question of a new
// game answered, each key wait given the Continue button and each pause cut
// short, game after game as the mall closes. For the tests that hold the
// page's cost flat over a long game, and for the bench.
'use strict';

// In the page: plays until the game has read `commands` command lines since
// the call, `batch` at most put in at once; with `fresh`, then quits and
// plays on to a new game's first prompt. Gives how many lines it read.
function playInPage({ commands, batch, fresh }) {
  const field = document.getElementById('command');
  const form = document.getElementById('command-form');
  const go = document.getElementById('continue');
  const log = document.getElementById('log');
  // Every command line read starts with its prompt, a ">" not spoken: one
  // in each burst it was put in with.
  let read = 0;
  const prompts = new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === 1) read += node.querySelectorAll('span[aria-hidden="true"]').length;
      }
    }
  });
  prompts.observe(log, { childList: true });
  const lastLine = () => (log.lastElementChild && log.lastElementChild.querySelector('span.line:last-of-type')) || null;
  const answers = [[/\(y\/n\):$/, 'n'], [/what is your name, man\?$/, 'Sam'], [/etc\.\):$/, 'cool']];
  const submit = (line) => {
    field.value = line;
    form.requestSubmit();
  };
  const later = () => new Promise((resolve) => setTimeout(resolve, 0));
  return (async () => {
    // The prompt the last lines went to: the next go to a prompt after it.
    let used = null;
    // With `fresh`: "quit" once the lines are read, then "started" once the
    // new game's title is answered.
    let stage = 'play';
    for (;;) {
      if (read >= commands && (!fresh || stage === 'play')) {
        if (!fresh) break;
        stage = 'quit';
      }
      const last = lastLine();
      const line = last ? last.textContent : '';
      const answer = answers.find(([question]) => question.test(line));
      if (!go.hidden) {
        go.click();
      } else if (line === '>' && last !== used) {
        if (stage === 'started') break;
        used = last;
        if (stage === 'quit') submit('quit');
        else for (let i = Math.min(batch, commands - read); i > 0; --i) submit('look');
      } else if (answer) {
        submit(answer[1]);
        if (stage === 'quit' && answer[1] === 'cool') stage = 'started';
      } else {
        // A pause: a key in the field ends it.
        field.dispatchEvent(new Event('input'));
      }
      await later();
      // The last batch's prompts are counted once its bursts are in.
      await later();
    }
    prompts.disconnect();
    return read;
  })();
}

// Plays `commands` command lines in the page's reading view (with
// `fresh`, then on to a new game's first prompt); gives how many the game
// read.
async function playLong(page, commands, { batch = 40, fresh = false } = {}) {
  return page.evaluate(playInPage, { commands, batch, fresh });
}

module.exports = { playLong };
