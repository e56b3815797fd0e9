// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's push buttons and frames as a screen reader is told of them:
// as Qt's own tell them, name, role, state, action and the frame's labelling
// of what it holds, but with their places in the screen's pixels. A button
// inside a table is left to the table's cells. Installed before the first
// window is made.
void installAccessibleControls();
