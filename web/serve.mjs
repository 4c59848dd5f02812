// Serves the browser build on 127.0.0.1 as a host should: each file with its
// type (.wasm as application/wasm, the manifest as a web app manifest),
// compressed with brotli or gzip when the browser takes it, and the service
// worker never kept by the browser's HTTP cache, so a new build is found at
// the next load. The browser test serves the page through serve(); on its
// own it serves a folder until stopped:
//   node web/serve.mjs [FOLDER] [PORT]      (build/web, 8000)
import { createServer } from 'node:http';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
// Already compressed inside: sent as they are.
const packed = new Set(['.png']);

// Serves `folder` on 127.0.0.1:`port` (0: any free port). `onRequest(path,
// encoding, bytes)` hears of every file sent, with the bytes on the wire.
// Every file is compressed once, before the first request, as a host that
// keeps compressed copies would send it: no request waits for the coder.
export function serve(folder, port = 0, onRequest = () => {}) {
  const site = resolve(folder);
  const cache = new Map();  // path and encoding -> the bytes as sent, per build of the file
  const encoded = (file, encoding, stat) => {
    const key = `${file}|${encoding}|${stat.mtimeMs}|${stat.size}`;
    let body = cache.get(key);
    if (!body) {
      const raw = readFileSync(file);
      body = encoding === 'br'
        ? brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } })
        : encoding === 'gzip' ? gzipSync(raw, { level: 9 }) : raw;
      cache.set(key, body);
    }
    return body;
  };
  for (const name of readdirSync(site)) {
    const file = join(site, name);
    const stat = statSync(file);
    if (!stat.isFile() || packed.has(extname(file))) continue;
    for (const encoding of ['br', 'gzip']) encoded(file, encoding, stat);
  }
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(site, path === '/' ? 'index.html' : path);
    let stat;
    try {
      if (!file.startsWith(site)) throw new Error('outside');
      stat = statSync(file);
      if (!stat.isFile()) throw new Error('not a file');
    } catch {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    const type = extname(file);
    const encoding = packed.has(type) ? '' : /\bbr\b/.test(accepts) ? 'br' : /\bgzip\b/.test(accepts) ? 'gzip' : '';
    // A file asked for again (the service worker keeping the page's files
    // right after the page fetched them) is answered "not modified".
    const tag = `"${stat.size}-${Math.round(stat.mtimeMs)}${encoding ? `-${encoding}` : ''}"`;
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, { 'ETag': tag, 'Vary': 'Accept-Encoding', 'Cache-Control': 'no-cache' });
      res.end();
      onRequest(path, encoding, 0);
      return;
    }
    const body = encoded(file, encoding, stat);
    const headers = {
      'ETag': tag,
      'Content-Type': types[type] || 'application/octet-stream',
      'Content-Length': body.length,
      'Vary': 'Accept-Encoding',
      // The page's files are checked at each load (the service worker keeps
      // its own copies for offline play).
      'Cache-Control': 'no-cache',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    onRequest(path, encoding, body.length);
  });
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = resolve(fileURLToPath(import.meta.url), '../..');
  const folder = process.argv[2] || join(root, 'build/web');
  const port = Number(process.argv[3] || 8000);
  serve(folder, port).then((server) => {
    console.log(`serving ${folder} compressed on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  });
}
