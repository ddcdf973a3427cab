// The page's own server, for the tests and the benchmark alike.
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = path.resolve(root, process.env.RLC_WEB_DIR ?? "build/web");

// Debian's Chromium, never a browser of Playwright's own: nothing is downloaded, and the page runs
// in the browser the machine has.
export const launchOptions = {
  executablePath: "/usr/bin/chromium",
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // A name for this machine that is no secure context, as a school's server over plain HTTP.
    "--host-resolver-rules=MAP school.test 127.0.0.1",
  ],
};

// Starts scripts/serve_web.py on a free port and resolves with its address once it says it.
export function startServer() {
  const child = spawn("python3", [path.join(root, "scripts/serve_web.py"), "--port", "0", webDir], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const exited = new Promise((resolve) => child.once("exit", resolve));
  return new Promise((resolve, reject) => {
    let seen = "";
    const fail = (why) => {
      child.kill();
      reject(new Error(`serve_web.py ${why}; it printed: ${JSON.stringify(seen)}`));
    };
    const timer = setTimeout(() => fail("gave no address in 10 s"), 10_000);
    const ended = () => fail("ended");
    child.once("exit", ended);
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)\r?\n/.exec(seen);
      if (!match) return;
      clearTimeout(timer);
      child.off("exit", ended);
      resolve({
        url: match[1],
        async stop() {
          child.kill("SIGTERM");
          await exited;
        },
      });
    });
  });
}

