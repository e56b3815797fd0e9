// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldFocus.h"

#include <QAccessible>

#include <utility>

namespace {

// Qt hands every accessibility event to one update handler, in place of the
// screen reader's bridge, where one is installed; the holder's passes on
// all but the focus it holds.
HeldFocus *holder = nullptr;
QAccessible::UpdateHandler previousHandler = nullptr;

} // namespace

void HeldFocus::handleUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus && holder) {
        if (event->object() == holder->m_control) {
            holder->m_came = true;
            return;
        }
        holder->m_came = false; // the focus went on: nothing of it to tell later
    }
    QAccessible::installUpdateHandler(previousHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handleUpdate);
}

HeldFocus::~HeldFocus()
{
    if (holder == this) {
        QAccessible::installUpdateHandler(previousHandler);
        holder = nullptr;
    }
}

void HeldFocus::hold(QWidget *control)
{
    release();
    m_control = control;
    m_came = false;
    holder = this;
    previousHandler = QAccessible::installUpdateHandler(handleUpdate);
}

void HeldFocus::release()
{
    if (holder != this)
        return;
    QAccessible::installUpdateHandler(previousHandler);
    holder = nullptr;
    if (std::exchange(m_came, false) && m_control && m_control->hasFocus()) {
        QAccessibleEvent focus(m_control.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    m_control = nullptr;
}

bool HeldFocus::holdsFocus() const
{
    return holder == this && m_came;
}
