/*
 * Turns a phone context record into the byte keys by which units are grouped and searched.
 * GetFeature_Phone reduces the centre phone and its neighbours to classes, and its key is the
 * input of GetFeature_Ph2HalfPhone, which arranges the same facts for one half. Each call fetches
 * the current language's tables, so keys are comparable only when formed under the same language.
 */
#include "core/unitdb/phone_features.h"

#include "core/runtime/language.h"
#include "core/unitdb/phone_tables.h"

namespace {

const qx::PhoneTables* Tables() { return qx::CurrentLanguage().phone_tables; }

// A boundary flag counts in a half-phone key only for a boundary of kind 2 or
// more (a word joint or stronger); kinds 0 and 1 lie inside a word.
uint8_t StrongEdge(int edge, int kind) { return kind >= 2 ? static_cast<uint8_t>(edge) : 0; }

}  // namespace

int GetFeature_Phone(const PhoneContextEntry& entry, std::span<uint8_t, qx::kMaxClassKeyLength> key) {
  const qx::PhoneTables* tables = Tables();
  if (tables == nullptr) return 0;
  key[0] = tables->pcPhoneLC[entry.L];
  key[1] = tables->pcPhoneCC[entry.C];
  key[2] = tables->pcPhoneRC[entry.R];
  key[3] = entry.position;
  key[4] = entry.flags & qx::kPhoneContextEmotion;
  return 1;
}

int GetFeature_Ph2HalfPhone(std::span<const uint8_t, qx::kMaxClassKeyLength> phoneKey,
                            std::span<uint8_t, qx::kMaxHalfPhoneKeyLength> key, int half) {
  if (half != 1 && half != 2) return 0;
  const qx::PhoneTables* tables = Tables();
  if (tables == nullptr) return 0;

  const uint8_t left = phoneKey[0];
  const uint8_t phone = phoneKey[1];
  const uint8_t right = phoneKey[2];
  const uint8_t position = phoneKey[3];
  const uint8_t flags = phoneKey[4];
  const int r = qx::PositionRightKind(position);
  const int l = qx::PositionLeftKind(position);
  const uint8_t rb = StrongEdge(qx::PositionRightEdge(position), r);
  const uint8_t lb = StrongEdge(qx::PositionLeftEdge(position), l);

  // The near side fills the early bytes and the far side the late ones, because searches compare a
  // key's beginning. Byte 10 is not written, so the caller must have zeroed it.
  if (half == 1) {
    key[0] = 0;
    key[3] = tables->pcPhoneKind[left];
    key[4] = lb;
    key[5] = tables->pcPhoneLC_Merge[left];
    key[6] = static_cast<uint8_t>(rb + 10 * l);
    // Both facts stay separable because rb is 0 or 1. Position 90 (right kind 2 with its edge,
    // left kind 3 without) gives 31 here and 20 in the right half.
    key[7] = left;
    key[8] = static_cast<uint8_t>(r);
    key[9] = tables->pcPhoneKind[right];
  } else {
    key[0] = 1;
    key[3] = tables->pcPhoneKind[right];
    key[4] = rb;
    key[5] = tables->pcPhoneRC_Merge[right];
    key[6] = static_cast<uint8_t>(lb + 10 * r);
    key[7] = right;
    key[8] = static_cast<uint8_t>(l);
    key[9] = tables->pcPhoneKind[left];
  }
  key[1] = flags;
  key[2] = phone;
  return 1;
}

int CheckUnVoiced(const PhoneContextEntry& entry) {
  const qx::PhoneTables* tables = Tables();
  if (tables == nullptr) return 0;
  return tables->pcPhoneVoiced[entry.C] == 0 ? 1 : 0;
}
