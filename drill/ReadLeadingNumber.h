// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// The value of the number a text begins with.
//
// Blanks (space, tab, line feed) are skipped wherever they stand, so "1 2"
// reads as 12. Then an optional sign, digits, and an optional full stop with
// more digits are read; reading stops at the first character that cannot
// continue the number. The full stop is the decimal point whatever the
// process locale. A text that begins with no number reads as 0; a number too
// large for a double reads as an infinity of its sign. The result is never
// NaN, and the cost is linear in the length of the text.
double readLeadingNumber(std::string_view text);
