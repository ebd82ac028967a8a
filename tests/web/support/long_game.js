// A long game in the page, played as fast as the page takes it: in the
// reading view, command lines of "look" put in the field many at a time
// (the game reads them one by one without a break), each question of a new
// game answered, each key wait given the Continue button and each pause cut
// short, game after game as the mall closes. For the tests that hold the
// page's cost flat over a long game, and for the bench.
'use strict';

// In the page: plays until the game has read `commands` command lines since
// the call, `batch` at most put in at once; gives how many it read.
function playInPage({ commands, batch }) {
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
    while (read < commands) {
      const last = lastLine();
      const line = last ? last.textContent : '';
      const answer = answers.find(([question]) => question.test(line));
      if (!go.hidden) {
        go.click();
      } else if (line === '>' && last !== used) {
        used = last;
        for (let i = Math.min(batch, commands - read); i > 0; --i) submit('look');
      } else if (answer) {
        submit(answer[1]);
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

// Plays `commands` command lines in the page's reading view; gives how
// many the game read.
async function playLong(page, commands, batch = 40) {
  return page.evaluate(playInPage, { commands, batch });
}

module.exports = { playLong };
