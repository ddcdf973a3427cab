// The web page's speed beside the native program's: a RUN from the click to its pixels on the canvas
// against rlc-bench's BM_RunSimulation (the same run, span 30), redraws per second while the time
// span's thumb is dragged, the bytes the page's files take as served and the time from navigation
// to a working form with an empty cache. Run by scripts/bench_web.sh.
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import path from "node:path";
import { chromium } from "@playwright/test";
import { root, webDir, launchOptions, startServer } from "../tests/web/server.mjs";

const benchPath = path.resolve(root, process.env.RLC_BENCH ?? "build/release/bench/rlc-bench");
const runs = 100;
const loads = 10;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function nativeRun() {
  const bench = spawnSync(
    benchPath,
    ["--benchmark_filter=^BM_RunSimulation$", "--benchmark_format=json", "--benchmark_repetitions=5"],
    { encoding: "utf8" },
  );
  if (bench.status !== 0) throw new Error(`${benchPath} failed: ${bench.stderr}`);
  const result = JSON.parse(bench.stdout).benchmarks.find(
    (b) => b.run_name === "BM_RunSimulation" && b.aggregate_name === "median",
  );
  const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[result.time_unit];
  return { realMs: result.real_time * toMs, cpuMs: result.cpu_time * toMs };
}

// Every putImageData stamped, so a command's pixels are timed when they reach the canvas, whether
// the page paints in the click or in a frame after it.
function stampPaints() {
  window.paints = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    if (this.canvas.id === "pb") window.paints.push(performance.now());
    return result;
  };
  new MutationObserver(() => {
    if (document.documentElement.dataset.ready === "true") window.readyAt ??= performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready"] });
}

async function openPage(browser, url) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.addInitScript(stampPaints);
  await page.goto(`${url}?lang=en`);
  await page.waitForFunction(() => window.readyAt !== undefined);
  return { context, page };
}

async function timeRuns(page) {
  await page.locator("#scrT").focus();
  await page.keyboard.press("PageDown");
  await page.keyboard.press("PageDown");
  if ((await page.locator("#scrT").getAttribute("aria-valuenow")) !== "30") {
    throw new Error("the time span did not reach 30");
  }
  return page.evaluate(async (count) => {
    const run = document.getElementById("btnRun");
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    const times = [];
    for (let i = 0; i < count + 5; ++i) {
      await frame();
      const start = performance.now();
      window.paints.length = 0;
      run.click();
      await frame();
      if (window.paints.length === 0) throw new Error("RUN painted nothing");
      if (i >= 5) times.push(window.paints.at(-1) - start);
    }
    return times;
  }, runs);
}

async function timeDrag(page) {
  await page.locator("#scrT").focus();
  await page.keyboard.press("Home");
  const bar = await page.locator("#scrT").boundingBox();
  const thumb = await page.locator("#scrT .thumb").boundingBox();
  await page.evaluate(() => (window.paints.length = 0));
  await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
  await page.mouse.down();
  // About one position per move; Chromium delivers moves at most once a frame, as a real drag's.
  await page.mouse.move(bar.x + bar.width, bar.y + bar.height / 2, { steps: 200 });
  await page.mouse.up();
  const paints = await page.evaluate(() => window.paints);
  if (paints.length < 2) throw new Error("the drag redrew nothing");
  return { redraws: paints.length, perSecond: ((paints.length - 1) * 1000) / (paints.at(-1) - paints[0]) };
}

async function servedBytes(url) {
  let total = 0;
  for (const name of readdirSync(webDir)) {
    const response = await fetch(new URL(name, url));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    total += (await response.arrayBuffer()).byteLength;
  }
  return total;
}

const native = nativeRun();
const server = await startServer();
const browser = await chromium.launch({ ...launchOptions, headless: true });
try {
  const readyTimes = [];
  for (let i = 0; i < loads; ++i) {
    const { context, page } = await openPage(browser, server.url);
    readyTimes.push(await page.evaluate(() => window.readyAt));
    await context.close();
  }
  const { context, page } = await openPage(browser, server.url);
  const runMs = median(await timeRuns(page));
  const drag = await timeDrag(page);
  await context.close();
  const bytes = await servedBytes(server.url);
  const ready = median(readyTimes);
  const ratio = runMs / native.realMs;
  const verdict = (ok) => (ok ? "met" : "MISSED");
  console.log(`native BM_RunSimulation (span 30): real ${native.realMs.toFixed(3)} ms, CPU ${native.cpuMs.toFixed(3)} ms`);
  console.log(`page RUN, click to pixels (span 30, median of ${runs}): ${runMs.toFixed(3)} ms`);
  console.log(`  ratio to native real time: ${ratio.toFixed(2)}x (target within 8x: ${verdict(ratio <= 8)})`);
  console.log(`drag across the time span: ${drag.redraws} redraws, ${drag.perSecond.toFixed(1)} per second (target >= 30: ${verdict(drag.perSecond >= 30)})`);
  console.log(`page files as served: ${bytes} bytes (target < 1 MB: ${verdict(bytes < 1_000_000)})`);
  console.log(`navigation to a working form, empty cache (median of ${loads}): ${ready.toFixed(1)} ms (target < 1 s: ${verdict(ready < 1000)})`);
} finally {
  await browser.close();
  await server.stop();
}
