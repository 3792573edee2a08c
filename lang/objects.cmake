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
include(${PROJECT_SOURCE_DIR}/cmake/matches_any.cmake)
set(QX_OBJECT_MODULE_DIR ${CMAKE_CURRENT_BINARY_DIR}/objects CACHE INTERNAL "Where the object modules are built")

# The global names the core's archives define and leave undefined, listed
# once for all the modules (nm over the eight archives, twice, took most of
# each module's link).
set(QX_CORE_SYMBOLS ${QX_OBJECT_MODULE_DIR}/core)
set(QX_CORE_ARCHIVES "")
foreach(library IN LISTS QX_CORE_LIBRARIES)
  list(APPEND QX_CORE_ARCHIVES "$<TARGET_FILE:${library}>")
endforeach()
file(GENERATE OUTPUT ${QX_CORE_SYMBOLS}.archives CONTENT "$<JOIN:${QX_CORE_ARCHIVES},\n>\n")
add_custom_command(OUTPUT ${QX_CORE_SYMBOLS}.defined ${QX_CORE_SYMBOLS}.undefined
  COMMAND ${CMAKE_COMMAND} -DCORE_LIST=${QX_CORE_SYMBOLS}.archives -DCORE_SYMBOLS=${QX_CORE_SYMBOLS} -DNM=${CMAKE_NM}
          -P ${QX_OBJECT_MODULE_SCRIPT}
  DEPENDS ${QX_CORE_LIBRARIES} ${QX_OBJECT_MODULE_SCRIPT}
  COMMENT "Listing the core's names for the object modules"
  VERBATIM)

