// The drivers that run the synthesis for its reports rather than its audio:
// unit-information files, analysis reports, the lip-sync log, and the
// speakability check.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/api/api_hooks.h"
#include "core/api/call_stages.h"
#include "core/api/driver_call.h"
#include "core/api/drivers.h"
#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/markup/text_filter.h"
#include "core/prosody/analysis_dumps.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "core/wave/audio_file_writer.h"

namespace {

using qx::CallProsody;
using qx::CallScope;

// Runs a primed call to the end of its text, the audio discarded unless
// `pcm` is given (written at its end). False when a write to `pcm` failed.
bool RunToEnd(FixedTIB* voice, VariableTIB* call, const char* text, TtsFile* pcm) {
  qx::OutputCoder coder;
  qx::StartOutputCoding(coder, qx::OutputCoding::kPcm16Native);
  const std::span<uint8_t> scratch = qx::OutputScratch(*call);
  return qx::PullChunks(voice, call, text, [&](std::span<const int16_t> samples) {
    return pcm == nullptr || qx::WriteRawChunk(pcm, coder, voice->common->g711, samples, scratch) == 1;
  });
}

// ---------------------------------------------------------------------------
// Unit-information files.

constexpr char kDttsBinaryMagic[] = "QXDTTS BINARY";  // written with its NUL: 14 bytes
constexpr uint8_t kDttsVersion = 3;

// The two unit-information files of a call (the binary one is closed first).
struct DttsFiles {
  qx::EngineFile text;
  qx::EngineFile binary;
};

bool WriteBytes(TtsFile* file, const void* bytes, size_t size) {
  return TTS_Lwrite(bytes, 1, static_cast<uint32_t>(size), file) == static_cast<int32_t>(size);
}

// The headers of both files: the magic, the version and the voice's
// data-file names.
void WriteDttsHeaders(const DttsFiles& files, const FixedTIB& voice) {
  const UnitDatabase& units = voice.db.units;
  const int32_t count = units.data_file_names != nullptr ? std::max<int32_t>(units.data_file_count, 0) : 0;
  WriteBytes(files.binary.get(), kDttsBinaryMagic, sizeof kDttsBinaryMagic);
  const std::array<uint8_t, 2> head = {kDttsVersion, static_cast<uint8_t>(count)};
  WriteBytes(files.binary.get(), head.data(), head.size());
  ASCII_fprintf(files.text.get(), "QXDTTS ASCII\n%d\n%d\n", kDttsVersion, count);
  for (int32_t i = 0; i < count; ++i) {
    const char* name = units.data_file_names[i] != nullptr ? units.data_file_names[i] : "";
    WriteBytes(files.binary.get(), name, std::strlen(name) + 1);
    ASCII_fprintf(files.text.get(), "%s\n", name);
  }
  ASCII_fprintf(files.text.get(), "\n");
}

// ---------------------------------------------------------------------------
// Analysis reports.

using qx::kReportAnalysisLog;
using qx::kReportFourFiles;
using qx::kReportNone;

// The file in which report mode kReportAnalysisLog keeps the audio: in the
// working folder, or beside the dump when the language says so.
constexpr char kReportPcmFile[] = "test.pcm";

std::string ReportPcmPath(const char* dump_path) {
  if (!qx::CurrentLanguage().report_audio_beside_dump || dump_path == nullptr) return kReportPcmFile;
  const std::string path(dump_path);
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(kReportPcmFile) : path.substr(0, slash + 1) + kReportPcmFile;
}

// How far the synthesis of each sentence goes in a report mode.
uint8_t RunModeOf(uint8_t report_mode) {
  switch (report_mode) {
    case qx::kReportTaggingOnly:
      return qx::kRunStopAfterTagging;
    case qx::kReportPreprocessOnly:
      return qx::kRunPreprocessOnly;
    case qx::kReportPhoneInfo:
    case qx::kReportFourFiles:
    case qx::kReportTranscription:
    case qx::kReportAnalysisLogWithText:
      return qx::kRunNoSelection;
    case qx::kReportUnitsOnly:
      return qx::kRunSelectionOnly;
    default:
      return qx::kRunFullSynthesis;
  }
}

// The report files of a call and the audio file of report mode 6.
struct ReportFiles {
  qx::EngineFile pcm;
  std::array<qx::EngineFile, 4> files;
};

// Opens the report files of the mode into the call: the path followed by
// ".0" to ".3" in mode 4, else the path itself. False when one fails.
bool OpenReportFiles(VariableTIB* call, const char* path, uint8_t report_mode, ReportFiles& reports) {
  if (path == nullptr) return false;
  if (report_mode == kReportFourFiles) {
    for (size_t i = 0; i < reports.files.size(); ++i) {
      const std::string name = std::string(path) + "." + std::to_string(i);
      reports.files[i] = qx::OpenTextFile(name.c_str(), "wt");
      if (reports.files[i] == nullptr) return false;
      call->report_files[i] = reports.files[i].get();
    }
    return true;
  }
  reports.files[0] = qx::OpenTextFile(path, "wt");
  call->analysis_file = reports.files[0].get();
  return reports.files[0] != nullptr;
}

}  // namespace

