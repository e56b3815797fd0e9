// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// Turns the percentage of correct answers into a school-report grade word.
class GradeScale
{
public:
    // The grade word for percentage p; pass an unset percentage as 0.
    static std::string_view gradeFor(double p);
};
