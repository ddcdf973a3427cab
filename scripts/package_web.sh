#!/usr/bin/env bash
# Packs the web page for any static web server: builds it (scripts/build_wasm.sh, the page's
# targets alone), then writes build/package/rlc-circuit-web-VERSION.zip with the files of
# build/web at the zip's root. Prints the zip's path.
set -euo pipefail
cd "$(dirname "$0")/.."
RLC_WASM_TARGET=rlc-web bash scripts/build_wasm.sh >/dev/null
zip="build/package/rlc-circuit-web-$(head -n 1 VERSION).zip"
mkdir -p build/package
python3 - build/web "$zip" <<'PY'
import sys
import zipfile
from pathlib import Path

folder, zip_path = Path(sys.argv[1]), Path(sys.argv[2])
partial = zip_path.with_name(zip_path.name + ".part")
with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for path in sorted(folder.iterdir()):
        archive.write(path, path.name)
# A zip is there whole or not at all.
partial.replace(zip_path)
PY
echo "$zip"
