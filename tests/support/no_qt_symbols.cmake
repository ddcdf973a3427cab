# Fails when the library or program defines or needs any Qt symbol: every library below the window
# (each tests/*/CMakeLists.txt of a Qt-free library calls this on it) and both programs build and
# run without Qt. Called as cmake -DNM=... -DLIBRARY=... -P no_qt_symbols.cmake.
execute_process(COMMAND ${NM} --demangle ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
# CMake's expressions know no word boundary (\\b is a plain "b"): a name starts after a character
# that cannot belong to it. A program's needs carry Qt's version tag.
string(REGEX MATCHALL "[^\n]*([^A-Za-z0-9_](Q[A-Z][A-Za-z0-9]*(::|[(<])|qt_|Qt[A-Z])|@Qt_)[^\n]*"
       qt "${symbols}")
if(qt)
  string(REPLACE ";" "\n" qt "${qt}")
  message(FATAL_ERROR "Qt symbols in ${LIBRARY}:\n${qt}")
endif()
string(REGEX MATCHALL "\n[0-9a-f ]+ [TU] " entries "${symbols}")
list(LENGTH entries count)
message(STATUS "${LIBRARY}: ${count} symbols, none from Qt")
