#include "engine/services/Decimal.h"

#include <cstdlib>
#include <string>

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
    // Only the checked characters reach strtod, so it cannot read further
    // (a hex prefix, say) than the form above allows.
    value = std::strtod(std::string(first, p).c_str(), nullptr);
    return p;
}

} // namespace engine
