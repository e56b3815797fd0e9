// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The program's icon for its windows: the application icon rendered at build
// time in the sizes a window manager asks for, read only when one is asked
// for (never under the offscreen platform), by Qt's own PNG reader.
QIcon windowIcon();
