// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;
class QWidget;

// The colours of the windows' controls.
namespace Paint {

// A colour-filled push button or text box, in two steps: the flat style, which
// draws exactly the fill, and a palette whose texts stay readable on it.
void fill(QWidget *widget, const QColor &colour);

// The fill in every state, and each text of the palette readable on it: the
// desktop's colour where it is, else black; a disabled text box's text in the
// desktop's disabled colour where it is readable, else a darker grey.
void setReadableFill(QWidget *widget, const QColor &colour);

// A group frame in the flat style.
void frame(QWidget *widget);
// Text colour, in every state.
void text(QWidget *widget, const QColor &colour);
// A control that is disabled only through its parent keeps its enabled look.
void keepEnabledLook(QWidget *widget);

} // namespace Paint
