# The WebAssembly build's settings, read with `cmake -C` under emcmake, which brings emscripten's
# own toolchain file (scripts/build_wasm.sh does both). The programs and the tests run under node.

# Debian has no Qt for WebAssembly: the libraries, both programs and their tests only.
set(RLC_WINDOW OFF CACHE BOOL "")

# The program's faults are C++ exceptions, which emscripten catches only when both the compiler
# and the linker are told.
set(CMAKE_CXX_FLAGS "-fexceptions" CACHE STRING "")

# NODERAWFS: the programs see node's real file system, not an in-memory one.
# EXIT_RUNTIME: the status main returns, or exit() gives, becomes node's exit status.
# ALLOW_MEMORY_GROWTH: a sweep of many points, or a test of a large canvas, needs more than the
#   first 16 MB.
# WASM_ASYNC_COMPILATION=0: node 20 has fetch, which emscripten 3.1.6's loader then takes for a
#   browser's and fails on a file path; compiled synchronously, the module is read from the file,
#   so `node rlc-plot.js` needs no --no-experimental-fetch.
# ENVIRONMENT=node: no browser code in the loader.
set(CMAKE_EXE_LINKER_FLAGS
    "-fexceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node"
    CACHE STRING "")

