// Releases of the page on a server as ordinary static servers are by default (Python's
// http.server, Apache, nginx): Last-Modified and If-Modified-Since, no Cache-Control, so the
// browser keeps files in its HTTP cache as long as their age suggests. It serves whatever release
// it is given, also one still being uploaded.
import { createHash } from "node:crypto";
import http from "node:http";
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { webDir } from "./server.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

function changed(files, name, edit) {
  const before = files.get(name).toString("utf8");
  const after = edit(before);
  if (after === before) throw new Error(`${name} could not be marked`);
  files.set(name, Buffer.from(after, "utf8"));
}

// The built page as release LABEL, its files last modified at MODIFIED. What a load ran can be read
// from the page (see releasesRun): the page, main.js, up_down.js and the module's JavaScript each
// mark the document with LABEL. The worker's list gets their new hashes, worked out here.
export function release(label, modified) {
  const files = new Map(readdirSync(webDir).map((name) => [name, readFileSync(path.join(webDir, name))]));
  changed(files, "index.html", (text) =>
    text.replace('<html lang="en">', `<html lang="en" data-page-release="${label}">`),
  );
  for (const [name, key] of [
    ["main.js", "mainRelease"],
    ["up_down.js", "upDownRelease"],
    ["rlc-page.js", "moduleRelease"],
  ]) {
    changed(files, name, (text) => `${text}\n;document.documentElement.dataset.${key} = "${label}";\n`);
  }
  changed(files, "sw.js", (text) => {
    const list = /const FILES = (\{[^\n]*\});/.exec(text);
    const hashes = JSON.parse(list[1]);
    for (const name of Object.keys(hashes)) hashes[name] = sha256(files.get(name));
    return text
      .replace(list[0], `const FILES = ${JSON.stringify(hashes)};`)
      .replace(/const RELEASE = "[^"]*";/, `const RELEASE = "test-${label}";`);
  });
  return new Map([...files].map(([name, bytes]) => [name, { bytes, modified }]));
}

// NEWER uploaded file by file in the zip's order (by name) up to and with LAST; the rest is OLDER's.
export function uploadedUpTo(newer, older, last) {
  return new Map([...newer.keys()].map((name) => [name, (name <= last ? newer : older).get(name)]));
}

export async function startReleaseServer() {
  let files = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://host").pathname.slice(1));
    const file = files.get(name || "index.html");
    if (!file || !["GET", "HEAD"].includes(request.method)) {
      response.writeHead(404).end();
      return;
    }
    // HTTP dates are whole seconds.
    const modified = Math.floor(file.modified.getTime() / 1000) * 1000;
    const headers = { "Last-Modified": new Date(modified).toUTCString() };
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (since >= modified) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Type"] = TYPES[path.extname(name || "index.html")] ?? "application/octet-stream";
    headers["Content-Length"] = file.bytes.length;
    response.writeHead(200, headers).end(request.method === "HEAD" ? undefined : file.bytes);
  });
  await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    serve(release) {
      files = release;
    },
    async stop() {
      server.closeAllConnections();
      await new Promise((closed) => server.close(closed));
    },
  };
}
