// RUN against the native rlc-plot: the same pixels and label, in English and German, and what an
// error leaves behind.
import {
  test,
  expect,
  rlcPlot,
  referenceLabel,
  openPage,
  canvasPixels,
  expectSamePixels,
  fillFields,
  click,
  label,
  axNode,
  expectErrorBox,
} from "./fixtures.mjs";

const languages = [
  { lang: "en", decimal: "." },
  { lang: "de", decimal: "," },
];

// Fields typed key by key, as rlc-plot takes them; RUN takes the magnitudes of R, L, C and T.
const runs = [
  { name: "the start values", fields: {}, reference: {}, shown: "I = 0.00 A" },
  {
    name: "a peak within the span",
    fields: { edtR: "0.5", edtPeriod: "2" },
    reference: { R: "0.5", T: "2" },
  },
  {
    name: "negative fields",
    fields: { edtU0: "-3", edtR: "-0.25", edtL: "-2", edtC: "0.75", edtPeriod: "-1.5" },
    reference: { U0: "-3", R: "0.25", L: "2", C: "0.75", T: "1.5" },
  },
];

for (const { lang, decimal } of languages) {
  for (const { name, fields, reference, shown } of runs) {
    test(`RUN with ${name} under ${lang}`, async ({ page, server }) => {
      await openPage(page, server.url, lang);
      for (const [id, text] of Object.entries(fields)) {
        const field = page.locator(`#${id}`);
        await field.fill("");
        await field.pressSequentially(text);
        await expect(field).toHaveValue(text.replace(".", decimal));
      }
      await click(page, "#btnRun");

      const expected = rlcPlot(reference);
      expect(expected.status).toBe(0);
      expectSamePixels(await canvasPixels(page), expected.rgba, "canvas against rlc-plot");
      const caption = referenceLabel(expected, decimal);
      if (shown) expect(caption).toBe(shown.replace(".", decimal));
      await expect(label(page)).toHaveText(caption);
      await expect(page.locator("#ImLegend")).toBeVisible();
      await expect(page.locator("#ImCircuit")).toBeHidden();
      expect((await axNode(page, "#pb")).description).toBe(
        `Time span 10 s, scale 10, ${caption}`,
      );
    });
  }
}

// The decimal symbol comes from the browser's language unless the address names one; a symbol of
// more than one byte (Egyptian Arabic's U+066B) falls back to the point. The address's first tag
// counts, as a system or a list writes it; with none usable, the browser's language.
for (const { locale, lang, decimal, symbol } of [
  { locale: "de-DE", lang: null, decimal: "," },
  { locale: "en-US", lang: null, decimal: "." },
  { locale: "de-DE", lang: "en", decimal: "." },
  { locale: "en-US", lang: "fr-FR", decimal: "," },
  { locale: "en-US", lang: "ar-EG", decimal: ".", symbol: "\u066b" },
  { locale: "en-US", lang: "de_DE", decimal: "," },
  { locale: "en-US", lang: "de_DE.UTF-8", decimal: "," },
  { locale: "en-US", lang: "de,en", decimal: "," },
  { locale: "en-US", lang: "de;en", decimal: "," },
  { locale: "en-US", lang: ",de", decimal: "," },
  { locale: "de-DE", lang: "", decimal: "," },
  { locale: "en-US", lang: "", decimal: "." },
  { locale: "de-DE", lang: "!!", decimal: "," },
]) {
  const address = lang === null ? "no language in the address" : `?lang=${lang}`;
  test.describe(`in ${locale}, ${address}`, () => {
    test.use({ locale });

    test(`a typed point gives "${decimal}" and RUN writes it`, async ({ page, server }) => {
      await openPage(page, server.url, lang);
      if (symbol) {
        const browsers = await page.evaluate(
          (tag) =>
            new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === "decimal")
              .value,
          lang,
        );
        expect(browsers, "the language's own symbol").toBe(symbol);
      }
      const field = page.locator("#edtR");
      await field.fill("");
      await field.pressSequentially("1.5");
      await expect(field).toHaveValue(`1${decimal}5`);
      await click(page, "#btnRun");
      await expect(label(page)).toHaveText(`I = 0${decimal}00 A`);
    });
  });
}

