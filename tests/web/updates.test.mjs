// A new release on an ordinary static server (Last-Modified, no Cache-Control): every load runs one
// release's files, a new release reaches the next visit or says it is ready, and no cache ever
// holds a mix, also while the release is still being uploaded.
import { test, expect } from "./fixtures.mjs";
import { release, startReleaseServer, uploadedUpTo } from "./release_server.mjs";

const LONG_AGO = new Date(Date.now() - 365 * 24 * 3600 * 1000);

// The release each marked file of the load came from; a load of one release gives one label.
async function releasesRun(page) {
  await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
  return page.evaluate(() => {
    const marks = document.documentElement.dataset;
    return [marks.pageRelease, marks.mainRelease, marks.upDownRelease, marks.moduleRelease];
  });
}

// Opens the page and answers the one release it ran, failing on a mix or a navigation that hangs.
async function visit(page, url) {
  await page.goto(url, { timeout: 15_000 });
  const run = await releasesRun(page);
  expect(new Set(run).size, `one release in a load, not ${run.join(", ")}`).toBe(1);
  return run[0];
}

// The marked files of each release cached: each cache must hold one release's alone.
async function cachedReleases(page) {
  return page.evaluate(async () => {
    const found = [];
    for (const name of await caches.keys()) {
      const page = await caches.match("index.html", { cacheName: name });
      if (!page) continue;
      const text = async (file) => (await caches.match(file, { cacheName: name })).text();
      const mark = (source, key) => new RegExp(`${key}[ =]+"([^"]+)"`).exec(source)?.[1];
      found.push([
        /data-page-release="([^"]+)"/.exec(await page.text())?.[1],
        mark(await text("main.js"), "mainRelease"),
        mark(await text("up_down.js"), "upDownRelease"),
        mark(await text("rlc-page.js"), "moduleRelease"),
      ]);
    }
    return found;
  });
}

async function expectNoMixCached(page) {
  for (const cached of await cachedReleases(page)) {
    expect(new Set(cached).size, `one release in a cache, not ${cached.join(", ")}`).toBe(1);
  }
}

// The first visit installs the worker; the second runs under it.
async function installed(page, url) {
  const first = await visit(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  expect(await visit(page, url)).toBe(first);
  expect(await page.evaluate(() => navigator.serviceWorker.controller !== null)).toBe(true);
  return first;
}

async function reloadFromNotice(page) {
  const notice = page.locator("#updateNotice");
  await expect(notice).toBeVisible({ timeout: 20_000 });
  await expect(notice).toHaveText(/^A new version is ready\./);
  const loaded = page.waitForEvent("load");
  await page.locator("#updateReload").click();
  await loaded;
  return releasesRun(page);
}

test.describe("updates", () => {
  let server;
  test.beforeEach(async () => {
    server = await startReleaseServer();
  });
  test.afterEach(async () => {
    await server.stop();
  });

  test("a new release reaches the user though the old one is in the HTTP cache", async ({
    page,
  }) => {
    // Files modified long ago count as fresh for weeks in the browser's HTTP cache.
    server.serve(release("A", LONG_AGO));
    expect(await installed(page, server.url)).toBe("A");
    server.serve(release("B", new Date()));
    // The load the update is found in runs the release it started with, then offers the new one.
    expect(await visit(page, server.url)).toBe("A");
    expect(new Set(await reloadFromNotice(page))).toEqual(new Set(["B"]));
    await expect(page.locator("#updateNotice")).toBeHidden();
    expect(await visit(page, server.url)).toBe("B");
    await expectNoMixCached(page);
  });

  // The lab, under the same worker, offers the new release as the window's page does, in its
  // language.
  for (const [lang, words, reload] of [
    ["en", /^A new version is ready\./, "Reload"],
    ["de", /^Eine neue Version ist bereit\./, "Neu laden"],
  ]) {
    test(`the lab says when a new release is ready (${lang})`, async ({ page }) => {
      server.serve(release("A", LONG_AGO));
      await installed(page, server.url);
      server.serve(release("B", new Date()));
      const lab = `${server.url}lab.html?lang=${lang}`;
      await page.goto(lab);
      await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
      const notice = page.locator("#updateNotice");
      await expect(notice).toBeVisible({ timeout: 20_000 });
      await expect(notice).toHaveText(words);
      const button = page.locator("#updateReload");
      await expect(button).toHaveText(reload);
      const loaded = page.waitForEvent("load");
      await button.click();
      await loaded;
      await expect(page.locator("html")).toHaveAttribute("data-ready", "true");
      await expect(notice).toBeHidden();
      expect(await visit(page, server.url)).toBe("B");
    });
  }

  // Opening the address again at once, while each new release installs and when it has just taken
  // over: every load is whole and none hangs.
  test("each load right after an update runs one release's files", async ({ page }) => {
    server.serve(release("R0", LONG_AGO));
    await installed(page, server.url);
    for (let n = 1; n <= 6; ++n) {
      const label = `R${n}`;
      server.serve(release(label, new Date(Date.now() + n * 1000)));
      expect(await visit(page, server.url)).toBe(`R${n - 1}`);
      await visit(page, server.url);
      await expect(page.locator("#updateNotice")).toBeVisible({ timeout: 20_000 });
      expect(await visit(page, server.url)).toBe(label);
      expect(await visit(page, server.url)).toBe(label);
    }
    await expectNoMixCached(page);
  });

  test("a release still being uploaded is not taken; the whole one is", async ({ page }) => {
    const a = release("A", LONG_AGO);
    const b = release("B", new Date());
    server.serve(a);
    await installed(page, server.url);
    // The zip's order puts sw.js before up_down.js: the new worker, an old file.
    server.serve(uploadedUpTo(b, a, "sw.js"));
    expect(await visit(page, server.url)).toBe("A");
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      for (let waited = 0; waited < 100 && registration.installing === null; ++waited) {
        await new Promise((done) => setTimeout(done, 50));
      }
      while (registration.installing) await new Promise((done) => setTimeout(done, 50));
    });
    expect(await visit(page, server.url)).toBe("A");
    await expect(page.locator("#updateNotice")).toBeHidden();
    await expectNoMixCached(page);

    server.serve(b);
    expect(await visit(page, server.url)).toBe("A");
    expect(new Set(await reloadFromNotice(page))).toEqual(new Set(["B"]));
    await expectNoMixCached(page);
  });
});
