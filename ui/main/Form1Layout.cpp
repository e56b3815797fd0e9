// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form1Layout.h"

#include <string_view>

namespace Form1Layout {
namespace {

using K = Kind;
using F = Font;

// clang-format off
constexpr Control table[] = {
//   name        kind        parent    x     y     w     h     back                  text            font          caption                      flags               tab
    // Question row and feedback
    {"Text1",    K::TextBox, nullptr,  533,  840,  975,  675, rgb(0xFFC0C0),        standard,       F::Arial24,   "",                          Disabled,             0},
    {"Text3",    K::TextBox, nullptr, 1613,  840,  375,  675, rgb(0xC0C0FF),        standard,       F::Arial24,   "x",                         Disabled,             2},
    {"Text2",    K::TextBox, nullptr, 2093,  840,  975,  675, rgb(0xC0FFFF),        standard,       F::Arial24,   "",                          Disabled,             1},
    {"Text4",    K::TextBox, nullptr, 3173,  840,  375,  675, rgb(0xC0C0FF),        standard,       F::Arial24,   "=",                         Disabled,             4},
    {"Text5",    K::TextBox, nullptr, 3653,  840,  975,  675, rgb(0x0000FF),        rgb(0xFFFF00),  F::Arial24,   "",                          Plain,                3},
    {"Text15",   K::TextBox, nullptr, 1553,  120, 2055,  495, rgb(0x0000FF),        rgb(0xFFFF00),  F::Mss135,    "",                          Hidden,               6},
    {"Command1", K::Button,  nullptr, 2093, 1800,  855,  495, rgb(0xFF0000),        standard,       F::Mss135,    "Ok",                        Plain,                5},
    {"Image12",  K::Picture, nullptr,  120, 1560, 1095, 1095, standard,             standard,       F::None,      "crying",                    Hidden,              -1},
    {"Image13",  K::Picture, nullptr, 3960, 1560, 1095, 1095, standard,             standard,       F::None,      "laughing",                  Hidden,              -1},

    // Result frame
    {"Frame1",   K::Frame,   nullptr, 1080, 2520, 3015, 1335, standard,             standard,       F::Mss975,    "Esito",                     Disabled,             7},
    {"Label1",   K::Label,   "Frame1", 120,  360,  855,  255, standard,             standard,       F::Mss825,    "Esatte :",                  Plain,               12},
    {"Label2",   K::Label,   "Frame1", 120,  720,  855,  255, standard,             standard,       F::Mss825,    "Errate :",                  Plain,               13},
    {"Text16",   K::TextBox, "Frame1", 960,  360,  615,  285, rgb(0xC0FFC0),        standard,       F::Mss975,    "",                          Plain,                8},
    {"Text17",   K::TextBox, "Frame1", 960,  720,  615,  285, rgb(0xFFE0C0),        standard,       F::Mss975,    "",                          Plain,                9},
    {"Text18",   K::TextBox, "Frame1",1680,  360,  615,  285, rgb(0xC0C0FF),        standard,       F::Mss975,    "",                          Plain,               10},
    {"Text19",   K::TextBox, "Frame1",1680,  720,  615,  285, rgb(0xFFC0FF),        standard,       F::Mss975,    "",                          Plain,               11},
    {"Label3",   K::Label,   "Frame1",2280,  360,  375,  255, standard,             standard,       F::Mss975,    "%",                         Centred,             14},
    {"Label4",   K::Label,   "Frame1",2280,  720,  375,  255, standard,             standard,       F::Mss975,    "%",                         Centred,             15},

    // Grade, helps and credit
    {"Command4", K::Button,  nullptr,  720, 4200, 1095,  375, rgb(0xFFC080),        standard,       F::Mss975,    "Giudizio",                  Disabled,            22},
    {"Text8",    K::TextBox, nullptr,  120, 4800, 2175,  495, activeBorder,         standard,       F::Mss825,    "",                          Disabled | Hidden | NoBorder, 23},
    {"Command2", K::Button,  nullptr, 2520, 4320,  735,  375, rgb(0xC0FFC0),        standard,       F::Mss975,    "Aiuto",                     Plain,               17},
    {"Command3", K::Button,  nullptr, 2520, 4920,  735,  375, rgb(0xC0C0FF),        standard,       F::Mss975,    "Aiuto",                     Plain,               20},
    {"Frame2",   K::Frame,   nullptr, 3360, 4080, 1695, 1455, standard,             standard,       F::Mss825,    "Aiuti",                     Plain,               18},
    {"Text6",    K::TextBox, "Frame2", 480,  360,  495,  285, rgb(0xC0FFC0),        standard,       F::Mss825,    "",                          Disabled,            19},
    {"Label6",   K::Label,   "Frame2",1080,  360,  495,  495, standard,             standard,       F::Mss825,    "- 1/4",                     Plain,               24},
    {"Text7",    K::TextBox, "Frame2", 480,  840,  495,  285, rgb(0xC0C0FF),        standard,       F::Mss825,    "",                          Disabled,            21},
    {"Label7",   K::Label,   "Frame2",1080,  840,  495,  495, standard,             standard,       F::Mss825,    "- 1/2",                     Plain,               25},
    {"Label5",   K::Label,   nullptr,    0, 5520, 1575,  255, standard,             standard,       F::Mss825Regular, "Numerillo " NUMERILLO_SHORT_VERSION, Plain,        16},
};

// What a screen reader says of each control; buttons and labels keep their
// captions as their names.
constexpr Accessible spoken[] = {
//   name        accessible name             description
    {"Text1",    "Primo fattore",            "Il primo numero della moltiplicazione"},
    {"Text3",    "per",                      "Il segno della moltiplicazione"},
    {"Text2",    "Secondo fattore",          "Il secondo numero della moltiplicazione"},
    {"Text4",    "uguale",                   "Il segno di uguale"},
    {"Text5",    "Risposta",                 nullptr}, // the window describes it with the question
    {"Text15",   "Esito della risposta",     "Dice se l'ultima risposta è giusta"},
    {"Command1", nullptr,                    "Controlla la risposta"},
    {"Image12",  "Faccina che piange",       "La risposta è sbagliata"},
    {"Image13",  "Faccina che ride",         "La risposta è giusta"},
    {"Frame1",   nullptr,                    "Il punteggio finora"},
    {"Text16",   "Risposte esatte",          "Quante risposte giuste finora"},
    {"Text17",   "Errate",                   "Le risposte sbagliate più il costo degli aiuti"},
    {"Text18",   "Percentuale esatte",       "La percentuale di risposte giuste"},
    {"Text19",   "Percentuale errate",       "La percentuale di errori"},
    {"Command4", nullptr,                    "Mostra il giudizio sulle risposte date"},
    {"Text8",    "Giudizio ottenuto",        "Il giudizio sulle risposte date"},
    {"Command2", nullptr,                    "Mostra la tabella intera dei prodotti; costa un quarto di errore"},
    {"Command3", nullptr,                    "Mostra la riga e la colonna della domanda; costa mezzo errore"},
    {"Frame2",   nullptr,                    "Quante volte hai usato gli aiuti"},
    {"Text6",    "Aiuti con la tabella",     "Quante volte hai usato la tabella intera"},
    {"Text7",    "Aiuti con la croce",       "Quante volte hai usato la riga e la colonna"},
    {"Label6",   nullptr,                    "Costo dell'aiuto con la tabella: un quarto di errore"},
    {"Label7",   nullptr,                    "Costo dell'aiuto con la croce: mezzo errore"},
};

// "Esatte :" and "Errate :" each stand before two boxes, the count and the
// percentage, and each of those boxes' names holds the word. The "%" after a
// percentage and the cost after a help counter are a unit and a price, not
// what names the box: a label that labels a box must be in its name, and
// "- 1/4" could only be forced in as words a child would take for a sum.
constexpr LabelFor labelled[] = {
//   label       control
    {"Label1",   "Text16"},
    {"Label1",   "Text18"},
    {"Label2",   "Text17"},
    {"Label2",   "Text19"},
};
// clang-format on

// The window builds its controls in table order and looks names up as it goes,
// so a misspelt name must stop the build, not the program.
constexpr int rowOf(std::string_view name)
{
    // The name is a string_view, so == compares characters. Comparing the const char pointers
    // themselves would ask whether two literals share an address, which a constant expression
    // can't rely on. The first match wins: a name held by rows 1 and 2 gives 1. The cast keeps the
    // index signed, like the result, which has to be able to hold -1.
    for (int i = 0; i < static_cast<int>(std::size(table)); ++i)
        if (name == table[i].name)
            return i;
    // No row has a negative index, so -1 can't be mistaken for one. A caller must test for it
    // before using the result as an index into the table.
    return -1;
}

// Relies on rowOf stopping at the first match: a row whose name was already used gets the earlier
// row's index back instead of its own. Were row 2, "Text2", renamed "Text3", rowOf would answer 1
// for it, and 1 != 2 ends the check. The names looked up come from the table itself, so -1 never
// turns up here.
constexpr bool namesAreUnique()
{
    for (int i = 0; i < static_cast<int>(std::size(table)); ++i)
        if (rowOf(table[i].name) != i)
            return false;
    return true;
}

// A child can be placed only in a frame that already exists when the table is walked from the top,
// so a frame has to stand above its children. A frame inside an earlier frame would pass too, as
// the child's own kind isn't looked at.
constexpr bool everyParentIsAnEarlierFrame()
{
    for (int i = 0; i < static_cast<int>(std::size(table)); ++i) {
        // A null parent means the window itself, and there is nothing to look up. The test must
        // come before rowOf, whose string_view parameter can't be made from a null pointer.
        if (!table[i].parent)
            continue;
        const int parent = rowOf(table[i].parent);
        // The order of the tests matters: a missing name gives -1, which must be caught before it
        // is used as an index. The >= also turns down a row that names itself as its parent.
        // "Label1" in row 10 passes, as "Frame1" is in row 9 and is a frame; moved above "Frame1",
        // it would fail.
        if (parent < 0 || parent >= i || table[parent].kind != K::Frame)
            return false;
    }
    return true;
}

// Checks one way only: a control with no spoken row, such as "Label3", passes. The texts of a row
// aren't looked at either, so nullptr stays allowed for the accessible name or the description.
constexpr bool everySpokenRowNamesAControl()
{
    for (const Accessible &row : spoken)
        if (rowOf(row.name) < 0)
            return false;
    return true;
}

// Both names must be in the table, the first as a label and the second as anything but a label.
// One label may stand in several rows, as "Label1" does for "Text16" and "Text18".
constexpr bool everyLabelRowPairsALabelWithAControl()
{
    for (const LabelFor &row : labelled) {
        const int label = rowOf(row.label), control = rowOf(row.control);
        // The two tests for -1 come first so that the table is never read outside its bounds. With
        // "Label1" and "Text16" the rows are 10 and 12, a label and a text box, and the pair
        // passes; the same two names swapped would fail on the kind.
        if (label < 0 || control < 0 || table[label].kind != K::Label
            || table[control].kind == K::Label)
            return false;
    }
    return true;
}

// The other checks lean on this one: rowOf sees only the first row of a given name, so with a
// duplicate they would judge that row and never the second.
static_assert(namesAreUnique(), "two rows of the layout have the same name");
static_assert(everyLabelRowPairsALabelWithAControl(),
              "a row of labels must pair a label with a control of the layout");
// Three mistakes end in this message: a parent name that isn't in the table, a frame placed below
// its child, and a parent that isn't a frame.
static_assert(everyParentIsAnEarlierFrame(),
              "a control's parent must be a frame in an earlier row of the layout");
// Renaming a control in the table means renaming it here and in the label pairs as well, or the
// build stops.
static_assert(everySpokenRowNamesAControl(), "a row of spoken names names no control");

} // namespace

// The span copies nothing. It views the constexpr array, which lives as long as the program, so it
// can be kept, and its length follows the array when rows are added. The rows come in table order,
// with each frame ahead of its children.
std::span<const Control> controls()
{
    return table;
}

// Match these rows to controls by name, not by index: some controls have no row, and the order
// differs, with "Text7" before "Label6" here but after it in the table.
std::span<const Accessible> accessibility()
{
    return spoken;
}

// A label can come up more than once, so a lookup by label must expect several controls; each
// control here has just one label.
std::span<const LabelFor> labels()
{
    return labelled;
}

} // namespace Form1Layout
