// The phasor diagram and the impedance triangle: the angles and amplitudes against the closed form,
// the moment the oscilloscope's cursor sets and the projections there, play and pause, the words
// of the limits, German, a phone and assistive technology. The expected figures are worked out by
// hand from the circuit's formulas, never read from the core.
import { createRequire } from "node:module";
import { test, expect } from "./fixtures.mjs";
import { openLab, readoutValue, siNumber } from "./lab_fixtures.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
const REAL = "R=10&L=10m&C=1u&f=1.6k";

// R = 10 Ω, L = 10 mH, C = 1 µF, f = 1.6 kHz, U0 = 2 V: X = ωL − 1/(ωC) = 1.059125 Ω,
// |Z| = 10.055931 Ω, φ = atan(X/R) = 6.0458030° (the current lags), I = U0/|Z|.
function steadyState(t) {
  const omega = 2 * Math.PI * 1600;
  const x = omega * 0.01 - 1 / (omega * 1e-6);
  const z = Math.hypot(10, x);
  const phi = Math.atan2(x, 10);
  const current = 2 / z;
  // The generator is U0 sin(ωt + π); each phasor turns with it.
  const g = omega * t + Math.PI;
  return {
    u: 2 * Math.sin(g),
    ur: current * 10 * Math.sin(g - phi),
    ul: current * omega * 0.01 * Math.sin(g - phi + Math.PI / 2),
    uc: (current / (omega * 1e-6)) * Math.sin(g - phi - Math.PI / 2),
    i: current * Math.sin(g - phi),
  };
}

const diagram = (page) => page.locator("#phasorDiagram");
const number = async (page, attribute) => Number(await diagram(page).getAttribute(attribute));

// "i = -37.42 mA" in the pointer's line as a number.
async function pointerValue(page, symbol) {
  const text = await page.locator("#pointerReadout").textContent();
  const match = new RegExp(`(?:^|; )${symbol} = (\\S+) ?([pnµmk]?)[AV]`).exec(text);
  if (!match) throw new Error(`no ${symbol} in ${text}`);
  return siNumber(match[1] + match[2]);
}

