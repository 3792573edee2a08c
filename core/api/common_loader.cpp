// The common-data loader: the front end's dictionaries, the break-index tree,
// the default user dictionary, the G.711 tables and the markup attribute
// patterns, loaded once per process into the common record; and the voice
// record's loader around the voice database's.
#include <algorithm>
#include <array>

#include "core/api/api_hooks.h"
#include "core/api/front_end_hooks.h"
#include "core/api/interface.h"
#include "core/api/user_dict_slots.h"
#include "core/api/loaders.h"
#include "core/dict/prosody_trees.h"
#include "core/dict/regex.h"
#include "core/markup/markup_parser.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/language.h"
#include "core/runtime/memory.h"
#include "core/unitdb/loader_paths.h"
#include "core/wave/g711.h"
#include "qx/qx_debug.h"

namespace {

void Fail(uint16_t* error, uint16_t code) {
  if (error != nullptr) *error = code;
}

// "<common path><dictionary folder>", the folder the front end reads.
bool DictionaryFolder(const char* common_path, std::span<char, kDBPathSize> out) {
  return qx::JoinPath(out, {common_path, qx::CurrentLanguage().dict_folder});
}

// The front end's preprocessing dictionary: 1, or -1 with error 5. A failed
// load is unloaded at once (the loader leaves what it read before failing).
int32_t LoadTppDict(const char* common_path, uint16_t* error) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.load_tpp_dict == nullptr) return 1;
  std::array<char, kDBPathSize> folder{};
  if (DictionaryFolder(common_path, folder) && front_end.load_tpp_dict(folder.data()) != 0) {
    return 1;
  }
  if (front_end.unload_tpp_dict != nullptr) front_end.unload_tpp_dict();
  Fail(error, kLoadErrorTppDict);
  return -1;
}

void UnloadTppDict() {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.unload_tpp_dict != nullptr) front_end.unload_tpp_dict();
}

}  // namespace

int32_t load_tagger(const char* common_path, uint16_t* error) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.tagger_init == nullptr) return 1;
  std::array<char, kDBPathSize> folder{};
  if (DictionaryFolder(common_path, folder) && front_end.tagger_init(folder.data()) >= 0) {
    return 1;
  }
  // A failed start leaves what it had read to the close.
  unload_tagger();
  Fail(error, kLoadErrorTagger);
  return -1;
}

int32_t unload_tagger() {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (front_end.tagger_close != nullptr) front_end.tagger_close();
  return 1;
}

int32_t load_bi(CommonTIB* common, uint16_t* error) {
  const qx::LanguageTable& language = qx::CurrentLanguage();
  // The tree's walks read at most the features the core's tree step gives.
  const int32_t features = std::clamp(language.break_index_features, 1, kBreakIndexFeatureCount);
  std::array<char, kDBPathSize> path{};
  if (common != nullptr &&
      qx::JoinPath(path, {common->common_path, language.dict_folder, "/", language.break_index_tree}) &&
      load_tree_bi(&common->bi_tree, path.data(), features) == 1) {
    return 1;
  }
  Fail(error, kLoadErrorBreakIndexTree);
  return -1;
}

int32_t unload_bi(CommonTIB* common) {
  if (common == nullptr) return -1;
  return unload_tree_bi(&common->bi_tree);
}

// Slot 0 goes through the slot calls, which hold the engine lock for the
// slot: a client may load or unload user dictionaries meanwhile.
int32_t load_user_dict(const CommonTIB* common) {
  const qx::FrontEndHooks& front_end = qx::CurrentFrontEndHooks();
  if (common == nullptr || front_end.load_user_dict == nullptr) return -1;
  std::array<char, kDBPathSize> path{};
  if (!qx::JoinPath(path, {common->common_path, qx::CurrentLanguage().DefUserDictName})) return -1;
  // A slot already filled (or being filled) keeps what it has; a missing or
  // unreadable default dictionary leaves the slot empty.
  const int result = LoadUserDictSlot(0, path.data(), nullptr, -1);
  return result == 1 || result == kUserDictSlotTaken ? 1 : -1;
}

