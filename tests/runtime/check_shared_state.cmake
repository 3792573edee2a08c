# Fails when a core library or a language library defines a writable
# variable that core/runtime/shared_state.h does not declare and
# lang/shared_state.h does not list ("// name:"): every variable that lives
# for the whole process and can change must be listed with its guard.
# Constants are named kName; they may land in writable sections (objects
# with relocations) and are not checked, nor are the compiler's own symbols
# (sanitizer records, exception-handling references, guard variables, the
# start-up code's flag of a shared library) and the interface's exported
# data (QX_..., declared in include/qx/qx_api.h).
# Neither are the variables of the C++ runtime that a language library
# carries inside when it is linked with the static runtime: those named in
# the runtime's archives (-DRUNTIME_LIBS, each followed by '|').
# Run with -DLIBS=<static or shared libraries, each followed by '|'>.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
string(REPLACE "|" ";" LIBS "${LIBS}")
string(REPLACE "|" ";" RUNTIME_LIBS "${RUNTIME_LIBS}")
file(READ "${root}/core/runtime/shared_state.h" header)
file(READ "${root}/lang/shared_state.h" front_ends)

set(runtime_names)
foreach(lib ${RUNTIME_LIBS})
  execute_process(COMMAND objdump -t -C "${lib}" OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${lib}")
  endif()
  string(REGEX MATCHALL "[^\n]* O \\.(data|bss|tdata|tbss)[^\n]*" objects "${table}")
  foreach(line ${objects})
    if(line MATCHES "\t[0-9a-f]+ +(\\.hidden +)?(.*)$")
      list(APPEND runtime_names "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()

set(unlisted)
set(checked 0)
foreach(lib ${LIBS})
  execute_process(COMMAND objdump -t -C "${lib}" OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${lib}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line ${lines})
    # <address> <flags> <section>\t<size> [.hidden ]<name>; objects only.
    if(NOT line MATCHES "^[0-9a-f]+ [^\t]* O (\\.(data|bss|tdata|tbss)[^\t ]*)\t[0-9a-f]+ +(.*)$")
      continue()
    endif()
    set(section "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_3}")
    if(section MATCHES "^\\.data\\.rel\\.ro")
      continue()
    endif()
    string(REGEX REPLACE "^\\.hidden +" "" name "${name}")
    if(name MATCHES "^(DW\\.ref\\.|__|QX_)|guard variable|^completed\\.[0-9]+$")
      continue()
    endif()
    if(name IN_LIST runtime_names)
      continue()
    endif()
    string(REGEX REPLACE "^.*::" "" short "${name}")
    if(short MATCHES "^k[A-Z]")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    if(NOT header MATCHES "extern [^;]*[ *]${short}(\\[[^;]*)?;" AND NOT front_ends MATCHES "\n// ${short}:")
      list(APPEND unlisted "${name} (${section})")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no writable variables found in ${LIBS}")
endif()
if(unlisted)
  list(REMOVE_DUPLICATES unlisted)
  string(REPLACE ";" "\n  " unlisted "${unlisted}")
  message(FATAL_ERROR "writable variables missing from core/runtime/shared_state.h and lang/shared_state.h:\n  ${unlisted}")
endif()
message(STATUS "${checked} writable variables, each in core/runtime/shared_state.h or lang/shared_state.h")
