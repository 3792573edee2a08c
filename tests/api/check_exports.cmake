# Fails unless the library's dynamic symbol table defines exactly the
# interface: every function of QX_API_LIST with the language suffix, those of
# QXDTTS_API_LIST with their prefix and the suffix, the data of
# QX_API_DATA_LIST with the suffix, the region heap of qx_heap.h, the debug
# hooks of qx_debug.h, the unsuffixed calls of qx_shared.h, the Korean
# library's own calls of qx_kor.h, and nothing else: no name under another
# language's suffix.
# Run with -DLIB=<library> -DSUFFIX=<ENG|BRE|KOR|CFR>.
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(expected)

# Appends, for every entry "<macro>(type, name" of a list in <text>, the
# symbol <prefix><name>_<SUFFIX>.
function(expect_list_entries text macro prefix)
  string(REGEX MATCHALL "${macro}\\([^,]+, *[A-Za-z0-9_]+" entries "${text}")
  foreach(entry ${entries})
    string(REGEX REPLACE ".*, *([A-Za-z0-9_]+)$" "${prefix}\\1_${SUFFIX}" name "${entry}")
    list(APPEND expected ${name})
  endforeach()
  set(expected ${expected} PARENT_SCOPE)
endfunction()

# Appends every function a header declares with QX_EXPORT whose name matches
# <pattern>; these carry no suffix.
function(expect_exported_functions header pattern)
  file(READ "${root}/include/qx/${header}" text)
  string(REGEX MATCHALL "QX_EXPORT [^;(]*[ *](${pattern})\\(" entries "${text}")
  foreach(entry ${entries})
    string(REGEX REPLACE ".*[ *](${pattern})\\($" "\\1" name "${entry}")
    list(APPEND expected ${name})
  endforeach()
  set(expected ${expected} PARENT_SCOPE)
endfunction()

file(READ "${root}/include/qx/qx_api.h" api)
expect_list_entries("${api}" "QX_ENTRY" "QX_")          # the calls, with the suffix
expect_list_entries("${api}" "QXDTTS_ENTRY" "QXDTTS_")  # the unit-information calls
expect_list_entries("${api}" "QX_DATA" "QX_")           # the exported data
expect_exported_functions(qx_heap.h "zr_[a-z]+")              # the region heap
expect_exported_functions(qx_debug.h "QX_[A-Za-z]+")          # the debug hooks
expect_exported_functions(qx_shared.h "QX_[A-Za-z0-9_]+")     # calls shared by every library
if(SUFFIX STREQUAL "KOR")
  expect_exported_functions(qx_kor.h "QX_[A-Za-z0-9_]+_KOR")   # the calls only the Korean library has
endif()
list(LENGTH expected expected_count)
if(expected_count EQUAL 0)
  message(FATAL_ERROR "no interface entries found in qx_api.h")
endif()

execute_process(COMMAND nm -D --defined-only "${LIB}" OUTPUT_VARIABLE nm_out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${nm_out}")
set(exported)
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] +" "" symbol "${line}")
  string(REGEX REPLACE "@.*$" "" symbol "${symbol}")
  if(symbol)
    list(APPEND exported ${symbol})
  endif()
endforeach()

# A name under another language's suffix would bind a client that links two
# libraries to the wrong one.
set(foreign ${exported})
list(FILTER foreign INCLUDE REGEX "_(ENG|BRE|KOR|CFR)$")
list(FILTER foreign EXCLUDE REGEX "_${SUFFIX}$")
if(foreign)
  message(FATAL_ERROR "${LIB} exports names of another language: ${foreign}")
endif()

set(unexpected ${exported})
list(REMOVE_ITEM unexpected ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
if(unexpected OR missing)
  message(FATAL_ERROR "exported symbols differ from the interface\n"
                      "  unexpected: ${unexpected}\n  missing: ${missing}")
endif()
message(STATUS "${LIB}: exports exactly ${expected_count} interface functions")
