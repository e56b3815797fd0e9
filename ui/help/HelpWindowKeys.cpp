// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "HelpWindowKeys.h"

#include <QKeyEvent>
#include <QWidget>

// Escape with a modifier held counts as another key: the answer is false and the window stays
// open.
bool closeOnEscape(QWidget *window, const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    window->close();
    return true;
}
