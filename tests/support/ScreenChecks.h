// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Checks that every number on screen is the drill's.

#include "MainWindow.h"
#include "NumberDisplay.h"

namespace Screen {

// What a box should show for a count that is written only once it changes.
inline QString shownOrEmpty(double value)
{
    // A count of zero stands for a box not written yet, which is empty and does not read "0".
    return value == 0 ? QString() : displayNumber(value);
}

// Every number on screen equals the drill's.
inline bool consistent(const Window &w, QString *why = nullptr)
{
    const Drill &drill = w.form->drill();
    // Returns false so that a check can report and leave in one statement; the reason is stored
    // only if the caller asked for one.
    auto fail = [why](const QString &what) {
        if (why)
            *why = what;
        return false;
    };
    if (w.text("Text1") != displayNumber(drill.factorA()))
        return fail(QStringLiteral("Text1 is %1").arg(w.text("Text1")));
    if (w.text("Text2") != displayNumber(drill.factorB()))
        return fail(QStringLiteral("Text2 is %1").arg(w.text("Text2")));
    if (w.text("Text16") != shownOrEmpty(static_cast<double>(drill.correctCount())))
        return fail(QStringLiteral("Text16 is %1").arg(w.text("Text16")));
    if (w.text("Text17") != shownOrEmpty(drill.errorTotal()))
        return fail(QStringLiteral("Text17 is %1").arg(w.text("Text17")));
    if (w.text("Text6") != shownOrEmpty(drill.tableHelpUses()))
        return fail(QStringLiteral("Text6 is %1").arg(w.text("Text6")));
    if (w.text("Text7") != shownOrEmpty(drill.crossHelpUses()))
        return fail(QStringLiteral("Text7 is %1").arg(w.text("Text7")));
    // While the verdict is on screen the percentages are not compared; the counts above are, at
    // any time.
    if (!w.inFeedback()) {
        // The drill may have no percentage to give, and the box must then be empty.
        const QString correct =
            drill.percentCorrect() ? displayNumber(*drill.percentCorrect()) : QString();
        const QString wrong =
            drill.percentWrong() ? displayNumber(*drill.percentWrong()) : QString();
        if (w.text("Text18") != correct || w.text("Text19") != wrong)
            return fail(QStringLiteral("percentages are %1 and %2")
                            .arg(w.text("Text18"), w.text("Text19")));
    }
    // Hidden windows count too, so one that was closed but not yet deleted can make this fail;
    // settle() clears those out.
    if (windowsNamed("tabaiuto").size() > 1 || windowsNamed("tabaiuto1").size() > 1)
        return fail(QStringLiteral("more than one help window of a kind"));
    return true;
}

} // namespace Screen

// A macro because QVERIFY2 returns from the function it stands in: here that is the test itself,
// which stops, where a helper function would only return to it. It therefore fits only functions
// that return void. The loop that runs once makes it a single statement and keeps its variable
// apart from the caller's.
#define VERIFY_CONSISTENT(window)                                                                  \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(Screen::consistent(window, &why), qPrintable(why));                               \
    } while (false)
