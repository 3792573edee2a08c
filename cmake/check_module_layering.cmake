# Fails when a file includes against the order the engine's parts depend in,
# with quotes or angle brackets alike:
#
# - a file of a core module includes a header of a module above it (the
#   modules depend one way: runtime -> dict -> unitdb -> markup -> prosody
#   -> select -> wave -> api), or a language's front end, which the core
#   reaches only through its language table;
# - a file of a language includes another language: lang/common (the helpers
#   the front ends share) includes the core and itself only, the British
#   front end may include the English one and the common helpers, and the
#   English, Korean and French front ends the common helpers only.
#
#   cmake -DSOURCE_DIR=<project root> [-DSTAMP=<file to touch>] -P check_module_layering.cmake
cmake_minimum_required(VERSION 3.24)
set(modules runtime dict unitdb markup prosody select wave api)
set(languages common eng bre kor cfr)
set(allowed_common common)
set(allowed_eng common eng)
set(allowed_bre common eng bre)
set(allowed_kor common kor)
set(allowed_cfr common cfr)

set(include_pattern "^[ \t]*#[ \t]*include[ \t]*[\"<](core|lang)/")
set(target_pattern "[\"<](core|lang)/([^/\">]+)/")
set(faults "")

# The includes of core/ and lang/ headers in a file, one line each.
function(project_includes path out)
  file(STRINGS ${path} lines REGEX "${include_pattern}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

foreach(module ${modules})
  list(FIND modules ${module} rank)
  file(GLOB files ${SOURCE_DIR}/core/${module}/*.h ${SOURCE_DIR}/core/${module}/*.cpp)
  foreach(path ${files})
    project_includes(${path} includes)
    foreach(line ${includes})
      string(REGEX MATCH "${target_pattern}" target "${line}")
      set(kind ${CMAKE_MATCH_1})
      set(included ${CMAKE_MATCH_2})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
      if(kind STREQUAL "lang")
        list(APPEND faults "${shown}: ${line} (a language is reached through its table)")
        continue()
      endif()
      list(FIND modules ${included} included_rank)
      if(included_rank EQUAL -1)
        list(APPEND faults "${shown}: ${line} (no such module)")
      elseif(included_rank GREATER rank)
        list(APPEND faults "${shown}: ${line} (${module} may not include ${included})")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(language ${languages})
  file(GLOB_RECURSE files ${SOURCE_DIR}/lang/${language}/*.h ${SOURCE_DIR}/lang/${language}/*.cpp
       ${SOURCE_DIR}/lang/${language}/*.inc)
  foreach(path ${files})
    project_includes(${path} includes)
    foreach(line ${includes})
      string(REGEX MATCH "${target_pattern}" target "${line}")
      set(kind ${CMAKE_MATCH_1})
      set(included ${CMAKE_MATCH_2})
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${path})
      if(kind STREQUAL "core")
        if(NOT included IN_LIST modules)
          list(APPEND faults "${shown}: ${line} (no such module)")
        endif()
      elseif(NOT included IN_LIST allowed_${language})
        list(APPEND faults "${shown}: ${line} (lang/${language} may not include lang/${included})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the module order:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
