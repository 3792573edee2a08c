# Builds one relocatable object module (run with cmake -P):
#
#   1. links the module's objects into one with `ld -r`, section groups
#      dissolved, so that each inline function or template copy it holds
#      becomes its own and can be made local; fails, naming them, when the
#      chosen objects need one of the others (the module's choice of sources
#      misses one);
#   2. localises every global definition except the module's entry points
#      (objcopy --keep-global-symbols), so that the engine's own C-library
#      routines and helpers inside it never meet a client's names;
#   3. checks that every engine routine the module still needs is defined by
#      the core's static libraries, and writes the module's header from its
#      template with that list.
#
# Variables: NAME, OBJECT_LIST (file, one object a line), SELECT_LIST (file,
# regular expressions: the objects whose path matches one go in; all when it
# has none), CORE_SYMBOLS (the core's lists of names, below), ENTRY_LIST
# (file, one qualified entry-point name a line), OUTPUT (the object),
# HEADER_IN, HEADER, LD, AR, OBJCOPY, NM, CXXFILT.
#
# With CORE_LIST (file, one core archive a line) instead, it lists the global
# names the core's archives define in CORE_SYMBOLS.defined and those they
# leave undefined in CORE_SYMBOLS.undefined, one a line, with NM: once for
# all the modules, which read the two lists.
cmake_minimum_required(VERSION 3.24)
include(${CMAKE_CURRENT_LIST_DIR}/matches_any.cmake)

function(read_lines file out)
  file(STRINGS ${file} lines)
  list(FILTER lines EXCLUDE REGEX "^[ \t]*(#.*)?$")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}: `${ARGN}` failed: ${error}")
  endif()
endfunction()

# Symbol names of an object or archive in the given nm mode, one a line.
function(symbols out mode file)
  execute_process(COMMAND ${NM} ${mode} --format=posix ${file}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}: nm ${file} failed: ${error}")
  endif()
  # "name type [value size]" lines; an archive's member headers end with
  # "]:". The whole listing is cut at once: a loop over its lines took
  # seconds on a module's tens of thousands.
  string(REGEX REPLACE "[^\n]*\\]:(\n|$)" "" listing "${listing}")
  string(REGEX REPLACE "([^ \n]+) [A-Za-z][^\n]*" "\\1" listing "${listing}")
  string(STRIP "${listing}" listing)
  string(REPLACE "\n" ";" names "${listing}")
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The demangled forms of the names, in the same order.
function(demangle out work)
  list(JOIN ARGN "\n" text)
  file(WRITE ${work} "${text}\n")
  execute_process(COMMAND ${CXXFILT} INPUT_FILE ${work} OUTPUT_VARIABLE plain RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NAME}: c++filt failed")
  endif()
  string(REGEX REPLACE "\n$" "" plain "${plain}")
  # Brackets and semicolons in demangled names would upset CMake lists.
  string(REPLACE "[" "<" plain "${plain}")
  string(REPLACE "]" ">" plain "${plain}")
  string(REPLACE ";" "," plain "${plain}")
  string(REPLACE "\n" ";" plain "${plain}")
  set(${out} ${plain} PARENT_SCOPE)
endfunction()

# The core's lists of names, for all the modules.
if(DEFINED CORE_LIST)
  read_lines(${CORE_LIST} core_archives)
  foreach(kind defined undefined)
    set(all "")
    foreach(archive IN LISTS core_archives)
      if(kind STREQUAL "defined")
        symbols(names "-g;--defined-only" ${archive})
      else()
        symbols(names "-u" ${archive})
      endif()
      list(APPEND all ${names})
    endforeach()
    list(JOIN all "\n" text)
    file(WRITE ${CORE_SYMBOLS}.${kind}.tmp "${text}\n")
    file(RENAME ${CORE_SYMBOLS}.${kind}.tmp ${CORE_SYMBOLS}.${kind})
  endforeach()
  return()
endif()

read_lines(${OBJECT_LIST} objects)
# The library's exports never go in: a module exports no interface
# function. Nor does its language table unless chosen: the program brings
# the table in force.
list(FILTER objects EXCLUDE REGEX "/exports_[a-z]+\\.cpp\\.o$")
read_lines(${SELECT_LIST} select)
set(seeds ${objects})
set(rest "")
if(select)
  set(seeds "")
  foreach(object IN LISTS objects)
    qx_matches_any(chosen "${object}" ${select})
    if(chosen)
      list(APPEND seeds ${object})
    elseif(NOT object MATCHES "/language_[a-z]+\\.cpp\\.o$")
      list(APPEND rest ${object})
    endif()
  endforeach()