# GCC gives the inline variables of headers (the constant tables) a binding
# of their own that objcopy cannot make local; as plain weak definitions they
# can be. Inside the shared libraries nothing changes: they export QX_ names
# only.
foreach(library qx_lang_common_obj qx_eng_front_end_obj qx_eng_tables_obj qx_eng_language_obj qx_kor_front_end_obj
                qx_kor_language_obj qx_cfr_front_end_obj qx_cfr_language_obj)
  target_compile_options(${library} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
endforeach()

# qx_add_object_module(name LIBRARIES objlib... [SELECT regex...] [EXCEPT regex...]
#                      ENTRIES name...)
# The module takes the sources of the libraries whose paths below lang/ match
# a SELECT pattern (every source when there is none) and no EXCEPT pattern:
# exactly the code it needs, for the link takes nothing else (it fails,
# naming the objects, when a module needs code from an object outside its
# choice). The object is <build>/lang/objects/<name>.o, its header <name>.h;
# the target <name> builds both, and the imported object library qx::<name>
# links the object into a program.
function(qx_add_object_module name)
  cmake_parse_arguments(M "" "" "LIBRARIES;SELECT;EXCEPT;ENTRIES" ${ARGN})
  set(base ${QX_OBJECT_MODULE_DIR}/${name})
  set(objects "")
  set(chosen "")
  foreach(library IN LISTS M_LIBRARIES)
    list(APPEND objects "$<TARGET_OBJECTS:${library}>")
    get_target_property(sources ${library} SOURCES)
    foreach(source IN LISTS sources)
      file(RELATIVE_PATH path ${CMAKE_CURRENT_SOURCE_DIR} ${source})
      set(taken TRUE)
      if(M_SELECT)
        qx_matches_any(taken "${path}" ${M_SELECT})
      endif()
      qx_matches_any(excepted "${path}" ${M_EXCEPT})
      if(taken AND NOT excepted)
        list(APPEND chosen ${source})
        set_property(SOURCE ${source} APPEND PROPERTY QX_TAKEN_BY ${name})
      endif()
    endforeach()
  endforeach()
  if(NOT chosen)
    message(FATAL_ERROR "The object module ${name} selects no source")
  endif()
  # The libraries compile in batches of their own (below).
  set_property(TARGET ${M_LIBRARIES} PROPERTY QX_UNITY_GROUPED ON)
  set_property(GLOBAL APPEND PROPERTY QX_OBJECT_MODULE_LIBRARIES ${M_LIBRARIES})
  file(GENERATE OUTPUT ${base}.objects CONTENT "$<JOIN:${objects},\n>\n")
  list(JOIN M_ENTRIES "\n" entries)
  file(CONFIGURE OUTPUT ${base}.entries CONTENT "${entries}\n" @ONLY)

  set(header_in ${CMAKE_CURRENT_SOURCE_DIR}/objects/${name}.h.in)
  add_custom_command(OUTPUT ${base}.o ${base}.h
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DOBJECT_LIST=${base}.objects -DSELECT_LIST=${base}.select
            -DCORE_SYMBOLS=${QX_CORE_SYMBOLS} -DENTRY_LIST=${base}.entries -DOUTPUT=${base}.o
            -DHEADER_IN=${header_in} -DHEADER=${base}.h -DLD=${CMAKE_LINKER} -DAR=${CMAKE_AR} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DNM=${CMAKE_NM} -DCXXFILT=${QX_CXXFILT} -P ${QX_OBJECT_MODULE_SCRIPT}
    DEPENDS ${objects} ${QX_CORE_SYMBOLS}.defined ${QX_CORE_SYMBOLS}.undefined ${M_LIBRARIES} ${QX_OBJECT_MODULE_SCRIPT}
            ${PROJECT_SOURCE_DIR}/cmake/matches_any.cmake ${header_in}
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
  SELECT "^kor/(analysis|preprocess)/"
  EXCEPT "^kor/preprocess/markup_sayas"
  ENTRIES qx::kor::CreateKortppStruct qx::kor::FreeKortppStruct qx::kor::KorTPP_TextPreProcessing
          qx::kor::KorTPP_SetParenthesisProcessCharNumber
          qx::kor::KorTPP_SetEngPronCharNumber qx::kor::Load_PrepDict qx::kor::Unload_PrepDict
          qx::kor::Kor_Tagger_Init qx::kor::Kor_Tagger_Close)

qx_add_object_module(cfrg2p_module
  LIBRARIES qx_cfr_front_end_obj qx_lang_common_obj
  SELECT "^cfr/analysis/" "^common/(table_search|text_dict)\\.cpp$"
  EXCEPT "^cfr/analysis/(number_words|tagger)\\.cpp$"
  ENTRIES qx::cfr::G2PAutomata qx::cfr::CTA_Split_Syllable qx::cfr::CTA_Grapheme2Phoneme
          qx::cfr::CTA_PostGrapheme2Phoneme)

qx_add_object_module(engpron_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "^common/(pron_map|table_search|text_dict)\\.cpp$"
         "^eng/analysis/(atmt|atmt_target|eta_common|exception_dict|phone_inventory|phones|pron_build|pron_lookup)\\.cpp$"
         "^eng/analysis/(spell_out|suffix|tagger_dict|word_class|word_tests)\\.cpp$"
         "^eng/preprocess/(phonetic_alphabets|string_helpers|user_dict_checks)\\.cpp$"
  ENTRIES qx::eng::Eng_Tagger_Init qx::eng::Eng_Tagger_Close qx::eng::Eng_Tagger_GetWordPron
          qx::eng::Eng_Tagger_GetPron qx::eng::GetRoughPron qx::eng::G2PAutomata
          qx::eng::OpenCartTree4ATMT qx::eng::CloseCartTree4ATMT)

qx_add_object_module(engsayas_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "^common/" "^eng/"
  EXCEPT "^common/phone_set\\.cpp$" "^eng/preprocess/front_end_entries\\.cpp$" "^eng/sayas/pron_tags\\.cpp$"
         "^eng/prosody_tables\\.cpp$"
  ENTRIES qx::eng::CreateEngTPPSent qx::eng::FreeEngTPPSent "^qx::eng::EngTPP_IsSayAs[A-Za-z_]*\\("
          qx::eng::EngTPP_ContinueSayAs)

qx_add_object_module(engtables_module
  LIBRARIES qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj
  SELECT "^common/(pron_map|table_search|text_dict)\\.cpp$" "^eng/analysis/"
         "^eng/preprocess/(multi_table_search|number_reading|phonetic_alphabets|plain_words|string_helpers)\\.cpp$"
         "^eng/preprocess/(token_helpers|token_scanner|user_dict|user_dict_checks|word_writers|year_reading)\\.cpp$"
  EXCEPT "^eng/analysis/(exception_words|homograph|post_process|question_type|split_words|tag_set|tagger|word_parts|word_rules)\\.cpp$"
  ENTRIES qx::eng::BinSearchStrTable qx::eng::BinSearchStrMapTable qx::eng::BinSearchCurMapTable
          qx::eng::BinSearchMsrMapTable qx::eng::BinSearchCSMsrMapTable qx::eng::BinSearchClueTable
          qx::eng::BinSearchMultiCurMapTable qx::eng::BinSearchMultiMsrMapTable qx::eng::BinSearchMultiStrTable
          qx::eng::BinSearchMultiStrMapTable qx::eng::BinMultiSearchTable)

qx_add_object_module(cfrtables_module
  LIBRARIES qx_cfr_front_end_obj qx_lang_common_obj
  SELECT "^cfr/(analysis|preprocess)/" "^common/(table_search|text_dict|user_dict)\\.cpp$"
  EXCEPT "^cfr/preprocess/(markup_sayas|markup_sayas_sapi|markup_sayas_vxml|phonetic_alphabets|pron_tags|tpp_init)\\.cpp$"
  ENTRIES qx::cfr::BinSearchStrMapTable qx::cfr::BinSearchMsrMapTable qx::cfr::BinSearchCSMsrMapTable
          qx::cfr::BinSearchCharMapTable qx::cfr::BinSearchMultiStrMapTable qx::cfr::BinSearchCurMapTable
          qx::cfr::BinSearchMultiStrTable qx::cfr::BinSearchMultiCurMapTable qx::cfr::BinSearchMultiMsrMapTable
          qx::cfr::BinMultiSearchTable "^qx::cfr::CFRTPP_[A-Z0-9_]+_TBL(LEN)?$")

# The table objects: each language's table and the front end it points to,
# all of it but the sources the table never reaches.
set(QX_ENG_TABLE_OBJECTS qx_eng_language_obj qx_eng_front_end_obj qx_lang_common_obj qx_eng_tables_obj)
set(QX_KOR_TABLE_OBJECTS qx_kor_language_obj qx_kor_front_end_obj)
set(QX_CFR_TABLE_OBJECTS qx_cfr_language_obj qx_cfr_front_end_obj qx_lang_common_obj)
set(QX_ENG_TABLE_UNUSED "")
set(QX_KOR_TABLE_UNUSED "^kor/fixed_point\\.cpp$")
set(QX_CFR_TABLE_UNUSED "^cfr/preprocess/tpp_init\\.cpp$" "^common/(phone_set|pron_map)\\.cpp$")
foreach(language eng kor cfr)
  string(TOUPPER ${language} upper)
  qx_add_object_module(${language}lang_module
    LIBRARIES ${QX_${upper}_TABLE_OBJECTS}
    EXCEPT ${QX_${upper}_TABLE_UNUSED}
    ENTRIES qx::BuiltInLanguage)
endforeach()

# The batches of the modules' libraries. A batch is one object, and a module
# links whole objects: so each batch holds sources that the same modules
# take (up to QX_UNITY_LIBS_BATCH of them, in batches of even size), and each
# module takes the batches of its sources, the same code as source by source.
# Runs at the end of the configuration, when the unity build's settings are
# known. Each module's selection lists, for each of its sources, the source's
# own object and its batch's.
function(qx_batch_object_module_sources)
  set(lang_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  get_property(libraries GLOBAL PROPERTY QX_OBJECT_MODULE_LIBRARIES)
  list(REMOVE_DUPLICATES libraries)
  get_property(modules GLOBAL PROPERTY QX_OBJECT_MODULES)
  foreach(module IN LISTS modules)
    set(select_${module} "")
  endforeach()
  foreach(library IN LISTS libraries)
    get_target_property(sources ${library} SOURCES)
    list(LENGTH sources count)
    if(QX_UNITY_LIBS AND count GREATER 1)
      set_target_properties(${library} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
    set(keys "")
    foreach(source IN LISTS sources)
      get_source_file_property(takers ${source} DIRECTORY ${lang_dir} QX_TAKEN_BY)
      if(NOT takers)
        set(takers none)
      endif()
      list(TRANSFORM takers REPLACE "_module$" "")
      list(JOIN takers "_" key)
      list(APPEND keys ${key})
      list(APPEND ${library}_${key} ${source})
    endforeach()
    list(REMOVE_DUPLICATES keys)
    foreach(key IN LISTS keys)
      qx_unity_batches(${lang_dir} ${key} 1 ${${library}_${key}})
      foreach(source IN LISTS ${library}_${key})
        get_source_file_property(group ${source} DIRECTORY ${lang_dir} UNITY_GROUP)
        file(RELATIVE_PATH path ${lang_dir} ${source})
        string(REPLACE "." "\\." path "${path}")
        get_source_file_property(takers ${source} DIRECTORY ${lang_dir} QX_TAKEN_BY)
        foreach(module IN LISTS takers)
          list(APPEND select_${module} "/${path}\\.o$" "/${library}\\.dir/(\\./)?Unity/unity_${group}_cxx\\.cxx\\.o$")
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  foreach(module IN LISTS modules)
    list(REMOVE_DUPLICATES select_${module})
    list(JOIN select_${module} "\n" select)
    file(CONFIGURE OUTPUT ${QX_OBJECT_MODULE_DIR}/${module}.select CONTENT "${select}\n" @ONLY)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL qx_batch_object_module_sources)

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
