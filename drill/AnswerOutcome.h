#pragma once

// The result of checking one answer text against the question on screen.
enum class AnswerOutcome {
    NoAnswer, // the answer text was empty: nothing was counted
    Correct,
    Wrong,
};
