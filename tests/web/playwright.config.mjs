import { defineConfig } from "@playwright/test";
import { launchOptions } from "./server.mjs";

// Each worker starts its own server (fixtures.mjs); the native rlc-plot gives the expected bytes.
export default defineConfig({
  testDir: ".",
  testMatch: "*.test.mjs",
  outputDir: "../../build/web-test-results",
  workers: 2,
  retries: 0,
  forbidOnly: true,
  timeout: 60_000,
  expect: { timeout: 10_000 },
  reporter: [["list"]],
  use: {
    browserName: "chromium",
    headless: true,
    launchOptions,
    acceptDownloads: true,
    serviceWorkers: "allow",
  },
});
