// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AlertSound.h"

#include <QApplication>

void ringAlert()
{
    // Qt's beep on Windows is MessageBeep(MB_OK): the "Default Beep" of the
    // user's sound scheme, as every Windows program's alert sounds.
    QApplication::beep();
}
