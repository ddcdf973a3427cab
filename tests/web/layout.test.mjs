// The page at start as the stored form lays it out, what assistive technology reads, and the page
// on a phone.
import { readFileSync } from "node:fs";
import path from "node:path";
import {
  test,
  expect,
  root,
  rlcPlot,
  openPage,
  canvasPixels,
  expectSamePixels,
  settle,
  click,
  fillFields,
  label,
  axNode,
  readForm,
} from "./fixtures.mjs";

const form = readForm();
const controls = [...form.widgets.values()].filter((widget) => widget.parent);

// Each element's box relative to its parent's, in the form's pixels: the page may scale the form
// as a whole, never a control alone.
async function boxes(page) {
  return page.evaluate((names) => {
    const scale = document.getElementById("MainPanel").getBoundingClientRect().width / 785;
    const result = {};
    for (const [name, parent] of names) {
      const box = document.getElementById(name).getBoundingClientRect();
      const origin = parent ? document.getElementById(parent).getBoundingClientRect() : null;
      result[name] = {
        x: origin ? (box.left - origin.left) / scale : null,
        y: origin ? (box.top - origin.top) / scale : null,
        width: box.width / scale,
        height: box.height / scale,
      };
    }
    return result;
  }, controls.map((widget) => [widget.name, widget.parent === "TMainForm" ? null : widget.parent]));
}

function expectGeometry(actual, widget) {
  const { x, y, width, height } = widget.rect;
  const shown = (value) => Math.round(value * 100) / 100;
  const expected = widget.parent === "TMainForm" ? { width, height } : { x, y, width, height };
  const got = Object.fromEntries(Object.keys(expected).map((key) => [key, shown(actual[key])]));
  expect(got, `${widget.name}'s geometry`).toEqual(expected);
}

test("every control lies where the form puts it", async ({ page, server }) => {
  await openPage(page, server.url);
  await expect(page).toHaveTitle(form.widgets.get("TMainForm").props.windowTitle);
  const shown = await boxes(page);
  for (const widget of controls) {
    if (widget.name === "ImLegend") continue;
    expectGeometry(shown[widget.name], widget);
  }
  // The legend takes the circuit's place once a run has drawn.
  await click(page, "#btnRun");
  expectGeometry((await boxes(page)).ImLegend, form.widgets.get("ImLegend"));
});

