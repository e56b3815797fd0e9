// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// What Qt does for screen readers where it changed, in Qt 6.8 (Debian 13's),
// asked by what it does rather than by its version number, and asked here
// only. An interface a build either has or has not is known when it is built:
// a program never runs with an older Qt than the one it was built with. What
// Qt's bridge does is asked of the Qt the program runs with, which may be
// newer. HACKING.md's register of workarounds, rows A3, A4 and A6, says
// what each answer changes.
namespace QtBehaviour {

// Qt's own announcements to screen readers (QAccessibleAnnouncementEvent).
#define NUMERILLO_QT_ANNOUNCES (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))
inline constexpr bool announces = NUMERILLO_QT_ANNOUNCES;

// Whether the bridge sends a control's new description itself with its
// change event, so that a screen reader speaks it where the control has the
// focus; an older bridge sends a reference, which Orca cannot speak.
bool bridgeSpeaksDescriptionChanges();

// Whether the bridge comes on when a screen reader starts after the program;
// an older Qt asks once, at start, whether one is on.
bool bridgeFollowsScreenReaderStart();

} // namespace QtBehaviour
