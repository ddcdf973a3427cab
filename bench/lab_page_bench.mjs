// The lab's speed in headless Chromium: the time of one update (the run, the exact solution, the
// readouts and the drawing) as the page measures it, the updates per second and per frame while
// the R slider is dragged across its range (each move starts the resonance curve's sweep anew),
// the sweep's time in its workers and the updates while f is dragged during one, and the bytes of
// the files as served. Run by scripts/bench_lab.sh.
import { readdirSync } from "node:fs";
import { chromium } from "@playwright/test";
import { webDir, launchOptions, startServer } from "../tests/web/server.mjs";

const updates = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Each frame and each input stamped, to tell whether every frame that brought a move had its
// update.
function stampFrames() {
  window.frames_ = [];
  window.inputs_ = [];
  window.moves_ = [];
  document.addEventListener("input", () => window.inputs_.push(performance.now()), { capture: true });
  document.addEventListener("pointermove", () => window.moves_.push(performance.now()), { capture: true });
  const frame = (time) => {
    window.frames_.push(time);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

async function openLab(browser, url, viewport) {
  const context = await browser.newContext({ serviceWorkers: "block", viewport });
  const page = await context.newPage();
  await page.addInitScript(stampFrames);
  await page.goto(`${url}lab.html?lang=en`);
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return { context, page };
}

// One slider position a frame, each update measured by the page itself.
async function timeUpdates(page) {
  return page.evaluate(async (count) => {
    const slider = document.getElementById("R-slider");
    const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
    performance.clearMeasures("lab-update");
    performance.clearMeasures("lab-core-update");
    const max = Number(slider.max);
    for (let i = 0; i < count; ++i) {
      slider.value = String(i % (max + 1));
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      await frame();
    }
    await frame();
    const durations = (name) => performance.getEntriesByName(name).map((entry) => entry.duration);
    return { whole: durations("lab-update"), core: durations("lab-core-update") };
  }, updates);
}

// COUNT moves of the held pointer to x = AT(k), k = 1 .. COUNT, at height Y, one every 1/60 s as a
// hand's pointer sends them: each sent without waiting for the one before, which a round trip to
// the browser would slow below the frames. Then the pointer is let go, and the updates are counted
// against the frames, and against those frames that brought one of the STAMPS (window.inputs_ or
// window.moves_): a hand's moves and the frames keep no step, so two moves may fall into one frame
// and one frame may bring none; what counts is that each frame with a move draws it.
async function paceDrag(page, count, at, y, stamps) {
  const start = await page.evaluate(() => performance.now());
  const cdp = await page.context().newCDPSession(page);
  const sent = [];
  for (let k = 1; k <= count; ++k) {
    sent.push(cdp.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: at(k), y, button: "left", buttons: 1 }));
    await new Promise((done) => setTimeout(done, 1000 / 60));
  }
  await Promise.all(sent);
  await page.mouse.up();
  return page.evaluate(
    ([from, name]) => {
      const updates = performance.getEntriesByName("lab-update").map((entry) => entry.startTime);
      const end = updates.at(-1);
      const frames = window.frames_.filter((time) => time >= from && time <= end);
      const moved = frames.filter((time, k) => {
        const before = k === 0 ? from : frames[k - 1];
        return window[name].some((stamp) => stamp >= before && stamp < time);
      }).length;
      return {
        updates: updates.length,
        frames: frames.length,
        moved,
        perSecond: ((updates.length - 1) * 1000) / (end - updates[0]),
      };
    },
    [start, stamps],
  );
}

async function timeDrag(page) {
  const slider = page.locator("#R-slider");
  await slider.scrollIntoViewIfNeeded();
  await slider.focus();
  await page.keyboard.press("Home");
  const box = await slider.boundingBox();
  const max = Number(await slider.getAttribute("max"));
  await page.evaluate(() => performance.clearMeasures("lab-update"));
  const y = box.y + box.height / 2;
  await page.mouse.move(box.x + 2, y);
  await page.mouse.down();
  return paceDrag(page, max, (k) => box.x + 2 + ((box.width - 4) * k) / max, y, "inputs_");
}

