// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installs, once, the accessibility factories of ui/common, in one order:
// the roles of the windows and pictures, the text boxes, the push buttons
// and frames, the labels. Qt asks the factory installed last first, and
// each of these answers for classes none of the others does; a factory for
// a part of them (the help grid's cells are push buttons) is installed after
// these, so that it is asked first. Called before any window is made:
// a screen reader is told of each control as it is made.
void installAccessibleInterfaces();
