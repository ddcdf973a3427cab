// The lab's resonance curve: its markers where the circuit's formulas put them, its simulated
// points on the closed form within the step method's error, a sweep cancelled by a change, the
// marker that moves f, the CSV, German, a phone and axe-core. Expected figures are worked out by
// hand or with mpmath at 40 digits, never read from the core.
import { createRequire } from "node:module";
import { test, expect, settle, startServer } from "./fixtures.mjs";
import { openLab, readoutValue, download, siNumber } from "./lab_fixtures.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// R = 10 Ω, L = 10 mH, C = 1 µF: ω0 = 1e4/s, α = 500/s, f0 = ω0/2π, f1,2 = (sqrt(ω0² + α²) ∓ α)/2π.
// The range is f0·(f1,2/f0)^10, the bandwidth a tenth of the axis (mpmath).
const REAL = "R=10&L=10m&C=1u";
const F0 = 1591.5494309189535;
const F1 = 1513.9601543154847;
const F2 = 1673.11509740738;
const FROM = 965.524430360196;
const TO = 2623.475399906224;
const POINTS = 200;

const progress = (page) => page.locator("#curveProgress");

async function sweepDone(page) {
  await expect(progress(page)).toHaveText(new RegExp(`^${POINTS} of ${POINTS} `), { timeout: 30_000 });
}

async function csvText(page) {
  const { name, bytes } = await download(page, "saveCurveCsv");
  expect(name).toBe("rlc-lab-curve.csv");
  return bytes.toString("utf8");
}

// The CSV's rows as arrays of their texts, the header left out.
async function csvRows(page) {
  const lines = (await csvText(page)).split("\n");
  expect(lines[0]).toBe("f,T,peak_current,steady_amplitude,span,steps");
  expect(lines.at(-1)).toBe("");
  return lines.slice(1, -1).map((line) => line.split(","));
}

// The lab set to a point's frequency and span runs the point's steps and tells their largest error
// against the exact solution: the point's peak lies that close to the closed form, plus the
// e^-14 < 1e-6 of the switch-on that 14 time constants leave.
async function expectOnTheClosedForm(page, rows, indices) {
  for (const k of indices) {
    const [f, , peak, steady, span] = rows[k];
    await page.locator("#span").fill(span);
    await page.locator("#f").fill(f);
    await expect.poll(() => readoutValue(page, "I"), { message: `point ${k} at ${f} Hz` }).toBe(Number(steady));
    const error = await readoutValue(page, "stepError");
    expect(Math.abs(Number(peak) - Number(steady)), `point ${k} at ${f} Hz`).toBeLessThanOrEqual(error + 1e-6 * Number(steady));
  }
}

// The plot's frame and the columns of the colour within the phase panel, from the canvas's pixels;
// the curve is drawn once it is on screen.
async function phasePanel(page) {
  await page.locator("#curve").scrollIntoViewIfNeeded();
  await settle(page);
  return page.evaluate(() => {
    const canvas = document.getElementById("curve");
    const { width, height } = canvas;
    const data = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    const is = (x, y, [r, g, b]) => {
      const at = (y * width + x) * 4;
      return data[at] === r && data[at + 1] === g && data[at + 2] === b;
    };
    const frame = [140, 140, 140];
    const rows = [];
    for (let y = 0; y < height; ++y) {
      let count = 0;
      for (let x = 0; x < width; ++x) if (is(x, y, frame)) ++count;
      if (count > width / 2) rows.push(y);
    }
    const [top, bottom] = rows.slice(-2);
    let left = 0;
    while (!is(left, bottom, frame)) ++left;
    let right = width - 1;
    while (!is(right, bottom, frame)) --right;
    const columns = (colour) => {
      const found = [];
      for (let x = left + 2; x < right - 1; ++x) {
        for (let y = top + 2; y < bottom - 1; ++y) {
          if (is(x, y, colour)) {
            found.push(x);
            break;
          }
        }
      }
      return found;
    };
    return { left, right: right + 1, marker: columns([236, 236, 236]), generator: columns([255, 255, 255]) };
  });
}

const xOf = (panel, f) => panel.left + (Math.log(f / FROM) / Math.log(TO / FROM)) * (panel.right - panel.left);

