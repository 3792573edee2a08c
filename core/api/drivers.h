// The synthesis drivers behind the interface calls: they check the
// arguments, reserve a call record on the voice, set the call's prosody,
// filter the text, prime the synthesis loop, pull chunks from it and deliver
// them (file formats, client buffers, reports), and free the call.
//
// File, unit-information, analysis and lip-sync drivers answer:
//   1 done, -2 no free call slot, -3 text NULL or the filter left nothing to
//   speak, -4 text empty, -5 voice not loaded, -6 an output or report file
//   cannot be opened or an audio write failed (the file keeps what was
//   written before).
// The voice index is clamped as everywhere (an index past the voice table
// selects the default voice).
#pragma once

#include <cstdint>

#include "core/api/call_record.h"

// The per-call prosody: call mode 0 or more is stored (its low byte), and a
// mode of 4 or 6 makes pitch, speed, volume and pause not given; a negative
// mode stores 0. Pitch, speed and volume are given when 0 or more (a given
// speed of 0 becomes 50); the pause is stored as the call's pause argument.
// The sentence record is pointed at the call's per-word arrays. Returns 1.
int32_t initialize_Prosody(FixedTIB* voice, VariableTIB* call, int32_t pitch, int32_t speed, int32_t volume,
                           int32_t pause, int32_t call_mode);

// The raw file drivers (FileFormatCodes 0 to 3): 16-bit PCM in host byte
// order, A-law, mu-law (one byte a sample) and Dialogic ADPCM (two samples a
// byte; a chunk with an odd number of samples loses its last one).
int32_t TextToPcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                             int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);
int32_t TextToAlawpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                 int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                 int32_t call_mode);
int32_t TextToMulawpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode);
int32_t TextToDialogicAdpcmFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                       int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                       int32_t call_mode);

// The WAVE drivers: TextToWaveFileCore with the format tag (1 16-bit PCM,
// 153 8-bit unsigned PCM, 6 A-law, 7 mu-law, 17 IMA ADPCM), the header
// rewritten after every chunk.
int32_t TextToWaveFileCore(const char* text, const char* path, uint16_t format_tag, int32_t speaker,
                           int32_t pitch, int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                           int32_t call_mode);
int32_t TextToWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                              int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);
int32_t TextTo8BitWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode);
int32_t TextToAlawWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                  int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                  int32_t call_mode);
int32_t TextToMulawWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                   int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                   int32_t call_mode);
int32_t TextToImaAdpcmWaveFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch,
                                      int32_t speed, int32_t volume, int32_t pause, int32_t user_dict,
                                      int32_t call_mode);

// The AU driver: 8-bit mu-law, the big-endian header rewritten after every
// chunk.
int32_t TextToAuFile_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                            int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);

// The plain buffer drivers, one per BufferFormatCode (see QX_TextToBuffer).
int32_t TextToPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag, int32_t channel,
                               int32_t speaker, int32_t pitch, int32_t speed, int32_t volume, int32_t pause,
                               int32_t user_dict, int32_t call_mode);
int32_t TextToAlawPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                   int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                   int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);
int32_t TextToMulawPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                    int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                    int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);
int32_t TextToDialogicAdpcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                         int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                         int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);

// Unit-information files "<base>.bin.dtt" and "<base>.asc.dtt".
int32_t QXDTTS_MakeInfo_COMMON(const char* text, const char* base_path, int32_t speaker, int32_t pitch,
                               int32_t speed, int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);

// Analysis reports by report mode (see QX_TextToPreprocessInfoFile).
int32_t TextToPreprocessInfoFile_COMMON(const char* text, const char* path, int32_t report_mode, int32_t speaker,
                                        int32_t pitch, int32_t speed, int32_t volume, int32_t pause,
                                        int32_t user_dict, int32_t call_mode);

// The lip-sync log of a text; the audio is not kept. A log that cannot be
// opened or written answers -6 (a NULL or empty path too).
int32_t TextToLipSyncLog_COMMON(const char* text, const char* path, int32_t speaker, int32_t pitch, int32_t speed,
                                int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode);

// The speakability check: 1 speakable, -2 text NULL, filter failure or no
// free call slot, -3 text empty, -4 voice not loaded, -5 nothing speakable.
int32_t VerifyTTS_COMMON(const char* text, int32_t speaker, int32_t user_dict, int32_t call_mode);

namespace qx {

// Buffer chunk sizes in bytes by BufferFormatCode, and the number of codes.
inline constexpr int32_t kBufferFormatCount = 4;
inline constexpr int32_t kBufferChunkSize[kBufferFormatCount] = {60000, 30000, 30000, 15000};
// The bank of the extended buffer call, whatever its format.
inline constexpr int32_t kExtendedBufferBank = 6;

}  // namespace qx

// The bytes each buffer call carries over, g_nOtherLen, are declared in
// core/runtime/shared_state.h.
