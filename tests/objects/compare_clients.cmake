# Runs a client built with an object module and the same client built with
# the library's objects; both must succeed and print the same, non-empty
# lines.
foreach(client OBJECT_CLIENT SOURCES_CLIENT)
  execute_process(COMMAND ${${client}} OUTPUT_VARIABLE ${client}_OUT ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${${client}} failed (${result}):\n${${client}_OUT}\n${errors}")
  endif()
endforeach()
if(OBJECT_CLIENT_OUT STREQUAL "")
  message(FATAL_ERROR "${OBJECT_CLIENT} printed nothing")
endif()
if(NOT OBJECT_CLIENT_OUT STREQUAL SOURCES_CLIENT_OUT)
  message(FATAL_ERROR "The object module's results differ from the library's:\n"
                      "--- object\n${OBJECT_CLIENT_OUT}--- library\n${SOURCES_CLIENT_OUT}")
endif()
message(STATUS "Same results:\n${OBJECT_CLIENT_OUT}")
