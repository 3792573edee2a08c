// Number parsing and formatting of the engine's C library, and its random
// generator.
#include <ctime>

#include "core/runtime/shared_state.h"
#include "core/runtime/zr_clib.h"

namespace qx {

bool g_rand_seeded = false;
int32_t g_rand_state = 0;

}  // namespace qx

namespace {

using qx::g_rand_seeded;
using qx::g_rand_state;

// Class of a byte read as signed: bytes above 0x7F have no class.
uint8_t SignedClass(char c) { return zr_chartype_table[static_cast<signed char>(c) + 128]; }

const char* SkipSpace(const char* p) {
  while ((SignedClass(*p) & (ZR_CT_SPACE | ZR_CT_BLANK)) != 0) ++p;
  return p;
}

// Value of a digit for astoi: decimal digits and ASCII letters of either case
// (a = 10 ... z = 35); -1 for any other byte.
int32_t LetterDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return -1;
}

// Reads the sign and digits shared by zr_strtol and zr_strtoul. The value
// accumulates up to `maximum`; on overflow the remaining digits are consumed
// and `overflow` is set.
struct Conversion {
  uint32_t value = 0;
  bool negative = false;
  bool overflow = false;
};

Conversion Convert(const char* text, char** end, uint32_t base, uint32_t maximum) {
  Conversion result;
  const char* p = SkipSpace(text);
  if (*p == '+' || *p == '-') {
    result.negative = *p == '-';
    ++p;
  }
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (base == 0) {
    base = *p == '0' ? 8 : 10;
  }
  const uint32_t limit = maximum / base;
  const uint32_t last_digit = maximum % base;
  bool any_digit = false;
  for (;; ++p) {
    const int32_t digit = LetterDigitValue(*p);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) break;
    any_digit = true;
    const auto d = static_cast<uint32_t>(digit);
    if (result.overflow || result.value > limit || (result.value == limit && d > last_digit)) {
      result.overflow = true;
    } else {
      result.value = result.value * base + d;
    }
  }
  if (end != nullptr) *end = const_cast<char*>(any_digit ? p : text);
  return result;
}

constexpr char kDigitSet[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Park and Miller's minimal standard generator (multiplier 16807, modulus
// 2^31 - 1) in Schrage's form, which never leaves 32 bits.
constexpr int32_t kModulus = 2147483647;
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = 127773;  // kModulus / kMultiplier
constexpr int32_t kRemainder = 2836;   // kModulus % kMultiplier

// The state must lie in 1 to 2^31 - 2: 0 and the modulus itself are fixed
// points of the generator (it would return one value for ever).
void Seed(uint32_t seed) {
  g_rand_state = static_cast<int32_t>(seed % static_cast<uint32_t>(kModulus));
  if (g_rand_state == 0) g_rand_state = 1;
  g_rand_seeded = true;
}

}  // namespace

char* astoi(const char* text, int32_t* value) {
  const char* p = SkipSpace(text);
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  uint32_t base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
    ++p;
  }
  uint32_t number = 0;
  for (;; ++p) {
    const int32_t digit = LetterDigitValue(*p);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) break;
    number = number * base + static_cast<uint32_t>(digit);  // wraps in 32 bits
  }
  if (negative) number = 0u - number;
  *value = static_cast<int32_t>(number);
  return const_cast<char*>(p);
}

double zr_atof(const char* text) {
  const char* p = SkipSpace(text);
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  double mantissa = 0.0;
  for (; *p >= '0' && *p <= '9'; ++p) mantissa = mantissa * 10.0 + (*p - '0');
  if (*p == '.') {
    double divisor = 10.0;
    for (++p; *p >= '0' && *p <= '9'; ++p) {
      mantissa += (*p - '0') / divisor;
      divisor *= 10.0;
    }
  }
  p = SkipSpace(p);
  if ((*p == 'e' || *p == 'E') && mantissa != 0.0) {
    // A zero mantissa stays zero: scaling it by an overflowing factor would
    // give 0 x infinity, a NaN.
    int32_t exponent = 0;
    astoi(p + 1, &exponent);
    int64_t remaining = exponent < 0 ? -static_cast<int64_t>(exponent) : exponent;
    double factor = 1.0;
    for (int i = 8; i >= 0; --i) {
      if (twoto[i] <= remaining) {
        remaining -= twoto[i];
        factor *= tentothe2tothe[i];
      }
    }
    mantissa *= exponent < 0 ? 1.0 / factor : factor;
  }
  return negative ? -mantissa : mantissa;
}

int32_t zr_strtol(const char* text, char** end, uint32_t base) {
  const Conversion c = Convert(text, end, base, 2147483647u);
  if (c.overflow) return c.negative ? -2147483647 : 2147483647;
  const auto value = static_cast<int32_t>(c.value);
  return c.negative ? -value : value;
}

uint32_t zr_strtoul(const char* text, char** end, uint32_t base) {
  const Conversion c = Convert(text, end, base, 4294967295u);
  if (c.overflow) return 4294967295u;
  return c.negative ? 0u - c.value : c.value;
}

int32_t zr_atol(const char* text) { return zr_strtol(text, nullptr, 10); }

int32_t zr_atoi(const char* text) { return zr_atol(text); }

char* zr_ltoa(int32_t value, char* buffer, int32_t radix) {
  if (radix < 2 || radix > 36) {
    buffer[0] = '\0';
    return buffer;
  }
  // The magnitude in unsigned arithmetic, so the smallest value has one too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const auto r = static_cast<uint32_t>(radix);
  char* p = buffer;
  do {
    *p++ = kDigitSet[magnitude % r];
    magnitude /= r;
  } while (magnitude != 0);
  if (value < 0) *p++ = '-';
  *p = '\0';
  return zr_strrev(buffer);
}

char* zr_itoa(int32_t value, char* buffer, int32_t radix) { return zr_ltoa(value, buffer, radix); }

uint32_t zr_rand(uint32_t low, int32_t high) {
  if (!g_rand_seeded) Seed(static_cast<uint32_t>(std::time(nullptr)));
  const int32_t x = g_rand_state;
  int32_t next = kMultiplier * (x % kQuotient) - kRemainder * (x / kQuotient);
  if (next <= 0) next += kModulus;
  g_rand_state = next;
  if (static_cast<int64_t>(high) < static_cast<int64_t>(low)) return low;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  return low + static_cast<uint32_t>(static_cast<uint64_t>(next) % span);
}

namespace qx {

void SeedRandomForTesting(uint32_t seed) { Seed(seed); }

}  // namespace qx
