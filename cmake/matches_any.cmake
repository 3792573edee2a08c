# qx_matches_any(out text pattern...): out is TRUE when text matches one of
# the regular expressions, FALSE otherwise. Shared by the object modules'
# configuration (which sources a module takes) and their link script (which
# objects it takes).
function(qx_matches_any out text)
  foreach(pattern IN LISTS ARGN)
    if(text MATCHES "${pattern}")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()
