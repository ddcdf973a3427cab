// The time span and the scale redraw as rlc-plot draws that span and scale; QUIT ends it all.
// A pixel comparison is of the first command after the page opened (see fixtures.mjs).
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
  settle,
  label,
  axNode,
  expectErrorBox,
} from "./fixtures.mjs";

const span = async (page) => Number(await page.locator("#scrT").getAttribute("aria-valuenow"));
const description = async (page) => (await axNode(page, "#pb")).description;

// The position, the label and the plot's description after a time span command.
async function expectSpanCommand(page, value, what) {
  expect(await span(page), what).toBe(value);
  const caption = referenceLabel(rlcPlot({ span: value }), ".");
  await expect(label(page), what).toHaveText(caption);
  expect(await description(page), what).toBe(`Time span ${value} s, scale 10, ${caption}`);
}

async function expectSpanDrawn(page, value, what) {
  await expectSpanCommand(page, value, what);
  expectSamePixels(await canvasPixels(page), rlcPlot({ span: value }).rgba, `${what}: canvas`);
}

// Keys in turn from the start position 10, each with the position it leads to; the ends are
// reached, held against, and left again. A key at an end changes nothing and runs nothing.
const keys = [
  ["End", 201],
  ["ArrowRight", 201],
  ["PageDown", 201],
  ["ArrowDown", 201],
  ["ArrowLeft", 200],
  ["PageDown", 201],
  ["PageUp", 191],
  ["ArrowUp", 190],
  ["ArrowDown", 191],
  ["Home", 1],
  ["ArrowLeft", 1],
  ["PageUp", 1],
  ["ArrowRight", 2],
  ["PageDown", 12],
  ["PageUp", 2],
  ["PageUp", 1],
];

// A key that would go past an end leaves the position and runs nothing: with a bad field, a run
// would raise the error box. The key beside the end does run.
for (const { end, keys, inwards } of [
  { end: "End", keys: ["End", "ArrowRight", "ArrowDown", "PageDown"], inwards: "ArrowLeft" },
  { end: "Home", keys: ["Home", "ArrowLeft", "ArrowUp", "PageUp"], inwards: "ArrowRight" },
]) {
  test(`keys at the time span's ${end} end run nothing`, async ({ page, server }) => {
    await openPage(page, server.url);
    const bar = page.locator("#scrT");
    await bar.focus();
    await page.keyboard.press(end);
    await settle(page);
    const atEnd = await span(page);
    await fillFields(page, { edtPeriod: "abc" });
    await bar.focus();
    for (const key of keys) {
      await page.keyboard.press(key);
      await settle(page);
      expect(await span(page), `after ${key}`).toBe(atEnd);
      await expect(page.locator("#errorBox"), `after ${key}`).toBeHidden();
    }
    await page.keyboard.press(inwards);
    await expectErrorBox(page, "'abc' is not a valid floating point value.");
  });
}

test("the time span's keys step, page and jump to the ends", async ({ page, server }) => {
  await openPage(page, server.url);
  await page.locator("#scrT").focus();
  let first = true;
  for (const [key, value] of keys) {
    await page.keyboard.press(key);
    await settle(page);
    if (first) await expectSpanDrawn(page, value, `after ${key}`);
    else await expectSpanCommand(page, value, `after ${key}`);
    first = false;
  }
});

// Pointer actions on the scroll bar, each on a page just opened: the arrows lie at the ends, as in
// the desktop's tests of the scroll bar; the trough pages towards the pointer; the thumb follows
// a drag, also past the ends.
const pointerActions = [
  { name: "the right arrow", x: (box) => box.width - 4, value: 11 },
  { name: "the left arrow", x: () => 4, value: 9 },
  { name: "the trough right of the thumb", x: (box) => box.width - 40, value: 20 },
  { name: "a drag past the right end", dragTo: (box) => box.width + 100, value: 201 },
  { name: "a drag past the left end", dragTo: () => -100, value: 1 },
  { name: "a drag to the middle", dragTo: (box) => box.width / 2, value: "inside" },
];

