// Word lists of the counters that may take the native Korean reading.
#pragma once

namespace qx::kor {

extern const char* const aszUnitJu[];
extern const char* const aszUnitJuPre[];
extern const char* const aszUnitJa[];
extern const char* const aszNoUnitDae[];
extern const char* const aszUnitDae[];
extern const char* const aszUnitJang[];
extern const char* const aszUnitJeom[];
extern const char* const aszUnitChok[];

}  // namespace qx::kor