test.describe("the phasors", () => {
  test("I stands 6.046° behind U, each phasor in the readouts' words", async ({ page, server }) => {
    await openLab(page, server, REAL);
    await expect(diagram(page)).toHaveAttribute("data-state", "drawn");
    expect(await number(page, "data-u-degrees")).toBe(0);
    expect(await number(page, "data-i-degrees")).toBeCloseTo(-6.045803, 5);
    // U_L leads the current by 90°, U_C follows it by 90°.
    expect(await number(page, "data-ul-degrees")).toBeCloseTo(90 - 6.045803, 5);
    expect(await number(page, "data-uc-degrees")).toBeCloseTo(-90 - 6.045803, 5);
    expect(await number(page, "data-i-amplitude")).toBeCloseTo(2 / 10.055931, 6);
    const caption = page.locator("#phasorDescription");
    await expect(caption).toContainText("I = 198.9 mA at -6.046°");
    await expect(caption).toContainText("φ = 6.046°: the current lags the generator's voltage.");
    // The amplitudes as the readouts write them.
    for (const [name, id] of [["U_R", "UR"], ["U_L", "UL"], ["U_C", "UC"]]) {
      const text = await page.locator(`output#${id}`).textContent();
      await expect(caption).toContainText(`${name} = ${text} at`);
    }
    await expect(diagram(page)).not.toHaveAttribute("data-i-value", /./);
  });

  test("the cursor turns them, and their projections are the oscilloscope's values", async ({ page, server }) => {
    // Over 50 ms (25 time constants) the transient has decayed to e^-25: at the cursor the
    // simulated current differs from the steady state by the step method's error alone.
    await openLab(page, server, `${REAL}&span=50m`);
    await page.locator("#scope").focus();
    await page.keyboard.press("End");
    await expect(diagram(page)).toHaveAttribute("data-moment", /\d/);
    const t = await number(page, "data-moment");
    expect(t).toBeGreaterThan(0.0499);
    const expected = steadyState(t);
    for (const [key, value] of Object.entries(expected)) {
      expect(Math.abs((await number(page, `data-${key}-value`)) - value)).toBeLessThan(1e-9);
    }
    await expect(page.locator("#phasorDescription")).toContainText(/Turned to t = 50\.00 ms/);
    // The pointer's values to four digits: the exact current and U as the projections, the
    // simulated current within the step method's largest error.
    const digits = (value) => Math.abs(value) * 5e-4;
    const i = await number(page, "data-i-value");
    expect(Math.abs((await pointerValue(page, "i exact")) - i)).toBeLessThanOrEqual(digits(i));
    expect(Math.abs((await pointerValue(page, "i")) - i)).toBeLessThanOrEqual(
      (await readoutValue(page, "stepError")) + digits(i),
    );
    const u = await number(page, "data-u-value");
    expect(Math.abs((await pointerValue(page, "U")) - u)).toBeLessThanOrEqual(digits(u));
    // U_R + U_L + U_C = U at every moment.
    const sum = (await Promise.all(["ur", "ul", "uc"].map((k) => number(page, `data-${k}-value`)))).reduce((a, b) => a + b);
    expect(Math.abs(sum - u)).toBeLessThan(1e-12);

    // A pointer on the plot moves the moment too.
    const box = await page.locator("#scopeBox").boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await expect.poll(() => number(page, "data-moment")).toBeLessThan(0.04);
    const moved = await number(page, "data-moment");
    expect(Math.abs((await number(page, "data-i-value")) - steadyState(moved).i)).toBeLessThan(1e-9);
  });

  test("play turns them a period in about four seconds, pause holds them", async ({ page, server }) => {
    await openLab(page, server, REAL);
    const play = page.locator("#phasorPlay");
    await expect(play).toHaveText("Play");
    await expect(play).toHaveAccessibleDescription(/Play turns the phasors/);
    const start = await page.evaluate(() => performance.now());
    await play.click();
    await expect(play).toHaveText("Pause");
    await page.waitForTimeout(1000);
    await play.click();
    const elapsed = (await page.evaluate(() => performance.now())) - start;
    await expect(play).toHaveText("Play");
    // T = 625 µs, four seconds a period: the moment has moved about 156 µs a second from 0,
    // where play starts without a cursor; the cursor on the oscilloscope went along.
    const t = await number(page, "data-moment");
    const period = 1 / 1600;
    expect(t).toBeGreaterThan(((0.5 * elapsed) / 4000) * period);
    expect(t).toBeLessThan(((1.2 * elapsed) / 4000) * period);
    await expect(page.locator("#pointerReadout")).toContainText(/^t = \d/);
    await page.waitForTimeout(300);
    expect(await number(page, "data-moment")).toBe(t);
  });

  test("play never starts by itself", async ({ page, server }) => {
    await page.emulateMedia({ reducedMotion: "reduce" });
    await openLab(page, server, REAL);
    await page.waitForTimeout(300);
    await expect(diagram(page)).toHaveAttribute("data-moment", "");
    await expect(page.locator("#phasorPlay")).toBeEnabled();
  });

  // Where there is no steady state to draw, words say why; nothing reads NaN.
  const limits = [
    {
      name: "no generator",
      query: "f=0",
      phasors: "No phasors: without a generator (f = 0 or U = 0) the steady state is zero.",
      triangle: "No triangle: at f = 0 the reactance of C and |Z| are infinite.",
    },
    {
      name: "no amplitude",
      query: "U0=0",
      phasors: "No phasors: without a generator (f = 0 or U = 0) the steady state is zero.",
      triangle: /^Impedance triangle to scale: R = 1\.000 Ω/,
    },
  ];
  for (const limit of limits) {
    test(`${limit.name}: said in words`, async ({ page, server }) => {
      await openLab(page, server, limit.query);
      await expect(page.locator("#phasorDescription")).toHaveText(limit.phasors);
      await expect(page.locator("#triangleDescription")).toHaveText(limit.triangle);
      await expect(page.locator("#phasorPlay")).toBeDisabled();
      const attributes = await page.locator("#phasorSection canvas").evaluateAll((canvases) =>
        canvases.flatMap((c) => [...c.attributes].map((a) => a.value)),
      );
      expect(attributes.join(" ")).not.toContain("NaN");
    });
  }
});