// The trough's first pixel on either side of the thumb pages; the thumb's own first and last
// pixels only grip it. Each click lands on the left edge of its pixel.
test.describe("at the window's own size", () => {
  // One pixel of the screen to each of the window's.
  test.use({ viewport: { width: 808, height: 600 } });

  for (const { name, at, value } of [
    { name: "just right of the thumb", at: (thumb) => thumb.x + thumb.width, value: 20 },
    { name: "on the thumb's last pixel", at: (thumb) => thumb.x + thumb.width - 1, value: 10 },
    { name: "on the thumb's first pixel", at: (thumb) => thumb.x, value: 10 },
    { name: "just left of the thumb", at: (thumb) => thumb.x - 1, value: 1 },
  ]) {
    test(`a click ${name}`, async ({ page, server }) => {
      await openPage(page, server.url);
      const thumb = await page.locator("#scrT .thumb").boundingBox();
      expect(Number.isInteger(thumb.x) && Number.isInteger(thumb.width), "whole pixels").toBe(true);
      await page.mouse.click(at(thumb), thumb.y + thumb.height / 2);
      await settle(page);
      if (value === 10) {
        expect(await span(page)).toBe(10);
        await expect(label(page), "nothing ran").toHaveText("");
      } else {
        await expectSpanDrawn(page, value, name);
      }
    });
  }
});

for (const { name, x, dragTo, value } of pointerActions) {
  test(`the time span redraws after ${name}`, async ({ page, server }) => {
    await openPage(page, server.url);
    const bar = page.locator("#scrT");
    const box = await bar.boundingBox();
    const middle = box.height / 2;
    if (x) {
      await bar.click({ position: { x: x(box), y: middle } });
    } else {
      const thumb = await page.locator("#scrT .thumb").boundingBox();
      await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
      await page.mouse.down();
      // One move, one command: the picture is that of the new span alone.
      await page.mouse.move(box.x + dragTo(box), box.y + middle);
      await page.mouse.up();
    }
    await settle(page);
    let expected = value;
    if (value === "inside") {
      expected = await span(page);
      expect(expected).toBeGreaterThan(80);
      expect(expected).toBeLessThan(120);
    }
    await expectSpanDrawn(page, expected, name);
  });
}

const scaleOf = async (page) => {
  const match = /scale (\d+),/.exec(await description(page));
  return match && Number(match[1]);
};

// The scale reads the fields as typed, so a field changed after opening takes part.
for (const [arrow, scale] of [
  ["#udImaxUp", 11],
  ["#udImaxDown", 9],
]) {
  test(`${arrow} redraws at scale ${scale}`, async ({ page, server }) => {
    await openPage(page, server.url);
    await fillFields(page, { edtU0: "-1.5", edtPeriod: "2" });
    await click(page, arrow);
    expect(await scaleOf(page)).toBe(scale);
    expectSamePixels(
      await canvasPixels(page),
      rlcPlot({ U0: "-1.5", T: "2", scale }).rgba,
      `${arrow} to scale ${scale}`,
    );
  });
}

test("the scale leaves the label and stops at 1", async ({ page, server }) => {
  await openPage(page, server.url);
  await fillFields(page, { edtPeriod: "2" });
  await click(page, "#btnRun");
  const caption = await label(page).textContent();
  await fillFields(page, { edtPeriod: "3" });
  for (let scale = 11; scale >= 10; --scale) {
    await click(page, scale === 11 ? "#udImaxUp" : "#udImaxDown");
    expect(await scaleOf(page)).toBe(scale);
    await expect(label(page)).toHaveText(caption);
  }
  for (let scale = 9; scale >= 1; --scale) await click(page, "#udImaxDown");
  expect(await scaleOf(page)).toBe(1);
  const atOne = await canvasPixels(page);
  await click(page, "#udImaxDown");
  expect(await scaleOf(page)).toBe(1);
  expectSamePixels(await canvasPixels(page), atOne, "below scale 1, nothing redrawn");
  await click(page, "#udImaxUp");
  expect(await scaleOf(page)).toBe(2);
});

