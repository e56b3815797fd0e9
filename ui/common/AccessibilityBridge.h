// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the Qt the program runs with (not the one it was built against) tells
// screen readers, where it changed in Qt 6.8, the Qt of Debian 13: from 6.8
// on, Qt's AT-SPI bridge sends the new description of a control with its
// change event, so that Orca speaks it where the control has the focus.
namespace AccessibilityBridge {

bool isQt68OrLater();

} // namespace AccessibilityBridge
