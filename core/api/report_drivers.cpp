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
using qx::OutputFiles;

// Runs a primed call to the end of its text, the audio discarded unless
// `pcm` is given (written at its end). Stops at the first write to one of
// the call's files that fell short or failed.
void RunToEnd(FixedTIB* voice, VariableTIB* call, const char* text, TtsFile* pcm, const OutputFiles& outputs) {
  qx::OutputCoder coder;
  qx::StartOutputCoding(coder, qx::OutputCoding::kPcm16Native);
  const std::span<uint8_t> scratch = qx::OutputScratch(*call);
  qx::PullChunks(voice, call, text, [&](std::span<const int16_t> samples) {
    if (pcm != nullptr) qx::WriteRawChunk(pcm, coder, voice->common->g711, samples, scratch);
    return !outputs.WriteFailed();
  });
}

// ---------------------------------------------------------------------------
// Unit-information files.

constexpr char kDttsBinaryMagic[] = "QXDTTS BINARY";  // written with its NUL: 14 bytes
constexpr uint8_t kDttsVersion = 3;

// The two unit-information files of a call.
struct DttsFiles {
  TtsFile* text = nullptr;
  TtsFile* binary = nullptr;
};

void WriteBytes(TtsFile* file, const void* bytes, size_t size) {
  TTS_Lwrite(bytes, 1, static_cast<uint32_t>(size), file);
}

// The headers of both files: the magic, the version and the voice's
// data-file names. A write that falls short shows when the files are closed.
void WriteDttsHeaders(const DttsFiles& files, const FixedTIB& voice) {
  const UnitDatabase& units = voice.db.units;
  const int32_t count = units.data_file_names != nullptr ? std::max<int32_t>(units.data_file_count, 0) : 0;
  WriteBytes(files.binary, kDttsBinaryMagic, sizeof kDttsBinaryMagic);
  const std::array<uint8_t, 2> head = {kDttsVersion, static_cast<uint8_t>(count)};
  WriteBytes(files.binary, head.data(), head.size());
  ASCII_fprintf(files.text, "QXDTTS ASCII\n%d\n%d\n", kDttsVersion, count);
  for (int32_t i = 0; i < count; ++i) {
    const char* name = units.data_file_names[i] != nullptr ? units.data_file_names[i] : "";
    WriteBytes(files.binary, name, std::strlen(name) + 1);
    ASCII_fprintf(files.text, "%s\n", name);
  }
  ASCII_fprintf(files.text, "\n");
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

// True when the language writes a report in `report_mode` (mode 0 aside).
bool ReportModeKnown(int32_t report_mode) {
  return report_mode > 0 && report_mode < 32 && ((qx::CurrentLanguage().report_modes >> report_mode) & 1u) != 0;
}

// Closes the call's files: 1 when they were written whole, -6 when one was
// not, and the call's code for a damaged voice when its audio came back
// short; the files are removed unless the answer is 1.
int32_t Finish(const VariableTIB* call, OutputFiles& outputs) {
  const bool damaged = call->wave.data_fault != 0;
  const bool written = outputs.Finish(!damaged);
  if (damaged) return qx::kVoiceDataDamaged;
  return written ? 1 : -6;
}

// Opens the report files of the mode into the call: the path followed by
// ".0" to ".3" in mode 4, else the path itself. False when one fails.
bool OpenReportFiles(VariableTIB* call, const char* path, uint8_t report_mode, OutputFiles& outputs) {
  if (path == nullptr) return false;
  if (report_mode == kReportFourFiles) {
    for (TtsFile*& report : call->report_files) {
      std::string name = std::string(path) + "." + std::to_string(&report - call->report_files);
      qx::EngineFile file = qx::OpenTextFile(name.c_str(), "wt");
      report = outputs.Add(std::move(file), std::move(name));
      if (report == nullptr) return false;
    }
    return true;
  }
  call->analysis_file = outputs.Add(qx::OpenTextFile(path, "wt"), path);
  return call->analysis_file != nullptr;
}

}  // namespace

