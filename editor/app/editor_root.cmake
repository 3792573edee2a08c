# Makes ROOT an engine root for the editors of the build tree: the language
# library LIBRARY copied into ROOT/bin under the name NAME (the loaded copy
# is a library of its own beside the one the editor links), every data
# folder of DATA (the built data, scripts/build_data.sh) linked into ROOT,
# and the file "editor-root.txt" naming DATA, so that an editor links at
# start-up the voices built after this root was made. Without LIBRARY it
# links the data folders only (scripts/setup.sh, once the data is built).
file(MAKE_DIRECTORY ${ROOT}/bin)
if(LIBRARY)
  file(COPY_FILE ${LIBRARY} ${ROOT}/bin/${NAME} ONLY_IF_DIFFERENT)
endif()
file(WRITE ${ROOT}/editor-root.txt "${DATA}\n")
file(GLOB folders LIST_DIRECTORIES true ${DATA}/data-*)
foreach(folder ${folders})
  get_filename_component(name ${folder} NAME)
  if(IS_DIRECTORY ${folder} AND NOT EXISTS ${ROOT}/${name} AND NOT IS_SYMLINK ${ROOT}/${name})
    file(CREATE_LINK ${folder} ${ROOT}/${name} SYMBOLIC)
  endif()
endforeach()
