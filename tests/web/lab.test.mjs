// The lab's behaviour: its inputs and their errors, the live update, the readouts, the plot's
// controls, presets, links and files. The expected figures are worked out from the circuit's
// formulas by hand, never read from the core.
import { PNG } from "pngjs";
import { test, expect, settle } from "./fixtures.mjs";
import {
  openLab,
  readout,
  readoutValue,
  readoutValues,
  updates,
  download,
  siNumber,
} from "./lab_fixtures.mjs";

const REAL = "R=10&L=10m&C=1u&f=1.6k";

test.describe("readouts", () => {
  // R = 10 Ω, L = 10 mH, C = 1 µF, f = 1.6 kHz: f0 = 1/(2π·sqrt(LC)) = 1591.549 Hz,
  // Q = sqrt(L/C)/R = 10, X = 2π·1600·0.01 − 1/(2π·1600·1e-6) = 1.05913 Ω,
  // |Z| = sqrt(100 + X²) = 10.0559 Ω, φ = atan(X/R) = 6.0458°, ζ = R/2·sqrt(C/L) = 0.05.
  const rows = [
    { lang: "en", f0: "1.592 kHz", Z: "10.06 Ω", phi: "6.046°", lags: /lags/ },
    { lang: "de", f0: "1,592 kHz", Z: "10,06 Ω", phi: "6,046°", lags: /eilt .* nach/ },
  ];
  for (const row of rows) {
    test(`the real-world circuit's figures (${row.lang})`, async ({ page, server }) => {
      await openLab(page, server, REAL, row.lang);
      await expect(readout(page, "f0")).toHaveText(row.f0);
      await expect(readout(page, "Z")).toHaveText(row.Z);
      await expect(readout(page, "phi")).toHaveText(row.phi);
      await expect(page.locator("output#phi + .note")).toHaveText(row.lags);
      expect(await readoutValue(page, "f0")).toBeCloseTo(1591.5494, 3);
      expect(await readoutValue(page, "Q")).toBeCloseTo(10, 10);
      expect(await readoutValue(page, "Z")).toBeCloseTo(10.05593, 4);
      expect(await readoutValue(page, "phi")).toBeCloseTo(6.0458, 3);
      await expect(readout(page, "mode")).toHaveAttribute("data-value", "under");
    });
  }

  test("limits read as words and Infinity, never NaN", async ({ page, server }) => {
    // R = 0: Q and τ are infinite; f = 0: X_C and |Z| are, and there is no steady state.
    await openLab(page, server, "R=0&f=0");
    for (const id of ["Q", "tau", "XC", "Z"]) {
      await expect(readout(page, id)).toHaveAttribute("data-value", "Infinity");
      await expect(readout(page, id)).toHaveText("∞");
    }
    await expect(page.locator("output#Q + .note")).toHaveText("infinite as R → 0");
    await expect(page.locator("output#XC + .note")).toHaveText("infinite as f → 0");
    await expect(page.locator("output#I + .note")).toHaveText(/no generator/);
    await expect(page.locator("output#fd + .note")).toHaveText("");
    const values = Object.values(await readoutValues(page));
    expect(values).not.toContain("NaN");
    await expect(page.locator("#readouts")).not.toContainText("NaN");
  });
});

