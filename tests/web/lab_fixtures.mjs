// What the lab's browser tests share: opening the lab, reading its readouts and its downloads.
import { readFileSync } from "node:fs";
import { expect } from "./fixtures.mjs";

// QUERY without "?"; LANG null leaves the language to the browser.
export async function openLab(page, server, query = "", lang = "en") {
  const parts = [query, lang === null ? "" : `lang=${lang}`].filter(Boolean);
  await page.goto(`${server.url}lab.html${parts.length ? `?${parts.join("&")}` : ""}`);
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
}

export const readout = (page, id) => page.locator(`output#${id}`);

export async function readoutValue(page, id) {
  return Number(await readout(page, id).getAttribute("data-value"));
}

// Every readout's data-value, to compare two pages.
export async function readoutValues(page) {
  return page.evaluate(() =>
    Object.fromEntries([...document.querySelectorAll("output")].map((o) => [o.id, o.dataset.value])),
  );
}

export async function updates(page) {
  return page.evaluate(() => performance.getEntriesByName("lab-update").length);
}

export async function download(page, buttonId) {
  const [file] = await Promise.all([page.waitForEvent("download"), page.locator(`#${buttonId}`).click()]);
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

// A field's text as a number, for the few checks that need one: SI prefixes and either symbol.
export function siNumber(text) {
  const prefixes = { p: 1e-12, n: 1e-9, u: 1e-6, µ: 1e-6, m: 1e-3, k: 1e3, M: 1e6 };
  const match = /^(-?[\d.,]+(?:e-?\d+)?)([pnuµmkM]?)$/.exec(text.trim());
  if (!match) throw new Error(`not a number with a prefix: ${text}`);
  return Number(match[1].replace(",", ".")) * (prefixes[match[2]] ?? 1);
}
