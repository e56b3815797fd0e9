// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QKeyEvent;
class QWidget;

// Escape alone closes a help window, as its close box does, so that a child
// who wants no pick leaves it with one key, not a combination (the
// desktop's Alt+F4). Returns whether the key closed the window.
bool closeOnEscape(QWidget *window, const QKeyEvent *event);
