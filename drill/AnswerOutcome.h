// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The result of checking one answer text against the question on screen.
enum class AnswerOutcome {
    NoAnswer, // the answer text was empty: nothing was counted
    Correct,
    Wrong,
};
