// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextBox.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QObject>

#include <functional>

namespace {

const QObject *quietened = nullptr;
bool caretQuietened = false;
QAccessible::UpdateHandler behind = nullptr;

// In front of whatever handler there is (none: Qt's bridge) while a box
// takes the focus: that box's selection changes go no further.
void dropSelection(QAccessibleEvent *event)
{
    if (event->object() == quietened
        && (event->type() == QAccessible::TextSelectionChanged
            || (caretQuietened && event->type() == QAccessible::TextCaretMoved)))
        return;
    if (behind) {
        behind(event);
    } else {
        // Qt's bridge takes the event when no handler is installed.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
    }
    // The handler behind may have put itself in front again, as the held
    // focus's does when it passes an event on to the bridge.
    QAccessible::installUpdateHandler(dropSelection);
}

} // namespace

void TextBox::focusInEvent(QFocusEvent *event)
{
    withoutSelectionNews([this, event] { QLineEdit::focusInEvent(event); });
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    withoutSelectionNews([this, event] { QLineEdit::focusOutEvent(event); });
}

void TextBox::clearUnheard()
{
    if (hasFocus())
        clear();
    else
        withoutSelectionNews([this] { clear(); }, true);
}

void TextBox::withoutSelectionNews(const std::function<void()> &handle, bool caretToo)
{
    if (!QAccessible::isActive() || quietened) {
        handle();
        return;
    }
    quietened = this;
    caretQuietened = caretToo;
    behind = QAccessible::installUpdateHandler(dropSelection);
    handle();
    QAccessible::installUpdateHandler(behind);
    behind = nullptr;
    caretQuietened = false;
    quietened = nullptr;
}