endif()
read_lines(${ENTRY_LIST} entries)
set(whole ${OUTPUT}.whole.o)
set(work ${OUTPUT}.symbols)

# The chosen objects. The others go in as an archive, a linker taking from
# it the members the chosen ones need: it must take none.
set(archive ${OUTPUT}.rest.a)
file(REMOVE ${archive})
set(pool "")
if(rest)
  run(${AR} qcsP ${archive} ${rest})
  set(pool ${archive})
endif()
execute_process(COMMAND ${LD} -r --force-group-allocation -t -t -o ${whole} ${seeds} ${pool}
  RESULT_VARIABLE result OUTPUT_VARIABLE trace ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: `${LD} -r` failed: ${error}")
endif()
# The trace names an archive's member as "(archive)member".
string(REGEX MATCHALL "\\([^)\n]+\\)[^\n]+" taken "${trace}")
if(taken)
  list(TRANSFORM taken REPLACE "^\\([^)]+\\)" "")
  list(JOIN taken "\n  " taken)
  message(FATAL_ERROR "${NAME}: needs code from objects it does not choose (choose their sources; "
    "a batch's unity_*.cxx, beside its object, includes its sources):\n  ${taken}")
endif()

# The entry points among the global definitions: a function by its name
# followed by its parameters, a table by its name alone; an entry beginning
# with '^' is a regular expression over the demangled names.
symbols(defined "-g;--defined-only" ${whole})
demangle(defined_plain ${work} ${defined})
set(keep "")
foreach(entry IN LISTS entries)
  set(found FALSE)
  foreach(mangled plain IN ZIP_LISTS defined defined_plain)
    if(entry MATCHES "^\\^")
      set(at -1)
      if(plain MATCHES "${entry}")
        set(at 0)
      endif()
    else()
      string(FIND "${plain}" "${entry}(" at)
    endif()
    if(plain STREQUAL entry OR at EQUAL 0)
      list(APPEND keep ${mangled})
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "${NAME}: no definition of the entry point ${entry}")
  endif()
endforeach()
list(JOIN keep "\n" keep_text)
file(WRITE ${OUTPUT}.keep "${keep_text}\n")
run(${OBJCOPY} --keep-global-symbols=${OUTPUT}.keep ${whole} ${OUTPUT}.tmp)

# What the module needs: every undefined engine name must come from the core.
symbols(undefined "-u" ${OUTPUT}.tmp)
# The core itself leaves a few engine names to the program (the language
# table in force): the module may need those too.
file(STRINGS ${CORE_SYMBOLS}.defined core_defined)
file(STRINGS ${CORE_SYMBOLS}.undefined core_undefined)
set(needs "")
set(program_needs "")
set(foreign "")
foreach(name IN LISTS undefined)
  list(FIND core_defined "${name}" at)
  list(FIND core_undefined "${name}" left)
  if(at GREATER -1)
    list(APPEND needs ${name})
  elseif(left GREATER -1 AND name MATCHES "^_ZN2qx")
    list(APPEND program_needs ${name})
  else()
    list(APPEND foreign ${name})
  endif()
endforeach()
if(foreign)
  demangle(foreign_plain ${work} ${foreign})
  list(FILTER foreign_plain INCLUDE REGEX "^qx::")
  if(foreign_plain)
    list(JOIN foreign_plain "\n  " missing)
    message(FATAL_ERROR "${NAME}: needs engine routines outside the core:\n  ${missing}")
  endif()
endif()
set(needs_plain "")
if(needs)
  demangle(needs_plain ${work} ${needs})
  list(SORT needs_plain)
endif()
list(JOIN needs_plain "\n//   " QX_MODULE_NEEDS)
set(QX_MODULE_NEEDS "//   ${QX_MODULE_NEEDS}")
if(program_needs)
  demangle(program_plain ${work} ${program_needs})
  list(SORT program_plain)
  list(JOIN program_plain "\n//   " text)
  string(APPEND QX_MODULE_NEEDS "\n// and, as the core does, from the program (the language table in force):\n//   ${text}")
endif()
configure_file(${HEADER_IN} ${HEADER} @ONLY)

file(REMOVE ${whole} ${work} ${archive})
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