test("a held scale arrow repeats", async ({ page, server }) => {
  await openPage(page, server.url);
  const up = await page.locator("#udImaxUp").boundingBox();
  await page.mouse.move(up.x + up.width / 2, up.y + up.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(1500);
  await page.mouse.up();
  await settle(page);
  const scale = await scaleOf(page);
  expect(scale).toBeGreaterThan(11);
  expect(scale).toBeLessThanOrEqual(100);
  // Each step draws over the last, so the steps held are checked by what they describe.
  expect(await description(page)).toBe(
    `Time span 10 s, scale ${scale}, ${referenceLabel(rlcPlot({ scale }), ".")}`,
  );
});

// Once the pointer leaves a held arrow, the arrow stops; its release elsewhere is no click.
test("a held scale arrow stops when the pointer leaves it", async ({ page, server }) => {
  await openPage(page, server.url);
  const up = await page.locator("#udImaxUp").boundingBox();
  await page.mouse.move(up.x + up.width / 2, up.y + up.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(700);
  await page.mouse.move(up.x + up.width / 2, up.y - 200);
  await settle(page);
  const left = await scaleOf(page);
  expect(left, "it repeated while held").toBeGreaterThan(11);
  await page.waitForTimeout(1000);
  await page.mouse.up();
  await settle(page);
  expect(await scaleOf(page)).toBe(left);
});

// The box takes the pointer, so its release never reaches the arrow: the press must end with the
// box, or the arrow repeats behind it with a box at every step.
for (const { name, selector, at, after } of [
  {
    name: "the scale's up arrow",
    selector: "#udImaxUp",
    at: (box) => [box.width / 2, box.height / 2],
    after: /^Time span 10 s, scale 11,/,
  },
  {
    name: "the time span's right arrow",
    selector: "#scrT",
    at: (box) => [box.width - 4, box.height / 2],
    after: /^Time span 11 s, scale 10,/,
  },
]) {
  test(`an error box ends the hold on ${name}`, async ({ page, server }) => {
    await openPage(page, server.url);
    await fillFields(page, { edtPeriod: "abc" });
    await page.evaluate(() => {
      window.boxesShown = 0;
      const showModal = HTMLDialogElement.prototype.showModal;
      HTMLDialogElement.prototype.showModal = function (...args) {
        ++window.boxesShown;
        return showModal.apply(this, args);
      };
    });
    const box = await page.locator(selector).boundingBox();
    const [x, y] = at(box);
    await page.mouse.move(box.x + x, box.y + y);
    await page.mouse.down();
    await page.waitForTimeout(1500);
    await page.mouse.up();
    await expectErrorBox(page, "'abc' is not a valid floating point value.");
    await page.waitForTimeout(300);
    expect(await page.evaluate(() => window.boxesShown)).toBe(1);
    await expect(page.locator("#errorBox")).toBeHidden();

    await fillFields(page, { edtPeriod: "5" });
    await click(page, "#btnRun");
    expect(await description(page), "one step in all").toMatch(after);
  });
}

test("QUIT ends the page: it says so and no control works", async ({ page, server }) => {
  await openPage(page, server.url);
  await click(page, "#btnRun");
  const before = await canvasPixels(page);
  await click(page, "#btnQuit");
  await expect(page.locator("#ended")).toBeVisible();
  await expect(page.locator("#ended")).toHaveText(
    "RLC Circuit has ended. Reload the page to start it again.",
  );
  // As a user would try: clicks where the controls are, keys where the focus may go.
  for (const id of ["edtR", "btnRun", "udImaxUp", "udImaxDown"]) {
    const box = await page.locator(`#${id}`).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.type("7");
  }
  const bar = await page.locator("#scrT").boundingBox();
  await page.mouse.click(bar.x + bar.width - 4, bar.y + bar.height / 2);
  await page.locator("#scrT").evaluate((element) => element.focus());
  await page.keyboard.press("End");
  await settle(page);
  expect(await span(page)).toBe(10);
  await expect(page.locator("#edtR")).toHaveValue("1");
  await expect(label(page)).toHaveText("I = 0.00 A");
  expectSamePixels(await canvasPixels(page), before, "canvas after QUIT");
  await expect(page.locator("#errorBox")).toBeHidden();
});
