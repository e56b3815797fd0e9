// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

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

// Reads [-]digits[.digits], the one form from_chars reads the same in every
// locale.
double convert(const char *first, const char *last, bool negative, bool integerPartSignificant)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it vanishes.
        value = integerPartSignificant ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    if (error != std::errc{} || end == first)
        return 0.0;
    return value;
}

} // namespace

double readLeadingNumber(std::string_view text)
{
    bool negative = false;
    bool seenSign = false;
    bool seenPoint = false;
    bool seenDigit = false;
    bool integerPartSignificant = false; // a non-zero digit before the point
    bool contiguous = true;              // no blank inside the number
    bool blankPending = false;
    const char *first = nullptr; // the number's first character, '-' included
    const char *last = nullptr;  // one past its last character

    const char *const end = text.data() + text.size();
    for (const char *p = text.data(); p != end; ++p) {
        const char ch = *p;
        if (isBlank(ch)) {
            blankPending = first != nullptr;
            continue;
        }
        const char *const part = p; // where this part of the number starts
        if ((ch == '+' || ch == '-') && !seenSign && !seenDigit && !seenPoint) {
            seenSign = true;
            negative = ch == '-';
            if (!negative)
                continue; // from_chars takes no '+': the number starts after it
        } else if (ch == '.' && !seenPoint) {
            seenPoint = true;
        } else if (isDigit(ch)) {
            // A whole run of digits at once: long answers are mostly that.
            while (p + 1 != end && isDigit(p[1]))
                ++p;
            if (!seenPoint)
                for (const char *d = part; d <= p && !integerPartSignificant; ++d)
                    integerPartSignificant = *d != '0';
            seenDigit = true;
        } else {
            break;
        }
        if (!first)
            first = part;
        else if (blankPending)
            contiguous = false;
        blankPending = false;
        last = p + 1;
    }

    if (!seenDigit)
        return 0.0;
    if (contiguous)
        return convert(first, last, negative, integerPartSignificant);

    // Blanks stood between the parts of the number: read it without them.
    std::string compact;
    compact.reserve(static_cast<std::size_t>(last - first));
    for (const char *p = first; p != last; ++p)
        if (!isBlank(*p))
            compact.push_back(*p);
    return convert(compact.data(), compact.data() + compact.size(), negative,
                   integerPartSignificant);
}