test.describe("inputs", () => {
  // Each unusable text, and the message in words tied to its field.
  const bad = [
    { key: "R", text: "-1", message: "Must not be negative." },
    { key: "f", text: "-0.1", message: "Must not be negative." },
    { key: "L", text: "0", message: "Must be greater than zero." },
    { key: "C", text: "x", message: /^Not a number\. .*4\.7k/ },
    { key: "steps", text: "119", message: "Must be a whole number from 120 to 120000." },
    { key: "steps", text: "120001", message: "Must be a whole number from 120 to 120000." },
    { key: "steps", text: "200.5", message: "Must be a whole number from 120 to 120000." },
    { key: "span", text: "0", message: "Must be greater than zero, or auto." },
    { key: "U0", text: "1e999", message: "Too large to use." },
  ];
  test("an unusable value is marked at its field and changes nothing else", async ({ page, server }) => {
    await openLab(page, server, REAL);
    const before = await readoutValues(page);
    const url = page.url();
    const pixels = await page.locator("#scope").evaluate((c) => c.toDataURL());
    for (const { key, text, message } of bad) {
      const field = page.locator(`#${key}`);
      const good = await field.inputValue();
      await field.fill(text);
      await settle(page);
      await expect(field, `${key} = ${text}`).toHaveAttribute("aria-invalid", "true");
      await expect(page.locator(`#${key}-error`)).toHaveText(message);
      expect(await field.getAttribute("aria-describedby")).toContain(`${key}-error`);
      expect(await readoutValues(page), `${key} = ${text}`).toEqual(before);
      expect(await page.locator("#scope").evaluate((c) => c.toDataURL())).toBe(pixels);
      await field.fill(good);
      await expect(field).not.toHaveAttribute("aria-invalid");
      await expect(page.locator(`#${key}-error`)).toHaveText("");
    }
    await page.waitForTimeout(300);
    expect(page.url()).toBe(url);
  });

  // The edges of what each field takes, and the decimal symbol of each language.
  const good = [
    { lang: "en", key: "steps", text: "120" },
    { lang: "en", key: "steps", text: "120000" },
    { lang: "en", key: "R", text: "0" },
    { lang: "en", key: "f", text: "0" },
    { lang: "en", key: "span", text: "auto" },
    { lang: "en", key: "Uc0", text: "-1.5" },
    { lang: "en", key: "C", text: "4.7µ" },
    { lang: "en", key: "C", text: "4.7u" },
    { lang: "de", key: "L", text: "2,2m" },
  ];
  test("the edges of each field are taken", async ({ page, server }) => {
    for (const { lang, key, text } of good) {
      await openLab(page, server, "", lang);
      await page.locator(`#${key}`).fill(text);
      await settle(page);
      await expect(page.locator(`#${key}`), `${key} = ${text}`).not.toHaveAttribute("aria-invalid");
      await expect(page.locator(`#${key}-error`)).toHaveText("");
      // A default (auto) leaves the address; any other value is in it.
      if (text !== "auto") await expect(page).toHaveURL(new RegExp(`[?&]${key}=`));
    }
  });

  test("typing and dragging update each other and rerun at once", async ({ page, server }) => {
    await openLab(page, server);
    // L = C = 1: Q = sqrt(L/C)/R = 1/R.
    const slider = page.locator("#R-slider");
    const start = await slider.inputValue();
    await page.locator("#R").fill("2");
    await expect(readout(page, "Q")).toHaveAttribute("data-value", "0.5");
    expect(await slider.inputValue()).not.toBe(start);
    await expect(slider).toHaveAttribute("aria-valuetext", /Ω$/);

    await slider.focus();
    await page.keyboard.press("End");
    // The run waits for the next frame.
    await settle(page);
    const text = await page.locator("#R").inputValue();
    expect(await readoutValue(page, "Q")).toBeCloseTo(1 / siNumber(text), 12);
    expect(await slider.inputValue()).toBe(await slider.getAttribute("max"));
    await page.keyboard.press("Home");
    expect(await slider.inputValue()).toBe("0");
    await expect(page.locator("#R")).not.toHaveValue(text);
  });

  test("many inputs within a frame make one update", async ({ page, server }) => {
    await openLab(page, server);
    const before = await updates(page);
    await page.evaluate(() => {
      const slider = document.getElementById("L-slider");
      for (let position = 0; position < 10; ++position) {
        slider.value = String(position);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
      }
    });
    await settle(page);
    expect(await updates(page)).toBe(before + 1);
    await expect(page.locator("#L-slider")).toHaveValue("9");
  });
});