// A 24-bit bitmap as RGBA rows from the top: the pictures the desktop shows.
function readBitmap(file) {
  const bytes = readFileSync(file);
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  expect(bytes.readUInt16LE(28)).toBe(24);
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      rgba[at] = bytes[row + x * 3 + 2];
      rgba[at + 1] = bytes[row + x * 3 + 1];
      rgba[at + 2] = bytes[row + x * 3];
      rgba[at + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// The picture's own pixels, read from the <img> the element is or holds.
async function picturePixels(page, id) {
  const found = await page.evaluate((id) => {
    const element = document.getElementById(id);
    const image = element instanceof HTMLImageElement ? element : element.querySelector("img");
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(data) };
  }, id);
  return { width: found.width, height: found.height, rgba: Buffer.from(found.data) };
}

test("the pictures are the desktop's, shown from the top left, one row cut", async ({
  page,
  server,
}) => {
  await openPage(page, server.url);
  await expect(page.locator("#ImCircuit")).toBeVisible();
  await expect(page.locator("#ImLegend")).toBeHidden();
  for (const [id, file] of [
    ["ImCircuit", "circuit.bmp"],
    ["ImLegend", "legend.bmp"],
  ]) {
    const expected = readBitmap(path.join(root, "src/ui/pictures", file));
    expect([expected.width, expected.height]).toEqual([161, 122]);
    const shown = await picturePixels(page, id);
    expect([shown.width, shown.height], `${id}'s natural size`).toEqual([161, 122]);
    expect(shown.rgba.equals(expected.rgba), `${id}'s pixels against ${file}`).toBe(true);
  }
  // The element is 161 x 121 (checked with the layout); the picture starts at its corner.
  const corner = await page.evaluate(() => {
    const element = document.getElementById("ImCircuit");
    const image = element instanceof HTMLImageElement ? element : element.querySelector("img");
    const style = getComputedStyle(image);
    const outer = element.getBoundingClientRect();
    const inner = image.getBoundingClientRect();
    return {
      objectPosition: image === element ? style.objectPosition : "0px 0px",
      dx: inner.left - outer.left,
      dy: inner.top - outer.top,
    };
  });
  expect(corner.objectPosition).toMatch(/^(0px|0%|left) (0px|0%|top)$/);
  expect([corner.dx, corner.dy]).toEqual([0, 0]);
});

test("the start values and state", async ({ page, server }) => {
  await openPage(page, server.url);
  for (const widget of controls.filter((w) => w.name.startsWith("edt"))) {
    await expect(page.locator(`#${widget.name}`)).toHaveValue(widget.props.text);
  }
  const bar = page.locator("#scrT");
  await expect(bar).toHaveAttribute("role", "scrollbar");
  await expect(bar).toHaveAttribute("aria-orientation", "horizontal");
  await expect(bar).toHaveAttribute("aria-valuemin", "1");
  await expect(bar).toHaveAttribute("aria-valuemax", "201");
  await expect(bar).toHaveAttribute("aria-valuenow", "10");
  await expect(label(page)).toHaveText("");
  await expect(page.locator("#ended")).toBeHidden();
  await expect(page.locator("#errorBox")).toBeHidden();
  await expect(page.locator("#pb")).toHaveJSProperty("width", 600);
  await expect(page.locator("#pb")).toHaveJSProperty("height", 500);
  // Before a run the plot's menu offers nothing.
  await page.locator("#pb").click({ button: "right" });
  await expect(page.locator("#plotMenu")).toBeVisible();
  for (const [id, text] of [
    ["menuCopy", "Copy plot"],
    ["menuSavePng", "Save plot as PNG"],
    ["menuSaveCsv", "Save values as CSV"],
  ]) {
    await expect(page.locator(`#${id}`)).toHaveText(text);
    await expect(page.locator(`#${id}`)).toBeDisabled();
  }
});

test("Tab walks the form's tab order, and Shift+Tab back", async ({ page, server }) => {
  await openPage(page, server.url);
  const [first, ...rest] = form.tabOrder;
  await page.locator(`#${first}`).focus();
  const focused = () => page.evaluate(() => document.activeElement.id);
  for (const id of rest) {
    await page.keyboard.press("Tab");
    expect(await focused()).toBe(id);
  }
  for (const id of rest.slice(0, -1).reverse().concat(first)) {
    await page.keyboard.press("Shift+Tab");
    expect(await focused()).toBe(id);
  }
});

// Chromium's accessible names and descriptions, all from the stored form: a field is named by the
// label whose buddy it is; the up-down's arrows by its properties.
test("assistive technology names every control, both pictures and the plot", async ({
  page,
  server,
}) => {
  await openPage(page, server.url);
  const named = [];
  const buddyOf = new Map(
    controls.filter((w) => w.props.buddy).map((w) => [w.props.buddy, w.props.text]),
  );
  for (const widget of controls) {
    const { name, props } = widget;
    // The labels' text reaches the tree as the names of their fields.
    if (["MainPanel", "GroupBox2", "ImLegend"].includes(name) || name.startsWith("Label")) continue;
    const expected = props.accessibleName ?? buddyOf.get(name);
    if (name === "btnRun" || name === "btnQuit") named.push([name, props.text, ""]);
    else named.push([name, expected, props.accessibleDescription ?? ""]);
  }
  const updown = form.widgets.get("udImax").props;
  named.push(["udImaxUp", updown.upArrowName, ""], ["udImaxDown", updown.downArrowName, ""]);
  for (const [id, name, description] of named) {
    const node = await axNode(page, `#${id}`);
    expect(node.ignored, `${id} is in the tree`).toBeFalsy();
    expect(node.name, `${id}'s name`).toBe(name);
    if (description) expect(node.description, `${id}'s description`).toBe(description);
  }
  await click(page, "#btnRun");
  const legend = await axNode(page, "#ImLegend");
  expect(legend.name).toBe(form.widgets.get("ImLegend").props.accessibleName);
  expect(await axNode(page, "#ImCircuit")).toMatchObject({ ignored: true });
  expect((await axNode(page, "#pb")).description).toBe("Time span 10 s, scale 10, I = 0.00 A");
  expect((await axNode(page, "#lblImean")).name).toBe("Peak current");
});

// The window in the middle of the screen, as large as fits both ways, its content as the form lays
// it out. Where a scale gives two or more of the screen's pixels to each of the window's, it is a
// whole number of them: 1080 / 600 = 1.8 at one device pixel per CSS pixel stays, 3.6 at two
// becomes 3, a scale of 1.5.
for (const { name, viewport, deviceScaleFactor, phone, scale } of [
  { name: "a projector", viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 1, scale: 1.8 },
  {
    name: "a projector of twice the density",
    viewport: { width: 1920, height: 1080 },
    deviceScaleFactor: 2,
    scale: 1.5,
  },
  { name: "a phone upright", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, phone: true, scale: 390 / 808 },
  { name: "a phone on its side", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, phone: true, scale: 0.65 },
]) {
  test.describe(`on ${name}`, () => {
    test.use({ viewport, deviceScaleFactor, isMobile: !!phone, hasTouch: !!phone });

    test("the window is centred, scaled to fit, its controls in place", async ({ page, server }) => {
      await openPage(page, server.url);
      const shown = await page.evaluate(() => {
        const root = document.documentElement;
        const box = document.getElementById("TMainForm").getBoundingClientRect();
        return {
          box: { x: box.x, y: box.y, width: box.width, height: box.height },
          scroll: [root.scrollWidth, root.scrollHeight],
          client: [root.clientWidth, root.clientHeight],
        };
      });
      const { width, height } = form.widgets.get("TMainForm").rect;
      const expected = {
        x: (viewport.width - width * scale) / 2,
        y: (viewport.height - height * scale) / 2,
        width: width * scale,
        height: height * scale,
      };
      for (const [key, value] of Object.entries(expected)) {
        expect(shown.box[key], `the window's ${key}`).toBeCloseTo(value, 1);
      }
      expect(shown.scroll, "nothing to scroll").toEqual(shown.client);
      const boxesShown = await boxes(page);
      for (const widget of controls) {
        if (widget.name !== "ImLegend") expectGeometry(boxesShown[widget.name], widget);
      }
    });
  });
}

// Below 240 CSS pixels of width the error box and the plot's menu stay on the screen; 240 and
// beside it too.
for (const width of [200, 239, 240, 241]) {
  test.describe(`on a phone ${width} pixels wide`, () => {
    test.use({ viewport: { width, height: 640 }, hasTouch: true, isMobile: true });

    test("the error box and the plot's menu fit", async ({ page, server }) => {
      await openPage(page, server.url);
      const within = async (selector) => {
        const box = await page.locator(selector).boundingBox();
        expect(box.x, `${selector}'s left`).toBeGreaterThanOrEqual(0);
        expect(box.x + box.width, `${selector}'s right`).toBeLessThanOrEqual(width);
      };
      await fillFields(page, { edtPeriod: "abc" });
      await page.locator("#btnRun").focus();
      await page.keyboard.press("Enter");
      await expect(page.locator("#errorBox")).toBeVisible();
      for (const selector of ["#errorBox", "#errorBoxOk", "#errorBoxMessage"]) await within(selector);
      await page.locator("#errorBoxOk").tap();
      await fillFields(page, { edtPeriod: "5" });
      await page.locator("#btnRun").focus();
      await page.keyboard.press("Enter");
      await page.locator("#pb").focus();
      await page.keyboard.press("Shift+F10");
      await expect(page.locator("#plotMenu")).toBeVisible();
      for (const selector of ["#plotMenu", "#menuCopy", "#menuSavePng", "#menuSaveCsv"]) {
        await within(selector);
      }
    });
  });
}

// The browser's pinch-zoom works wherever the two fingers start.
for (const selector of ["#pb", "#scrT", "#udImaxUp", "#btnRun"]) {
  test.describe(`a pinch on ${selector}`, () => {
    test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

    test("zooms the page", async ({ page, server }) => {
      await openPage(page, server.url);
      const box = await page.locator(selector).boundingBox();
      const cdp = await page.context().newCDPSession(page);
      const x = box.x + box.width / 2;
      const y = box.y + box.height / 2;
      const fingers = (apart) => [
        { x: x - apart, y, id: 0 },
        { x: x + apart, y, id: 1 },
      ];
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(5) });
      for (let apart = 10; apart <= 120; apart += 10) {
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(apart) });
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await cdp.detach();
      await expect.poll(() => page.evaluate(() => visualViewport.scale)).toBeGreaterThan(1.5);
    });
  });
}

