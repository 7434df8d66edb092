// A small static file server for page tests: one folder, 127.0.0.1 only, a
// port the system picks. Byte ranges are served so that videos can seek.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".mp4": "video/mp4", ".webm": "video/webm", ".m4a": "audio/mp4", ".mp3": "audio/mpeg",
  ".opus": "audio/ogg", ".ogg": "audio/ogg", ".vtt": "text/vtt; charset=utf-8",
  ".jpg": "image/jpeg", ".png": "image/png", ".pdf": "application/pdf", ".txt": "text/plain",
};

// Text a web server would send compressed when asked (compress: true).
const compressible = new Set([".html", ".js", ".css", ".vtt", ".txt"]);

// Resolves with { url, requests, close() }; url ends with "/". requests lists
// every decoded path asked for, in order. With compress, whole text files go
// gzipped to a client that accepts it, as a web server sends them.
function serveFolder(root, { compress = false } = {}) {
  root = path.resolve(root);
  const requests = [];
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    requests.push(name);
    const file = path.join(root, name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404).end();
        return;
      }
      const headers = {
        "Content-Type": types[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Accept-Ranges": "bytes",
        "Cache-Control": "no-store",
      };
      if (compress && !req.headers.range && compressible.has(path.extname(file).toLowerCase()) &&
          /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        fs.readFile(file, (readError, data) => {
          if (readError) return res.writeHead(500).end();
          const body = zlib.gzipSync(data);
          delete headers["Accept-Ranges"];
          res.writeHead(200, { ...headers, "Content-Encoding": "gzip", "Vary": "Accept-Encoding",
            "Content-Length": body.length });
          res.end(req.method === "HEAD" ? undefined : body);
        });
        return;
      }
      let start = 0, end = stat.size - 1, status = 200;
      const range = /^bytes=(\d*)-(\d*)$/.exec(req.headers.range || "");
      if (range && stat.size > 0) {
        if (range[1] === "") start = Math.max(0, stat.size - Number(range[2]));
        else {
          start = Number(range[1]);
          if (range[2] !== "") end = Math.min(end, Number(range[2]));
        }
        if (start > end) {
          res.writeHead(416, { "Content-Range": `bytes */${stat.size}` }).end();
          return;
        }
        status = 206;
        headers["Content-Range"] = `bytes ${start}-${end}/${stat.size}`;
      }
      headers["Content-Length"] = stat.size ? end - start + 1 : 0;
      res.writeHead(status, headers);
      if (req.method === "HEAD" || stat.size === 0) res.end();
      else fs.createReadStream(file, { start, end }).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        close: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}

module.exports = { serveFolder };