// The slider moved by one position in every frame, as fast as the page can follow: the updates
// per second it sustains, whatever pace the input arrives at.
async function timeFrameDrag(page) {
  return page.evaluate(async (count) => {
    const slider = document.getElementById("R-slider");
    const max = Number(slider.max);
    performance.clearMeasures("lab-update");
    const start = await new Promise((done) => requestAnimationFrame(done));
    let frames = 0;
    const end = await new Promise((done) => {
      const frame = (time) => {
        if (frames === count) return done(time);
        ++frames;
        slider.value = String(frames % (max + 1));
        slider.dispatchEvent(new Event("input", { bubbles: true }));
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    const done = performance.getEntriesByName("lab-update").length;
    return { updates: done, frames, perSecond: (done * 1000) / (end - start) };
  }, updates);
}

// The sweep of the start values the page made as it opened (its workers starting with it), then
// sweeps after a change of U, each from the change's update to its last point.
async function timeSweeps(page, count) {
  return page.evaluate(async (count) => {
    const sweeps = () => performance.getEntriesByName("curve-sweep");
    const wait = (n) =>
      new Promise((done) => {
        const check = () => (sweeps().length >= n ? done() : setTimeout(check, 2));
        check();
      });
    await wait(1);
    const first = sweeps()[0].duration;
    const field = document.getElementById("U0");
    const again = [];
    for (let i = 0; i < count; ++i) {
      const n = sweeps().length;
      field.value = i % 2 ? "2" : "3";
      field.dispatchEvent(new Event("input", { bubbles: true }));
      await wait(n + 1);
      again.push(sweeps()[n].duration);
    }
    return { first, again };
  }, count);
}

// The f slider moved a position each frame while a sweep runs (f alone starts none): the frames
// and updates from the change that started the sweep to its last point, over several sweeps.
async function timeDragDuringSweeps(page, count) {
  return page.evaluate(async (count) => {
    const slider = document.getElementById("f-slider");
    const field = document.getElementById("U0");
    const max = Number(slider.max);
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    let frames = 0;
    let updates = 0;
    let time = 0;
    for (let i = 0; i < count; ++i) {
      const before = performance.getEntriesByName("curve-sweep").length;
      performance.clearMeasures("lab-update");
      field.value = i % 2 ? "2" : "3";
      field.dispatchEvent(new Event("input", { bubbles: true }));
      const start = await frame();
      const stamps = [];
      let position = 0;
      while (performance.getEntriesByName("curve-sweep").length === before) {
        position = (position + 7) % (max + 1);
        slider.value = String(position);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
        stamps.push(await frame());
      }
      const sweep = performance.getEntriesByName("curve-sweep")[before];
      // The frames that began while the sweep ran, and the time they took.
      const during = stamps.filter((t) => t <= sweep.startTime + sweep.duration);
      if (during.length === 0) continue;
      const end = during.at(-1);
      frames += during.length;
      updates += performance.getEntriesByName("lab-update").filter((e) => e.startTime > start && e.startTime <= end).length;
      time += end - start;
    }
    return { frames, updates, perSecond: (updates * 1000) / time };
  }, count);
}

// The resonance curve's marker dragged across the curve on screen, a move each 1/60 s: each
// moves f, so the lab updates and the curve is drawn again.
async function timeCurveDrag(page) {
  const marker = page.locator("#curveMarker");
  await marker.scrollIntoViewIfNeeded();
  const box = await marker.boundingBox();
  const y = box.y + box.height / 2;
  const moves = 120;
  await page.mouse.move(box.x + box.width * 0.1, y);
  await page.mouse.down();
  await page.evaluate(() => performance.clearMeasures("lab-update"));
  return paceDrag(page, moves, (k) => box.x + box.width * (0.1 + (0.8 * k) / moves), y, "moves_");
}

async function servedBytes(url, names) {
  let total = 0;
  for (const name of names) {
    const response = await fetch(new URL(name, url));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    total += (await response.arrayBuffer()).byteLength;
  }
  return total;
}

const server = await startServer();
const browser = await chromium.launch({ ...launchOptions, headless: true });
try {
  const verdict = (ok) => (ok ? "met" : "MISSED");
  for (const viewport of [{ width: 1280, height: 800 }, { width: 1920, height: 1080 }]) {
    const { context, page } = await openLab(browser, server.url, viewport);
    const { whole: times, core } = await timeUpdates(page);
    const updateMs = median(times);
    const coreMs = median(core);
    const sweeps = await timeSweeps(page, 9);
    const frameDrag = await timeFrameDrag(page);
    const drag = await timeDrag(page);
    const sweepDrag = await timeDragDuringSweeps(page, 10);
    const curveDrag = await timeCurveDrag(page);
    await context.close();
    const size = `${viewport.width}x${viewport.height}`;
    console.log(`${size}: one update (run of 12000 steps, exact solution, readouts, drawing), median of ${times.length}: ${updateMs.toFixed(2)} ms, slowest ${Math.max(...times).toFixed(2)} ms (target <= 8 ms: ${verdict(updateMs <= 8)})`);
    console.log(`${size}:   of which the core's update(): ${coreMs.toFixed(2)} ms, the page's reading, readouts and drawing: ${(updateMs - coreMs).toFixed(2)} ms`);
    // A busy machine stretches the median; the fastest shows the cost itself.
    console.log(`${size}:   fastest: ${Math.min(...times).toFixed(2)} ms, of which the core's ${Math.min(...core).toFixed(2)} ms`);
    console.log(`${size}: R moved a position each frame: ${frameDrag.updates} updates in ${frameDrag.frames} frames, ${frameDrag.perSecond.toFixed(1)} per second (target >= 60 and every frame: ${verdict(frameDrag.perSecond >= 59 && frameDrag.updates >= frameDrag.frames)})`);
    console.log(`${size}: mouse drag of R across its range, a move each 1/60 s: ${drag.updates} updates in ${drag.frames} frames, ${drag.moved} of them with a move, ${drag.perSecond.toFixed(1)} per second (target: every frame with a move: ${verdict(drag.updates >= drag.moved)})`);
    const sweepMs = median(sweeps.again);
    console.log(`${size}: the 200-point sweep of the start values as the page opened, its workers starting: ${sweeps.first.toFixed(0)} ms (target <= 2 s: ${verdict(sweeps.first <= 2000)})`);
    console.log(`${size}:   after a change of U, median of ${sweeps.again.length}: ${sweepMs.toFixed(0)} ms, slowest ${Math.max(...sweeps.again).toFixed(0)} ms (target <= 2 s: ${verdict(Math.max(...sweeps.again) <= 2000)})`);
    console.log(`${size}: the curve's marker dragged across the curve, a move each 1/60 s: ${curveDrag.updates} updates in ${curveDrag.frames} frames, ${curveDrag.moved} of them with a move, ${curveDrag.perSecond.toFixed(1)} per second (target: every frame with a move: ${verdict(curveDrag.updates >= curveDrag.moved)})`);
    console.log(`${size}: f moved a position each frame while a sweep ran, over ${10} sweeps: ${sweepDrag.updates} updates in ${sweepDrag.frames} frames, ${sweepDrag.perSecond.toFixed(1)} per second (target >= 60 and every frame: ${verdict(sweepDrag.perSecond >= 59 && sweepDrag.updates >= sweepDrag.frames)})`);
  }
  const all = readdirSync(webDir);
  const lab = all.filter((name) => !/^(index\.html|form\.css|page\.css|main\.js|scroll_bar\.js|up_down\.js|plot_reader\.js|circuit\.png|legend\.png)$/.test(name));
  const allBytes = await servedBytes(server.url, all);
  const labBytes = await servedBytes(server.url, lab);
  console.log(`the lab's files as served: ${labBytes} bytes (target < 1 MB: ${verdict(labBytes < 1_000_000)})`);
  console.log(`the whole folder (window and lab) as served: ${allBytes} bytes (${verdict(allBytes < 1_000_000)})`);
} finally {
  await browser.close();
  await server.stop();
}
