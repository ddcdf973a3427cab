import { chromium } from "@playwright/test";
import { launchOptions, startServer } from "../tests/web/server.mjs";
const server = await startServer();
const browser = await chromium.launch({ ...launchOptions, headless: true });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
await page.goto(`${server.url}lab.html?lang=en`);
await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
console.log(await page.evaluate(async () => {
  const slider = document.getElementById("R-slider");
  const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
  performance.clearMeasures();
  for (let i = 0; i < 60; ++i) { slider.value = String(i); slider.dispatchEvent(new Event("input", { bubbles: true })); await frame(); }
  const out = {};
  for (const e of performance.getEntriesByType("measure")) (out[e.name] ??= []).push(e.duration);
  return Object.fromEntries(Object.entries(out).map(([k, v]) => [k, v.sort((a, b) => a - b)[v.length >> 1]]));
}));
await browser.close(); await server.stop();
