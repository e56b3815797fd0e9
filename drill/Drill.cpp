// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Drill.h"

#include "ReadLeadingNumber.h"

#include <algorithm>
#include <chrono>
#include <cmath>

void Drill::start()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count()
                     ^ std::chrono::system_clock::now().time_since_epoch().count();
    start(static_cast<std::uint64_t>(now));
}

void Drill::start(std::uint64_t seed)
{
    m_generator.seed(seed);
    m_tableHelpUses = 0;
    newQuestion();
}

int Drill::drawFactor()
{
    // 53 random bits make a double uniform in [0, 1) that can never be 1,
    // which std::uniform_real_distribution does not promise.
    const double r = static_cast<double>(m_generator() >> 11) * 0x1.0p-53;
    const int factor = static_cast<int>(std::floor(r * 10.0)) + 1;
    return std::clamp(factor, 1, 10);
}

void Drill::newQuestion()
{
    m_factorA = drawFactor();
    m_factorB = drawFactor();
}

AnswerOutcome Drill::checkAnswer(std::string_view text)
{
    if (text.empty())
        return AnswerOutcome::NoAnswer;

    m_product = static_cast<std::int16_t>(m_factorA * m_factorB);
    if (readLeadingNumber(text) == static_cast<double>(m_product)) {
        ++m_correctCount;
        return AnswerOutcome::Correct;
    }
    m_errorTotal += 1.0;
    return AnswerOutcome::Wrong;
}

void Drill::recomputePercentages()
{
    // The error total is always a whole number of quarters, so the percentage
    // can be computed exactly on quarters: in double precision 29 / 100 * 100
    // falls just below 29 and would round down to 28.
    const std::int64_t correctQuarters = 4 * m_correctCount;
    const auto errorQuarters = static_cast<std::int64_t>(std::llround(m_errorTotal * 4.0));
    const std::int64_t totalQuarters = correctQuarters + errorQuarters;
    if (totalQuarters <= 0)
        return; // nothing counted yet, neither answers nor helps: the percentages stay as they are

    const std::int64_t percent = (100 * correctQuarters) / totalQuarters;
    m_percentCorrect = static_cast<double>(percent);
    m_percentWrong = 100.0 - static_cast<double>(percent);
}

void Drill::useTableHelp()
{
    ++m_tableHelpUses;
    m_errorTotal += 0.25;
}

void Drill::useCrossHelp()
{
    m_crossHelpUses += 1.0;
    m_errorTotal += 0.5;
}
