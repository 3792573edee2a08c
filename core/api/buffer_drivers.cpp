// The buffer drivers: a text handed to the client chunk by chunk. The call
// record waits in TIB_Mvariable4BufferAPI between the client's calls (one
// bank per buffer format, bank 6 for the extended call), and the converted
// bytes that did not fit into the client's buffer wait where they were
// converted (VariableTIB::carried_bytes; their count in g_nOtherLen).
#include <algorithm>
#include <cstring>
#include <span>

#include "core/api/driver_call.h"
#include "core/api/drivers.h"
#include "core/api/interface.h"
#include "core/api/lifecycle.h"
#include "core/runtime/owners.h"
#include "core/wave/buffer_sync.h"

int32_t g_nOtherLen[kBufferBankCount][kMaxSpeakerCount][kChannelLimit] = {};
uint8_t g_buffer_slot_claimed[kBufferBankCount][kMaxSpeakerCount][kChannelLimit] = {};

namespace {

using qx::CallProsody;

constexpr int32_t kFormatPcm16 = 0;
constexpr int32_t kFormatAlaw = 1;
constexpr int32_t kFormatMulaw = 2;
constexpr int32_t kFormatDialogic = 3;

// Flags of the buffer protocol.
constexpr int32_t kFlagStart = 0;
constexpr int32_t kFlagAbandon = 2;

struct BufferCall {
  int32_t format;
  const char* text;
  uint8_t* buffer;
  int32_t* length;
  int32_t flag;
  int32_t channel;
  int32_t speaker;
  CallProsody prosody;
  int32_t user_dict;
  // The extended call's out pointers (null: a plain call, or not wanted).
  bool extended;
  SyncInfo** sync;
  MarkArray** marks;
};

// The slot of one buffer call: its record and its carried bytes.
struct Slot {
  VariableTIB** call;
  int32_t* carry;
};

// The claim of one buffer slot by the thread that answers a call on it,
// taken and given back under the engine lock. While one thread holds it, the
// slot, its record and its carried bytes are that thread's alone.
class SlotClaim {
 public:
  SlotClaim() = default;
  SlotClaim(const SlotClaim&) = delete;
  SlotClaim& operator=(const SlotClaim&) = delete;
  ~SlotClaim() {
    if (claimed_ == nullptr) return;
    qx::EngineLock lock;
    *claimed_ = 0;
  }

  // 0 with the slot claimed, else the call's answer: -6 voice not loaded, -2
  // channel outside the voice's call slots, -7 another thread is answering a
  // call on the slot.
  int32_t Take(int32_t bank, int32_t speaker, int32_t channel) {
    qx::EngineLock lock;
    const FixedTIB* voice = qx::LoadedVoiceLocked(speaker);
    if (voice == nullptr) return -6;
    if (channel < 0 || channel >= kChannelLimit || channel >= voice->channel_limit) return -2;
    uint8_t& claimed = g_buffer_slot_claimed[bank][speaker][channel];
    if (claimed != 0) return -7;
    claimed = 1;
    claimed_ = &claimed;
    return 0;
  }

