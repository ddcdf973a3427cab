// Once its service worker controls it, the page opens and runs without its server, also when its
// cache was deleted while it was open and the next visit found the server still there.
import { readdirSync } from "node:fs";
import { webDir } from "./server.mjs";
import {
  test,
  expect,
  startServer,
  rlcPlot,
  openPage,
  click,
  canvasPixels,
  expectSamePixels,
  label,
} from "./fixtures.mjs";

for (const deleted of [false, true]) {
  const when = deleted ? " after its cache was deleted while it was open" : "";
  test(`the page opens and runs with its server gone${when}`, async ({ page }) => {
    const server = await startServer();
    try {
      await openPage(page, server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      // A worker that does not claim the page controls it from the next load on.
      await openPage(page, server.url);
      expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
      if (deleted) {
        await page.evaluate(async () => {
          for (const name of await caches.keys()) await caches.delete(name);
        });
        await openPage(page, server.url);
      }
      // Every file of the folder is cached, not only those this load fetched.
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
    } finally {
      await server.stop();
    }
    await page.reload();
    await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
    await click(page, "#btnRun");
    await expect(label(page)).toHaveText("I = 0.00 A");
    expectSamePixels(await canvasPixels(page), rlcPlot().rgba, "canvas offline");
  });
}
