// A static web server of folders for the page's tests, as ordinary servers
// serve files: each with its type and its file's date as Last-Modified, a
// 304 to a request that has it already, no Cache-Control (so the browser's
// HTTP cache judges freshness by the date), nothing for a folder itself.
// Over https with a certificate made for the test where asked.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer as createHttpServer } from 'node:http';
import { createServer as createHttpsServer } from 'node:https';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A self-signed certificate for 127.0.0.1, made by openssl for this run.
function certificate() {
  const dir = mkdtempSync(join(tmpdir(), 'stvor-tls-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2',
    '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
    '-keyout', join(dir, 'key.pem'), '-out', join(dir, 'cert.pem')], { stdio: 'ignore' });
  return { key: readFileSync(join(dir, 'key.pem')), cert: readFileSync(join(dir, 'cert.pem')) };
}

// Serves `root` (the URL path maps onto it) and gives back
// { origin, served (the paths asked for), close() }.
export async function serve(root, { tls = false } = {}) {
  const served = [];
  const handler = async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    served.push(path);
    try {
      const file = join(root, path);
      const info = await stat(file);
      if (!info.isFile()) throw new Error('not a file');
      const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
      const since = request.headers['if-modified-since'];
      if (since && new Date(since) >= modified) {
        response.writeHead(304, { 'Last-Modified': modified.toUTCString() });
        response.end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
        'Last-Modified': modified.toUTCString(),
      });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  };
  const server = tls ? createHttpsServer(certificate(), handler) : createHttpServer(handler);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `${tls ? 'https' : 'http'}://127.0.0.1:${server.address().port}`;
  let closed = false;
  return {
    origin,
    served,
    close: () => new Promise((resolve) => {
      if (closed) { resolve(); return; }
      closed = true;
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}