 private:
  uint8_t* claimed_ = nullptr;
};

void SetLength(const BufferCall& args, int32_t bytes) {
  if (args.length != nullptr) *args.length = bytes;
}

void SetOutPointers(const BufferCall& args, VariableTIB* call) {
  if (args.sync != nullptr) *args.sync = call != nullptr ? call->wave.sync_info : nullptr;
  if (args.marks != nullptr) *args.marks = call != nullptr ? call->marks : nullptr;
}

// Frees the slot's call and empties the slot. The extended call's out
// pointers no longer point into it.
void EndSlot(const BufferCall& args, Slot slot) {
  qx::EndCall(*slot.call);
  *slot.call = nullptr;
  *slot.carry = 0;
  SetOutPointers(args, nullptr);
}

// The coding of each buffer format.
qx::OutputCoding CodingOf(int32_t format) {
  switch (format) {
    case kFormatAlaw:
      return qx::OutputCoding::kAlaw;
    case kFormatMulaw:
      return qx::OutputCoding::kMulaw;
    case kFormatDialogic:
      return qx::OutputCoding::kDialogicAdpcm;
    default:
      return qx::OutputCoding::kPcm16Native;
  }
}

// One piece of the synthesis loop (in node 0) in the buffer format: 16-bit
// PCM as it is, the other formats coded into node 1 by the call's coder.
std::span<const uint8_t> ConvertPiece(const FixedTIB& voice, VariableTIB& call, int32_t bytes) {
  const std::span<uint8_t> coded =
      qx::CodesInPlace(call.output_coder.coding) ? std::span<uint8_t>() : qx::OutputScratch(call);
  const std::span<const int16_t> samples(reinterpret_cast<const int16_t*>(call.output_nodes[0]->buffer),
                                         static_cast<size_t>(bytes) / 2);
  return qx::EncodeOutput(call.output_coder, voice.common->g711, samples, coded).bytes;
}

// What a delivery ended with.
enum class Delivery {
  kFull,      // the buffer holds a whole chunk; more may follow
  kTextDone,  // the text has ended; the buffer holds the last bytes (maybe none)
  kOverrun,   // the buffer was full before a piece was fetched
  kDamaged,   // the voice's audio came back short (a damaged voice file)
};

// Fills the client's buffer: the carried bytes first, then pieces of the
// synthesis loop until the chunk is full (the rest of the last piece is
// carried to the next call) or the text ends. `filled` receives the bytes in
// the buffer.
Delivery FillChunk(FixedTIB& voice, VariableTIB& call, const BufferCall& args, Slot slot, int32_t* filled) {
  const int32_t chunk = qx::kBufferChunkSize[args.format];
  int32_t bytes = call.carried_bytes != nullptr ? std::clamp(*slot.carry, 0, chunk) : 0;
  if (bytes > 0) std::memcpy(args.buffer, call.carried_bytes, static_cast<size_t>(bytes));
  *slot.carry = 0;
  *filled = bytes;
  if (call.cursor.end_of_text != 0) return Delivery::kTextDone;

  for (;;) {
    if (bytes >= chunk) return Delivery::kOverrun;
    const int32_t produced = GetTts(&voice, &call, call.output_nodes[0]->buffer);
    if (call.wave.data_fault != 0) return Delivery::kDamaged;
    if (produced < 1) {
      call.cursor.end_of_text = 1;  // nothing more comes: the next call ends the text
      return Delivery::kTextDone;
    }
    PrintLipSyncLog(&call.wave, call.cursor.end_of_text, args.text);
    const std::span<const uint8_t> piece = ConvertPiece(voice, call, produced);
    const auto room = static_cast<size_t>(chunk - bytes);
    if (piece.size() < room) {
      std::memcpy(args.buffer + bytes, piece.data(), piece.size());
      bytes += static_cast<int32_t>(piece.size());
      *filled = bytes;
      continue;
    }
    std::memcpy(args.buffer + bytes, piece.data(), room);
    call.carried_bytes = piece.data() + room;
    *slot.carry = static_cast<int32_t>(piece.size() - room);
    *filled = chunk;
    return Delivery::kFull;
  }
}

// The plain call: 0 with every full chunk, 1 with the last bytes.
int32_t DeliverPlain(FixedTIB& voice, const BufferCall& args, Slot slot) {
  int32_t filled = 0;
  switch (FillChunk(voice, **slot.call, args, slot, &filled)) {
    case Delivery::kFull:
      SetLength(args, filled);
      return 0;
    case Delivery::kTextDone:
      EndSlot(args, slot);
      SetLength(args, filled);
      return 1;
    case Delivery::kOverrun:
      SetLength(args, 0);
      return -8;
    case Delivery::kDamaged:
      EndSlot(args, slot);
      SetLength(args, 0);
      return qx::kVoiceDataDamaged;
  }
  return -8;
}

// The extended call: 0 with every chunk of data, the call's timing and marks
// moved over it; once the text is done, 0 with length 0 while marks after
// the last word remain to be reported, then 1.
int32_t DeliverExtended(FixedTIB& voice, const BufferCall& args, Slot slot) {
  VariableTIB& call = **slot.call;
  int32_t filled = 0;
  const Delivery delivery = FillChunk(voice, call, args, slot, &filled);
  if (delivery == Delivery::kOverrun) {
    SetLength(args, 0);
    return -8;
  }
  if (delivery == Delivery::kDamaged) {
    EndSlot(args, slot);
    SetLength(args, 0);
    return qx::kVoiceDataDamaged;
  }
  if (filled > 0) {
    UpdateBufferSyncInfo(call.wave.sync_info, filled, args.format);
    UpdateMarkArray(call.marks, call.wave.sync_info, args.flag == kFlagStart ? 0 : 1);
    if (call.marks != nullptr && call.marks->last >= 0) call.wave.last_mark = call.marks->last;
    AccumulateOutputLength(&call.wave, filled, args.format);
    SetLength(args, filled);
    return 0;
  }
  SetLength(args, 0);
  if (ProcessLastMark(call.marks, &call.wave) == 1) return 0;
  EndSlot(args, slot);
  return 1;
}

// Starts the text of a start call in an empty slot: 0, or the failure code.
int32_t StartText(int32_t speaker, const BufferCall& args, Slot slot) {
  if (!qx::UserDictSlotInRange(args.user_dict)) return -1;
  if (args.text == nullptr) return -3;
  if (args.text[0] == '\0') return -4;
  if (*slot.call != nullptr) return -7;
  bool loaded = false;
  VariableTIB* call = qx::StartCall(speaker, args.user_dict, args.prosody, &loaded);
  if (call == nullptr) {
    // No free call slot, or the voice was unloaded since the slot was claimed.
    const int32_t failure = qx::StartFailure(loaded, -2, -6);
    if (failure == -6) SetLength(args, 0);
    return failure;
  }
  *slot.call = call;
  *slot.carry = 0;
  // The coder starts afresh with the text's first piece.
  qx::StartOutputCoding(call->output_coder, CodingOf(args.format));
  if (!qx::FilterAndPrime(qx::CallVoice(call), call, args.text, false)) {
    EndSlot(args, slot);
    SetLength(args, 0);
    return -3;
  }
  return 0;
}

// The protocol shared by the plain and the extended call, after the format
// check and the chunk-size query. The slot is claimed for the whole answer:
// a second thread on the same bank, voice and channel meanwhile gets -7.
int32_t RunBufferCall(const BufferCall& args, int32_t bank) {
  SetOutPointers(args, nullptr);
  const int32_t speaker = qx::ClampSpeaker(args.speaker);
  SlotClaim claim;
  if (const int32_t refused = claim.Take(bank, speaker, args.channel); refused != 0) {
    if (refused == -6) SetLength(args, 0);
    return refused;
  }
  if (args.buffer == nullptr || args.length == nullptr) return -5;

  const Slot slot{&TIB_Mvariable4BufferAPI[bank][speaker][args.channel],
                  &g_nOtherLen[bank][speaker][args.channel]};
  if (args.flag >= kFlagAbandon) {
    if (*slot.call == nullptr) return -2;
    EndSlot(args, slot);
    SetLength(args, 0);
    return 1;
  }
  if (args.flag == kFlagStart) {
    if (const int32_t failure = StartText(speaker, args, slot); failure != 0) return failure;
  } else if (*slot.call == nullptr) {
    return -2;
  }
  VariableTIB* call = *slot.call;
  // The waiting call holds its call slot: its voice stays while it lives.
  FixedTIB* voice = qx::CallVoice(call);
  call->source_text = args.text;
  SetOutPointers(args, call);
  return args.extended ? DeliverExtended(*voice, args, slot) : DeliverPlain(*voice, args, slot);
}

int32_t PlainBufferCall(int32_t format, const char* text, void* buffer, int32_t* length, int32_t flag,
                        int32_t channel, int32_t speaker, int32_t pitch, int32_t speed, int32_t volume,
                        int32_t pause, int32_t user_dict, int32_t call_mode) {
  if (flag < 0) {
    if (length != nullptr) *length = qx::kBufferChunkSize[format];
    return qx::kBufferChunkSize[format];
  }
  const BufferCall args{format,  text,    static_cast<uint8_t*>(buffer), length, flag, channel, speaker,
                        {pitch, speed, volume, pause, call_mode},          user_dict, false, nullptr, nullptr};
  return RunBufferCall(args, format);
}

}  // namespace

