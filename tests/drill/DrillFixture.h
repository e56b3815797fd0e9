// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Drill.h"

#include <QtGlobal>

#include <string>

// A drill whose current question is a × b: draws from a fixed seed until that
// question comes up, so the test sees the drill exactly as the program does.
// Each of the 100 questions comes up about once in 100 draws; one that does
// not come up in 100 000 never will, and the test stops saying so instead of
// waiting for ever.
inline Drill drillAt(int a, int b, std::uint64_t seed = 1)
{
    constexpr int maxDraws = 100'000;
    Drill drill;
    drill.start(seed);
    for (int draws = 0; drill.factorA() != a || drill.factorB() != b; ++draws) {
        if (draws == maxDraws)
            qFatal("the question %d x %d never came up in %d draws", a, b, maxDraws);
        drill.newQuestion();
    }
    return drill;
}

inline std::string rightAnswer(const Drill &drill)
{
    return std::to_string(drill.factorA() * drill.factorB());
}
