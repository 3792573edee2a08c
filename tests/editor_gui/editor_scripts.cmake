# What the tests of the editor programs share: the installed programs'
# folder, a check that counts its failures, and a run of a program on a test
# script (QX_EDITOR_TEST_SCRIPT).

# The folder of the editors installed in <prefix>, into <result>.
function(installed_editor_folder result prefix)
  file(GLOB_RECURSE installed_editor ${prefix}/lib*/WordbookEng)
  if(NOT installed_editor)
    message(FATAL_ERROR "no WordbookEng installed in ${prefix}")
  endif()
  get_filename_component(folder ${installed_editor} DIRECTORY)
  set(${result} ${folder} PARENT_SCOPE)
endfunction()

set(failures 0)
macro(expect what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "FAILED: ${what}")
    math(EXPR failures "${failures} + 1")
  endif()
endmacro()

# Runs <program> on the command file <script> with the environment a user
# has (no QX_ROOT, no QX_DATA); sets run_code and run_output.
function(run_editor program script)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QX_ROOT --unset=QX_DATA QX_EDITOR_TEST_SCRIPT=${script}
                          ${program}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(run_code ${code} PARENT_SCOPE)
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()
