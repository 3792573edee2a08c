// Formatted output of the engine's C library. The output buffer has no size:
// the caller sizes it for the result. Every working buffer here has a fixed
// size independent of the width and precision, which are written straight
// to the output as pad and digit runs.
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <limits>

#include "core/runtime/zr_clib.h"

namespace {

// Appends to the caller's output and counts what it wrote.
class Writer {
 public:
  explicit Writer(char* output) : output_(output) {}

  void Put(char c) { output_[count_++] = c; }
  void Repeat(char c, int64_t n) {
    for (int64_t k = 0; k < n; ++k) Put(c);
  }
  void Text(const char* text, int64_t n) {
    for (int64_t k = 0; k < n; ++k) Put(text[k]);
  }
  // Terminates the output and gives the number of characters before it.
  int32_t Finish() {
    output_[count_] = '\0';
    return count_ > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(count_);
  }

 private:
  char* output_;
  int64_t count_ = 0;
};

struct Conversion {
  bool plus = false;        // '+': show a plus sign
  bool left = false;        // '-': left-justify
  bool zero = false;        // '0': pad with zeros instead of blanks
  bool is_long = false;     // 'l' or 'L'
  bool is_unsigned = false; // 'u' or 'U'
  bool has_precision = false;
  int64_t width = 0;
  int64_t precision = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal run of the format, saturated so that no width or precision
// overflows (the output could never hold that many characters anyway).
int64_t ReadCount(const char*& p) {
  int64_t n = 0;
  for (; IsDigit(*p); ++p) {
    n = n * 10 + (*p - '0');
    if (n > std::numeric_limits<int32_t>::max()) n = std::numeric_limits<int32_t>::max();
  }
  return n;
}

const char* ReadConversion(const char* p, Conversion& c) {
  if (*p == '+') {
    c.plus = true;
    if (*++p == '-') {
      c.left = true;
      ++p;
    }
  } else if (*p == '-') {
    c.left = true;
    if (*++p == '+') {
      c.plus = true;
      ++p;
    }
  }
  if (*p == '0') {
    c.zero = true;
    ++p;
  }
  c.width = ReadCount(p);
  if (*p == '.') {
    ++p;
    c.has_precision = true;
    c.precision = ReadCount(p);
  }
  if (*p == 'l' || *p == 'L') {
    c.is_long = true;
    if (*++p == 'u' || *p == 'U') {
      c.is_unsigned = true;
      ++p;
    }
  } else if (*p == 'u' || *p == 'U') {
    c.is_unsigned = true;
    if (*++p == 'l' || *p == 'L') {
      c.is_long = true;
      ++p;
    }
  }
  return p;
}

// Writes `length` characters produced by `body` padded to the width: the pad
// character before the whole text (sign included) or blanks after it.
template <typename Body>
void Padded(Writer& out, const Conversion& c, int64_t length, char pad, Body body) {
  const int64_t fill = c.width > length ? c.width - length : 0;
  if (!c.left) out.Repeat(pad, fill);
  body();
  if (c.left) out.Repeat(' ', fill);
}

char NumberPad(const Conversion& c) { return c.zero ? '0' : ' '; }

// An integer: optional sign, zeros up to the minimum digit count, digits.
void WriteInteger(Writer& out, const Conversion& c, uint32_t magnitude, char sign, uint32_t radix,
                  bool upper, int64_t min_digits) {
  const char* digit_set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char digits[32];  // 32-bit magnitudes have at most 11 octal digits
  int n = 0;
  do {
    digits[n++] = digit_set[magnitude % radix];
    magnitude /= radix;
  } while (magnitude != 0);
  const int64_t zeros = min_digits > n ? min_digits - n : 0;
  const int64_t length = (sign != '\0' ? 1 : 0) + zeros + n;
  Padded(out, c, length, NumberPad(c), [&] {
    if (sign != '\0') out.Put(sign);
    out.Repeat('0', zeros);
    while (n > 0) out.Put(digits[--n]);
  });
}

// 'd', 'o', 'x', 'X' (and the decimal fallback of an 'l' conversion).
void WriteIntegerArgument(Writer& out, const Conversion& c, uint32_t radix, bool upper,
                          va_list& arguments) {
  if (c.is_unsigned) {
    const unsigned value = va_arg(arguments, unsigned);
    WriteInteger(out, c, value, '\0', radix, upper, c.precision);
    return;
  }
  const int value = va_arg(arguments, int);
  const uint32_t magnitude =
      value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  const char sign = value < 0 ? '-' : (c.plus ? '+' : '\0');
  // The precision counts the sign among the characters.
  const int64_t min_digits = sign != '\0' ? c.precision - 1 : c.precision;
  WriteInteger(out, c, magnitude, sign, radix, upper, min_digits);
}

// A double in fixed-point notation, rounded at the precision.
// Infinities and NaNs, which have no digits, print as "inf" and "nan"
// without a fraction.
void WriteFloat(Writer& out, const Conversion& c, double value) {
  const int64_t precision = !std::isfinite(value) ? 0 : (c.has_precision ? c.precision : 6);
  const bool negative = value < 0;
  double magnitude = negative ? -value : value;
  double scale = 1.0;
  for (int64_t k = 0; k < precision && std::isfinite(scale); ++k) scale *= 10.0;
  magnitude += 0.5 / scale;

  // The integer part, exactly.
  char integer[320];  // the largest double has 309 integer digits
  int integer_length = 0;
  double fraction = 0.0;
  if (std::isnan(magnitude)) {
    integer_length = 3;
    integer[0] = 'n', integer[1] = 'a', integer[2] = 'n';
  } else if (std::isinf(magnitude)) {
    integer_length = 3;
    integer[0] = 'i', integer[1] = 'n', integer[2] = 'f';
  } else if (magnitude < 1.0) {
    integer[integer_length++] = '0';
    fraction = magnitude;
  } else {
    const double whole = std::floor(magnitude);
    const auto result =
        std::to_chars(integer, integer + sizeof integer, whole, std::chars_format::fixed, 0);
    integer_length = static_cast<int>(result.ptr - integer);
    if (magnitude <= 2000000000.0) fraction = magnitude - whole;
  }

  const char sign = negative ? '-' : (c.plus ? '+' : '\0');
  const int64_t length =
      (sign != '\0' ? 1 : 0) + integer_length + (precision > 0 ? 1 + precision : 0);
  Padded(out, c, length, NumberPad(c), [&] {
    if (sign != '\0') out.Put(sign);
    out.Text(integer, integer_length);
    if (precision == 0) return;
    out.Put('.');
    for (int64_t k = 0; k < precision; ++k) {
      fraction *= 10.0;
      int digit = static_cast<int>(fraction);
      if (digit > 9) digit = 9;
      fraction -= digit;
      out.Put(static_cast<char>('0' + digit));
    }
  });
}

void WriteText(Writer& out, const Conversion& c, const char* text) {
  if (text == nullptr) text = "";
  const int64_t length = zr_strlen(text);
  Padded(out, c, length, ' ', [&] { out.Text(text, length); });
}

}  // namespace

int32_t zr_sprintf_internal(char* output, const char* format, va_list arguments) {
  Writer out(output);
  va_list args;
  va_copy(args, arguments);
  const char* p = format;
  while (*p != '\0') {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    if (p[1] == '%') {
      out.Put('%');
      p += 2;
      continue;
    }
    const char* percent = p;
    Conversion c;
    p = ReadConversion(p + 1, c);
    switch (*p) {
      case 'd':
      case 'D':
        WriteIntegerArgument(out, c, 10, false, args);
        break;
      case 'o':
      case 'O':
        WriteIntegerArgument(out, c, 8, false, args);
        break;
      case 'x':
        WriteIntegerArgument(out, c, 16, false, args);
        break;
      case 'X':
        WriteIntegerArgument(out, c, 16, true, args);
        break;
      case 'p':
      case 'P': {
        const unsigned value = va_arg(args, unsigned);
        const int64_t min_digits = c.precision > 4 ? c.precision : 4;
        WriteInteger(out, c, value, '\0', 16, *p == 'P', min_digits);
        break;
      }
      case 's':
      case 'S':
        WriteText(out, c, va_arg(args, const char*));
        break;
      case 'c':
      case 'C':
        out.Put(static_cast<char>(va_arg(args, int)));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        WriteFloat(out, c, va_arg(args, double));
        break;
      default:
        if (c.is_long) {
          // An 'l' conversion with an unknown letter prints a decimal number
          // and consumes the letter (never the terminator).
          WriteIntegerArgument(out, c, 10, false, args);
          if (*p == '\0') continue;
          break;
        }
        out.Put('%');
        p = percent + 1;
        continue;
    }
    ++p;
  }
  va_end(args);
  return out.Finish();
}

int32_t zr_sprintf(char* output, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int32_t written = zr_sprintf_internal(output, format, arguments);
  va_end(arguments);
  return written;
}
