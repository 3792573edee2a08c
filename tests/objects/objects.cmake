# Clients of the relocatable object modules. Each client source is built
# twice: with the module's object and the core's static libraries, and with
# the front end's own objects (the same sources the language library is
# built of, linked the usual way). The test runs both and wants the same
# lines from each. A second test per object reads its global definitions with
# nm: its entry points and nothing else.
set(QX_OBJECT_CLIENT_DIR ${CMAKE_CURRENT_LIST_DIR})

function(qx_add_object_client module)
  string(REGEX REPLACE "_module$" "" short ${module})
  set(source ${QX_OBJECT_CLIENT_DIR}/${short}_client.cpp)
  # The client source compiled once, linked into both programs.
  add_library(${module}_client OBJECT ${source})
  target_link_libraries(${module}_client PRIVATE qx_core)
  target_include_directories(${module}_client PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_executable(${module}_client_object $<TARGET_OBJECTS:${module}_client>)
  target_link_libraries(${module}_client_object PRIVATE qx_${module} qx_core)
  add_executable(${module}_client_sources $<TARGET_OBJECTS:${module}_client>)
  target_link_libraries(${module}_client_sources PRIVATE ${ARGN} qx_core)
  add_test(NAME object_module_${module}_calls
    COMMAND ${CMAKE_COMMAND} -DOBJECT_CLIENT=$<TARGET_FILE:${module}_client_object>
            -DSOURCES_CLIENT=$<TARGET_FILE:${module}_client_sources>
            -P ${QX_OBJECT_CLIENT_DIR}/compare_clients.cmake)
endfunction()

get_property(modules GLOBAL PROPERTY QX_OBJECT_MODULES)
foreach(module ${modules})
  add_test(NAME object_module_${module}_symbols
    COMMAND ${CMAKE_COMMAND} -DOBJECT=${QX_OBJECT_MODULE_DIR}/${module}.o
            -DENTRY_LIST=${QX_OBJECT_MODULE_DIR}/${module}.entries -DNM=${CMAKE_NM} -DCXXFILT=${QX_CXXFILT}
            -P ${QX_OBJECT_CLIENT_DIR}/check_symbols.cmake)
endforeach()

qx_add_object_client(kortpp_module qx_kor_front_end)
qx_add_object_client(cfrg2p_module qx_cfr_front_end)
qx_add_object_client(cfrtables_module qx_cfr_front_end)
qx_add_object_client(engpron_module qx_eng_front_end)
qx_add_object_client(engsayas_module qx_eng_front_end)
qx_add_object_client(engtables_module qx_eng_front_end)

# The installed copy: every object module linked into one program from the
# install, by pkg-config and by find_package.
add_test(NAME object_modules_installed
  COMMAND ${CMAKE_COMMAND} -DPREFIX=${QX_INSTALLED_PREFIX} -DSOURCE=${QX_OBJECT_CLIENT_DIR}/installed_client.cpp
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/installed_objects -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
          "-DEXTRA_FLAGS=${QX_INSTALL_CHECK_FLAGS}" -P ${QX_OBJECT_CLIENT_DIR}/check_installed_objects.cmake)
set_tests_properties(object_modules_installed PROPERTIES FIXTURES_REQUIRED installed_prefix COST 9)

# The US English module with the US table, from the install, reading the real
# US data of build/data (scripts/build_data.sh): optimised build only.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT QX_SANITIZE AND NOT QX_TSAN)
  add_test(NAME object_modules_installed_us_data
    COMMAND ${CMAKE_COMMAND} -DPREFIX=${QX_INSTALLED_PREFIX} -DSOURCE=${QX_OBJECT_CLIENT_DIR}/us_data_client.cpp
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/installed_us_data -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
            -DMODULES=engpron_module,englang_module -DRUN_ARGS=${PROJECT_SOURCE_DIR}/build/data
            -P ${QX_OBJECT_CLIENT_DIR}/check_installed_objects.cmake)
  set_tests_properties(object_modules_installed_us_data PROPERTIES LABELS data FIXTURES_REQUIRED installed_prefix COST 9)
endif()
