# The installed copy (tests/api/install_prefix.cmake fills the prefix): the
# sonames of the four libraries, and the C client (tests/api/c_client.c) built against the
# installed headers and libraries twice, with pkg-config and with
# find_package(qx), then run (the US English one speaks on a data directory).
#
# Run with -DPREFIX=<installed prefix> -DSOURCE_DIR=<source tree>
# -DWORK=<scratch folder> -DC_COMPILER=<cc> -DROOT=<data directory with the
# default voice> [-DEXTRA_FLAGS=<flags every compile and link needs>].
set(prefix ${PREFIX})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(extra_flags UNIX_COMMAND "${EXTRA_FLAGS}")
set(languages eng bre kor cfr)
set(failures 0)

function(check what code output)
  string(FIND "${output}" "all checks passed" at)
  if(NOT code EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "FAILED: ${what} (exit ${code}):\n${output}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

# The client's run: the US English library with the data directory.
function(run_client program lang)
  set(arguments "")
  if(lang STREQUAL "eng")
    set(arguments ${ROOT}/)
  endif()
  execute_process(COMMAND ${program} ${arguments} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(run_code ${code} PARENT_SCOPE)
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE libraries ${prefix}/lib*/libqx_eng.so.*.*.*)
list(LENGTH libraries found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "no versioned libqx_eng in ${prefix}")
endif()
get_filename_component(libdir ${libraries} DIRECTORY)

foreach(lang ${languages})
  # The soname carries the major version, with its link in place.
  execute_process(COMMAND readelf -d ${libdir}/libqx_${lang}.so OUTPUT_VARIABLE dynamic RESULT_VARIABLE code)
  string(REGEX MATCH "Library soname: \\[libqx_${lang}\\.so\\.[0-9]+\\]" soname "${dynamic}")
  if(NOT code EQUAL 0 OR soname STREQUAL "")
    message(SEND_ERROR "FAILED: soname of libqx_${lang}:\n${dynamic}")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(header qx_${lang}.h qx_api.h qx_heap.h qx_debug.h qx_shared.h)
    if(NOT EXISTS ${prefix}/include/qx/${header})
      message(SEND_ERROR "FAILED: header ${header} not installed")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  # Every function of the interface list is declared by its name in the
  # language's header (grep finds QX_TextToFile_ENG).
  string(TOUPPER ${lang} suffix)
  file(READ ${prefix}/include/qx/qx_api.h api)
  file(READ ${prefix}/include/qx/qx_${lang}.h declared)
  string(REGEX MATCHALL "QX_ENTRY\\([^,]+, *[A-Za-z0-9_]+," entries "${api}")
  list(LENGTH entries entry_count)
  if(entry_count LESS 40)
    message(SEND_ERROR "FAILED: the interface list of qx_api.h holds ${entry_count} entries")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(entry ${entries})
    string(REGEX REPLACE "^QX_ENTRY\\([^,]+, *([A-Za-z0-9_]+),$" "\\1" name "${entry}")
    string(FIND "${declared}" " QX_${name}_${suffix}(" at)
    if(at EQUAL -1)
      message(SEND_ERROR "FAILED: QX_${name}_${suffix} is not declared by name in qx_${lang}.h")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()

  # With pkg-config.
  set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs qx_${lang}
    RESULT_VARIABLE code OUTPUT_VARIABLE flags ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(SEND_ERROR "FAILED: pkg-config qx_${lang}: ${err}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  string(TOUPPER ${lang} suffix)
  set(program ${WORK}/client_pkgconfig_${lang})
  execute_process(COMMAND ${C_COMPILER} -std=c11 -DQX_C_CLIENT_${suffix} ${SOURCE_DIR}/tests/api/c_client.c
                          ${flags} ${extra_flags} -Wl,-rpath,${libdir} -o ${program}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(SEND_ERROR "FAILED: compiling the client of qx_${lang} with pkg-config:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  run_client(${program} ${lang})
  check("the client of qx_${lang} built with pkg-config" "${run_code}" "${run_output}")
endforeach()

# With find_package: a project of its own that knows only the prefix.
file(MAKE_DIRECTORY ${WORK}/project)
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.24)
project(qx_client C)
find_package(qx 3 REQUIRED)
foreach(lang ${languages})
  string(TOUPPER \${lang} suffix)
  add_executable(client_\${lang} ${SOURCE_DIR}/tests/api/c_client.c)
  target_compile_definitions(client_\${lang} PRIVATE QX_C_CLIENT_\${suffix})
  target_link_libraries(client_\${lang} PRIVATE qx::qx_\${lang})
endforeach()
")
string(REPLACE ";" " " extra_text "${extra_flags}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/project/build -G Ninja
                        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
                        "-DCMAKE_C_FLAGS=${extra_text}" "-DCMAKE_EXE_LINKER_FLAGS=${extra_text}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/project/build
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the find_package project does not build:\n${out}${err}")
endif()
foreach(lang ${languages})
  run_client(${WORK}/project/build/client_${lang} ${lang})
  check("the client of qx::qx_${lang} built with find_package" "${run_code}" "${run_output}")
endforeach()

# The C program of the README's quick start, as the README gives it: built
# against the installed headers with pkg-config, it speaks a WAVE file.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "<!-- quick-start program -->" at)
set(program_text "")
if(NOT at EQUAL -1)
  string(SUBSTRING "${readme}" ${at} -1 rest)
  string(REGEX MATCH "\n\n((    [^\n]*\n|\n)+)" block "${rest}")
  string(REGEX REPLACE "(^|\n)    " "\\1" program_text "${CMAKE_MATCH_1}")
endif()
if(program_text STREQUAL "")
  message(SEND_ERROR "FAILED: the README holds no quick-start program")
  math(EXPR failures "${failures} + 1")
else()
  file(MAKE_DIRECTORY ${WORK}/quick_start)
  file(WRITE ${WORK}/quick_start/hello.c "${program_text}")
  set(ENV{PKG_CONFIG_PATH} ${libdir}/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs qx_eng OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${C_COMPILER} -std=c11 -Wall -Werror hello.c ${flags} ${extra_flags} -Wl,-rpath,${libdir}
                          -o hello
    WORKING_DIRECTORY ${WORK}/quick_start RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0)
    execute_process(COMMAND ${WORK}/quick_start/hello ${ROOT}/ WORKING_DIRECTORY ${WORK}/quick_start
      RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  set(head "")
  if(EXISTS ${WORK}/quick_start/hello.wav)
    file(READ ${WORK}/quick_start/hello.wav head LIMIT 4 HEX)
  endif()
  if(NOT code EQUAL 0 OR NOT head STREQUAL "52494646")
    message(SEND_ERROR "FAILED: the README's program (exit ${code}):\n${out}${err}\n${program_text}")
    math(EXPR failures "${failures} + 1")
  endif()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} checks of the installed copy failed")
endif()
message(STATUS "installed copy: all checks passed")
