# Makes ROOT an engine root for the editors of the build tree: the language
# library LIBRARY copied into ROOT/bin under the name NAME (the loaded copy
# is a library of its own beside the one the editor links), and every data
# folder of DATA (the built data, scripts/build_data.sh) linked into ROOT.
# The common folder and the voices the data builder makes are linked even
# before they exist, so that a root made before the data works after it.
file(MAKE_DIRECTORY ${ROOT}/bin)
file(COPY_FILE ${LIBRARY} ${ROOT}/bin/${NAME} ONLY_IF_DIFFERENT)
file(GLOB folders LIST_DIRECTORIES true ${DATA}/data-*)
set(names data-common data-emily data-brian data-yujin data-minho data-chantal)
foreach(folder ${folders})
  get_filename_component(name ${folder} NAME)
  list(APPEND names ${name})
endforeach()
list(REMOVE_DUPLICATES names)
foreach(name ${names})
  if(NOT EXISTS ${ROOT}/${name} AND NOT IS_SYMLINK ${ROOT}/${name})
    file(CREATE_LINK ${DATA}/${name} ${ROOT}/${name} SYMBOLIC)
  endif()
endforeach()