// The key filter's point becomes the comma as the browser's own edit: undo and redo then give what
// typing the comma itself gives, and never a number that was not typed.
test("undo and redo after a replaced key give only what was typed", async ({ page, server }) => {
  const steps = async (typed) => {
    await openPage(page, server.url, "de");
    const field = page.locator("#edtR");
    await field.click();
    const seen = [await field.inputValue()];
    for (const key of ["Delete", typed, "Control+z", "Control+z", "Control+y", "Control+y"]) {
      if (key === typed) await page.keyboard.type(typed);
      else await page.keyboard.press(key);
      seen.push(await field.inputValue());
    }
    return seen;
  };
  const replaced = await steps("2.5");
  expect(replaced).toEqual(await steps("2,5"));
  for (const value of replaced) expect(["1", "", "2,5"], `${value} was typed`).toContain(value);
  expect(replaced.at(-1)).toBe("2,5");
  await click(page, "#btnRun");
  await expect(label(page)).toHaveText(referenceLabel(rlcPlot({ R: "2.5" }), ","));
});

// Each case but one follows a RUN with the start values, whose plot must stay; the message
// comes from rlc-plot given the same text, as it reads numbers as the window does.
const errors = [
  { name: "a word", fields: { edtR: "abc" }, message: "'abc' is not a valid floating point value." },
  { name: "an empty field", fields: { edtC: "" }, reference: { C: "" } },
  { name: "beyond the double range", fields: { edtL: "1e400" }, reference: { L: "1e400" } },
  {
    name: "U read before R",
    fields: { edtR: "abc", edtU0: "1x" },
    message: "'1x' is not a valid floating point value.",
  },
  // The initial slope -U0/L overflows before the axes are drawn.
  { name: "a fault before the first point", fields: { edtL: "1e-310" }, reference: { L: "1e-310" } },
  // The run diverges in its seventh step, with six states drawn: as the first command, its
  // picture is rlc-plot's partial plot; after a RUN, it is drawn over that run's.
  {
    name: "a fault in the run",
    fields: { edtL: "1e-4", edtC: "1e-4" },
    reference: { L: "1e-4", C: "1e-4" },
    keeps: "partial",
  },
  {
    name: "a fault in the run after a RUN",
    fields: { edtL: "1e-4", edtC: "1e-4" },
    reference: { L: "1e-4", C: "1e-4" },
    keeps: "drawn over",
  },
];

for (const { name, fields, message, reference, keeps = "earlier" } of errors) {
  test(`an error box for ${name}; the plot and label stay`, async ({ page, server }) => {
    await openPage(page, server.url);
    if (keeps !== "partial") await click(page, "#btnRun");
    const before = await canvasPixels(page);
    const caption = await label(page).textContent();
    const description = (await axNode(page, "#pb")).description;

    await fillFields(page, fields);
    await click(page, "#btnRun");
    let expectedMessage = message;
    let native;
    if (reference) {
      native = rlcPlot(reference);
      expect(native.status).not.toBe(0);
      expectedMessage = native.stderr.trim().split("\n").at(-1).replace(/^--\w+: /, "");
    }
    await expectErrorBox(page, expectedMessage);

    const after = await canvasPixels(page);
    if (keeps === "earlier") {
      expectSamePixels(after, before, "canvas against the earlier run");
      expect((await axNode(page, "#pb")).description).toBe(description);
    } else {
      expect(native.status).toBe(3);
      expect(native.png, "rlc-plot writes the partial plot").not.toBeNull();
      if (keeps === "partial") {
        expectSamePixels(after, native.rgba, "canvas against rlc-plot's partial plot");
      } else {
        expect(after.equals(before), "the partial run drew").toBe(false);
      }
      expect((await axNode(page, "#pb")).description).toBe(
        "Time span 10 s, scale 10, stopped by an error",
      );
    }
    await expect(label(page)).toHaveText(caption);

    // The window goes on working once the box is closed.
    await fillFields(page, { edtU0: "2", edtR: "1", edtL: "1", edtC: "1", edtPeriod: "2" });
    await click(page, "#btnRun");
    await expect(page.locator("#errorBox")).toBeHidden();
    await expect(label(page)).toHaveText(referenceLabel(rlcPlot({ T: "2" }), "."));
  });
}

