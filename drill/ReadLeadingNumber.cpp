#include "ReadLeadingNumber.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n';
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

double readLeadingNumber(std::string_view text)
{
    // Gather the number without its blanks, in the one form from_chars reads
    // the same in every locale: [-]digits[.digits].
    std::string number;
    bool negative = false;
    bool seenSign = false;
    bool seenPoint = false;
    bool seenDigit = false;
    bool integerPartSignificant = false; // a non-zero digit before the point

    for (const char ch : text) {
        if (isBlank(ch))
            continue;
        if ((ch == '+' || ch == '-') && !seenSign && !seenDigit && !seenPoint) {
            seenSign = true;
            negative = (ch == '-');
            continue;
        }
        if (ch == '.' && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
            continue;
        }
        if (!isDigit(ch))
            break;
        if (!seenPoint && ch != '0')
            integerPartSignificant = true;
        seenDigit = true;
        number.push_back(ch);
    }

    if (!seenDigit)
        return 0.0;

    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double (or so small that it vanishes).
        value = integerPartSignificant ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || end == first) {
        value = 0.0;
    }
    return negative ? -value : value;
}
