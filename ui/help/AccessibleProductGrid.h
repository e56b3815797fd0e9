// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The product grid as a screen reader is told of it: a table of 10 rows
// and 10 columns, each row headed by its first factor and each column by
// its second, so that a screen reader names the factors and the place of
// the cell as the focus moves. Each cell is a table cell that can be
// pressed; the cross help's hidden cells are there as cells that are not
// shown. Installed before the first grid is made, after the program's
// other factories (HACKING.md's register of workarounds, row A11).
void installAccessibleProductGrid();
