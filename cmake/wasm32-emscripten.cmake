# Builds for WebAssembly with Debian's emscripten, whose own toolchain file this one extends; the
# programs and the tests run under node. scripts/build_wasm.sh passes it to emcmake cmake.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# pkg-config would report the host's packages (MPFR) when cmake runs again without emcmake.
set(ENV{PKG_CONFIG_LIBDIR} ${EMSCRIPTEN_SYSROOT}/lib/pkgconfig)

# The program's faults are C++ exceptions, which emscripten catches only when both the compiler
# and the linker are told.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)

# Every executable, the page's module included:
# ALLOW_MEMORY_GROWTH: a sweep of many points, or a test of a large canvas, needs more than the
#   first 16 MB.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")

# The programs and the tests run under node; the web page's module (target property
# RLC_BROWSER_MODULE) runs in a browser and takes none of these:
# NODERAWFS: the programs see node's real file system, not an in-memory one.
# EXIT_RUNTIME: the status main returns, or exit() gives, becomes node's exit status.
# WASM_ASYNC_COMPILATION=0: node 20 has fetch, which emscripten 3.1.6's loader then takes for a
#   browser's and fails on a file path; compiled synchronously, the module is read from its file,
#   so `node rlc-plot.js` needs no --no-experimental-fetch.
# ENVIRONMENT=node: no browser code in the loader.
# The node script makes files, streams and the command line behave as on Linux (the bytes of
# arguments and file names, FIFOs and terminals, closed standard streams).
set(rlc_node_link_options -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sENVIRONMENT=node "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm32-emscripten-node.js")
foreach(option IN LISTS rlc_node_link_options)
  add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:RLC_BROWSER_MODULE>>>:${option}>")
endforeach()

# rlc-plot and rlc-sweep end by a signal as natively, removing their new files first; the node
# script for that runs main in a worker thread.
set(RLC_NODE_PROGRAM_LINK_OPTIONS
    "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm32-emscripten-program.js")