int32_t QXDTTS_MakeInfo_COMMON(const char* text, const char* base_path, int32_t speaker, int32_t pitch,
                               int32_t speed, int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text); failure != 0) return failure;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());

  DttsFiles files;
  if (base_path != nullptr) {
    files.binary = qx::OpenPlainFile((std::string(base_path) + ".bin.dtt").c_str(), "wb");
    files.text = qx::OpenTextFile((std::string(base_path) + ".asc.dtt").c_str(), "wt");
  }
  if (files.binary == nullptr || files.text == nullptr) return -6;
  WriteDttsHeaders(files, *voice);

  call->wave.unit_info_mode = 1;
  call->wave.unit_info_binary_file = files.binary.get();
  call->wave.unit_info_text_file = files.text.get();
  call->source_text = text;
  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  RunToEnd(voice, call.get(), text, nullptr);
  return 1;
}

int32_t TextToPreprocessInfoFile_COMMON(const char* text, const char* path, int32_t report_mode, int32_t speaker,
                                        int32_t pitch, int32_t speed, int32_t volume, int32_t pause,
                                        int32_t user_dict, int32_t call_mode) {
  if (report_mode == kReportNone) return 1;
  QX_SetVirtualTagMode();
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text); failure != 0) return failure;

  const auto mode = static_cast<uint8_t>(report_mode & 0xFF);
  ReportFiles reports;
  if (mode == kReportAnalysisLog) {
    reports.pcm = qx::OpenPositionedFile(ReportPcmPath(path).c_str(), "wb");
    if (reports.pcm == nullptr) return -6;
  }
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());
  call->report_mode = mode;
  call->run_mode = RunModeOf(mode);
  call->source_text = text;
  if (!OpenReportFiles(call.get(), path, mode, reports)) return -6;

  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  return RunToEnd(voice, call.get(), text, reports.pcm.get()) ? 1 : -6;
}

int32_t TextToLipSyncLog_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                                int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text); failure != 0) return failure;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());
  // A log that cannot be written fails the call as an audio file does.
  call->wave.lip_sync_log = PrepareLipSyncLog(path, speaker);
  if (call->wave.lip_sync_log == nullptr) return -6;
  call->source_text = text;
  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  RunToEnd(voice, call.get(), text, nullptr);
  LipSyncLog* log = std::exchange(call->wave.lip_sync_log, nullptr);
  return UnPrepareLipSyncLog(log) == 1 ? 1 : -6;
}

int32_t VerifyTTS_COMMON(const char* text, int32_t speaker, int32_t user_dict, int32_t call_mode) {
  speaker = qx::ClampSpeaker(speaker);
  if (!qx::VoiceLoaded(speaker)) return -4;
  if (text == nullptr) return -2;
  if (text[0] == '\0') return -3;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{-1, -1, -1, -1, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -4);
  FixedTIB* voice = qx::CallVoice(call.get());
  qx::FilterCall filter = qx::CallFilter(call.get());
  const qx::FilteredText filtered = qx::CurrentApiHooks().initial_text_process(&filter, text, true);
  if (filtered.text == nullptr) return -2;
  return InitTts4FileWrite(voice, call.get(), filtered) < 0 ? -5 : 1;
}

int QXDTTS_MakeInfo(const char* text, const char* base_path, int speaker, int pitch, int speed, int volume,
                    int pause, int user_dict, int call_mode) {
  return static_cast<int16_t>(
      QXDTTS_MakeInfo_COMMON(text, base_path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

int QX_TextToPreprocessInfoFile(const char* text, const char* path, int report_mode, int speaker, int pitch,
                                int speed, int volume, int pause, int user_dict, int call_mode) {
  return static_cast<int16_t>(TextToPreprocessInfoFile_COMMON(text, path, report_mode, speaker, pitch, speed,
                                                              volume, pause, user_dict, call_mode));
}

int QX_TextToLipSyncLog(const char* text, const char* path, int speaker, int pitch, int speed, int volume,
                        int pause, int user_dict, int call_mode) {
  return static_cast<int16_t>(
      TextToLipSyncLog_COMMON(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

int QX_VerifyTTS(const char* text, int speaker, int user_dict, int call_mode) {
  return static_cast<int16_t>(VerifyTTS_COMMON(text, speaker, user_dict, call_mode));
}
