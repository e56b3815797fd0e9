// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up on Windows, where there is always a desktop to open the
// window on and the screen reader finds every program through UI
// Automation, at any time: nothing to choose and nothing to keep on.

#include "StartUp.h"

bool choosePlatform(int, char *[])
{
    return true;
}

void keepScreenReadersWelcome()
{ }
