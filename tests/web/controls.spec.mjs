// The time span and the scale redraw as rlc-plot draws that span and scale; QUIT ends it all.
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

async function expectSpanDrawn(page, value, what) {
  expect(await span(page), what).toBe(value);
  const expected = rlcPlot({ span: value });
  expectSamePixels(await canvasPixels(page), expected.rgba, `${what}: canvas at span ${value}`);
  await expect(label(page), what).toHaveText(referenceLabel(expected, "."));
}

// Keys in turn from the start position 10, each with the position it leads to; the ends are
// reached, held against, and left again.
const keys = [
  ["PageDown", 20],
  ["ArrowRight", 21],
  ["ArrowLeft", 20],
  ["ArrowDown", 21],
  ["ArrowUp", 20],
  ["PageUp", 10],
  ["PageUp", 1],
  ["ArrowLeft", 1],
  ["PageUp", 1],
  ["ArrowRight", 2],
  ["End", 201],
  ["ArrowRight", 201],
  ["PageDown", 201],
  ["ArrowLeft", 200],
  ["PageDown", 201],
  ["Home", 1],
];

test("the time span's keys redraw at each new position", async ({ page, server }) => {
  await openPage(page, server.url);
  await click(page, "#btnRun");
  await page.locator("#scrT").focus();
  for (const [key, value] of keys) {
    await page.keyboard.press(key);
    await settle(page);
    await expectSpanDrawn(page, value, `after ${key}`);
  }
});

test("the time span's arrows, trough and thumb redraw", async ({ page, server }) => {
  await openPage(page, server.url);
  await click(page, "#btnRun");
  const bar = page.locator("#scrT");
  const box = await bar.boundingBox();
  const middle = box.height / 2;
  // The arrows lie at the ends, as in the desktop's tests of the scroll bar.
  await bar.click({ position: { x: box.width - 4, y: middle } });
  await settle(page);
  await expectSpanDrawn(page, 11, "right arrow");
  await bar.click({ position: { x: 4, y: middle } });
  await settle(page);
  await expectSpanDrawn(page, 10, "left arrow");
  // The trough pages towards the pointer.
  await bar.click({ position: { x: box.width - 40, y: middle } });
  await settle(page);
  await expectSpanDrawn(page, 20, "trough");

  const drag = async (toX) => {
    const thumb = await page.locator("#scrT .thumb").boundingBox();
    await page.mouse.move(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
    await page.mouse.down();
    await page.mouse.move(toX, box.y + middle, { steps: 8 });
    await page.mouse.up();
    await settle(page);
  };
  await drag(box.x + box.width + 100);
  await expectSpanDrawn(page, 201, "thumb dragged past the right end");
  await drag(box.x - 100);
  await expectSpanDrawn(page, 1, "thumb dragged past the left end");
  await drag(box.x + box.width / 2);
  const inside = await span(page);
  expect(inside).toBeGreaterThan(1);
  expect(inside).toBeLessThan(201);
  await expectSpanDrawn(page, inside, "thumb dragged to the middle");
});

const scaleOf = async (page) => {
  const match = /scale (\d+),/.exec((await axNode(page, "#pb")).description);
  return match && Number(match[1]);
};

test("the scale's arrows redraw, leave the label and stop at 1", async ({ page, server }) => {
  await openPage(page, server.url);
  await fillFields(page, { edtPeriod: "2" });
  await click(page, "#btnRun");
  const caption = await label(page).textContent();
  // The scale reads the fields as typed, so a field changed after RUN takes part.
  await fillFields(page, { edtU0: "-1.5" });
  for (const [arrow, scale] of [
    ["#udImaxUp", 11],
    ["#udImaxDown", 10],
  ]) {
    await click(page, arrow);
    expect(await scaleOf(page)).toBe(scale);
    expectSamePixels(
      await canvasPixels(page),
      rlcPlot({ U0: "-1.5", T: "2", scale }).rgba,
      `${arrow} to scale ${scale}`,
    );
    await expect(label(page)).toHaveText(caption);
  }
  for (let step = 0; step < 9; ++step) await click(page, "#udImaxDown");
  expect(await scaleOf(page)).toBe(1);
  const atOne = rlcPlot({ U0: "-1.5", T: "2", scale: 1 }).rgba;
  expectSamePixels(await canvasPixels(page), atOne, "scale 1");
  await click(page, "#udImaxDown");
  expect(await scaleOf(page)).toBe(1);
  expectSamePixels(await canvasPixels(page), atOne, "below scale 1");
});

test("a held scale arrow repeats", async ({ page, server }) => {
  await openPage(page, server.url);
  await click(page, "#btnRun");
  const up = await page.locator("#udImaxUp").boundingBox();
  await page.mouse.move(up.x + up.width / 2, up.y + up.height / 2);
  await page.mouse.down();
  await page.waitForTimeout(1500);
  await page.mouse.up();
  await settle(page);
  const scale = await scaleOf(page);
  expect(scale).toBeGreaterThan(11);
  expectSamePixels(await canvasPixels(page), rlcPlot({ scale }).rgba, `held to scale ${scale}`);
});

// The box takes the pointer, so its release never reaches the arrow: the press must end with the
// box, or the arrow repeats behind it with a box at every step.
for (const { name, selector, at } of [
  { name: "the scale's up arrow", selector: "#udImaxUp", at: (box) => [box.width / 2, box.height / 2] },
  { name: "the time span's right arrow", selector: "#scrT", at: (box) => [box.width - 4, box.height / 2] },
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
    expect((await axNode(page, "#pb")).description, "one step in all").toMatch(
      selector === "#scrT" ? /^Time span 11 s, scale 10,/ : /^Time span 10 s, scale 11,/,
    );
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
  await page.evaluate(() => {
    for (const id of ["edtPeriod", "edtR"]) document.getElementById(id).value = "3";
  });
  for (const id of ["btnRun", "udImaxUp", "udImaxDown"]) {
    await page.locator(`#${id}`).dispatchEvent("click");
    await page.locator(`#${id}`).dispatchEvent("pointerdown");
    await page.locator(`#${id}`).dispatchEvent("pointerup");
  }
  await page.locator("#scrT").dispatchEvent("keydown", { key: "End" });
  await settle(page);
  expect(await span(page)).toBe(10);
  await expect(label(page)).toHaveText("I = 0.00 A");
  expectSamePixels(await canvasPixels(page), before, "canvas after QUIT");
  await expect(page.locator("#errorBox")).toBeHidden();
});
