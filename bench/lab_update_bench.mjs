// The lab's update in Chromium's WebAssembly, where Extended is the software type: the median and
// the fastest of 200 updates after 20 to warm up, for the circuit the page is checked by, for the
// defaults and for the most steps. On a busy machine the median grows; the fastest shows the cost.
// Needs build/web (scripts/build_wasm.sh): node bench/lab_update_bench.mjs
import { chromium } from "@playwright/test";
import { webDir, launchOptions, startServer } from "../tests/web/server.mjs";

const server = await startServer();
const browser = await chromium.launch(launchOptions);
try {
  const page = await browser.newPage();
  await page.goto(server.url + "index.html");
  const results = await page.evaluate(async () => {
    const { default: createRlcPage } = await import("./rlc-page.js");
    const Module = await createRlcPage();
    const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
    const measure = (inputs) => {
      const lab = new Module.Lab();
      for (const [key, text] of Object.entries(inputs)) lab.setInput(key, text);
      for (let k = 0; k < 20; ++k) lab.update();
      const times = [];
      for (let k = 0; k < 200; ++k) {
        const start = performance.now();
        lab.update();
        times.push(performance.now() - start);
      }
      lab.delete();
      return { median: median(times), fastest: times[0] };
    };
    return {
      driven: measure({ R: "10", L: "10m", C: "1u", f: "1.6k" }),
      defaults: measure({}),
      steps120000: measure({ steps: "120000" }),
    };
  });
  console.log(`lab update in Chromium (${webDir}), ms:`, JSON.stringify(results));
} finally {
  await browser.close();
  await server.stop();
}
