# Fails unless the library's dynamic symbol table defines exactly the
# interface: every function of QX_API_LIST with the language suffix, the
# data of QX_API_DATA_LIST with the suffix, the region heap of qx_heap.h, the
# debug hooks of qx_debug.h, the unsuffixed calls of qx_shared.h, and nothing
# else.
# Run with -DLIB=<library> -DSUFFIX=<ENG|BRE|KOR|CFR>.
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
file(READ "${root}/include/qx/qx_api.h" api)
string(REGEX MATCHALL "QX_ENTRY\\([^,]+, *[A-Za-z0-9_]+" entries "${api}")
set(expected)
foreach(entry ${entries})
  string(REGEX REPLACE ".*, *([A-Za-z0-9_]+)$" "QX_\\1_${SUFFIX}" name "${entry}")
  list(APPEND expected ${name})
endforeach()
# The exported data of QX_API_DATA_LIST, with the language suffix.
string(REGEX MATCHALL "QX_DATA\\([^,]+, *[A-Za-z0-9_]+" data_entries "${api}")
foreach(entry ${data_entries})
  string(REGEX REPLACE ".*, *([A-Za-z0-9_]+)$" "QX_\\1_${SUFFIX}" name "${entry}")
  list(APPEND expected ${name})
endforeach()
# The region heap, exported under the same names by every library.
file(READ "${root}/include/qx/qx_heap.h" heap_api)
string(REGEX MATCHALL "QX_EXPORT [^;(]*[ *](zr_[a-z]+)\\(" heap_entries "${heap_api}")
foreach(entry ${heap_entries})
  string(REGEX REPLACE ".*[ *](zr_[a-z]+)\\($" "\\1" name "${entry}")
  list(APPEND expected ${name})
endforeach()
# The debug hooks, exported without a suffix.
file(READ "${root}/include/qx/qx_debug.h" debug_api)
string(REGEX MATCHALL "QX_EXPORT [^;(]*[ *](QX_[A-Za-z]+)\\(" debug_entries "${debug_api}")
foreach(entry ${debug_entries})
  string(REGEX REPLACE ".*[ *](QX_[A-Za-z]+)\\($" "\\1" name "${entry}")
  list(APPEND expected ${name})
endforeach()
# The calls every library exports under one name, without its suffix.
file(READ "${root}/include/qx/qx_shared.h" shared_api)
string(REGEX MATCHALL "QX_EXPORT [^;(]*[ *](QX_[A-Za-z0-9_]+)\\(" shared_entries "${shared_api}")
foreach(entry ${shared_entries})
  string(REGEX REPLACE ".*[ *](QX_[A-Za-z0-9_]+)\\($" "\\1" name "${entry}")
  list(APPEND expected ${name})
endforeach()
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

set(unexpected ${exported})
list(REMOVE_ITEM unexpected ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${exported})
if(unexpected OR missing)
  message(FATAL_ERROR "exported symbols differ from the interface\n"
                      "  unexpected: ${unexpected}\n  missing: ${missing}")
endif()
message(STATUS "${LIB}: exports exactly ${expected_count} interface functions")
