# rlc_software_core: the Qt-free core (extended type to run) compiled a second time with the
# software extended type, whose runs take quick steps as aarch64's and WebAssembly's do, its
# namespace renamed from rlc to rlc_software, with tests/support/arithmetic_side.cpp. A test or a
# benchmark on x86-64 links it beside the ordinary libraries to run both arithmetics in one program.
function(rlc_add_software_core)
  if(TARGET rlc_software_core)
    return()
  endif()
  set(sources ${PROJECT_SOURCE_DIR}/tests/support/arithmetic_side.cpp)
  foreach(library rlc_extended rlc_common rlc_numbers rlc_simulation rlc_glyphs rlc_plot rlc_run)
    get_target_property(library_sources ${library} SOURCES)
    get_target_property(directory ${library} SOURCE_DIR)
    foreach(source IN LISTS library_sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${directory}/${source})
      endif()
      list(APPEND sources ${source})
    endforeach()
  endforeach()
  add_library(rlc_software_core STATIC ${sources})
  target_include_directories(rlc_software_core PRIVATE ${PROJECT_SOURCE_DIR}/src
                             ${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/src/generated)
  target_compile_definitions(rlc_software_core PRIVATE RLC_SOFTWARE_EXTENDED=1 rlc=rlc_software)
endfunction()