// An L or C of zero ends the command silently: no box, nothing redrawn, the label as it was. Below
// the smallest double is zero too, where 1e-310 above faults.
for (const [field, text] of [
  ["edtL", "0"],
  ["edtC", "0"],
  ["edtL", "-0"],
  ["edtL", "1e-400"],
]) {
  test(`${field} of ${text} draws nothing and says nothing`, async ({ page, server }) => {
    await openPage(page, server.url);
    await fillFields(page, { edtPeriod: "1" });
    await click(page, "#btnRun");
    const before = await canvasPixels(page);
    const caption = await label(page).textContent();
    await fillFields(page, { [field]: text, edtPeriod: "2" });
    await click(page, "#btnRun");
    await expect(page.locator("#errorBox")).toBeHidden();
    expectSamePixels(await canvasPixels(page), before, "canvas");
    await expect(label(page)).toHaveText(caption);
  });
}

// The box closes with its button's keys and gives the focus back where it was, as the desktop's.
for (const key of ["Enter", "Escape", "Space"]) {
  test(`${key} closes the error box and the focus returns`, async ({ page, server }) => {
    await openPage(page, server.url);
    await fillFields(page, { edtPeriod: "abc" });
    await page.locator("#btnRun").focus();
    await page.keyboard.press("Enter");
    await expect(page.locator("#errorBox")).toBeVisible();
    await expect(page.locator("#errorBoxOk")).toBeFocused();
    await page.keyboard.press(key);
    await expect(page.locator("#errorBox")).toBeHidden();
    await expect(page.locator("#btnRun")).toBeFocused();
  });
}

// A second error while the box is open (a command run behind it) changes the message; closing the
// box still gives the focus back to where it was before the first. Chromium itself gives a modal
// dialog's focus back to where it was when the dialog opened, which would hide a page that noted
// the box's own button as that place; so the case runs also in a browser that leaves the focus on
// the page's body, the page's own return alone putting it back.
for (const browserRestores of [true, false]) {
  const where = browserRestores ? "" : ", in a browser that does not return it itself";
  test(`after a second error the focus returns to where it was${where}`, async ({ page, server }) => {
    if (!browserRestores) {
      await page.addInitScript(() => {
        const close = HTMLDialogElement.prototype.close;
        HTMLDialogElement.prototype.close = function (...result) {
          close.apply(this, result);
          document.activeElement?.blur();
        };
      });
    }
    await openPage(page, server.url);
    await fillFields(page, { edtPeriod: "abc" });
    await page.locator("#btnRun").focus();
    await page.keyboard.press("Enter");
    await expect(page.locator("#errorBoxOk")).toBeFocused();
    await page.locator("#edtPeriod").evaluate((field) => {
      field.value = "xyz";
    });
    await page.locator("#btnRun").dispatchEvent("click");
    await expect(page.locator("#errorBoxMessage")).toHaveText(
      "'xyz' is not a valid floating point value.",
    );
    await expect(page.locator("#errorBoxOk")).toBeFocused();
    await page.keyboard.press("Enter");
    await expect(page.locator("#errorBox")).toBeHidden();
    await expect(page.locator("#btnRun")).toBeFocused();
  });
}

// A fault mid-run names the span and the scale it ran with, each in its place, and shows the
// states drawn before it, as rlc-plot's partial plot of the same span and scale.
for (const { name, act, span, scale } of [
  { name: "the scale's up arrow", act: (page) => click(page, "#udImaxUp"), span: 10, scale: 11 },
  {
    name: "the time span's End key",
    act: async (page) => {
      await page.locator("#scrT").focus();
      await page.keyboard.press("End");
    },
    span: 201,
    scale: 10,
  },
]) {
  test(`a fault mid-run after ${name} names span and scale`, async ({ page, server }) => {
    await openPage(page, server.url);
    await fillFields(page, { edtL: "1e-4", edtC: "1e-4" });
    await act(page);
    const native = rlcPlot({ L: "1e-4", C: "1e-4", span, scale });
    expect(native.status, "rlc-plot stops mid-run").toBe(3);
    const box = page.locator("#errorBox");
    await expect(box).toBeVisible();
    await expect(page.locator("#errorBoxMessage")).toHaveText(
      native.stderr.trim().split("\n").at(-1).replace(/^--\w+: /, ""),
    );
    await page.locator("#errorBoxOk").click();
    expect((await axNode(page, "#pb")).description).toBe(
      `Time span ${span} s, scale ${scale}, stopped by an error`,
    );
    expectSamePixels(await canvasPixels(page), native.rgba, "canvas against rlc-plot");
  });
}
