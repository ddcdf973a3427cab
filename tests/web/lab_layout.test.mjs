// The lab on every screen, in both languages and to assistive technology: one layout without
// sideways scrolling, text and controls large enough, axe-core's WCAG 2.2 AA rules, and offline.
import { readdirSync } from "node:fs";
import { createRequire } from "node:module";
import { webDir } from "./server.mjs";
import { test, expect, startServer } from "./fixtures.mjs";
import { openLab, readout } from "./lab_fixtures.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const SCREENS = [
  { name: "phone portrait", viewport: { width: 390, height: 844 }, touch: true },
  { name: "phone landscape", viewport: { width: 844, height: 390 }, touch: true },
  { name: "tablet", viewport: { width: 768, height: 1024 }, touch: true },
  { name: "laptop", viewport: { width: 1280, height: 800 }, touch: false },
  { name: "projector", viewport: { width: 1920, height: 1080 }, touch: false, query: "projector=1" },
];

for (const screen of SCREENS) {
  test.describe(`on a ${screen.name}`, () => {
    test.use({ viewport: screen.viewport, hasTouch: screen.touch, isMobile: screen.touch });

    test("no sideways scrolling, text of 14 px or more, controls of 24 px or more", async ({ page, server }) => {
      await openLab(page, server, screen.query ?? "");
      const layout = await page.evaluate(() => {
        const small = [];
        for (const node of document.body.querySelectorAll("*")) {
          const hasText = [...node.childNodes].some((c) => c.nodeType === Node.TEXT_NODE && c.textContent.trim());
          if (hasText && node.getClientRects().length && parseFloat(getComputedStyle(node).fontSize) < 14) {
            small.push(`${node.tagName}#${node.id} ${getComputedStyle(node).fontSize}`);
          }
        }
        const tiny = [];
        for (const control of document.querySelectorAll("button, input, select, a, textarea")) {
          const box = control.getBoundingClientRect();
          if (control.getClientRects().length && (box.width < 24 || box.height < 24)) {
            tiny.push(`${control.tagName}#${control.id} ${box.width}x${box.height}`);
          }
        }
        return {
          scrollWidth: document.documentElement.scrollWidth,
          clientWidth: document.documentElement.clientWidth,
          small,
          tiny,
        };
      });
      expect(layout.scrollWidth).toBeLessThanOrEqual(layout.clientWidth);
      expect(layout.small).toEqual([]);
      expect(layout.tiny).toEqual([]);
      // Pinch-zoom stays the browser's.
      expect(await page.locator('meta[name="viewport"]').getAttribute("content")).not.toMatch(/user-scalable|maximum-scale/);
    });
  });
}

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("values beyond every prefix do not push the page sideways", async ({ page, server }) => {
    await openLab(page, server, "L=1e300&C=1e300&U0=1e300");
    const box = await page.locator("#scopeBox").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    const widths = await page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
    expect(widths[0]).toBeLessThanOrEqual(widths[1]);
  });

  test("a finger on the plot reads the values", async ({ page, server }) => {
    await openLab(page, server);
    await page.locator("#scopeBox").scrollIntoViewIfNeeded();
    const box = await page.locator("#scopeBox").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await expect(page.locator("#pointerReadout")).toHaveText(/^t = .+ s; i = .+A;/);
  });
});

test.describe("in German from the browser's language", () => {
  test.use({ locale: "de-DE" });

  test("words, decimal comma and the document's language", async ({ page, server }) => {
    await openLab(page, server, "R=10&L=10m&C=1u&f=1.6k", null);
    await expect(page.locator("html")).toHaveAttribute("lang", "de");
    await expect(page.locator('label[for="R"]')).toHaveText("Widerstand R [Ω]");
    await expect(page.locator("#preset-critical")).toHaveText("Aperiodischer Grenzfall");
    await expect(readout(page, "f0")).toHaveText("1,592 kHz");
    await expect(readout(page, "mode")).toHaveText(/unterdämpft/);
    await expect(page.locator("#L")).toHaveValue("10m");
    await page.locator("#R").fill("4,7");
    await expect(page.locator("#R")).not.toHaveAttribute("aria-invalid");
    await page.locator("#L").fill("0");
    await expect(page.locator("#L-error")).toHaveText("Muss größer als null sein.");
  });
});

test.describe("accessibility", () => {
  for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
    for (const lang of ["en", "de"]) {
      test(`axe-core finds nothing at ${viewport.width}x${viewport.height} in ${lang}`, async ({ page, server }) => {
        await page.setViewportSize(viewport);
        // With the optional parts shown and an error at a field, so that they are checked too.
        await openLab(page, server, "R=10&L=10m&C=1u&f=1.6k", lang);
        await page.locator("#showError").check();
        await page.locator("#keep").click();
        await page.locator("#steps").fill("1");
        await page.addScriptTag({ path: axePath });
        const violations = await page.evaluate(async () => {
          const result = await window.axe.run(document, {
            runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
          });
          return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
        });
        expect(violations).toEqual([]);
      });
    }
  }

  test("every control is named, the sliders say value and unit, each plot is described", async ({ page, server }) => {
    await openLab(page, server);
    for (const key of ["U0", "R", "L", "C", "f"]) {
      await expect(page.locator(`#${key}-slider`)).toHaveAccessibleName(/./);
      await expect(page.locator(`#${key}-slider`)).toHaveAttribute("aria-valuetext", /\d.* \S+$/);
    }
    for (const key of ["U0", "R", "L", "C", "f", "Uc0", "span", "steps"]) {
      await expect(page.locator(`#${key}`)).toHaveAccessibleName(/./);
    }
    await expect(page.locator("#scope")).toHaveAccessibleDescription(/Oscilloscope: current i/);
    await expect(page.getByRole("table")).toHaveCount(1);
    await expect(page.getByRole("rowheader", { name: "Quality factor" })).toBeVisible();
  });
});

test("the lab opens and runs with its server gone", async ({ page }) => {
  const server = await startServer();
  try {
    await openLab(page, server);
    await page.evaluate(() => navigator.serviceWorker.ready);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      await openLab(page, server);
    }
    expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
    const cached = await page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys()) {
          names.push(new URL(request.url).pathname.slice(1));
        }
      }
      return names;
    });
    // The worker itself is the browser's to keep.
    for (const name of readdirSync(webDir).filter((name) => name !== "sw.js")) {
      expect(cached, `${name} cached`).toContain(name);
    }
    await page.goto(`${server.url}lab.html?R=10&L=10m&C=1u&f=1.6k&lang=en`);
  } finally {
    await server.stop();
  }
  await page.reload();
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
  await expect(readout(page, "Z")).toHaveText("10.06 Ω");
  await page.locator("#R").fill("20");
  await expect(readout(page, "Q")).toHaveAttribute("data-value", "5");
});
