# Installation: the four language libraries with versioned sonames
# (libqx_eng.so.3 -> libqx_eng.so.3.11.7), the public headers, one pkg-config
# file per library and the CMake package "qx" (find_package(qx) gives the
# targets qx::qx_eng, qx::qx_bre, qx::qx_kor and qx::qx_cfr).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QX_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/qx)
# The pkg-config files find the prefix from their own place, so that an
# install under another prefix (cmake --install --prefix) stays usable.
file(RELATIVE_PATH QX_PC_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" QX_PC_PREFIX "${QX_PC_PREFIX}")

set(QX_LANGUAGES eng bre kor cfr)
set(QX_LANGUAGE_NAMES "US English" "British English" "Korean" "Canadian French")
foreach(lang name IN ZIP_LISTS QX_LANGUAGES QX_LANGUAGE_NAMES)
  set_target_properties(qx_${lang} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(qx_${lang} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS qx_${lang} EXPORT qxTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development)
  set(QX_PC_NAME qx_${lang})
  set(QX_PC_LANGUAGE "${name}")
  string(TOUPPER ${lang} QX_PC_SUFFIX)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/qx.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/qx_${lang}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/qx_${lang}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The headers; each language's with its interface written out from the list
# of qx_api.h (cmake/expand_api_header.cmake), so that every function is
# declared by name in the installed header.
set(qx_expanded_headers "")
foreach(lang ${QX_LANGUAGES})
  set(expanded ${PROJECT_BINARY_DIR}/installed-include/qx/qx_${lang}.h)
  add_custom_command(OUTPUT ${expanded}
    COMMAND ${CMAKE_COMMAND} -DAPI=${PROJECT_SOURCE_DIR}/include/qx/qx_api.h
            -DHEADER=${PROJECT_SOURCE_DIR}/include/qx/qx_${lang}.h -DOUT=${expanded}
            -P ${PROJECT_SOURCE_DIR}/cmake/expand_api_header.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/include/qx/qx_api.h ${PROJECT_SOURCE_DIR}/include/qx/qx_${lang}.h
            ${PROJECT_SOURCE_DIR}/cmake/expand_api_header.cmake
    VERBATIM)
  list(APPEND qx_expanded_headers ${expanded})
endforeach()
add_custom_target(qx_expanded_headers ALL DEPENDS ${qx_expanded_headers})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/qx DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h"
  PATTERN "qx_eng.h" EXCLUDE PATTERN "qx_bre.h" EXCLUDE PATTERN "qx_kor.h" EXCLUDE PATTERN "qx_cfr.h" EXCLUDE)
install(FILES ${qx_expanded_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qx)
install(EXPORT qxTargets NAMESPACE qx:: DESTINATION ${QX_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qxConfig.cmake.in ${PROJECT_BINARY_DIR}/qxConfig.cmake
  INSTALL_DESTINATION ${QX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qxConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qxConfig.cmake ${PROJECT_BINARY_DIR}/qxConfigVersion.cmake
  DESTINATION ${QX_INSTALL_CMAKEDIR})

# The dictionary editors, where Qt is found, beside the libraries they link
# (they open the library beside themselves, and the data of the data folder
# below), each with a launcher of the same name in bin/ and a desktop entry.
file(RELATIVE_PATH qx_lib_from_bin /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
foreach(editor "WordbookEng;US English" "WordbookBre;British English" "WordbookKor;Korean"
               "WordbookCfr;Canadian French")
  list(GET editor 0 EDITOR)
  list(GET editor 1 EDITOR_LANGUAGE)
  if(TARGET ${EDITOR})
    install(TARGETS ${EDITOR} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR})
    set(EDITOR_FROM_LAUNCHER ${qx_lib_from_bin}/${EDITOR})
    configure_file(${PROJECT_SOURCE_DIR}/editor/app/launcher.sh.in ${PROJECT_BINARY_DIR}/launchers/${EDITOR} @ONLY)
    install(PROGRAMS ${PROJECT_BINARY_DIR}/launchers/${EDITOR} DESTINATION ${CMAKE_INSTALL_BINDIR})
    string(TOLOWER ${EDITOR} EDITOR_ID)
    configure_file(${PROJECT_SOURCE_DIR}/editor/app/wordbook.desktop.in
                   ${PROJECT_BINARY_DIR}/launchers/qx-${EDITOR_ID}.desktop @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/launchers/qx-${EDITOR_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endforeach()

# The command-line clients, which find the libraries from their own folder,
# and their manual pages.
foreach(client qx_say qx_say_bre qx_say_kor qx_say_cfr)
  if(TARGET ${client})
    set_target_properties(${client} PROPERTIES INSTALL_RPATH "$ORIGIN/${qx_lib_from_bin}")
    install(TARGETS ${client} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_BINARY_DIR}/tools/man/${client}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# The README, which names every data source and its licence, with the
# documentation.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The built data (scripts/build_data*.sh and scripts/build_voices*.sh fill
# build/data), copied whole into <datadir>/qx, the installed data folder:
# "cmake --install <build> --component data". Not part of a plain install,
# which would copy every voice.
install(CODE "
  file(GLOB qx_data_folders LIST_DIRECTORIES true \"${PROJECT_SOURCE_DIR}/build/data/data-*\")
  if(NOT qx_data_folders)
    message(WARNING \"no built data in ${PROJECT_SOURCE_DIR}/build/data: run scripts/build_data.sh\")
  endif()
  foreach(qx_folder IN LISTS qx_data_folders)
    file(INSTALL \"\${qx_folder}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/qx\")
  endforeach()
" COMPONENT data EXCLUDE_FROM_ALL)
