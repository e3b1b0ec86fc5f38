#include "engine/services/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <system_error>

namespace engine {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
const char* digits(const char* p, const char* last) {
    while (p < last && isDigit(*p)) {
        ++p;
    }
    return p;
}

#if defined(__cpp_lib_to_chars)
// Whether a number too large or too small for a double is large: its first
// significant digit's place, moved by the exponent, is above the point.
bool overflows(const char* first, const char* last) {
    long place = 0;
    bool seen = false;
    bool fraction = false;
    const char* p = first;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            fraction = true;
        } else if (isDigit(*p)) {
            seen = seen || *p != '0';
            if (!fraction && seen) {
                ++place;
            } else if (fraction && !seen) {
                --place;
            }
        }
    }
    // The exponent saturates: any that reaches past the digits' count decides
    // alone, and a longer one must not overflow.
    const long most = static_cast<long>(last - first) + 1;
    long exponent = 0;
    bool negative = false;
    if (p < last) {
        ++p;
        if (p < last && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        for (; p < last && isDigit(*p) && exponent <= most; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
    }
    return place + (negative ? -exponent : exponent) > 0;
}
#endif

double convert(const char* first, const char* last) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        const double magnitude = overflows(first, last) ? HUGE_VAL : 0.0;
        return *first == '-' ? -magnitude : magnitude;
    }
    return value;
#else
    // A C++ library without floating-point from_chars (the browser build's,
    // whose C library has no locales to switch): only the checked characters
    // reach strtod, so it cannot read further than the form allows.
    return std::strtod(std::string(first, last).c_str(), nullptr);
#endif
}
} // namespace

const char* parseDecimal(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p < last && *p == '-') {
        ++p;
    }
    const char* whole = p;
    p = digits(p, last);
    bool any = p > whole;
    if (p < last && *p == '.') {
        const char* fraction = p + 1;
        const char* end = digits(fraction, last);
        if (any || end > fraction) {
            any = true;
            p = end;
        }
    }
    if (!any) {
        return first;
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* end = digits(q, last);
        if (end > q) {
            p = end;
        }
    }
    value = convert(first, p);
    return p;
}

std::string formatFixed(double value, int decimals) {
    char text[400];
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (ec == std::errc()) {
        return std::string(text, end);
    }
#endif
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // Whatever mark the locale puts for the point becomes '.'.
    const char* mark = localeconv()->decimal_point;
    const char* at = mark != nullptr && *mark != '\0' ? std::strstr(text, mark) : nullptr;
    if (at == nullptr) {
        return text;
    }
    return std::string(static_cast<const char*>(text), at) + "." + (at + std::strlen(mark));
}

} // namespace engine