test.describe("on a phone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("the window fits without scrolling across, and a tap runs", async ({ page, server }) => {
    await openPage(page, server.url);
    const fit = await page.evaluate(() => {
      const panel = document.getElementById("MainPanel").getBoundingClientRect();
      return {
        scrollWidth: document.documentElement.scrollWidth,
        clientWidth: document.documentElement.clientWidth,
        left: panel.left,
        right: panel.right,
      };
    });
    expect(fit.scrollWidth).toBeLessThanOrEqual(fit.clientWidth);
    expect(fit.left).toBeGreaterThanOrEqual(0);
    expect(fit.right).toBeLessThanOrEqual(390);
    await page.locator("#btnRun").tap();
    await settle(page);
    await expect(label(page)).toHaveText("I = 0.00 A");
    expectSamePixels(await canvasPixels(page), rlcPlot().rgba, "canvas after a tap");
  });

  // A finger on the plot shows the tip while it rests; held, it opens the plot's menu.
  test("a touch on the plot shows the tip, a long press the menu", async ({ page, server }) => {
    await openPage(page, server.url);
    await page.locator("#btnRun").tap();
    const box = await page.locator("#pb").boundingBox();
    const at = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
    await expect(page.locator("#plotTip")).toBeVisible();
    await expect(page.locator("#plotTip")).toHaveText(/^t = 5 s {3}I = /);
    await page.waitForTimeout(1500);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await expect(page.locator("#plotMenu")).toBeVisible();
    await expect(page.locator("#menuSavePng")).toBeEnabled();
    await cdp.detach();
  });
});
