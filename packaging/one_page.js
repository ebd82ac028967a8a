// The whole page in one HTML file, for a player who opens it from disk: the
// built site's index.html with every style sheet and script it loads put
// inside it, and the game's modules in the form that holds its WebAssembly
// (emscripten's SINGLE_FILE), so nothing is fetched from file://.
//
//   node one_page.js SITE_FOLDER OUTPUT.html [MODULE.js]... [--notice FILE]...
//
// Each MODULE.js stands in for the site's file of the same name. Module
// scripts are bundled with esbuild (their imports, dynamic ones too, come
// inside); classic scripts are inlined as they are, and a site file that one
// names in a string (a script it adds at run time) becomes a data: address.
// Each FILE given with --notice goes whole into a comment at the top (the
// licences of what the page holds). The page may name no other file: the
// bundle fails rather than leave a reference that cannot load from disk.
'use strict';

const fs = require('fs');
const path = require('path');
const esbuild = require('esbuild');

function parseArguments(argv) {
  const [site, output, ...rest] = argv;
  const modules = new Map();
  const notices = [];
  for (let i = 0; i < rest.length; ++i) {
    if (rest[i] === '--notice') notices.push(rest[++i]);
    else modules.set(path.basename(rest[i]), path.resolve(rest[i]));
  }
  if (!site || !output || notices.includes(undefined)) {
    console.error('usage: node one_page.js SITE_FOLDER OUTPUT.html [MODULE.js]... [--notice FILE]...');
    process.exit(2);
  }
  return { site: path.resolve(site), output, modules, notices };
}

// One attribute of a tag's text (null when it has none).
function attribute(tag, name) {
  const found = new RegExp(`\\s${name}\\s*=\\s*("([^"]*)"|'([^']*)'|([^\\s>]+))`, 'i').exec(tag);
  return found ? (found[2] ?? found[3] ?? found[4]) : null;
}

// An address inside the page itself, or nothing to load.
function selfContained(address) {
  return /^(data:|#|$)/i.test(address);
}

class OnePage {
  constructor({ site, modules }) {
    this.site = site;
    this.modules = modules;
  }

  // A site file, or the module that stands in for it.
  file(name) {
    const full = path.resolve(this.site, name);
    if (!full.startsWith(this.site + path.sep)) throw new Error(`${name} is outside the site`);
    return this.modules.get(path.basename(full)) ?? full;
  }

  read(name) {
    return fs.readFileSync(this.file(name));
  }

  // esbuild reads the stand-in modules in place of the site's files.
  standIns() {
    const page = this;
    return {
      name: 'stand-ins',
      setup(build) {
        build.onLoad({ filter: /\.m?js$/ }, (args) => {
          const standIn = page.modules.get(path.basename(args.path));
          if (!standIn || !args.path.startsWith(page.site + path.sep)) return undefined;
          return { contents: fs.readFileSync(standIn, 'utf8'), loader: 'js', resolveDir: path.dirname(args.path) };
        });
      },
    };
  }

  async moduleScript(name) {
    const result = await esbuild.build({
      entryPoints: [path.join(this.site, name)],
      bundle: true,
      format: 'esm',
      platform: 'browser',
      write: false,
      legalComments: 'inline',
      minify: true,
      charset: 'utf8',
      logLevel: 'error',
      plugins: [this.standIns()],
    });
    return result.outputFiles[0].text;
  }

  // A classic script as it is, but a site file it names in a string (a
  // script it adds to the page later) becomes a data: address.
  async classicScript(name, inlined) {
    let text = this.read(name).toString('utf8');
    text = text.replace(/(['"])([\w.-]+\.js)\1/g, (whole, quote, named) => {
      if (inlined.has(named) || !fs.existsSync(this.file(named))) return whole;
      return quote + 'data:text/javascript;base64,' + this.read(named).toString('base64') + quote;
    });
    // Checked, shortened and escaped for a <script> element by esbuild; its
    // top-level names stay the page's globals.
    const result = await esbuild.transform(text, { loader: 'js', minify: true, legalComments: 'inline', charset: 'utf8',
                                                   logLevel: 'error' });
    return result.code;
  }

  styleSheet(name) {
    return this.read(name).toString('utf8').replace(/<\/style/gi, '<\\/style');
  }

  async html() {
    const index = fs.readFileSync(path.join(this.site, 'index.html'), 'utf8');
    const parts = [];
    let at = 0;
    const tags = /<script\b[^>]*>\s*<\/script\s*>|<link\b[^>]*>/gi;
    const inlined = new Set([...index.matchAll(tags)].map((found) => attribute(found[0], 'src')).filter(Boolean));
    for (let found; (found = tags.exec(index)) !== null;) {
      parts.push(index.slice(at, found.index));
      at = found.index + found[0].length;
      const tag = found[0];
      if (/^<script/i.test(tag)) {
        const source = attribute(tag, 'src');
        if (source === null) {
          parts.push(tag);
        } else if ((attribute(tag, 'type') || '').toLowerCase() === 'module') {
          parts.push(`<script type="module">\n${await this.moduleScript(source)}</script>`);
        } else {
          parts.push(`<script>\n${await this.classicScript(source, inlined)}</script>`);
        }
        continue;
      }
      const relation = (attribute(tag, 'rel') || '').toLowerCase();
      const address = attribute(tag, 'href') || '';
      if (relation === 'stylesheet' && !selfContained(address)) {
        parts.push(`<style>\n${this.styleSheet(address)}</style>`);
      } else if (relation === 'preload' || relation === 'modulepreload') {
        // What it would fetch early is inside the page already.
      } else if (relation === 'icon' && /\.png$/i.test(address)) {
        parts.push(tag.replace(address, 'data:image/png;base64,' + this.read(address).toString('base64')));
      } else if (relation === 'manifest') {
        // Installing the page, and playing it offline, is the served site's:
        // a page opened from a file needs neither.
      } else if (selfContained(address)) {
        parts.push(tag);
      } else {
        throw new Error(`index.html links ${address} (rel ${relation}), which the one page cannot hold`);
      }
    }
    parts.push(index.slice(at));
    const page = parts.join('');
    const outside = /<(?:script|img|link|iframe|source|audio|video)\b[^>]*\s(?:src|href)\s*=\s*["']?(?!data:|#)[^"'\s>]/i.exec(page);
    if (outside) throw new Error(`the page still loads a file: ${outside[0]}`);
    return page;
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  let page = await new OnePage(options).html();
  if (options.notices.length > 0) {
    const notices = options.notices.map((file) => fs.readFileSync(file, 'utf8').trim()).join('\n\n');
    if (notices.includes('--')) throw new Error('a notice holds "--", which would end its comment');
    page = page.replace(/^(<!doctype html>\n?)/i, `$1<!--\n${notices}\n-->\n`);
  }
  fs.writeFileSync(options.output, page);
}

main().catch((error) => {
  console.error(`one_page.js: ${error.message}`);
  process.exit(1);
});