test.describe("the resonance curve", () => {
  test("f0, f1, f2 and the generator's f stand where the formulas put them", async ({ page, server }) => {
    await openLab(page, server, `${REAL}&f=1k`);
    await settle(page);
    const panel = await phasePanel(page);
    // Each dashed marker is a 2 px line: its columns lie within 1.5 px of its frequency.
    for (const f of [F1, F0, F2]) {
      const near = panel.marker.filter((x) => Math.abs(x + 0.5 - xOf(panel, f)) <= 1.5);
      expect(near.length, `a marker at ${f} Hz`).toBeGreaterThan(0);
    }
    expect(panel.marker.every((x) => [F1, F0, F2].some((f) => Math.abs(x + 0.5 - xOf(panel, f)) <= 1.5))).toBe(true);
    // The generator's line, and its dot of 5 px around it.
    expect(panel.generator.some((x) => Math.abs(x + 0.5 - xOf(panel, 1000)) <= 1.5)).toBe(true);
    for (const x of panel.generator) expect(Math.abs(x + 0.5 - xOf(panel, 1000))).toBeLessThanOrEqual(6);
    // The description names them with the readouts' texts.
    await expect(page.locator("#curveDescription")).toContainText(
      "from 965.5 Hz to 2.623 kHz, with dots at each point for the largest current of the lab's steps over the last four periods",
    );
    await expect(page.locator("#curveDescription")).toContainText(
      "Î is largest, 200.0 mA, at f₀ = 1.592 kHz, and falls to 1/√2 of that at f₁ = 1.514 kHz and f₂ = 1.673 kHz: the bandwidth Δf = 159.2 Hz.",
    );
    await expect(page.locator("#curve")).toHaveAccessibleDescription(/^Resonance curve: .* Phase φ/);
  });

  test("each simulated point lies on the closed form within the step method's error, and the CSV holds them", async ({ page, server }) => {
    await openLab(page, server, REAL);
    await sweepDone(page);
    const rows = await csvRows(page);
    expect(rows).toHaveLength(POINTS);
    // 17 significant digits at most, "." and no spaces; the ends are the range's, T is 1/f.
    const digits = (text) => text.replace(/e[+-]\d+$/, "").replace(/[-.]/g, "").replace(/^0+/, "").length;
    for (const row of rows) {
      expect(row).toHaveLength(6);
      for (const text of row) {
        expect(text).toMatch(/^-?\d+(\.\d+)?(e[+-]\d\d\d?)?$/);
        expect(digits(text)).toBeLessThanOrEqual(17);
      }
      expect(Number(row[1])).toBeCloseTo(1 / Number(row[0]), 15);
      expect(row[5]).toBe("12000");
    }
    expect(Number(rows[0][0]) / FROM).toBeCloseTo(1, 14);
    expect(Number(rows.at(-1)[0]) / TO).toBeCloseTo(1, 14);
    // 14τ = 28 ms beat ten periods above 357 Hz, where the range starts; up to 50 ms.
    for (const row of rows) expect(Number(row[4])).toBe(0.05);
    await expectOnTheClosedForm(page, rows, [0, 57, 100, POINTS - 1]);
  });

  test("a change mid-sweep leaves no point of the old circuit", async ({ page, server }) => {
    // Ten times the steps make a sweep long enough to change the circuit in the middle of it.
    await openLab(page, server, `${REAL}&steps=120000`);
    await expect(progress(page)).toHaveText(/^([1-9]\d?|1[0-8]\d) of 200 /, { timeout: 20_000 });
    await page.locator("#R").fill("20");
    await settle(page);
    // The new curve starts empty: f2 moved from 1.673 kHz to 1.759 kHz (α = 1000/s).
    await expect(page.locator("#curveDescription")).toContainText("f₂ = 1.759 kHz");
    expect(Number(/^(\d+) of/.exec(await progress(page).textContent())[1])).toBeLessThan(10);
    await sweepDone(page);
    const text = await csvText(page);
    // A sweep of the new circuit from the start gives the same table, bit for bit: any point of
    // the old one that slipped in would differ.
    const fresh = await page.context().newPage();
    await openLab(fresh, server, "R=20&L=10m&C=1u&steps=120000");
    await sweepDone(fresh);
    expect(text).toBe(await csvText(fresh));
    // And it is the new circuit's: the coarse points 0, 199, 128 and 64 ran in the old one too.
    const rows = text.split("\n").slice(1, -1).map((line) => line.split(","));
    await expectOnTheClosedForm(page, rows, [0, POINTS - 1, 128, 64]);
  });

  test("the marker moves f by pointer and by keys", async ({ page, server }) => {
    await openLab(page, server, `${REAL}&f=1.6k`);
    await settle(page);
    const panel = await phasePanel(page);
    await page.locator("#curve").scrollIntoViewIfNeeded();
    const box = await page.locator("#curve").boundingBox();
    const y = box.y + box.height / 2;
    await page.mouse.move(box.x + xOf(panel, 1200), y);
    await page.mouse.down();
    await page.mouse.move(box.x + xOf(panel, 1400), y, { steps: 5 });
    await page.mouse.up();
    // A pixel of the axis is a factor (TO/FROM)^(1/1000) or so, 0.1 %.
    await expect.poll(async () => siNumber(await page.locator("#f").inputValue()) / 1400).toBeCloseTo(1, 2);
    await expect(page.locator("#f-slider")).toHaveAttribute("aria-valuetext", /^1[.,]\d+ kHz$/);

    const marker = page.locator("#curveMarker");
    await marker.focus();
    await page.keyboard.press("End");
    await expect.poll(async () => siNumber(await page.locator("#f").inputValue()) / TO).toBeCloseTo(1, 2);
    await page.keyboard.press("Home");
    await expect.poll(async () => siNumber(await page.locator("#f").inputValue()) / FROM).toBeCloseTo(1, 2);
    const home = siNumber(await page.locator("#f").inputValue());
    // A step is one point: (TO/FROM)^(1/199) = 1.00504, give or take a tenth of it.
    await page.keyboard.press("ArrowRight");
    await expect.poll(async () => siNumber(await page.locator("#f").inputValue()) / home).toBeGreaterThan(1.0045);
    expect(siNumber(await page.locator("#f").inputValue()) / home).toBeLessThan(1.0056);
    await expect(marker).toHaveAttribute("aria-valuetext", /^f = .+Hz; Î = .+A; φ = -\d+\.\d+°$/);
    await expect(marker).toHaveAccessibleName("Generator's frequency on the curve");
  });

  test("the range is changeable, and an unusable end says why", async ({ page, server }) => {
    await openLab(page, server, REAL);
    await page.locator("#curve-from").fill("100");
    await page.locator("#curve-to").fill("10k");
    await expect(page.locator("#curveDescription")).toContainText("from 100.0 Hz to 10.00 kHz");
    await page.locator("#curve-to").fill("50");
    await expect(page.locator("#curve-to-error")).toHaveText("The lowest frequency must lie below the highest.");
    await expect(page.locator("#curve-to")).toHaveAttribute("aria-invalid", "true");
    await page.locator("#curve-from").fill("0");
    await expect(page.locator("#curve-from-error")).toHaveText("Must be greater than zero, or auto.");
    // The ends in force stay.
    await expect(page.locator("#curveDescription")).toContainText("from 100.0 Hz to 10.00 kHz");
    await page.locator("#curve-from").fill("auto");
    await page.locator("#curve-to").fill("auto");
    await expect(page.locator("#curveDescription")).toContainText("from 965.5 Hz to 2.623 kHz");
  });

  test("in German", async ({ page, server }) => {
    await openLab(page, server, REAL, "de");
    await expect(page.locator("#curveHeading")).toHaveText("Resonanzkurve");
    await expect(page.locator("#curveDescription")).toContainText("von 965,5 Hz bis 2,623 kHz");
    await expect(page.locator("#curveDescription")).toContainText("bei f₀ = 1,592 kHz");
    await expect(page.locator('label[for="curve-from"]')).toHaveText("Niedrigste Frequenz [Hz]");
    await page.locator("#curve-from").fill("1,2k");
    await expect(page.locator("#curveDescription")).toContainText("von 1,200 kHz bis 2,623 kHz");
    await page.locator("#curve-to").fill("1k");
    await expect(page.locator("#curve-to-error")).toHaveText("Die niedrigste Frequenz muss unter der höchsten liegen.");
    await expect(progress(page)).toHaveText(/^200 von 200 Punkten gerechnet\./, { timeout: 30_000 });
    await expect(page.locator("#saveCurveCsv")).toHaveText("Kurve als CSV speichern");
  });

  test("the table holds every point, and axe-core finds nothing", async ({ page, server }) => {
    await openLab(page, server, REAL);
    await sweepDone(page);
    await page.locator("#curveTableSummary").click();
    const table = page.getByRole("table", { name: /closed form and the simulated peak once the switch-on has died away/ });
    await expect(table.locator("tbody tr")).toHaveCount(POINTS);
    await expect(table.locator("tbody tr").first()).toHaveText(/^965\.5 Hz.*-84\.52°$/);
    await page.locator("#curve-to").fill("x");
    await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document.getElementById("curveSection"), {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
      });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    expect(violations).toEqual([]);
  });
});

test("the worker sweeps with the server gone", async ({ page }) => {
  const server = await startServer();
  try {
    await openLab(page, server);
    await page.evaluate(() => navigator.serviceWorker.ready);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) await openLab(page, server);
    expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
  } finally {
    await server.stop();
  }
  await page.reload();
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
  await page.locator("#R").fill("20");
  await sweepDone(page);
});

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });

  test("the curve fits, in device pixels, and a touch moves f", async ({ page, server }) => {
    await openLab(page, server, REAL);
    await page.locator("#curveBox").scrollIntoViewIfNeeded();
    await settle(page);
    const box = await page.locator("#curveBox").boundingBox();
    expect(box.width).toBeLessThanOrEqual(390);
    const canvas = await page.locator("#curve").evaluate((c) => [c.width, c.height]);
    expect(canvas[0]).toBe(Math.round(box.width * 3));
    expect(canvas[1]).toBe(Math.round(box.height * 3));
    const before = await page.locator("#f").inputValue();
    await page.locator("#curveMarker").scrollIntoViewIfNeeded();
    await page.locator("#curveMarker").tap({ position: { x: box.width * 0.3, y: box.height / 2 } });
    await expect(page.locator("#f")).not.toHaveValue(before);
  });
});
