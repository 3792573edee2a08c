# The libraries compile their sources in batches, one translation
# unit a batch (a unity build): each batch parses the standard library's
# headers and the engine's own once instead of once a source. Off, each
# source compiles on its own (as an editor or a single failing source may
# want).
option(QX_UNITY_LIBS "Compile the libraries' sources in batches (unity build)" ON)
set(QX_UNITY_LIBS_BATCH 8 CACHE STRING "Library sources per batch of the unity build")

# qx_unity_batches(directory prefix first source...): cuts the sources (of a
# target in `directory` built with UNITY_BUILD_MODE GROUP) into batches of at
# most QX_UNITY_LIBS_BATCH, of sizes as even as the count allows, and puts
# each source in the group <prefix>_<first + its batch's index>.
function(qx_unity_batches directory prefix first)
  list(LENGTH ARGN count)
  math(EXPR batches "(${count} + ${QX_UNITY_LIBS_BATCH} - 1) / ${QX_UNITY_LIBS_BATCH}")
  set(index 0)
  foreach(source IN LISTS ARGN)
    math(EXPR batch "${index} * ${batches} / ${count} + ${first}")
    set_source_files_properties(${source} DIRECTORY ${directory} PROPERTIES UNITY_GROUP ${prefix}_${batch})
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()

# Sources that compile on their own: each defines file-local helpers, types
# or constants (in an unnamed namespace or static) under names that another
# source of its module uses for its own, which would clash in one batch; or
# the optimiser, inlining a caller of its batch into it, warns of a fault
# its code guards against (a copy it terminates itself). The list holds for
# the batch size set above: a larger batch brings other sources together and
# may need more of them here (batches of 16 clash in the front ends' dictionary readers).
set(QX_UNITY_LIBS_ALONE
  core/api/engine_state.cpp
  core/dict/hash_db_fetch.cpp
  core/markup/markup_mark_tag.cpp
  core/markup/markup_state.cpp
  core/prosody/duration_pitch.cpp
  core/runtime/zr_sprintf.cpp
  # The check values of the data files: an object of its own, so that a
  # program that only seals files (the voice test's broken copy) takes no
  # more of the runtime.
  core/runtime/data_check_value.cpp
  # The front ends' sources whose file-local helpers clash with another
  # source's of the same batch (the batches the object modules set).
  lang/cfr/analysis/post_rules.cpp
  lang/cfr/phone_features.cpp
  lang/cfr/preprocess/number_reading.cpp
  lang/eng/analysis/question_type.cpp
  lang/eng/entities/city_state_reader.cpp
  lang/eng/entities/currency_reader.cpp
  lang/eng/entities/date_reader.cpp
  lang/eng/entities/fraction_reader.cpp
  lang/eng/entities/telephone_reader.cpp
  lang/eng/entities/time_reader.cpp
  lang/eng/entities/url_reader.cpp
  lang/eng/sayas/time_money_converters.cpp
  lang/eng/sayas/vxml_converters.cpp
  lang/kor/analysis/hangul_code.cpp
  lang/kor/analysis/output.cpp
  lang/kor/analysis/vowel_rules.cpp
  lang/kor/preprocess/eng_words.cpp
  lang/kor/preprocess/hangul_words.cpp
  lang/kor/preprocess/inserters.cpp
  lang/kor/preprocess/numeric_chain.cpp
  lang/kor/preprocess/numeric_members.cpp
  lang/kor/preprocess/say_as.cpp
  lang/kor/preprocess/symbol_readers.cpp
  lang/kor/preprocess/units_currency.cpp
)

if(QX_UNITY_LIBS)
  list(TRANSFORM QX_UNITY_LIBS_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)
  foreach(dir core lang tools)
    set_source_files_properties(${QX_UNITY_LIBS_ALONE} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    get_property(dir_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS dir_targets)
      get_target_property(type ${target} TYPE)
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      # A library of one source gains nothing, and keeps its object's name.
      # A target that sets its own batches (QX_UNITY_GROUPED) is left as it
      # is: the front ends, each batch of sources the same object modules
      # take, and the tools' static libraries, each batch of sources that
      # need the same front end, since a program or a module takes a batch
      # whole. (A core module's batch needs only the modules below it and the
      # language table, which every program that links the module links too.)
      get_target_property(grouped ${target} QX_UNITY_GROUPED)
      if(grouped)
        set(batched OFF)
      elseif(type STREQUAL "OBJECT_LIBRARY" OR type STREQUAL "STATIC_LIBRARY")
        set(batched ON)
      else()
        set(batched OFF)
      endif()
      if(batched AND count GREATER 1)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QX_UNITY_LIBS_BATCH})
      endif()
    endforeach()
  endforeach()
endif()
