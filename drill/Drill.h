// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AnswerOutcome.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

// Everything the drill knows: the question on screen, the running score and
// the help counters, with the rules that change them. No windows, no timers;
// the main window owns one Drill for the whole run and decides what to show.
class Drill
{
public:
    // Seeds the generator from the clock, so that runs differ, and draws the
    // first question.
    void start();
    // Same as start(), with a fixed seed: a reproducible question sequence.
    void start(std::uint64_t seed);

    void newQuestion();
    AnswerOutcome checkAnswer(std::string_view text);
    void recomputePercentages();
    void useTableHelp();
    void useCrossHelp();

    // An unset percentage means no answer has been checked yet.
    std::optional<double> percentCorrect() const { return m_percentCorrect; }
    std::optional<double> percentWrong() const { return m_percentWrong; }
    std::int64_t correctCount() const { return m_correctCount; }
    double errorTotal() const { return m_errorTotal; }
    int tableHelpUses() const { return m_tableHelpUses; }
    double crossHelpUses() const { return m_crossHelpUses; }
    int factorA() const { return m_factorA; }
    int factorB() const { return m_factorB; }
    std::int16_t product() const { return m_product; }

private:
    int drawFactor();

    std::optional<double> m_percentCorrect;
    std::optional<double> m_percentWrong;
    std::int64_t m_correctCount = 0;
    double m_errorTotal = 0.0;
    int m_tableHelpUses = 0;
    double m_crossHelpUses = 0.0;
    int m_factorA = 1;
    int m_factorB = 1;
    std::int16_t m_product = 0;

    std::mt19937_64 m_generator;
};
