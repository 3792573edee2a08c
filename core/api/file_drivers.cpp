// The file drivers: a whole text into a raw, WAVE or AU file.
#include <cstdio>
#include <iterator>
#include <span>

#include "core/api/driver_call.h"
#include "core/api/drivers.h"
#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/runtime/file_layer.h"
#include "core/runtime/owners.h"
#include "core/wave/audio_file_writer.h"

namespace {

using qx::CallProsody;
using qx::CallScope;

// One file request on its way from a driver's flat argument list to RunFileCall. Text and path are
// the client's own pointers, not copies, so they must stay valid until the driver returns.
struct FileCall {
  const char* text;
  const char* path;
  int32_t speaker;
  CallProsody prosody;
  int32_t user_dict;
};

// The second output node of the call: the coded bytes of a chunk go there.
std::span<uint8_t> Scratch(VariableTIB& call) { return qx::OutputScratch(call); }

// Needs a voice whose `common` is set. LoadedVoiceLocked counts a voice as loaded only when it is,
// so the voice check made before the call covers this.
const G711Tables& TablesOf(const FixedTIB& voice) { return voice.common->g711; }

// The raw outputs and the WAVE and AU files. Each has Start (the file's
// head, after the call is primed), Write (one chunk) and Finish (after the
// last chunk); each answers false when a write failed.
class RawOutput {
 public:
  // The coder is set up once per output object and then handed to every chunk, so any state the
  // coding keeps runs on across chunk borders. One object therefore serves one file.
  explicit RawOutput(qx::OutputCoding coding) { qx::StartOutputCoding(coder_, coding); }

  // A raw file has no head, but RunFileCall calls Start and Finish on every output type, so both
  // exist here and simply succeed.
  bool Start(TtsFile* /*file*/, FixedTIB& /*voice*/, VariableTIB& /*call*/) { return true; }
  // The samples lie in output node 0, where PullChunks had them made, and the coded bytes go to
  // the second node, so coding does not overwrite its own input.
  bool Write(TtsFile* file, FixedTIB& voice, VariableTIB& call, std::span<const int16_t> samples) {
    return qx::WriteRawChunk(file, coder_, TablesOf(voice), samples, Scratch(call)) == 1;
  }
  bool Finish(TtsFile* /*file*/, VariableTIB& /*call*/) { return true; }

 private:
  qx::OutputCoder coder_;
};

class WaveOutput {
 public:
  explicit WaveOutput(uint16_t format_tag) : format_tag_(format_tag) {}

  // Start has to run before the first Write: the same writer_ is passed on from here to every
  // chunk and to Finish.
  bool Start(TtsFile* file, FixedTIB& /*voice*/, VariableTIB& /*call*/) {
    return qx::StartWaveFile(file, format_tag_, writer_) == 1;
  }
  bool Write(TtsFile* file, FixedTIB& voice, VariableTIB& call, std::span<const int16_t> samples) {
    return qx::WriteWaveChunk(file, writer_, TablesOf(voice), samples, Scratch(call)) == 1;
  }
  // Of the three outputs only this one has work left after the last chunk. Its result counts like
  // that of any other write, so a failure here also ends in -6.
  bool Finish(TtsFile* file, VariableTIB& call) { return qx::FinishWaveFile(file, writer_, Scratch(call)) == 1; }

 private:
  uint16_t format_tag_;
  qx::WaveWriter writer_;
};

// Keeps the AU header in memory for the whole call, since WriteAuChunk takes it with every chunk.
// The header is brought up to date chunk by chunk, which leaves Finish nothing to do.
class AuOutput {
 public:
  bool Start(TtsFile* file, FixedTIB& /*voice*/, VariableTIB& /*call*/) {
    return qx::StartAuFile(file, header_) == 1;
  }
  bool Write(TtsFile* file, FixedTIB& voice, VariableTIB& call, std::span<const int16_t> samples) {
    return qx::WriteAuChunk(file, header_, TablesOf(voice), samples, Scratch(call)) == 1;
  }
  bool Finish(TtsFile* /*file*/, VariableTIB& /*call*/) { return true; }

