import js from "@eslint/js";
import globals from "globals";

export default [
  // Build output (build/web is generated from web/) and emscripten's own glue are not ours to lint;
  // cmake/ holds a --pre-js script for node that emscripten pastes into its output.
  { ignores: ["build/**", "build-*/**", "node_modules/**", "fuzz-corpus/**", "cmake/**"] },
  js.configs.recommended,
  {
    files: ["web/**/*.js"],
    languageOptions: { sourceType: "module", globals: { ...globals.browser } },
  },
  {
    files: ["web/sw.js"],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    // Their functions passed to page.evaluate run in the page.
    files: ["tests/web/**/*.{js,mjs}", "bench/*.mjs", "eslint.config.mjs"],
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
];
