// Fills the page's "How to play" and "Hints" from the README and the
// walkthrough, at build time, so the page says what they say, and its
// version and where bug reports go.
//
//   node page_text.js INDEX_HTML README WALKTHROUGH OUTPUT VERSION BUG_WHERE
'use strict';

const fs = require('fs');

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// The little markdown these two files use: paragraphs, `code`, **bold**,
// ### headings and the walkthrough's own <details> blocks.
function inline(text) {
  return escape(text)
    .replace(/`([^`]+)`/g, '<code>$1</code>')
    .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>');
}

// A hint's button is named with the question it answers ("Hint 1: Where is
// the pricing gun?"), the question read out but not shown again.
function toHtml(markdown) {
  const out = [];
  let paragraph = [];
  let question = null;
  const endParagraph = () => {
    if (paragraph.length) out.push(`<p>${inline(paragraph.join(' '))}</p>`);
    paragraph = [];
  };
  for (const line of markdown.split('\n')) {
    const heading = /^###\s+(.*)$/.exec(line);
    if (heading) {
      endParagraph();
      question = heading[1];
      out.push(`<h3>${inline(question)}</h3>`);
    } else if (/^<\/?details>/.test(line.trim())) {
      endParagraph();
      out.push(line.trim().replace(/<summary>([^<]*)<\/summary>/, (all, text) => {
        const asked = question ? `<span class="visually-hidden">: ${inline(question)}</span>` : '';
        return `<summary>${escape(text)}${asked}</summary>`;
      }));
    } else if (line.trim() === '') {
      endParagraph();
    } else {
      paragraph.push(line.trim());
    }
  }
  endParagraph();
  return out.join('\n');
}

// The text of a markdown section, from its heading to the next of its level.
function section(markdown, heading) {
  const lines = markdown.split('\n');
  const start = lines.indexOf(heading);
  if (start < 0) throw new Error(`no section "${heading}"`);
  const level = heading.split(' ')[0];
  let end = start + 1;
  while (end < lines.length && !(lines[end].startsWith(level + ' ') || lines[end].startsWith('# '))) ++end;
  return lines.slice(start + 1, end).join('\n');
}

const [indexFile, readmeFile, walkthroughFile, outputFile, version, bugWhere] = process.argv.slice(2);
const readme = fs.readFileSync(readmeFile, 'utf8');
const walkthrough = fs.readFileSync(walkthroughFile, 'utf8');
// The README's section but its first paragraph, which tells of a terminal's
// keys and piped input: the page says how it starts in its own words before
// it. Its last sentence points at the walkthrough's file: on the page the
// hints are right below.
const howToPlay = section(readme, '## How to play').trim().split(/\n\s*\n/).slice(1).join('\n\n')
  .replace(/`docs\/WALKTHROUGH\.md` has/, 'The hints below have');
const page = fs.readFileSync(indexFile, 'utf8')
  .replace('<!-- how to play -->', toHtml(howToPlay))
  .replace('<!-- hints -->', toHtml(section(walkthrough, '## Hints')))
  .replace(/<!-- version -->/g, escape(version))
  .replace('<!-- bug address -->', escape(bugWhere));
fs.writeFileSync(outputFile, page);
