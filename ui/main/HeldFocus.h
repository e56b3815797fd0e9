// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

class QAccessibleEvent;

// Keeps a screen reader from hearing, for a while, that the focus came to
// one control. A screen reader reads the newly focused control at once and
// cuts short whatever it was saying; held, the focus is told when released,
// if the control still has it, and nothing of the control is told until
// then: the focus tells all of it. The window's focus itself moves as ever. A
// focus that goes to any other control meanwhile is told at once, and then
// there is nothing left to tell. Holders may hold at the same time, each its
// own control; the accessibility update handler that was installed before
// the first holds is installed again when the last releases.
//
// That the focus left the control that had it is told at once, though: a
// screen reader still busy when the child moved on, with the focus coming to
// that control waiting in its queue, can then drop it rather than read it
// late, as it is by then (an "Ok" that the press disabled, "non disponibile").
// Qt's bridge sends this from Qt 6.8 on; before, nothing.
//
// HACKING.md's register of workarounds, row A1.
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
    void tellFocusLeft();
    // Takes this holder off the list of holders; false if it held nothing.
    bool stopHolding();

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_left; // had the focus when the hold began
    bool m_came = false;
};
