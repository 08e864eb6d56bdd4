/*
 * Turns numbers into decimal text and parses them back, giving 0 for text without a number and
 * stopping at the type's limits instead of throwing. The integer parser accumulates digit by
 * digit, while the floating-point one first marks out the span of a valid number and then hands
 * only that span to the library. The float versions go through the double versions and narrow
 * last.
 */
#include "common/helper.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Common {
namespace {
bool isSpace(char c) {
    // std::isspace is undefined for negative values, which a plain char can hold for bytes above
    // 127.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipSpace(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}
}  // namespace

std::string CHelper::Int2String(int value) {
    return std::to_string(value);
}

std::string CHelper::Double2String(double value) {
    // The first call only measures: 1.5 gives n = 8 for "1.500000". The second writes those 8
    // characters, and its terminator lands on the string's own.
    int n = std::snprintf(nullptr, 0, "%f", value);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(out.data(), out.size() + 1, "%f", value);
    return out;
}

std::string CHelper::Float2String(float value) {
    return Double2String(static_cast<double>(value));
}

int CHelper::String2Int(std::string text) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    // The negative limit is one larger, so "-2147483648" parses exactly while "2147483648" stops
    // at 2147483647.
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; i < text.size() && isDigit(text[i]); ++i) {
        v = v * 10 + (text[i] - '0');
        // Capping after each digit keeps v small enough that the next v * 10 + 9 cannot overflow,
        // however long the number is.
        if (v > limit) v = limit;
    }
    return static_cast<int>(negative ? -v : v);
}

double CHelper::String2Double(std::string text) {
    size_t start = skipSpace(text);
    size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // Covers empty text, a lone sign and a lone point. Past this check text[start] exists, so it
    // can be read below.
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with j so that "2e+" leaves i at the 'e' and still parses as 2.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            i = j;
        }
    }
    size_t from = start;
    bool negative = text[from] == '-';
    // from_chars rejects a leading '+', so the sign is cut off here and applied to the result at
    // the end.
    if (text[from] == '+' || text[from] == '-') ++from;
    double value = 0.0;
#if defined(__cpp_lib_to_chars)
    auto res = std::from_chars(text.data() + from, text.data() + i, value, std::chars_format::general);
    bool outOfRange = res.ec == std::errc::result_out_of_range;
#else
    // libc++ 14 (the browser build) has no floating-point from_chars; the span is plain digits here.
    std::string digitsOnly = text.substr(from, i - from);
    errno = 0;
    value = std::strtod(digitsOnly.c_str(), nullptr);
    bool outOfRange = errno == ERANGE;
#endif
    if (outOfRange) {
        // Huge numbers become the largest double, tiny ones 0, keeping the sign that was written.
        size_t e = text.find_first_of("eE", from);
        // e < i ignores an 'e' that belongs to the text after the number.
        bool tiny = e != std::string::npos && e < i && text[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
    }
    return negative ? -value : value;
}

float CHelper::String2Float(std::string text) {
    double v = String2Double(std::move(text));
    // Narrowing a double beyond the float range is undefined; stop at the float limits.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) return std::numeric_limits<float>::max();
    if (v < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

}  // namespace Common
