// A small static server for the built page: node web/serve.mjs FOLDER [PORT]. Loopback only; serves files from
// FOLDER and nothing outside it. Prints the address when it listens. PORT 0 picks a free port.
import {createReadStream, promises as fs} from 'node:fs';
import {createServer} from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

export function serve(folder, port = 8080) {
  const root = path.resolve(folder);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, 'http://localhost');
      const wanted = decodeURIComponent(url.pathname);
      const file = path.resolve(root, '.' + (wanted.endsWith('/') ? wanted + 'index.html' : wanted));
      if (file !== root && !file.startsWith(root + path.sep)) throw Object.assign(new Error('outside'), {status: 403});
      const stat = await fs.stat(file);
      if (!stat.isFile()) throw Object.assign(new Error('not a file'), {status: 404});
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          'Content-Length': stat.size, 'Cache-Control': 'no-cache'});
      if (req.method === 'HEAD') return res.end();
      createReadStream(file).pipe(res);
    } catch (error) {
      const status = error.status || (error.code === 'ENOENT' ? 404 : 500);
      res.writeHead(status, {'Content-Type': 'text/plain'});
      res.end(String(status));
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, port === undefined ? 8080 : Number(port));
  console.log(`serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
}
