// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>

#include <span>

// The main window's controls as a table, one row a control, in the units and
// order of the design: positions and sizes in twips, relative to the parent
// (the client area, or the frame the control sits in).
namespace Form1Layout {

inline constexpr int clientWidth = 5160;
inline constexpr int clientHeight = 5865;

enum class Kind { TextBox, Button, Label, Frame, Picture };

enum class Font {
    Mss825,        // "MS Sans Serif" 8.25 bold
    Mss975,        // "MS Sans Serif" 9.75 bold
    Mss135,        // "MS Sans Serif" 13.5 bold
    Mss825Regular, // "MS Sans Serif" 8.25
    Arial24,       // "Arial" 24 bold
    None,
};

struct Colour
{
    enum Kind { Standard, Rgb, ActiveBorder } kind = Standard;
    QRgb rgb = 0;
};
inline constexpr Colour standard{};
inline constexpr Colour activeBorder{Colour::ActiveBorder, 0};
constexpr Colour rgb(QRgb value)
{
    return {Colour::Rgb, 0xFF000000u | value};
}

enum Flag : unsigned {
    Plain = 0,
    Disabled = 1,
    Hidden = 2,
    NoBorder = 4,
    Centred = 8,
};

struct Control
{
    const char *name;
    Kind kind;
    const char *parent; // nullptr: the window
    int x, y, width, height;
    Colour back;
    Colour text;
    Font font;
    const char *caption; // for a picture: its name
    unsigned flags;
    int tab; // keyboard order, 0 first; -1 takes no place
};

struct Accessible
{
    const char *name;
    const char *accessibleName; // nullptr: the visible caption
    const char *description;
};

// A label and a control it stands before, which it names to a screen reader.
struct LabelFor
{
    const char *label;
    const char *control;
};

std::span<const Control> controls();
std::span<const Accessible> accessibility();
std::span<const LabelFor> labels();

} // namespace Form1Layout
