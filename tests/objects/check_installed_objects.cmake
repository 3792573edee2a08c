# The installed object modules (tests/api/install_prefix.cmake fills the
# prefix): a program built against the installed headers, objects and core libraries,
# once with the flags of the pkg-config files and once through
# find_package(qx), and run.
#
# Run with -DPREFIX=<installed prefix> -DSOURCE=<client source> -DWORK=<scratch
# folder> -DCXX_COMPILER=<c++> [-DEXTRA_FLAGS=<flags every compile and link
# needs>] [-DMODULES=<the modules the client links, comma-separated; default
# all of them with the French table>] [-DRUN_ARGS=<the client's arguments>].
set(prefix ${PREFIX})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(extra_flags UNIX_COMMAND "${EXTRA_FLAGS}")
set(modules cfrg2p_module cfrtables_module engpron_module engsayas_module engtables_module kortpp_module
            cfrlang_module)
if(MODULES)
  string(REPLACE "," ";" modules "${MODULES}")
endif()
set(targets "")
foreach(module ${modules})
  string(APPEND targets " qx::${module}")
endforeach()

file(GLOB_RECURSE pc_files ${prefix}/qx_kortpp_module.pc)
if(NOT pc_files)
  message(FATAL_ERROR "no pkg-config file of the object modules in ${prefix}")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)

function(run_client program)
  execute_process(COMMAND ${program} ${RUN_ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "all checks passed" at)
  if(NOT code EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${program} (exit ${code}):\n${out}${err}")
  endif()
endfunction()

# With pkg-config.
set(pc_names "")
foreach(module ${modules})
  list(APPEND pc_names qx_${module})
endforeach()
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
foreach(what cflags libs)
  execute_process(COMMAND pkg-config --${what} ${pc_names} RESULT_VARIABLE code OUTPUT_VARIABLE flags
    ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "pkg-config --${what} failed: ${err}")
  endif()
  separate_arguments(${what} UNIX_COMMAND "${flags}")
endforeach()
execute_process(COMMAND ${CXX_COMPILER} -std=c++20 ${extra_flags} ${cflags} ${SOURCE} ${libs}
                        -o ${WORK}/client_pc
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "building the client with pkg-config failed:\n${out}${err}")
endif()
run_client(${WORK}/client_pc)

# With find_package(qx).
file(WRITE ${WORK}/project/CMakeLists.txt "cmake_minimum_required(VERSION 3.24)
project(object_client CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(qx REQUIRED)
add_executable(client ${SOURCE})
target_link_libraries(client PRIVATE${targets})
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/project/build -DCMAKE_PREFIX_PATH=${prefix}
                        -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${EXTRA_FLAGS}"
                        "-DCMAKE_EXE_LINKER_FLAGS=${EXTRA_FLAGS}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/project/build
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
endif()
if(NOT code EQUAL 0)
  message(FATAL_ERROR "building the client with find_package(qx) failed:\n${out}${err}")
endif()
run_client(${WORK}/project/build/client)
message(STATUS "all checks passed")
