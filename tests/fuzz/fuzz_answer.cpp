// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the answer reader and the answer check, checking on every input the
// properties the score relies on.

#include "Drill.h"
#include "ReadLeadingNumber.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

// Blanks taken from the input: space, tab or line feed.
std::string blanks(const std::uint8_t *&data, std::size_t &size)
{
    std::string result;
    if (size == 0)
        return result;
    const int count = data[0] % 8;
    ++data;
    --size;
    static constexpr char kinds[] = {' ', '\t', '\n'};
    for (int i = 0; i < count && size > 0; ++i, ++data, --size)
        result.push_back(kinds[data[0] % 3]);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    // Whatever the text, the reader gives a number, never NaN.
    const double value = readLeadingNumber(text);
    require(!std::isnan(value), "readLeadingNumber gave NaN");

    // The check counts exactly one thing by exactly one, or nothing at all.
    Drill drill;
    drill.start(size);
    const auto correct = drill.correctCount();
    const double errors = drill.errorTotal();
    const AnswerOutcome outcome = drill.checkAnswer(text);
    if (text.empty()) {
        require(outcome == AnswerOutcome::NoAnswer, "empty text was not NoAnswer");
        require(drill.correctCount() == correct && drill.errorTotal() == errors,
                "an empty text changed the score");
    } else if (outcome == AnswerOutcome::Correct) {
        require(drill.correctCount() == correct + 1 && drill.errorTotal() == errors,
                "Correct did not add exactly one right answer");
        require(value == drill.factorA() * drill.factorB(), "Correct for a wrong number");
    } else {
        require(outcome == AnswerOutcome::Wrong, "a text that is not empty was NoAnswer");
        require(drill.correctCount() == correct && drill.errorTotal() == errors + 1,
                "Wrong did not add exactly one error");
    }
    if (!text.empty()) {
        drill.recomputePercentages();
        require(drill.percentCorrect().has_value() && drill.percentWrong().has_value(),
                "no percentages after a check");
        require(*drill.percentCorrect() + *drill.percentWrong() == 100, "percentages not 100");
    }

    // An integer up to a million written in decimal, among any blanks, reads
    // as itself.
    if (size >= 3) {
        const std::uint32_t n = (data[0] | (data[1] << 8) | (data[2] << 16)) % 1'000'001;
        const std::uint8_t *rest = data + 3;
        std::size_t left = size - 3;
        const std::string framed = blanks(rest, left) + std::to_string(n) + blanks(rest, left);
        require(readLeadingNumber(framed) == static_cast<double>(n),
                "a decimal integer did not read as itself");
    }
    return 0;
}
