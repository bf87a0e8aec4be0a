// serve.js -- a static file server for the page, on 127.0.0.1 only. Each
// file is fetched anew at each load, though the browser may keep it as
// hosts let it; server.sent lists what it has sent, [path, bytes].
//   node serve.js FOLDER [PORT]   (port 0: any free one; prints the URL)

'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

function serve(folder, port) {
    const root = path.resolve(folder);
    const server = http.createServer((req, res) => {
        let name;
        try {
            name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        } catch (e) {
            res.writeHead(400).end();
            return;
        }
        if (name.includes('\0')) {
            res.writeHead(400).end();
            return;
        }
        if (name.endsWith('/'))
            name += 'index.html';
        const file = path.join(root, path.normalize(name));
        // Nothing outside the folder.
        if (!file.startsWith(root + path.sep)) {
            res.writeHead(403).end();
            return;
        }
        fs.readFile(file, (err, bytes) => {
            if (err) {
                res.writeHead(404).end();
                return;
            }
            res.writeHead(200, {
                'Content-Type': TYPES[path.extname(file)] ||
                                'application/octet-stream',
                'Cache-Control': 'no-cache',
            });
            res.end(bytes);
            server.sent.push([name, bytes.length]);
        });
    });
    server.sent = [];
    return new Promise((resolve) => {
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

module.exports = {serve};

if (require.main === module) {
    serve(process.argv[2] || '.', Number(process.argv[3] || 8000))
        .then((s) => console.log('http://127.0.0.1:' + s.address().port + '/'));
}
