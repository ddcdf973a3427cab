// The lab's worksheet, printed to PDF by Chromium: one page of A4 and one of Letter with every part
// on it, the plots in grey on white, and the QR code read back by zbarimg as the page's address.
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { test, expect } from "./fixtures.mjs";
import { openLab } from "./lab_fixtures.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

// Page objects of a PDF, not the /Pages tree above them; Chromium writes them uncompressed.
function pageCount(pdf) {
  return (pdf.toString("latin1").match(/\/Type\s*\/Page(?![a-zA-Z])/g) ?? []).length;
}

// What zbarimg reads from a PNG; the test fails where zbarimg is missing.
function decodeQr(png) {
  const folder = mkdtempSync(path.join(tmpdir(), "rlc-qr-"));
  try {
    const file = path.join(folder, "code.png");
    writeFileSync(file, png);
    const run = spawnSync("zbarimg", ["--nodbus", "--quiet", "--raw", file], { encoding: "utf8" });
    expect(run.error, "zbarimg runs (apt-get install zbar-tools)").toBeUndefined();
    expect(run.status, `zbarimg: ${run.stderr}`).toBe(0);
    return run.stdout.replace(/\n$/, "");
  } finally {
    rmSync(folder, { recursive: true });
  }
}

// The lab with the error plot shown, the start values, a long German link on the projector, and
// one with every input typed at length: the fullest sheets the lab makes.
const LONG = "1.2345678901234567e-3";
const SHEETS = [
  { name: "the real-world circuit with the step method's error", query: "R=10&L=10m&C=1u&f=1.6k", lang: "en", showError: true },
  { name: "the start values in German on the projector", query: "projector=1", lang: "de" },
  {
    name: "every input typed at length",
    query: ["U0", "R", "L", "C", "f", "Uc0", "span"].map((key) => `${key}=${LONG}`).join("&") + "&steps=120000",
    lang: "de",
    showError: true,
  },
];

// 180 mm at 96 CSS pixels an inch, three device pixels each.
const PRINTED_SCOPE_WIDTH = Math.round(((180 * 96) / 25.4) * 3);

const scopeWidth = (page) => page.locator("#scope").evaluate((canvas) => canvas.width);

// The print media's change reaches the page in its next frame, where it draws for paper.
async function openSheet(page, server, sheet) {
  await openLab(page, server, sheet.query, sheet.lang);
  if (sheet.showError) await page.locator("#showError").check();
  await page.emulateMedia({ media: "print" });
  await expect.poll(() => scopeWidth(page)).toBe(PRINTED_SCOPE_WIDTH);
}

// The rest of a printed page: every section but the inputs, the readouts, a plot in each section
// that has one; no control.
async function printedParts(page) {
  return page.evaluate(() => {
    const shown = (node) => node.getClientRects().length > 0 && getComputedStyle(node).visibility !== "hidden";
    return {
      sections: [...document.querySelectorAll("main > section")].filter(shown).map((s) => s.id),
      canvasSections: [...document.querySelectorAll("main > section")]
        .filter((s) => s.querySelector("canvas:not(.cursor)"))
        .map((s) => s.id),
      plots: [...document.querySelectorAll("main canvas:not(.cursor)")].filter(shown).map((c) => c.id),
      readoutRows: [...document.querySelectorAll("#readouts tbody tr")].filter(shown).length,
      controls: [...document.querySelectorAll("button, input, select, fieldset, .cursor")].filter(shown).map((c) => c.id),
      values: Object.fromEntries([...document.querySelectorAll("#sheetValues dd")].map((d) => [d.id, d.textContent])),
      link: document.getElementById("sheetLink").textContent,
      linkHref: document.getElementById("sheetLink").href,
      qrText: document.getElementById("sheetQr").dataset.text,
      qrShown: shown(document.getElementById("sheetQr")),
      address: location.href,
    };
  });
}

