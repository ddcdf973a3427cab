// What the window's page and the lab do alike as they start: load the module, or say in words why
// it could not be loaded, and offer a reload into a newer release.

// The module, or null once FAILED has been told why (the error's message, without its full stop):
// the page then says so instead of showing dead controls.
export async function loadModule(failed) {
  try {
    const { default: createRlcPage } = await import("./rlc-page.js");
    return await createRlcPage();
  } catch (error) {
    failed(String(error?.message ?? error).replace(/\.$/, ""));
    document.documentElement.dataset.failed = "true";
    return null;
  }
}

// A worker that has a newer release whole than the one this page runs offers a reload into it:
// the page's #updateNotice with its button #updateReload.
export function watchReleases() {
  const workers = navigator.serviceWorker;
  const ask = () => workers.controller?.postMessage({ type: "release?" });
  workers.addEventListener("message", (event) => {
    if (event.data?.type !== "release") return;
    const { running, newest } = event.data;
    document.getElementById("updateNotice").hidden = newest === null || running === newest;
  });
  workers.addEventListener("controllerchange", ask);
  document.getElementById("updateReload").addEventListener("click", () => location.reload());
  ask();
}