int32_t TextToPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag, int32_t channel,
                               int32_t speaker, int32_t pitch, int32_t speed, int32_t volume, int32_t pause,
                               int32_t user_dict, int32_t call_mode) {
  return PlainBufferCall(kFormatPcm16, text, buffer, length, flag, channel, speaker, pitch, speed, volume, pause,
                         user_dict, call_mode);
}

int32_t TextToAlawPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                   int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                   int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  return PlainBufferCall(kFormatAlaw, text, buffer, length, flag, channel, speaker, pitch, speed, volume, pause,
                         user_dict, call_mode);
}

int32_t TextToMulawPcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                    int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                    int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  return PlainBufferCall(kFormatMulaw, text, buffer, length, flag, channel, speaker, pitch, speed, volume, pause,
                         user_dict, call_mode);
}

int32_t TextToDialogicAdpcmBuffer_COMMON(const char* text, void* buffer, int32_t* length, int32_t flag,
                                         int32_t channel, int32_t speaker, int32_t pitch, int32_t speed,
                                         int32_t volume, int32_t pause, int32_t user_dict, int32_t call_mode) {
  return PlainBufferCall(kFormatDialogic, text, buffer, length, flag, channel, speaker, pitch, speed, volume,
                         pause, user_dict, call_mode);
}

