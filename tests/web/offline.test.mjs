// Once its service worker controls it, the page opens and runs without its server, also when its
// cache was deleted while it was open and the next visit found the server still there.
import {
  test,
  expect,
  startServer,
  expectWholeFolderCached,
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
      await expectWholeFolderCached(page);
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
