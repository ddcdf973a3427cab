// What the browser tests share: the page's own server, the native rlc-plot's files as the reference,
// and reading the page as the user sees it. The window draws each command on the canvas the last
// one left, and its pen goes on from where it stopped, so rlc-plot's picture is the page's after
// the first command that draws; later ones are checked by their label and description.
import { test as base, expect } from "@playwright/test";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { PNG } from "pngjs";
import { root, startServer, webDir } from "./server.mjs";

export { root, startServer };

export const rlcPlotPath = path.resolve(
  root,
  process.env.RLC_PLOT ?? "build/release/src/cli/rlc_plot/rlc-plot",
);

export const WIDTH = 600;
export const HEIGHT = 500;

const referenceCache = new Map();

// rlc-plot's outcome for the inputs, each given as the field text with "." (rlc-plot's only
// separator): status, the printed lines and the bytes of its PNG and CSV, null where it wrote none.
export function rlcPlot({ U0 = "2", R = "1", L = "1", C = "1", T = "5", span = 10, scale = 10 } = {}) {
  const args = [`--U0=${U0}`, `--R=${R}`, `--L=${L}`, `--C=${C}`, `--T=${T}`];
  args.push(`--span=${span}`, `--scale=${scale}`);
  const key = args.join(" ");
  if (referenceCache.has(key)) return referenceCache.get(key);
  if (!existsSync(rlcPlotPath)) throw new Error(`no ${rlcPlotPath}; build rlc-plot or set RLC_PLOT`);
  const folder = mkdtempSync(path.join(tmpdir(), "rlc-web-"));
  const png = path.join(folder, "plot.png");
  const csv = path.join(folder, "plot.csv");
  const run = spawnSync(rlcPlotPath, [...args, `--png=${png}`, `--csv=${csv}`], {
    encoding: "utf8",
  });
  const read = (file) => (existsSync(file) ? readFileSync(file) : null);
  const result = {
    status: run.status,
    stdout: run.stdout,
    stderr: run.stderr,
    png: read(png),
    csv: read(csv),
  };
  rmSync(folder, { recursive: true });
  result.rgba = result.png && Buffer.from(PNG.sync.read(result.png).data);
  referenceCache.set(key, result);
  return result;
}

// The label rlc-plot prints first ("I = 1.82 A"), with the page's decimal symbol.
export function referenceLabel(reference, decimal) {
  const line = reference.stdout.split("\n")[0];
  expect(line).toMatch(/^I = -?\d+\.\d\d A$/);
  return line.replace(".", decimal);
}

export const test = base.extend({
  server: [
    // eslint-disable-next-line no-empty-pattern
    async ({}, use) => {
      const server = await startServer();
      await use(server);
      await server.stop();
    },
    { scope: "worker" },
  ],
});
export { expect };

// LANG null leaves the decimal symbol to the browser's language.
export async function openPage(page, url, lang = "en") {
  await page.goto(lang === null ? url : `${url}?lang=${lang}`);
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
}

// Two frames: whatever the command painted, directly or in the next frame, is on the canvas.
export async function settle(page) {
  await page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))),
  );
}

export async function canvasPixels(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById("pb");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let text = "";
    for (let at = 0; at < data.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(at, at + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(encoded, "base64");
}

// Pixel for pixel, saying where the first difference is rather than printing a megabyte.
export function expectSamePixels(actual, expected, what) {
  expect(actual.length, `${what}: size`).toBe(WIDTH * HEIGHT * 4);
  let differing = 0;
  let first = -1;
  for (let at = 0; at < actual.length; at += 4) {
    if (actual.readUInt32BE(at) !== expected.readUInt32BE(at)) {
      if (first < 0) first = at / 4;
      ++differing;
    }
  }
  const where = first < 0 ? "" : ` first at x ${first % WIDTH}, y ${Math.floor(first / WIDTH)}`;
  expect(differing, `${what}: differing pixels${where}`).toBe(0);
}

export async function fillFields(page, fields) {
  for (const [id, text] of Object.entries(fields)) await page.locator(`#${id}`).fill(text);
}

export async function click(page, selector) {
  await page.locator(selector).click();
  await settle(page);
}

export const label = (page) => page.locator("#lblImean");

// Chromium's own accessibility node of the element: name, description, role, ignored.
export async function axNode(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { root: document } = await cdp.send("DOM.getDocument", { depth: 0 });
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: document.nodeId, selector });
    const { nodes } = await cdp.send("Accessibility.getPartialAXTree", {
      nodeId,
      fetchRelatives: false,
    });
    const node = nodes[0];
    return {
      role: node.role?.value,
      name: node.name?.value ?? "",
      description: node.description?.value ?? "",
      ignored: node.ignored,
    };
  } finally {
    await cdp.detach();
  }
}

export async function expectErrorBox(page, message) {
  const box = page.locator("#errorBox");
  await expect(box).toBeVisible();
  // showModal: the page behind it is inert until the box goes.
  expect(await box.evaluate((dialog) => dialog.open && dialog.matches(":modal"))).toBe(true);
  // The desktop's box is titled after its executable, rlc-circuit.
  await expect(page.locator("#errorBoxTitle")).toHaveText("rlc-circuit");
  await expect(page.locator("#errorBoxMessage")).toHaveText(message);
  await page.locator("#errorBoxOk").click();
  await expect(box).toBeHidden();
}

// The .ui file's widgets: name, parent's name, geometry, texts and the tab order.
export function readForm() {
  const xml = readFileSync(path.join(root, "src/ui/main_form.ui"), "utf8");
  const widgets = new Map();
  const stack = [];
  const tokens = /<widget class="[^"]+" name="(\w+)">|<\/widget>|<rect><x>(\d+)<\/x><y>(\d+)<\/y><width>(\d+)<\/width><height>(\d+)<\/height><\/rect>|<property name="(\w+)"(?: stdset="0")?>\s*<(?:string|cstring)(?: notr="true")?(?:\/>|>([^<]*)<\/(?:string|cstring)>)/g;
  for (const token of xml.matchAll(tokens)) {
    if (token[1]) {
      const widget = { name: token[1], parent: stack.at(-1)?.name, props: {} };
      widgets.set(widget.name, widget);
      stack.push(widget);
    } else if (token[0] === "</widget>") {
      stack.pop();
    } else if (token[2] !== undefined) {
      const [x, y, width, height] = token.slice(2, 6).map(Number);
      stack.at(-1).rect = { x, y, width, height };
    } else {
      stack.at(-1).props[token[6]] = token[7] ?? "";
    }
  }
  const tabOrder = [...xml.matchAll(/<tabstop>(\w+)<\/tabstop>/g)].map((m) => m[1]);
  return { widgets, tabOrder };
}

// Every file of the served folder is in the worker's caches, not only those a load fetched; the
// worker itself is the browser's to keep.
export async function expectWholeFolderCached(page) {
  const cached = await page.evaluate(async () => {
    const names = [];
    for (const key of await caches.keys()) {
      for (const request of await (await caches.open(key)).keys()) {
        names.push(new URL(request.url).pathname.slice(1));
      }
    }
    return names;
  });
  for (const name of readdirSync(webDir).filter((name) => name !== "sw.js")) {
    expect(cached, `${name} cached`).toContain(name);
  }
}
