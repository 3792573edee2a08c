# One installed copy for the tests of an installed copy (the C client, the
# object modules, the installed clients and the editor programs), which read
# it side by side: "cmake --install" of the build tree into a fresh prefix,
# and with -DDATA=ON the data component as well (the built data of
# build/data, copied once).
#
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<prefix> [-DDATA=ON].
file(REMOVE_RECURSE ${PREFIX})
set(components "")
if(DATA)
  set(components data)
endif()
foreach(component "" ${components})
  set(option "")
  if(component)
    set(option --component ${component})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${option}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake --install ${option} failed:\n${out}${err}")
  endif()
endforeach()
message(STATUS "installed into ${PREFIX}")