int QX_TextToBuffer(int format, const char* text, void* buffer, int* length, int flag, int channel, int speaker,
                    int pitch, int speed, int volume, int pause, int user_dict, int call_mode) {
  using Driver = int32_t (*)(const char*, void*, int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                             int32_t, int32_t, int32_t);
  static constexpr Driver kDrivers[qx::kBufferFormatCount] = {
      &TextToPcmBuffer_COMMON, &TextToAlawPcmBuffer_COMMON, &TextToMulawPcmBuffer_COMMON,
      &TextToDialogicAdpcmBuffer_COMMON};
  if (format < 0 || format >= qx::kBufferFormatCount) return -1;
  const int32_t result = kDrivers[format](text, buffer, length, flag, channel, speaker, pitch, speed, volume,
                                          pause, user_dict, call_mode);
  // The chunk-size answer is the one result beyond 16 bits.
  return flag < 0 ? result : static_cast<int16_t>(result);
}

int QX_TextToBufferEX(int format, const char* text, void* buffer, int* length, int flag, int channel, int speaker,
                      SyncInfo** sync, MarkArray** marks, int pitch, int speed, int volume, int pause,
                      int user_dict, int call_mode) {
  if (format < kFormatPcm16 || format > kFormatMulaw) return -1;
  if (flag < 0) {
    if (length != nullptr) *length = qx::kBufferChunkSize[format];
    return qx::kBufferChunkSize[format];
  }
  const BufferCall args{format,  text,    static_cast<uint8_t*>(buffer), length, flag, channel, speaker,
                        {pitch, speed, volume, pause, call_mode},          user_dict, true, sync, marks};
  return RunBufferCall(args, qx::kExtendedBufferBank);
}
