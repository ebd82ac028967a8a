// A static server for the site folder, on 127.0.0.1 only: `make web-play`,
// the browser tests and the bench use it. The site needs nothing of a
// server but its files (the .wasm as application/wasm), so any static host
// serves it just as well.
//
//   node serve.js SITE_FOLDER [PORT]     (PORT 0 or none: any free port)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.sav': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the folder; resolves to the server once it listens.
function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    // A folder's address is its index.html, as on any static host (the
    // site may be served from a folder of its own).
    const wanted = decodeURIComponent(address.pathname.endsWith('/') ? `${address.pathname}index.html` : address.pathname);
    const file = path.join(root, path.normalize(wanted));
    if (!file.startsWith(root + path.sep) || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.js SITE_FOLDER [PORT] (the folder that `make web` builds)');
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then((server) => {
    console.log(`Blue Dot Markdown is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  }, (error) => {
    console.error(`Cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
