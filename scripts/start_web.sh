#!/usr/bin/env bash
# Opens RLC Circuit as a web page: builds the page (scripts/build_wasm.sh, the page's targets
# alone) when build/web is missing or older than its sources, then serves build/web on
# http://127.0.0.1:8000/, or a free port when 8000 is taken, printing the address to open.
# Stop it with Ctrl+C. Further arguments go to scripts/serve_web.py, such as --port N.
set -euo pipefail
cd "$(dirname "$0")/.."
web=build/web

# sw.js is the last file the build writes. The sources are the page's own, the form and its
# pictures, the icon and everything the module compiles.
if [[ ! -f "$web/sw.js" ]] ||
  [[ -n "$(find web src cmake CMakeLists.txt VERSION packaging/rlc-circuit.svg \
    -newer "$web/sw.js" -print -quit)" ]]; then
  RLC_WASM_TARGET=rlc-web bash scripts/build_wasm.sh
fi
exec python3 scripts/serve_web.py "$@" "$web"