for (const sheet of SHEETS) {
  test.describe(`the worksheet of ${sheet.name}`, () => {
    for (const format of ["A4", "Letter"]) {
      test(`prints on one ${format} page`, async ({ page, server }) => {
        await openSheet(page, server, sheet);
        const pdf = await page.pdf({ format });
        expect(pageCount(pdf)).toBe(1);
      });
    }

    test("shows every part and no control on paper", async ({ page, server }) => {
      await openSheet(page, server, sheet);
      const parts = await printedParts(page);
      expect(parts.sections).toEqual(
        expect.arrayContaining(["sheetSection", "scopeSection", "readoutSection", ...parts.canvasSections]),
      );
      expect(parts.sections).not.toContain("inputSection");
      expect(parts.plots).toContain("scope");
      if (sheet.showError) expect(parts.plots).toContain("errorScope");
      expect(parts.readoutRows).toBe(await page.locator("#readouts tbody tr").count());
      expect(parts.controls).toEqual([]);
      expect(parts.link).toBe(parts.address);
      expect(parts.linkHref).toBe(parts.address);
      expect(parts.qrText).toBe(parts.address);
      expect(parts.qrShown).toBe(true);
      // The values as the fields hold them.
      for (const key of ["U0", "R", "L", "C", "f", "Uc0", "span", "steps"]) {
        expect(parts.values[`sheet-${key}`]).toBe(await page.locator(`#${key}`).inputValue());
      }
    });
  });

  // Four device pixels to each CSS pixel, as a printer's dots: the code's 28 mm hold every module.
  test.describe(`the worksheet of ${sheet.name} at a printer's resolution`, () => {
    test.use({ deviceScaleFactor: 4 });

    test("carries a QR code that reads as the lab's address", async ({ page, server }) => {
      await openSheet(page, server, sheet);
      // The code as the page renders it for print.
      const png = await page.locator("#sheetQr").screenshot({ scale: "device" });
      expect(decodeQr(png)).toBe(page.url());
    });
  });
}

test("the plots are drawn grey on white for paper, at print resolution, and back after it", async ({ page, server }) => {
  await openSheet(page, server, SHEETS[0]);
  const read = () =>
    page.evaluate(() => {
      const canvas = document.getElementById("scope");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let coloured = 0;
      let dark = 0;
      for (let at = 0; at < data.length; at += 4) {
        const [r, g, b] = [data[at], data[at + 1], data[at + 2]];
        if (r !== g || g !== b) ++coloured;
        if (r < 80) ++dark;
      }
      return { corner: [...data.subarray(0, 4)], coloured, dark };
    });
  const paper = await read();
  expect(paper.corner).toEqual([255, 255, 255, 255]);
  expect(paper.coloured).toBe(0);
  expect(paper.dark).toBeGreaterThan(10_000);
  await page.emulateMedia({ media: "screen" });
  await expect.poll(async () => (await read()).corner).toEqual([17, 17, 17, 255]);
});

test("the print button opens the browser's print dialog", async ({ page, server }) => {
  await openLab(page, server);
  await page.evaluate(() => {
    window.print = () => (document.documentElement.dataset.printed = "true");
  });
  await page.getByRole("button", { name: "Print worksheet" }).click();
  await expect(page.locator("html")).toHaveAttribute("data-printed", "true");
});

test("the worksheet follows the inputs and says when the link is too long for a code", async ({ page, server }) => {
  await openLab(page, server);
  await page.locator("#R").fill("4.7k");
  await page.emulateMedia({ media: "print" });
  await expect(page.locator("#sheet-R")).toHaveText("4.7k");
  await expect(page.locator("#sheetLink")).toHaveText(/[?&]R=4\.7k(&|$)/);
  await expect(page.locator("#sheetQrTooLong")).toBeHidden();
  // 2 with 2400 zeros after the point: a usable value, its text past version 40's 2331 bytes.
  await page.emulateMedia({ media: "screen" });
  await page.locator("#R").fill(`2.${"0".repeat(2400)}`);
  await page.emulateMedia({ media: "print" });
  await expect(page.locator("#sheetQrTooLong")).toBeVisible();
  await expect(page.locator("#sheetQr")).toBeHidden();
  expect(pageCount(await page.pdf({ format: "A4" }))).toBe(1);
});

for (const lang of ["en", "de"]) {
  test(`axe-core finds nothing in the print layout in ${lang}`, async ({ page, server }) => {
    await openSheet(page, server, { ...SHEETS[0], lang });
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
