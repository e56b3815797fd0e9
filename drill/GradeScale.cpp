// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GradeScale.h"

std::string_view GradeScale::gradeFor(double p)
{
    // Tested top to bottom; every band but "SUFFICIENTE" excludes its lower
    // bound.
    if (p > 95)
        return "OTTIMO";
    if (p > 85 && p <= 95)
        return "DISTINTO";
    if (p > 75 && p <= 85)
        return "BUONO";
    if (p > 70 && p <= 75)
        return "QUASI BUONO";
    if (p >= 60 && p <= 70)
        return "SUFFICIENTE";
    // p < 60, and anything that is not a number at all.
    return "NON SUFFICIENTE";
}
