#pragma once

#include "Drill.h"

#include <string>

// A drill whose current question is a × b: draws from a fixed seed until that
// question comes up, so the test sees the drill exactly as the program does.
inline Drill drillAt(int a, int b, std::uint64_t seed = 1)
{
    Drill drill;
    drill.start(seed);
    while (drill.factorA() != a || drill.factorB() != b)
        drill.newQuestion();
    return drill;
}

inline std::string rightAnswer(const Drill &drill)
{
    return std::to_string(drill.factorA() * drill.factorB());
}
