import { defineConfig } from "@playwright/test";

// Debian's Chromium, never a browser of Playwright's own: nothing is downloaded, and the page runs
// in the browser the machine has. Each worker starts its own server (fixtures.mjs).
export default defineConfig({
  testDir: ".",
  testMatch: "*.spec.mjs",
  workers: 2,
  retries: 0,
  forbidOnly: true,
  timeout: 60_000,
  expect: { timeout: 10_000 },
  reporter: [["list"]],
  use: {
    browserName: "chromium",
    headless: true,
    launchOptions: {
      executablePath: "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
    },
    acceptDownloads: true,
    serviceWorkers: "allow",
  },
});