 private:
  SndHeader header_{};
};

// The sequence of every file driver. The output file is opened before the
// call record is created and closed after it is freed; a write that fails
// (the close included) ends the synthesis and the call answers -6, leaving
// the file as written.
template <typename Output>
int32_t RunFileCall(const FileCall& args, const char* open_mode, uint16_t format_tag, Output& output) {
  // Clamped once here so that the check and the start look at the same voice. StartCall clamps
  // again, which leaves an index already clamped as it is.
  const int32_t speaker = qx::ClampSpeaker(args.speaker);
  if (const int32_t failure = qx::CheckVoiceAndText(speaker, args.text, args.user_dict); failure != 0) {
    return failure;
  }

  // Declared ahead of `call`, so an early return ends the call record first and closes the file
  // after it. The file is already open by then: a start that fails, or a text with nothing to
  // speak, leaves it behind, as nothing on those paths removes it.
  qx::OutputFiles outputs(qx::OutputFiles::OnFailure::kKeep);
  // The open gets the path as given, null included. Only the stored copy falls back to "", because
  // a std::string must not be built from a null pointer.
  TtsFile* file = outputs.Add(qx::OpenPositionedFile(args.path, open_mode), args.path != nullptr ? args.path : "");
  if (file == nullptr) return -6;
  bool loaded = false;
  CallScope call(qx::StartCall(speaker, args.user_dict, args.prosody, &loaded));
  // The voice may have been unloaded since the check above, so -5 is still possible here. If it
  // was loaded, the start failed for want of a call slot and the answer is -2.
  if (!call) return qx::StartFailure(loaded, -2, -5);
  FixedTIB* voice = qx::CallVoice(call.get());
  // These fields are filled in before FilterAndPrime, which already hands the record to the
  // synthesis loop.
  call->output_file = file;
  call->source_text = args.text;
  call->format_tag = format_tag;
  // Passing true lets the text be read in place: the whole synthesis runs before this function
  // returns.
  if (!qx::FilterAndPrime(voice, call.get(), args.text, true)) return -3;

  // The && chain keeps the order and stops at the first failure. If the third chunk cannot be
  // written, the lambda answers false, PullChunks stops and answers false, output.Finish is
  // skipped and `written` is false.
  const bool written = output.Start(file, *voice, *call.get()) &&
                       qx::PullChunks(voice, call.get(), args.text, [&](std::span<const int16_t> samples) {
                         return output.Write(file, *voice, *call.get(), samples);
                       }) &&
                       output.Finish(file, *call.get());
  // Runs whether or not the synthesis succeeded. A close that fails turns a fully written file
  // into -6 as well.
  const bool closed = outputs.Finish(written);
  // Has to be tested before `closed`: a data fault makes PullChunks answer false, so `closed` is
  // false too and the call would answer -6 instead of -9.
  if (call->wave.data_fault != 0) return qx::kVoiceDataDamaged;
  return closed ? 1 : -6;
}

int32_t RawFile(qx::OutputCoding coding, const FileCall& args) {
  RawOutput output(coding);
  return RunFileCall(args, "wb", 0, output);
}

// Seven of the nine parameters are int32_t, so two swapped arguments still compile. Note that
// call_mode comes last in the list but is stored inside the prosody, ahead of user_dict.
FileCall Args(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed, int32_t volume,
              int32_t pause, int32_t user_dict, int32_t call_mode) {
  return {text, path, speaker, {pitch, speed, volume, pause, call_mode}, user_dict};
}

}  // namespace

int32_t TextToPcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                             int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  return RawFile(qx::OutputCoding::kPcm16Native, Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

int32_t TextToAlawpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                 int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                 int32_t call_mode) {
  return RawFile(qx::OutputCoding::kAlaw, Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

int32_t TextToMulawpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode) {
  return RawFile(qx::OutputCoding::kMulaw, Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

int32_t TextToDialogicAdpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                       int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                       int32_t call_mode) {
  return RawFile(qx::OutputCoding::kDialogicAdpcm,
                 Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode));
}

// The tag is not checked here. If StartWaveFile does not accept it, the call answers -6, and by
// then the file has been opened.
int32_t TextToWaveFileCore(const char* text, const char* path, uint16_t format_tag, int32_t speaker,
                           int32_t pitch, int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                           int32_t call_mode) {
  WaveOutput output(format_tag);
  // The tag is used twice: the output object starts the file with it, and RunFileCall stores it in
  // the call record. The raw and AU drivers store 0 there.
  return RunFileCall(Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode), "wb+",
                     format_tag, output);
}

int32_t TextToWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                              int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  return TextToWaveFileCore(text, path, qx::kWaveTagPcm16, speaker, pitch, speed, volume, pause, user_dict,
                            call_mode);
}

int32_t TextTo8BitWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode) {
  return TextToWaveFileCore(text, path, qx::kWaveTagPcm8, speaker, pitch, speed, volume, pause, user_dict,
                            call_mode);
}

int32_t TextToAlawWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode) {
  return TextToWaveFileCore(text, path, qx::kWaveTagAlaw, speaker, pitch, speed, volume, pause, user_dict,
                            call_mode);
}

int32_t TextToMulawWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                   int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                   int32_t call_mode) {
  return TextToWaveFileCore(text, path, qx::kWaveTagMulaw, speaker, pitch, speed, volume, pause, user_dict,
                            call_mode);
}

int32_t TextToImaAdpcmWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                      int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                      int32_t call_mode) {
  return TextToWaveFileCore(text, path, qx::kWaveTagImaAdpcm, speaker, pitch, speed, volume, pause, user_dict,
                            call_mode);
}

int32_t TextToAuFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                            int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  AuOutput output;
  return RunFileCall(Args(text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode), "wb", 0,
                     output);
}

int QX_TextToFile(int format, const char* text, const char* path, int speaker, int pitch, int speed, int volume,
                  int pause, int user_dict, int call_mode) {
  using Driver = int32_t (*)(const char*, const char*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                             int32_t);
  // The position in the table is the format code: 0 to 3 are raw, 4, 5, 7 and 8 are WAVE, 9 is AU.
  // The null at 6 holds its place so that the later codes do not shift. IMA ADPCM has no entry and
  // is reached through its own driver or TextToWaveFileCore.
  static constexpr Driver kDrivers[] = {
      &TextToPcmFile_COMMON,      &TextToAlawpcmFile_COMMON,  &TextToMulawpcmFile_COMMON,
      &TextToDialogicAdpcmFile_COMMON, &TextToWaveFile_COMMON, &TextTo8BitWaveFile_COMMON,
      nullptr,                    &TextToAlawWaveFile_COMMON, &TextToMulawWaveFile_COMMON,
      &TextToAuFile_COMMON,
  };
  // The range tests come first, so the table is never read outside its ten entries. Formats 6 and
  // 10 both answer -1, the code that a user-dictionary slot out of range gives too.
  if (format < 0 || format >= static_cast<int>(std::size(kDrivers)) || kDrivers[format] == nullptr) return -1;
  const int32_t result = kDrivers[format](text, path, speaker, pitch, speed, volume, pause, user_dict, call_mode);
  // The drivers' codes run from -9 to 1, so the narrowing to 16 bits changes none of them.
  return static_cast<int16_t>(result);
}
