# The tests of a GoogleTest program of the sanitizer build, one process a
# test suite (tests/CMakeLists.txt, qx_add_gtest_tests). Two uses:
#
# After the program links, it writes the program's list of cases:
#   cmake -DPROGRAM=<test program> -DWORKING_DIR=<dir> -DLISTING=<file> -P cmake/gtest_groups.cmake
#
# Included by ctest (from the program's include file, which sets
# qx_gtest_program, qx_gtest_listing, qx_gtest_properties and
# qx_gtest_costs), it adds the program's tests from that list: each suite's
# cases run in one process, a test named "<suite>.*" running
# --gtest_filter=<suite>.*. A suite of one case keeps the case's own name, as
# does a long case of the cost table (tests/test_costs.cmake), which runs in
# a process of its own beside its suite's others. A case runs under the name
# ctest's own discovery of gtest cases gives it.

# ctest reads the test files with no policy set: this file sets its own.
cmake_policy(VERSION 3.25)

if(DEFINED LISTING)
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${WORKING_DIR}" TIMEOUT 60
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()
  file(WRITE "${LISTING}" "${listing}")
  return()
endif()

# The name ctest's discovery gives a case: a value-parameterised case that
# gtest numbers shows its value after the slash instead of the number, one
# named otherwise keeps the value gtest prints after its name.
function(qx_gtest_case_name out suite line)
  string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" name "${line}")
  set(${out} "${suite}.${name}" PARENT_SCOPE)
endfunction()

# The listing's brackets and semicolons (a printed parameter may hold them)
# would split CMake's lists: each stands as a placeholder until used.
function(qx_gtest_restore out text)
  string(REPLACE "<qx-open>" "[" text "${text}")
  string(REPLACE "<qx-close>" "]" text "${text}")
  string(REPLACE "<qx-semicolon>" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One test: its name, the filter it runs and whether it is a single case. A
# single case that gtest skips (data it needs is missing) shows as skipped; a
# suite's process passes or fails as a whole (ctest calls a run skipped when
# its output matches, even a failed one).
function(qx_gtest_add name filter single)
  qx_gtest_restore(name "${name}")
  qx_gtest_restore(filter "${filter}")
  add_test("${name}" "${qx_gtest_program}" "--gtest_filter=${filter}")
  set_tests_properties("${name}" PROPERTIES ${qx_gtest_properties})
  if(single)
    set_tests_properties("${name}" PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endfunction()

# The tests of one suite, from its cases as gtest lists them (raw) and as
# ctest names them (pretty).
function(qx_gtest_add_suite suite raw_cases pretty_cases)
  list(LENGTH raw_cases count)
  set(grouped_raw "")
  set(grouped_pretty "")
  set(alone "")
  foreach(raw pretty IN ZIP_LISTS raw_cases pretty_cases)
    if(count EQUAL 1 OR pretty IN_LIST qx_gtest_long_cases)
      qx_gtest_add("${pretty}" "${suite}.${raw}" TRUE)
      list(APPEND alone "${suite}.${raw}")
    else()
      list(APPEND grouped_raw "${raw}")
      list(APPEND grouped_pretty "${pretty}")
    endif()
  endforeach()
  list(LENGTH grouped_raw grouped)
  if(grouped EQUAL 1)
    qx_gtest_add("${grouped_pretty}" "${suite}.${grouped_raw}" TRUE)
  elseif(grouped GREATER 1)
    set(filter "${suite}.*")
    if(NOT alone STREQUAL "")
      list(JOIN alone ":" alone)
      string(APPEND filter "-${alone}")
    endif()
    qx_gtest_add("${suite}.*" "${filter}" FALSE)
  endif()
endfunction()

function(qx_gtest_add_program)
  if(NOT EXISTS "${qx_gtest_listing}")
    # As ctest's own discovery does: a test that fails, naming the program.
    get_filename_component(program "${qx_gtest_program}" NAME)
    add_test("${program}_NOT_BUILT" "${program}_NOT_BUILT")
    return()
  endif()
  set(qx_test_costs_list_only TRUE)
  include("${qx_gtest_costs}")
  set(qx_gtest_long_cases "")
  foreach(entry IN LISTS qx_test_costs)
    string(REGEX REPLACE " [0-9]+$" "" name "${entry}")
    list(APPEND qx_gtest_long_cases "${name}")
  endforeach()

  file(READ "${qx_gtest_listing}" listing)
  string(REPLACE "[" "<qx-open>" listing "${listing}")
  string(REPLACE "]" "<qx-close>" listing "${listing}")
  string(REPLACE ";" "<qx-semicolon>" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  set(raw_cases "")
  set(pretty_cases "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "^Running main\\(\\)")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      if(NOT suite STREQUAL "")
        qx_gtest_add_suite("${suite}" "${raw_cases}" "${pretty_cases}")
      endif()
      # "Suite." or, for a typed suite, "Suite/0.  # TypeParam = ...".
      string(REGEX REPLACE "\\.( +#.*)?$" "" suite "${line}")
      set(raw_cases "")
      set(pretty_cases "")
    else()
      string(STRIP "${line}" line)
      string(REGEX REPLACE " +#.*" "" raw "${line}")
      qx_gtest_case_name(pretty "${suite}" "${line}")
      list(APPEND raw_cases "${raw}")
      list(APPEND pretty_cases "${pretty}")
    endif()
  endforeach()
  if(NOT suite STREQUAL "")
    qx_gtest_add_suite("${suite}" "${raw_cases}" "${pretty_cases}")
  endif()
endfunction()

qx_gtest_add_program()
