// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

class QAccessibleEvent;

// Keeps a screen reader from hearing, for a while, that the focus came to
// one control. A screen reader reads the newly focused control at once and
// cuts short whatever it was saying; held, the focus is told when released,
// if the control still has it. The window's focus itself moves as ever. A
// focus that goes to any other control meanwhile is told at once, and then
// there is nothing left to tell. Holders may hold at the same time, each its
// own control; the accessibility update handler that was installed before
// the first holds is installed again when the last releases.
class HeldFocus
{
public:
    HeldFocus() = default;
    ~HeldFocus();
    HeldFocus(const HeldFocus &) = delete;
    HeldFocus &operator=(const HeldFocus &) = delete;

    void hold(QWidget *control);
    // Tells the held focus, if it came and the control still has it.
    void release();
    // Whether the focus came to the control while held, not yet told.
    bool holdsFocus() const;

private:
    static void handleUpdate(QAccessibleEvent *event);
    static void passOn(QAccessibleEvent *event);
    // Takes this holder off the list of holders; false if it held nothing.
    bool stopHolding();

    QPointer<QWidget> m_control;
    bool m_came = false;
};