int32_t unload_user_dict() {
  // A slot still being loaded holds no dictionary yet.
  return QX_UNLOAD_UserDict_EXT(0) == 1 ? 1 : -1;
}

int32_t load_CommonDB(CommonTIB* common, uint16_t* error, uint32_t host) {
  if (common == nullptr) return -1;
  gDbSizeLocal = 0;
  gDbSizeCommon = 0;
  gDbFileIdx = 0;
  do_OS_dependent_process(1, host, kProgressCommonStart);

  QX_ResetTimer();
  if (load_tagger(common->common_path, error) != 1) return -1;
  QX_PrintElaspedTime("Tagger");
  heap_control("load_CommonDB[ Tagger ]");

  if (load_bi(common, error) != 1) {
    unload_tagger();
    return -1;
  }
  const qx::ApiHooks& hooks = qx::CurrentApiHooks();
  if (hooks.load_language_data != nullptr && hooks.load_language_data(common, error) != 1) {
    unload_bi(common);
    unload_tagger();
    return -1;
  }
  QX_PrintElaspedTime("load_CommonDB[ BI ]");
  do_OS_dependent_process(1, host, kProgressBreakIndexTree);

  if (LoadTppDict(common->common_path, error) != 1) {
    if (hooks.unload_language_data != nullptr) hooks.unload_language_data(common);
    unload_bi(common);
    unload_tagger();
    return -1;
  }
  QX_PrintElaspedTime("load_CommonDB[ TppDict ]");
  heap_control("load_CommonDB[ TppDict ]");
  do_OS_dependent_process(1, host, kProgressTppDict);

  // A missing default user dictionary is no error: synthesis runs without it.
  load_user_dict(common);
  QX_PrintElaspedTime("load_CommonDB[ UserDict ]");
  do_OS_dependent_process(1, host, kProgressUserDict);
  do_OS_dependent_process(1, host, kProgressUserDictDone);

  prepare_linear_data(common->g711);
  prepare_alaw_data(common->g711);
  prepare_ulaw_data(common->g711);
  FreeRegex(common->attribute_patterns);
  common->attribute_patterns = CompileRegex(QXML_reg_syntax);
  QX_PrintMemInfo("test on[After Regex]");
  do_OS_dependent_process(1, host, kProgressCommonDone);

  gDbSizeCommon = gDbSizeLocal;
  return 1;
}

int32_t unload_CommonDB(CommonTIB* common) {
  if (common == nullptr) return -1;
  unload_tagger();
  unload_bi(common);
  const qx::ApiHooks& hooks = qx::CurrentApiHooks();
  if (hooks.unload_language_data != nullptr) hooks.unload_language_data(common);
  UnloadTppDict();
  unload_user_dict();
  FreeRegex(common->attribute_patterns);
  common->attribute_patterns = nullptr;
  return 1;
}

int32_t load_FixedDB(FixedTIB* voice, uint16_t* error, int32_t speaker, uint32_t host) {
  if (voice == nullptr) return -1;
  const bool speaker_known = speaker >= 0 && speaker < kMaxSpeakerCount;
  if (speaker_known) gDbSizeSpeaker[speaker] = 0;
  if (LoadVoiceDatabase(&voice->db, error, host) != 1) return -1;
  if (speaker_known) gDbSizeSpeaker[speaker] = gDbSizeLocal;
  return 1;
}

int32_t unload_FixedDB(void* record, int32_t speaker) {
  auto* voice = static_cast<FixedTIB*>(record);
  if (voice == nullptr && speaker >= 0 && speaker < kMaxSpeakerCount) voice = TIB_Mfixed[speaker];
  if (voice == nullptr) return -1;
  return UnloadVoiceDatabase(&voice->db);
}
