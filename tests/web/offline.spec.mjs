// Once its service worker controls it, the page opens and runs without its server.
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

test("the page opens and runs with its server gone", async ({ page }) => {
  const server = await startServer();
  try {
    await openPage(page, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A worker that does not claim the page controls it from the next load on.
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      await openPage(page, server.url);
    }
    expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
  } finally {
    await server.stop();
  }
  await page.reload();
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
  await click(page, "#btnRun");
  await expect(label(page)).toHaveText("I = 0.00 A");
  expectSamePixels(await canvasPixels(page), rlcPlot().rgba, "canvas offline");
});
