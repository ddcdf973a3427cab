// Reading the plot: the tip against rlc-plot's CSV, and the saved and copied plot against its files.
import { readFileSync } from "node:fs";
import { PNG } from "pngjs";
import {
  test,
  expect,
  rlcPlot,
  openPage,
  fillFields,
  click,
  settle,
  expectSamePixels,
  WIDTH,
} from "./fixtures.mjs";

// C's %.4g, as the desktop's tip writes each value: rounded from the double's exact decimal value,
// a tie to even.
function fourDigits(value) {
  if (value === 0) return Object.is(value, -0) ? "-0" : "0";
  const [mantissa, exponentText] = Math.abs(value).toExponential(99).split("e");
  const digits = mantissa.replace(".", "");
  let kept = digits.slice(0, 4);
  let exponent = Number(exponentText);
  const rest = digits.slice(4);
  const half = "5".padEnd(rest.length, "0");
  if (rest > half || (rest === half && Number(kept.at(-1)) % 2 === 1)) {
    kept = String(Number(kept) + 1);
    if (kept.length > 4) {
      kept = kept.slice(0, 4);
      ++exponent;
    }
  }
  const trim = (whole, fraction) => {
    const cut = fraction.replace(/0+$/, "");
    return cut ? `${whole}.${cut}` : whole;
  };
  let text;
  if (exponent < -4 || exponent >= 4) {
    const sign = exponent < 0 ? "-" : "+";
    text = `${trim(kept[0], kept.slice(1))}e${sign}${String(Math.abs(exponent)).padStart(2, "0")}`;
  } else if (exponent >= 0) {
    text = trim(kept.slice(0, exponent + 1), kept.slice(exponent + 1));
  } else {
    text = trim("0", "0".repeat(-exponent - 1) + kept);
  }
  return value < 0 ? `-${text}` : text;
}

test("the tip's format is C's %.4g", () => {
  for (const [value, text] of [
    [7.55, "7.55"],
    [-0.67414, "-0.6741"],
    [1234.56, "1235"],
    [12345, "1.234e+04"],
    [1.0625, "1.062"],
    [1.0635, "1.063"],
    [9999.5, "1e+04"],
    [9999.4, "9999"],
    [0.0001, "0.0001"],
    [0.00009876543, "9.877e-05"],
    [-0, "-0"],
  ]) {
    expect(fourDigits(value)).toBe(text);
  }
});

function csvStates(csv) {
  const [header, ...rows] = csv.toString("utf8").trim().split("\n");
  expect(header).toBe("t,I,Uc,U");
  return rows.map((row) => row.split(",").map(Number));
}

// The state nearest the time under the column, t = column * span / width, the later of two as
// near, as the desktop's tip.
function expectedTip(states, column, span, decimal) {
  const t = (column * span) / WIDTH;
  let nearest = states[0];
  for (const state of states) if (Math.abs(state[0] - t) <= Math.abs(nearest[0] - t)) nearest = state;
  const [time, current, capacitor, generator] = nearest.map((v) => fourDigits(v).replace(".", decimal));
  return `t = ${time} s   I = ${current} A   Uc = ${capacitor} V   U = ${generator} V`;
}

async function hover(page, column) {
  const box = await page.locator("#pb").boundingBox();
  await page.mouse.move(box.x + ((column + 0.5) * box.width) / WIDTH, box.y + box.height / 2);
  await settle(page);
}

for (const { lang, decimal } of [
  { lang: "en", decimal: "." },
  { lang: "de", decimal: "," },
]) {
  test(`the tip shows the nearest state under ${lang}`, async ({ page, server }) => {
    await openPage(page, server.url, lang);
    await hover(page, 300);
    await expect(page.locator("#plotTip")).toBeHidden();
    await fillFields(page, { edtPeriod: "2" });
    await click(page, "#btnRun");
    const states = csvStates(rlcPlot({ T: "2" }).csv);
    for (const column of [0, 1, 137, 300, 598, 599]) {
      await hover(page, column);
      const tip = page.locator("#plotTip");
      await expect(tip, `column ${column}`).toBeVisible();
      await expect(tip, `column ${column}`).toHaveText(expectedTip(states, column, 10, decimal));
    }
    const box = await page.locator("#pb").boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height + 40);
    await expect(page.locator("#plotTip")).toBeHidden();
  });
}

test("the saved PNG and CSV are rlc-plot's bytes, named by the run", async ({ page, server }) => {
  await openPage(page, server.url);
  await fillFields(page, { edtR: "0.5", edtPeriod: "2" });
  // The only command, so the picture is rlc-plot's (see fixtures.mjs).
  await page.locator("#scrT").focus();
  await page.keyboard.press("End");
  await settle(page);
  const expected = rlcPlot({ R: "0.5", T: "2", span: 201 });
  for (const [item, extension, bytes] of [
    ["#menuSavePng", "png", expected.png],
    ["#menuSaveCsv", "csv", expected.csv],
  ]) {
    await page.locator("#pb").click({ button: "right" });
    await expect(page.locator(item)).toBeEnabled();
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.locator(item).click(),
    ]);
    expect(download.suggestedFilename()).toBe(`rlc-U2-R0.5-L1-C1-T2-span201-scale10.${extension}`);
    const saved = readFileSync(await download.path());
    expect(saved.equals(bytes), `${extension} bytes against rlc-plot's`).toBe(true);
    await expect(page.locator("#plotMenu")).toBeHidden();
  }
});

