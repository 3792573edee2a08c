# Relocatable object modules for clients that link statically: six engine
# modules, each one object linked with `ld -r` from the objects the language
# libraries are built of, exporting only its entry points (everything else it
# holds is made local) and beside it a header naming the entry points and the
# core routines it needs. A client links the object with the core's static
# libraries. The entry points keep their C++ names in the front end's
# namespace, so that the English and the French modules (both offer a
# `G2PAutomata`) can go into one program.
#
#   kortpp_module     the Korean preprocessor (with the tagger it drives)
#   cfrg2p_module     the French letter-to-sound converter
#   engpron_module    English word pronunciation
#   engsayas_module   the English say-as readers
#   engtables_module  the English preprocessing tables' searches
#   cfrtables_module  the French preprocessing tables and their searches
#
# The core asks the program for the language table in force
# (qx::BuiltInLanguage), which names the data files the loaders open. A
# program that has no table of its own links one of the three table objects,
# each the language library's table with the front end it points to, all of
# it local but qx::BuiltInLanguage:
#
#   englang_module    the US English table
#   korlang_module    the Korean table
#   cfrlang_module    the French table
find_program(QX_CXXFILT NAMES c++filt REQUIRED)
set(QX_OBJECT_MODULE_SCRIPT ${PROJECT_SOURCE_DIR}/cmake/object_module.cmake)
set(QX_OBJECT_MODULE_DIR ${CMAKE_CURRENT_BINARY_DIR}/objects CACHE INTERNAL "Where the object modules are built")