test.describe("the plot", () => {
  test("the pointer reads the time and every shown value", async ({ page, server }) => {
    // At t = 0 the current is zero and the capacitor holds U0 = 2 V; the generator starts at 0.
    await openLab(page, server);
    await page.locator("#showUR").check();
    await page.locator("#scopeBox").scrollIntoViewIfNeeded();
    const box = await page.locator("#scopeBox").boundingBox();
    await page.mouse.move(box.x + 2, box.y + box.height / 2);
    const line = page.locator("#pointerReadout");
    await expect(line).toContainText("t = 0 s");
    await expect(line).toContainText("i = 0 A");
    await expect(line).toContainText("Uc = 2.000 V");
    await expect(line).toContainText("U_R = 0 V");
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await expect(line).not.toContainText("t = 0 s");
  });

  test("the keyboard moves the same cursor", async ({ page, server }) => {
    // 12000 states 4.1667 ms apart: the right arrow moves by 120 of them (500 ms), End goes to
    // the last, 49.9958 s, which four digits write as 50.00 s.
    await openLab(page, server, "span=50");
    await page.locator("#scope").focus();
    const line = page.locator("#pointerReadout");
    await page.keyboard.press("Home");
    await expect(line).toContainText("t = 0 s;");
    await page.keyboard.press("ArrowRight");
    await expect(line).toContainText("t = 500.0 ms;");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("ArrowLeft");
    await expect(line).toContainText("t = 0 s;");
    await page.keyboard.press("End");
    await expect(line).toContainText("t = 50.00 s;");
  });

  test("the canvas is as sharp as the screen", async ({ browser, server }) => {
    const context = await browser.newContext({ deviceScaleFactor: 2 });
    const page = await context.newPage();
    await openLab(page, server);
    const sizes = await page.locator("#scope").evaluate((c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    expect(sizes[0]).toBe(Math.round(sizes[2] * 2));
    expect(sizes[1]).toBe(Math.round(sizes[3] * 2));
    await context.close();
  });

  test("keep draws a faint reference named in the legend; clear removes it", async ({ page, server }) => {
    await openLab(page, server);
    const description = page.locator("#scopeDescription");
    await expect(description).not.toContainText("kept");
    await page.locator("#keep").click();
    await expect(description).toContainText("kept: U = 2 V, R = 1 Ω, L = 1 H, C = 1 F, f = 0.2 Hz");
    await expect(page.locator("#clear")).toBeEnabled();
    await page.locator("#R").fill("3");
    await settle(page);
    const withKept = await page.locator("#scope").evaluate((c) => c.toDataURL());
    await expect(description).toContainText("R = 1 Ω");
    await page.locator("#clear").click();
    await settle(page);
    await expect(description).not.toContainText("kept");
    await expect(page.locator("#clear")).toBeDisabled();
    expect(await page.locator("#scope").evaluate((c) => c.toDataURL())).not.toBe(withKept);
  });

  test("the step method's error has a plot of its own on request", async ({ page, server }) => {
    await openLab(page, server);
    await expect(page.locator("#errorSection")).toBeHidden();
    await page.locator("#showError").check();
    await expect(page.locator("#errorSection")).toBeVisible();
    await expect(page.locator("#errorDescription")).toContainText("exact current");
  });

  test("a diverged run keeps its drawing and says what to do", async ({ page, server }) => {
    // 120 steps over 10⁶ s of an undamped 1 rad/s circuit: each step multiplies the amplitude.
    await openLab(page, server, "U0=0&R=0&span=1e6&steps=120");
    const lesson = page.locator("#lesson");
    await expect(lesson).toContainText("diverged");
    await expect(lesson).toContainText("more steps or a shorter time span");
    await expect(page.locator("output#stepError + .note")).toHaveText(/diverged/);
    await page.locator("#span").fill("auto");
    await expect(lesson).toHaveText("");
  });
});

test.describe("presets", () => {
  // ζ = R/2·sqrt(C/L) with L = 10 mH, C = 100 µF: R = 2 gives 0.1, R = 20 gives 1, R = 100 gives 5.
  const rows = [
    { name: "under", check: { mode: "under" } },
    { name: "critical", check: { mode: "critical" } },
    { name: "over", check: { mode: "over" } },
    { name: "free", check: { Q: "Infinity" }, fields: { U0: "0", R: "0" } },
    { name: "real", check: { mode: "under" }, fields: { R: "10", L: "10m", f: "1.6k" }, Z: "10.06 Ω" },
    { name: "start", check: { mode: "under" }, fields: { U0: "2", R: "1", L: "1", C: "1", f: "0.2", span: "auto", steps: "12000" } },
  ];
  for (const row of rows) {
    test(`the ${row.name} preset`, async ({ page, server }) => {
      await openLab(page, server, "R=7&steps=500&span=3");
      await page.locator(`#preset-${row.name}`).click();
      for (const [id, value] of Object.entries(row.check)) {
        await expect(readout(page, id)).toHaveAttribute("data-value", value);
      }
      for (const [key, text] of Object.entries(row.fields ?? {})) {
        await expect(page.locator(`#${key}`)).toHaveValue(text);
      }
      if (row.Z) await expect(readout(page, "Z")).toHaveText(row.Z);
    });
  }

  test("the resonance preset puts current and voltage in phase", async ({ page, server }) => {
    await openLab(page, server);
    await page.locator("#preset-resonance").click();
    // The start values are underdamped too, so only the phase shows that the preset has run.
    await expect.poll(async () => Math.abs(await readoutValue(page, "phi"))).toBeLessThan(0.5);
  });
});

test.describe("links and files", () => {
  test("the address carries the inputs into another language and back", async ({ browser, server }) => {
    const context = await browser.newContext();
    const german = await context.newPage();
    await openLab(german, server, "", "de");
    for (const [key, text] of Object.entries({ R: "4,7", L: "22m", C: "4,7µ", f: "1,2k", steps: "600" })) {
      await german.locator(`#${key}`).fill(text);
    }
    await expect(german).toHaveURL(/[?&]R=4\.7(&|$)/);
    await expect(german).toHaveURL(/[?&]L=22m(&|$)/);
    await expect(german).toHaveURL(/[?&]C=4\.7u(&|$)/);
    await expect(german).toHaveURL(/[?&]f=1\.2k(&|$)/);
    await expect(german).toHaveURL(/[?&]steps=600(&|$)/);
    expect(german.url()).not.toMatch(/U0=|Uc0=|span=/);
    const values = await readoutValues(german);

    const english = await context.newPage();
    await english.goto(german.url().replace("lang=de", "lang=en"));
    await expect(english.locator("html")).toHaveAttribute("data-ready", "true");
    await expect(english.locator("#R")).toHaveValue("4.7");
    await expect(english.locator("#C")).toHaveValue("4.7µ");
    await expect(english.locator("#f")).toHaveValue("1.2k");
    await expect(english.locator("#span")).toHaveValue("auto");
    expect(await readoutValues(english)).toEqual(values);
    await context.close();
  });

  test("copy link puts the address on the clipboard", async ({ browser, server }) => {
    const context = await browser.newContext({ permissions: ["clipboard-read", "clipboard-write"] });
    const page = await context.newPage();
    await openLab(page, server, REAL);
    await page.locator("#copyLink").click();
    await expect(page.locator("#copyStatus")).toHaveText("The link is copied.");
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(page.url());
    await context.close();
  });

  test("without a clipboard the link is there to select", async ({ page, server }) => {
    await page.addInitScript(() => {
      Object.defineProperty(navigator, "clipboard", { value: undefined });
    });
    await openLab(page, server, REAL);
    await page.locator("#copyLink").click();
    await expect(page.locator("#linkText")).toBeVisible();
    await expect(page.locator("#linkText")).toHaveValue(page.url());
    await expect(page.locator("#linkText")).toBeFocused();
  });

  test("the CSV starts from the circuit's start values", async ({ page, server }) => {
    // At t = 0: i = 0, the generator's U = 0, Uc = U0 = 3 (auto), U_R = 0, U_L = U − U_R − Uc = −3.
    // 120 steps over 1.2 s are 10 ms each.
    await openLab(page, server, "U0=3&span=1.2&steps=120", "de");
    const { name, bytes } = await download(page, "saveCsv");
    expect(name).toMatch(/\.csv$/);
    const lines = bytes.toString("utf8").trimEnd().split("\n");
    expect(lines[0]).toBe("t,i,U,Uc,UR,UL,iExact,error");
    expect(lines).toHaveLength(121);
    for (const line of lines.slice(1)) expect(line.split(",")).toHaveLength(8);
    const start = lines[1].split(",").map(Number);
    // The generator's sine and the capacitor's start may each be off by their last bit.
    [0, 0, 0, 3, 0, -3, 0, 0].forEach((expected, k) => expect(start[k], lines[0].split(",")[k]).toBeCloseTo(expected, 15));
    expect([start[0], start[1], start[6], start[7]]).toEqual([0, 0, 0, 0]);
    expect(Number(lines[2].split(",")[0])).toBeCloseTo(0.01, 15);
  });

  test("the PNG is the oscilloscope at twice its size", async ({ page, server }) => {
    await openLab(page, server, REAL);
    const box = await page.locator("#scopeBox").evaluate((b) => [b.clientWidth, b.clientHeight]);
    const { name, bytes } = await download(page, "savePng");
    expect(name).toMatch(/\.png$/);
    const png = PNG.sync.read(bytes);
    expect([png.width, png.height]).toEqual([box[0] * 2, box[1] * 2]);
  });

  test("the window's page and the lab link to each other", async ({ page, server }) => {
    await page.goto(`${server.url}?lang=en`);
    await page.locator("#labLink").click();
    await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
    expect(new URL(page.url()).pathname).toBe("/lab.html");
    await page.locator("#backLink").click();
    await expect(page.locator("#TMainForm")).toBeVisible();
  });

  // The window's page names the lab in its own language and hands the language chosen on to it.
  for (const [query, name, lang] of [
    ["?lang=de", "Labor", "de"],
    ["?lang=de_DE.UTF-8", "Labor", "de"],
    ["?lang=en", "Lab", "en"],
    ["", "Lab", "en"],
  ]) {
    test(`the window's page${query || " without ?lang="} links to the "${name}"`, async ({ page, server }) => {
      await page.goto(`${server.url}${query}`);
      const link = page.locator("#labLink");
      await expect(link).toHaveText(name);
      await link.click();
      await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
      await expect(page.locator("html")).toHaveAttribute("lang", lang);
    });
  }
});

test.describe("projector mode", () => {
  test("the button turns it on, into the address, and off", async ({ page, server }) => {
    await page.setViewportSize({ width: 1920, height: 1080 });
    await openLab(page, server);
    const button = page.locator("#projectorMode");
    await button.click();
    await expect(button).toHaveAttribute("aria-pressed", "true");
    await expect(page).toHaveURL(/[?&]projector=1/);
    expect(await page.evaluate(() => parseFloat(getComputedStyle(document.body).fontSize))).toBeGreaterThanOrEqual(24);
    const box = await page.locator("#scopeBox").boundingBox();
    expect(box.height).toBeGreaterThan(1080 * 0.8);
    expect(box.width).toBeGreaterThan(1920 * 0.9);
    await button.click();
    await expect(button).toHaveAttribute("aria-pressed", "false");
    await expect(page).not.toHaveURL(/projector/);
  });

  test("an address opens it", async ({ page, server }) => {
    await openLab(page, server, "projector=1");
    await expect(page.locator("#projectorMode")).toHaveAttribute("aria-pressed", "true");
    await expect(page.locator("html")).toHaveClass(/projector/);
  });
});