test.describe("the impedance triangle", () => {
  test("its sides and angle in numbers and words", async ({ page, server }) => {
    await openLab(page, server, REAL);
    const triangle = page.locator("#impedanceTriangle");
    await expect(triangle).toHaveAttribute("data-state", "drawn");
    expect(Number(await triangle.getAttribute("data-r"))).toBe(10);
    expect(Number(await triangle.getAttribute("data-x"))).toBeCloseTo(1.059125, 5);
    expect(Number(await triangle.getAttribute("data-z"))).toBeCloseTo(10.055931, 5);
    expect(Number(await triangle.getAttribute("data-phi"))).toBeCloseTo(6.045803, 5);
    await expect(page.locator("#triangleDescription")).toHaveText(
      "Impedance triangle to scale: R = 10.00 Ω across, the reactance X = X_L − X_C = 1.059 Ω up (down when negative), the impedance |Z| = 10.06 Ω as the hypotenuse, at the angle φ = 6.046° to R.",
    );
  });

  test("drawn to scale", async ({ page, server }) => {
    // The start values: R = 1 Ω, X = 0.4π − 1/(0.4π) = 0.460862 Ω. The R side is drawn in the
    // colour of U_R (#D55E00), the X side in that of U_L (#CC79A7): their lengths are as R to X.
    await openLab(page, server);
    const extents = await page.locator("#impedanceTriangle").evaluate((canvas) => {
      const { data, width, height } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      const box = (r, g, b) => {
        const found = { left: width, right: -1, top: height, bottom: -1 };
        for (let y = 0; y < height; ++y) {
          for (let x = 0; x < width; ++x) {
            const at = 4 * (y * width + x);
            if (Math.abs(data[at] - r) + Math.abs(data[at + 1] - g) + Math.abs(data[at + 2] - b) > 12) continue;
            found.left = Math.min(found.left, x);
            found.right = Math.max(found.right, x);
            found.top = Math.min(found.top, y);
            found.bottom = Math.max(found.bottom, y);
          }
        }
        return found;
      };
      return { r: box(0xd5, 0x5e, 0x00), x: box(0xcc, 0x79, 0xa7) };
    });
    const across = extents.r.right - extents.r.left;
    const up = extents.x.bottom - extents.x.top;
    expect(across / up).toBeGreaterThan((1 / 0.460862) * 0.95);
    expect(across / up).toBeLessThan((1 / 0.460862) * 1.05);
  });
});

test.describe("in German", () => {
  test("headings, button and captions", async ({ page, server }) => {
    await openLab(page, server, REAL, "de");
    await expect(page.locator("#phasorHeading")).toHaveText("Zeiger");
    await expect(page.locator("#phasorDiagramHeading")).toHaveText("Zeigerdiagramm");
    await expect(page.locator("#triangleHeading")).toHaveText("Widerstandsdreieck");
    await expect(page.locator("#phasorPlay")).toHaveText("Abspielen");
    await expect(page.locator("#phasorDescription")).toContainText("I = 198,9 mA bei -6,046°");
    await expect(page.locator("#phasorDescription")).toContainText("der Strom eilt der Spannung des Generators nach");
    await expect(page.locator("#triangleDescription")).toContainText("R = 10,00 Ω waagrecht");
    await page.locator("#phasorPlay").click();
    await expect(page.locator("#phasorPlay")).toHaveText("Anhalten");
  });
});

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });

  test("no sideways scrolling, crisp canvases, a finger sets the moment", async ({ page, server }) => {
    await openLab(page, server, REAL);
    const layout = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      clientWidth: document.documentElement.clientWidth,
      canvases: [...document.querySelectorAll("#phasorSection canvas")].map((c) => [c.width, c.clientWidth]),
    }));
    expect(layout.scrollWidth).toBeLessThanOrEqual(layout.clientWidth);
    for (const [width, cssWidth] of layout.canvases) expect(width).toBe(Math.round(cssWidth * 3));
    const playBox = await page.locator("#phasorPlay").boundingBox();
    expect(Math.min(playBox.width, playBox.height)).toBeGreaterThanOrEqual(24);
    await page.locator("#scopeBox").scrollIntoViewIfNeeded();
    const box = await page.locator("#scopeBox").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await expect(diagram(page)).toHaveAttribute("data-moment", /\d/);
  });
});

test("axe-core finds nothing in the phasors, turned and playing, in both languages", async ({ page, server }) => {
  for (const lang of ["en", "de"]) {
    await openLab(page, server, REAL, lang);
    await page.locator("#scope").focus();
    await page.keyboard.press("End");
    await page.locator("#phasorPlay").click();
    await page.addScriptTag({ path: axePath });
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run("#phasorSection", {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
      });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    expect(violations).toEqual([]);
    await expect(diagram(page)).toHaveAccessibleName(lang === "en" ? "Phasor diagram" : "Zeigerdiagramm");
    await expect(diagram(page)).toHaveAccessibleDescription(/I = 198[.,]9 mA/);
  }
});
