// A page whose module cannot be loaded says so in words, and offers no controls that do nothing:
// the window's page and the lab, the lab in its language.
import { test, expect } from "./fixtures.mjs";

// The browser's own fetches, past any worker, so that the file is missing as on a broken server.
test.use({ serviceWorkers: "block" });

for (const file of ["rlc-page.wasm", "rlc-page.js"]) {
  test(`without ${file} the page says why it cannot start`, async ({ page, server }) => {
    await page.route(`**/${file}`, (route) => route.fulfill({ status: 404, body: "Not Found" }));
    await page.goto(server.url);
    const message = page.locator("#loadError");
    await expect(message).toBeVisible();
    await expect(message).toHaveAttribute("role", "alert");
    await expect(message).toHaveText(
      /^RLC Circuit cannot start: its WebAssembly module \(rlc-page\.wasm\) could not be loaded \(.+\)\. Reload the page to try again;/,
    );
    await expect(page.locator("html")).toHaveAttribute("data-failed", "true");
    for (const id of ["btnRun", "pb", "edtR", "scrT"]) await expect(page.locator(`#${id}`)).toBeHidden();
  });
}

const LAB_MESSAGES = {
  en: /^The lab cannot start: its WebAssembly module \(rlc-page\.wasm\) could not be loaded \(.+\)\. Reload the page to try again;/,
  de: /^Das Labor kann nicht starten: sein WebAssembly-Modul \(rlc-page\.wasm\) ließ sich nicht laden \(.+\)\. Laden Sie die Seite neu/,
};

for (const file of ["rlc-page.wasm", "rlc-page.js"]) {
  for (const [lang, text] of Object.entries(LAB_MESSAGES)) {
    test(`without ${file} the lab says why it cannot start (${lang})`, async ({ page, server }) => {
      await page.route(`**/${file}`, (route) => route.fulfill({ status: 404, body: "Not Found" }));
      await page.goto(`${server.url}lab.html?lang=${lang}`);
      const message = page.locator("#loadError");
      await expect(message).toBeVisible();
      await expect(message).toHaveAttribute("role", "alert");
      await expect(message).toHaveText(text);
      await expect(page.locator("html")).toHaveAttribute("lang", lang);
      await expect(page.locator("html")).toHaveAttribute("data-failed", "true");
      for (const id of ["scope", "R", "R-slider", "readouts"]) await expect(page.locator(`#${id}`)).toBeHidden();
      // The way back to the window stays.
      await expect(page.locator("#backLink")).toBeVisible();
    });
  }
}
