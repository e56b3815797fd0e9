// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HeldFocus.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Qt hands every accessibility event to one update handler, in place of the
// screen reader's bridge, where one is installed. The holders' handler is
// installed once, while any holder holds, in front of whatever handler was
// there (none: Qt's bridge), and passes on all but the focus they hold.
// Every holder shares it: a second holder never takes the first one's
// handler for the one to pass events on to.
std::vector<HeldFocus *> &holders()
{
    static std::vector<HeldFocus *> all;
    return all;
}
QAccessible::UpdateHandler replacedHandler = nullptr;
bool installed = false;

} // namespace

void HeldFocus::handleUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        bool held = false;
        for (HeldFocus *holder : holders()) {
            // The focus is in one place: where it went on, nothing of an
            // earlier one is left to tell.
            holder->m_came = event->object() == holder->m_control;
            if (holder->m_came)
                holder->tellFocusLeft();
            held = held || holder->m_came;
        }
        if (held)
            return;
    }
    // Nor is anything of the control told meanwhile: its text cleared while
    // it has the focus, unheard, would let Orca 43 take it for where the
    // focus is, silently, and then read nothing as its focus is told.
    for (const HeldFocus *holder : holders())
        if (holder->m_came && event->object() == holder->m_control)
            return;
    passOn(event);
}

void HeldFocus::passOn(QAccessibleEvent *event)
{
    if (replacedHandler) {
        replacedHandler(event);
        return;
    }
    // Qt's bridge has no entry of its own: it takes the event when no
    // handler is installed. Events it sends meanwhile go straight to it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(handleUpdate);
}

void HeldFocus::tellFocusLeft()
{
    QWidget *left = std::exchange(m_left, nullptr);
    if (!left || left == m_control || left->hasFocus())
        return;
    // Qt's bridge tells that a control lost the focus only along with the
    // focus coming to the next, which is held. From Qt 6.8 on it sends this
    // as the control's focused state gone; before, nothing.
    QAccessible::State focused;
    focused.focused = true;
    QAccessibleStateChangeEvent lost(left, focused);
    passOn(&lost);
}

HeldFocus::~HeldFocus()
{
    stopHolding();
}

void HeldFocus::hold(QWidget *control)
{
    release();
    m_control = control;
    m_left = QApplication::focusWidget();
    m_came = false;
    holders().push_back(this);
    if (!installed) {
        replacedHandler = QAccessible::installUpdateHandler(handleUpdate);
        installed = true;
    }
}

void HeldFocus::release()
{
    if (!stopHolding())
        return;
    if (std::exchange(m_came, false) && m_control && m_control->hasFocus()) {
        QAccessibleEvent focus(m_control.data(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    m_control = nullptr;
    m_left = nullptr;
}

bool HeldFocus::stopHolding()
{
    auto &all = holders();
    const auto found = std::find(all.begin(), all.end(), this);
    if (found == all.end())
        return false;
    all.erase(found);
    if (all.empty() && installed) {
        // The handler it replaced goes back, unless another was installed
        // in front of it since: that one passes events on to this one,
        // which passes them on as ever.
        const QAccessible::UpdateHandler current =
            QAccessible::installUpdateHandler(replacedHandler);
        if (current == handleUpdate) {
            installed = false;
            replacedHandler = nullptr;
        } else {
            QAccessible::installUpdateHandler(current);
        }
    }
    return true;
}

bool HeldFocus::holdsFocus() const
{
    const auto &all = holders();
    return m_came && std::find(all.begin(), all.end(), this) != all.end();
}