int32_t QXDTTS_MakeInfo_COMMON(const char* text, const char* base_path, int32_t speaker, int32_t pitch,
                               int32_t speed, int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text, user_dict); failure != 0) return failure;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());

  OutputFiles outputs;
  DttsFiles files;
  if (base_path != nullptr) {
    std::string binary = std::string(base_path) + ".bin.dtt";
    std::string ascii = std::string(base_path) + ".asc.dtt";
    qx::EngineFile binary_file = qx::OpenPlainFile(binary.c_str(), "wb");
    files.binary = outputs.Add(std::move(binary_file), std::move(binary));
    qx::EngineFile text_file = qx::OpenTextFile(ascii.c_str(), "wt");
    files.text = outputs.Add(std::move(text_file), std::move(ascii));
  }
  if (files.binary == nullptr || files.text == nullptr) return -6;
  WriteDttsHeaders(files, *voice);

  call->wave.unit_info_mode = 1;
  call->wave.unit_info_binary_file = files.binary;
  call->wave.unit_info_text_file = files.text;
  call->source_text = text;
  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  RunToEnd(voice, call.get(), text, nullptr, outputs);
  return Finish(call.get(), outputs);
}

int32_t TextToPreprocessInfoFile_COMMON(const char* text, const char* path, int32_t report_mode, int32_t speaker,
                                        int32_t pitch, int32_t speed, int32_t volume, int32_t pause,
                                        int32_t user_dict, int32_t call_mode) {
  if (report_mode == kReportNone) return 1;
  // A mode that writes no report in this language is an argument error, as
  // a format out of range is: an empty report would answer for nothing.
  if (!ReportModeKnown(report_mode)) return -1;
  QX_SetVirtualTagMode();
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text, user_dict); failure != 0) return failure;

  const auto mode = static_cast<uint8_t>(report_mode);
  OutputFiles outputs;
  TtsFile* pcm = nullptr;
  if (mode == kReportAnalysisLog) {
    std::string pcm_path = ReportPcmPath(path);
    qx::EngineFile pcm_file = qx::OpenPositionedFile(pcm_path.c_str(), "wb");
    pcm = outputs.Add(std::move(pcm_file), std::move(pcm_path));
    if (pcm == nullptr) return -6;
  }
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());
  call->report_mode = mode;
  call->run_mode = RunModeOf(mode);
  call->source_text = text;
  if (!OpenReportFiles(call.get(), path, mode, outputs)) return -6;

  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  RunToEnd(voice, call.get(), text, pcm, outputs);
  return Finish(call.get(), outputs);
}

int32_t TextToLipSyncLog_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                                int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  speaker = qx::ClampSpeaker(speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, text, user_dict); failure != 0) return failure;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, user_dict, CallProsody{pitch, speed, volume, pause, call_mode}, &loaded));
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());
  // A log that cannot be written fails the call as an audio file does.
  call->wave.lip_sync_log = PrepareLipSyncLog(path, speaker);
  if (call->wave.lip_sync_log == nullptr) return -6;
  TtsFileIdentity log_file = TTS_Identity(call->wave.lip_sync_log->file);
  call->source_text = text;
  if (!qx::FilterAndPrime(voice, call.get(), text, true)) return -3;
  const OutputFiles no_other_files;
  RunToEnd(voice, call.get(), text, nullptr, no_other_files);
  LipSyncLog* log = std::exchange(call->wave.lip_sync_log, nullptr);
  const bool written = qx::FinishLipSyncLog(log, &log_file) == 1;
  if (written && call->wave.data_fault == 0) return 1;
  TTS_RemoveIdentified(path, log_file);
  return call->wave.data_fault != 0 ? qx::kVoiceDataDamaged : -6;
}

int32_t VerifyTTS_COMMON(const char* text, int32_t speaker, int32_t user_dict, int32_t call_mode) {
  if (!qx::UserDictSlotInRange(user_dict)) return -1;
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