# GCC gives the inline variables of headers (the constant tables) a binding
# of their own that objcopy cannot make local; as plain weak definitions they
# can be. Inside the shared libraries nothing changes: they export QX_ names
# only.
foreach(library qx_lang_common_obj qx_eng_front_end_obj qx_eng_tables_obj qx_eng_language_obj qx_kor_front_end_obj
                qx_kor_language_obj qx_cfr_front_end_obj qx_cfr_language_obj)
  target_compile_options(${library} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endforeach()

# qx_add_object_module(name LIBRARIES objlib... [SELECT regex...] ENTRIES name...)
# The objects of the libraries whose paths match a SELECT pattern go in, and
# from the rest those they need (all when there is no pattern). The object is <build>/lang/objects/<name>.o, its header <name>.h; the target
# <name> builds both, and the imported object library qx::<name> links the
# object into a program.
function(qx_add_object_module name)
  cmake_parse_arguments(M "" "" "LIBRARIES;SELECT;ENTRIES" ${ARGN})
  set(base ${QX_OBJECT_MODULE_DIR}/${name})
  set(objects "")
  foreach(library IN LISTS M_LIBRARIES)
    list(APPEND objects "$<TARGET_OBJECTS:${library}>")
  endforeach()
  file(GENERATE OUTPUT ${base}.objects CONTENT "$<JOIN:${objects},\n>\n")
  set(archives "")
  foreach(library IN LISTS QX_CORE_LIBRARIES)
    list(APPEND archives "$<TARGET_FILE:${library}>")
  endforeach()
  file(GENERATE OUTPUT ${base}.core CONTENT "$<JOIN:${archives},\n>\n")
  # The module takes objects one by one, as it needs them: its libraries
  # compile source by source even in a unity build (a batch would bring its
  # other sources and their needs into the module).
  set_property(TARGET ${M_LIBRARIES} PROPERTY QX_OBJECTS_PICKED ON)
  list(JOIN M_SELECT "\n" select)
  file(CONFIGURE OUTPUT ${base}.select CONTENT "${select}\n" @ONLY)
  list(JOIN M_ENTRIES "\n" entries)
  file(CONFIGURE OUTPUT ${base}.entries CONTENT "${entries}\n" @ONLY)

  set(header_in ${CMAKE_CURRENT_SOURCE_DIR}/objects/${name}.h.in)
  add_custom_command(OUTPUT ${base}.o ${base}.h
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DOBJECT_LIST=${base}.objects -DSELECT_LIST=${base}.select
            -DCORE_LIST=${base}.core -DENTRY_LIST=${base}.entries -DOUTPUT=${base}.o
            -DHEADER_IN=${header_in} -DHEADER=${base}.h -DLD=${CMAKE_LINKER} -DAR=${CMAKE_AR} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DNM=${CMAKE_NM} -DCXXFILT=${QX_CXXFILT} -P ${QX_OBJECT_MODULE_SCRIPT}
    DEPENDS ${objects} ${archives} ${M_LIBRARIES} ${QX_CORE_LIBRARIES} ${QX_OBJECT_MODULE_SCRIPT} ${header_in}
            ${base}.select ${base}.entries
    COMMENT "Linking the object module ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${base}.o ${base}.h)
  add_library(qx_${name} OBJECT IMPORTED GLOBAL)
  set_target_properties(qx_${name} PROPERTIES IMPORTED_OBJECTS ${base}.o)
  add_dependencies(qx_${name} ${name})
  add_library(qx::${name} ALIAS qx_${name})
  set_property(GLOBAL APPEND PROPERTY QX_OBJECT_MODULES ${name})
endfunction()

qx_add_object_module(kortpp_module
  LIBRARIES qx_kor_front_end_obj
  SELECT "/preprocess/kortpp\\.cpp\\.o$" "/analysis/tagger_dict\\.cpp\\.o$"
  ENTRIES qx::kor::CreateKortppStruct qx::kor::FreeKortppStruct qx::kor::KorTPP_TextPreProcessing
          qx::kor::KorTPP_SetParenthesisProcessCharNumber
          qx::kor::KorTPP_SetEngPronCharNumber qx::kor::Load_PrepDict qx::kor::Unload_PrepDict
          qx::kor::Kor_Tagger_Init qx::kor::Kor_Tagger_Close)

qx_add_object_module(cfrg2p_module
  LIBRARIES qx_cfr_front_end_obj qx_lang_common_obj
  SELECT "/analysis/g2p\\.cpp\\.o$"
  ENTRIES qx::cfr::G2PAutomata qx::cfr::CTA_Split_Syllable qx::cfr::CTA_Grapheme2Phoneme
          qx::cfr::CTA_PostGrapheme2Phoneme)

qx_add_object_module(engpron_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "/analysis/(pron_lookup|tagger_dict|atmt)\\.cpp\\.o$"
  ENTRIES qx::eng::Eng_Tagger_Init qx::eng::Eng_Tagger_Close qx::eng::Eng_Tagger_GetWordPron
          qx::eng::Eng_Tagger_GetPron qx::eng::GetRoughPron qx::eng::G2PAutomata
          qx::eng::OpenCartTree4ATMT qx::eng::CloseCartTree4ATMT)

qx_add_object_module(engsayas_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "/sayas/sayas_[a-z_]+\\.cpp\\.o$" "/preprocess/tpp_records\\.cpp\\.o$"
  ENTRIES qx::eng::CreateEngTPPSent qx::eng::FreeEngTPPSent "^qx::eng::EngTPP_IsSayAs[A-Za-z_]*\\("
          qx::eng::EngTPP_ContinueSayAs)

qx_add_object_module(engtables_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "/(preprocess/multi_|common/)table_search\\.cpp\\.o$"
  ENTRIES qx::eng::BinSearchStrTable qx::eng::BinSearchStrMapTable qx::eng::BinSearchCurMapTable
          qx::eng::BinSearchMsrMapTable qx::eng::BinSearchCSMsrMapTable qx::eng::BinSearchClueTable
          qx::eng::BinSearchMultiCurMapTable qx::eng::BinSearchMultiMsrMapTable qx::eng::BinSearchMultiStrTable
          qx::eng::BinSearchMultiStrMapTable qx::eng::BinMultiSearchTable)

qx_add_object_module(cfrtables_module
  LIBRARIES qx_cfr_front_end_obj qx_lang_common_obj
  SELECT "/preprocess/tpp_tables\\.cpp\\.o$"
  ENTRIES qx::cfr::BinSearchStrMapTable qx::cfr::BinSearchMsrMapTable qx::cfr::BinSearchCSMsrMapTable
          qx::cfr::BinSearchCharMapTable qx::cfr::BinSearchMultiStrMapTable qx::cfr::BinSearchCurMapTable
          qx::cfr::BinSearchMultiStrTable qx::cfr::BinSearchMultiCurMapTable qx::cfr::BinSearchMultiMsrMapTable
          qx::cfr::BinMultiSearchTable "^qx::cfr::CFRTPP_[A-Z0-9_]+_TBL(LEN)?$")

# The table objects: each language's table and the front end it points to.
set(QX_ENG_TABLE_OBJECTS qx_eng_language_obj qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj)
set(QX_KOR_TABLE_OBJECTS qx_kor_language_obj qx_kor_front_end_obj)
set(QX_CFR_TABLE_OBJECTS qx_cfr_language_obj qx_cfr_front_end_obj qx_lang_common_obj)
foreach(language eng kor cfr)
  string(TOUPPER ${language} upper)
  qx_add_object_module(${language}lang_module
    LIBRARIES ${QX_${upper}_TABLE_OBJECTS}
    SELECT "/language_${language}\\.cpp\\.o$"
    ENTRIES qx::BuiltInLanguage)
endforeach()

# Installation, beside the libraries: each object in the library folder with
# the core's static libraries it is linked with, its header with the public
# headers, a pkg-config file per object (qx_<name>.pc) and, for
# find_package(qx), an imported target qx::<name> per object.
include(GNUInstallDirs)
set(QX_CORE_ARCHIVE_FILES "")
set(QX_CORE_ARCHIVE_FLAGS "")
set(QX_CORE_ARCHIVE_NAMES "")
set(reversed ${QX_CORE_LIBRARIES})
list(REVERSE reversed)  # a module's archive before those it needs
foreach(library IN LISTS reversed)
  list(APPEND QX_CORE_ARCHIVE_FILES $<TARGET_FILE:${library}>)
  string(APPEND QX_CORE_ARCHIVE_FLAGS " -l${library}")
  list(APPEND QX_CORE_ARCHIVE_NAMES "\${_qx_libdir}/lib${library}.a")
endforeach()
install(FILES ${QX_CORE_ARCHIVE_FILES} DESTINATION ${CMAKE_INSTALL_LIBDIR})
set(QX_OBJECT_MODULE_TARGETS "")
get_property(QX_OBJECT_MODULES GLOBAL PROPERTY QX_OBJECT_MODULES)
foreach(name IN LISTS QX_OBJECT_MODULES)
  install(FILES ${QX_OBJECT_MODULE_DIR}/${name}.o DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${QX_OBJECT_MODULE_DIR}/${name}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qx)
  file(RELATIVE_PATH pc_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" pc_prefix "${pc_prefix}")
  file(CONFIGURE OUTPUT ${QX_OBJECT_MODULE_DIR}/qx_${name}.pc CONTENT
"prefix=\${pcfiledir}/${pc_prefix}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: qx_${name}
Description: qx text-to-speech engine, the object module ${name} for static linking, with the engine core
Version: ${PROJECT_VERSION}
Libs: \${libdir}/${name}.o -L\${libdir}${QX_CORE_ARCHIVE_FLAGS} -lpthread
Cflags: -I\${includedir}
" @ONLY)
  install(FILES ${QX_OBJECT_MODULE_DIR}/qx_${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  list(JOIN QX_CORE_ARCHIVE_NAMES ";" archives)
  string(APPEND QX_OBJECT_MODULE_TARGETS
"if(NOT TARGET qx::${name})
  add_library(qx::${name} INTERFACE IMPORTED)
  set_target_properties(qx::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES \"\${_qx_includedir}\"
    INTERFACE_LINK_LIBRARIES \"\${_qx_libdir}/${name}.o;${archives};Threads::Threads\")
endif()
")
endforeach()
file(RELATIVE_PATH cmake_to_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/cmake/qx" "/prefix")
file(CONFIGURE OUTPUT ${QX_OBJECT_MODULE_DIR}/qxObjectModules.cmake CONTENT
"# The object modules of the qx engine for static linking: one imported
# target per object, the object with the core's static libraries.
include(CMakeFindDependencyMacro)
find_dependency(Threads)
get_filename_component(_qx_prefix \"\${CMAKE_CURRENT_LIST_DIR}/${cmake_to_prefix}\" ABSOLUTE)
set(_qx_libdir \"\${_qx_prefix}/${CMAKE_INSTALL_LIBDIR}\")
set(_qx_includedir \"\${_qx_prefix}/${CMAKE_INSTALL_INCLUDEDIR}\")
${QX_OBJECT_MODULE_TARGETS}" @ONLY)
install(FILES ${QX_OBJECT_MODULE_DIR}/qxObjectModules.cmake DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/qx)