test("Copy plot puts the plot's pixels on the clipboard", async ({ page, server, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openPage(page, server.url);
  await fillFields(page, { edtPeriod: "2" });
  await click(page, "#btnRun");
  await page.locator("#pb").click({ button: "right" });
  await page.locator("#menuCopy").click();
  const encoded = await page.evaluate(async () => {
    for (let attempt = 0; attempt < 50; ++attempt) {
      for (const item of await navigator.clipboard.read()) {
        if (!item.types.includes("image/png")) continue;
        const bytes = new Uint8Array(await (await item.getType("image/png")).arrayBuffer());
        let text = "";
        for (const byte of bytes) text += String.fromCharCode(byte);
        return btoa(text);
      }
      await new Promise((done) => setTimeout(done, 100));
    }
    return null;
  });
  expect(encoded, "an image/png on the clipboard").not.toBeNull();
  const copied = PNG.sync.read(Buffer.from(encoded, "base64"));
  expect([copied.width, copied.height]).toEqual([600, 500]);
  expectSamePixels(Buffer.from(copied.data), rlcPlot({ T: "2" }).rgba, "copied plot");
});

// A school's server reached over plain HTTP by its name (school.test, see server.mjs) is no secure
// context: the browser has no
// clipboard for images there, so Copy is not offered, and the saves still are.
test.describe("over plain HTTP from another machine", () => {
  test("the plot's menu offers no Copy", async ({ page, server }) => {
    await openPage(page, server.url.replace("127.0.0.1", "school.test"));
    expect(await page.evaluate(() => window.isSecureContext)).toBe(false);
    await click(page, "#btnRun");
    await page.locator("#pb").click({ button: "right" });
    await expect(page.locator("#plotMenu")).toBeVisible();
    await expect(page.locator("#menuCopy")).toBeHidden();
    await expect(page.locator("#menuSavePng")).toBeEnabled();
    await page.keyboard.press("ArrowDown");
    await expect(page.locator("#menuSavePng")).toBeFocused();
    await page.keyboard.press("ArrowUp");
    await expect(page.locator("#menuSaveCsv"), "the hidden item is passed over").toBeFocused();
  });
});

// A fault keeps what was drawn: after one mid-run the saves take the states before it, as
// rlc-plot's files do; after one before the first drawing they are still the last run's, and
// with no run before, nothing is offered, as on the desktop.
for (const { name, before, fields, offered, fileName } of [
  {
    name: "mid-run",
    fields: { edtL: "1e-4", edtC: "1e-4" },
    offered: { L: "1e-4", C: "1e-4" },
    fileName: "rlc-U2-R1-L1e-04-C1e-04-T5-span10-scale10",
  },
  {
    name: "before the first drawing, after a RUN",
    before: { edtPeriod: "2" },
    fields: { edtL: "1e-310", edtPeriod: "5" },
    offered: { T: "2" },
    fileName: "rlc-U2-R1-L1-C1-T2-span10-scale10",
  },
  { name: "before the first drawing of the page", fields: { edtL: "1e-310" } },
]) {
  test(`after a fault ${name} the saves take what was drawn`, async ({ page, server }) => {
    await openPage(page, server.url);
    if (before) {
      await fillFields(page, before);
      await click(page, "#btnRun");
    }
    await fillFields(page, fields);
    await click(page, "#btnRun");
    await page.locator("#errorBoxOk").click();
    const expected = offered && rlcPlot(offered);
    for (const [item, extension] of [
      ["#menuSavePng", "png"],
      ["#menuSaveCsv", "csv"],
    ]) {
      await page.locator("#pb").click({ button: "right" });
      if (!expected) {
        await expect(page.locator(item)).toBeDisabled();
        await page.keyboard.press("Escape");
        continue;
      }
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.locator(item).click(),
      ]);
      expect(download.suggestedFilename()).toBe(`${fileName}.${extension}`);
      const saved = readFileSync(await download.path());
      expect(saved.equals(expected[extension]), `${extension} bytes`).toBe(true);
    }
  });
}

test("after a fault mid-run the tip shows only where states were drawn", async ({ page, server }) => {
  await openPage(page, server.url);
  await fillFields(page, { edtL: "1e-4", edtC: "1e-4" });
  await click(page, "#btnRun");
  await page.locator("#errorBoxOk").click();
  const states = csvStates(rlcPlot({ L: "1e-4", C: "1e-4" }).csv);
  await hover(page, 0);
  await expect(page.locator("#plotTip")).toHaveText(expectedTip(states, 0, 10, "."));
  await hover(page, 300);
  await expect(page.locator("#plotTip")).toBeHidden();
});
