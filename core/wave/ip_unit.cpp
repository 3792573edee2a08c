// A database unit's list fields from its unit record.
#include "core/wave/ip_unit.h"

#include <algorithm>

#include "core/unitdb/unit_index.h"

// Reads the half already set in the unit to choose which part of the record to describe; a null
// argument leaves the unit untouched. The unit keeps the pointer to the record, so the record must
// outlive its use there.
void Get_UnitData_Info(IPUnit* unit, const UnitInfo* info) {
  if (unit == nullptr || info == nullptr) return;
  unit->data_file = info->data_file;
  unit->unit_info = info;
  const int32_t left = info->left_samples;
  const int32_t right = info->right_samples;
  const auto first = static_cast<uint16_t>(2 * info->edge_value[0]);
  const auto middle = static_cast<uint16_t>(2 * info->edge_value[1]);
  const auto last = static_cast<uint16_t>(2 * info->edge_value[2]);
  const int32_t left_marks = info->left_marks;
  const int32_t right_marks = info->right_marks;
  switch (unit->half) {
    case qx::kLeftHalfUnit:
      unit->length = left;
      unit->first_pitch = first;
      unit->last_pitch = middle;
      unit->pitch_mark_offset = info->pitch_mark_offset;
      unit->pitch_mark_count = static_cast<uint16_t>(left_marks);
      break;
    case qx::kRightHalfUnit:
      // The halves share the middle period: the right half's marks start at
      // the left half's last one.
      unit->length = right;
      unit->first_pitch = middle;
      unit->last_pitch = last;
      // With offset 1000 and 5 left marks the right half starts at 1004; without the floor, 0 left
      // marks would step back before the unit's first mark.
      unit->pitch_mark_offset = info->pitch_mark_offset + static_cast<uint32_t>(std::max(left_marks - 1, 0));
      unit->pitch_mark_count = static_cast<uint16_t>(right_marks);
      break;
    default:
      // Both halves contain the middle period, so it is taken off once: 800 + 700 - 100 gives
      // 1400.
      unit->length = std::max(left + right - middle, 0);
      unit->first_pitch = first;
      unit->last_pitch = last;
      unit->pitch_mark_offset = info->pitch_mark_offset;
      // Floored before the cast, since -1 would become 65535 marks.
      unit->pitch_mark_count = static_cast<uint16_t>(std::max(left_marks + right_marks - 1, 0));
      break;
  }
}
