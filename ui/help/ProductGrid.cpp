// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProductGrid.h"

#include "FlatStyle.h"
#include "Fonts.h"
#include "Paint.h"
#include "Twips.h"

#include <QPushButton>
#include <QRgb>
#include <QString>

#include <algorithm>

namespace {

// Indexed by band - 1, so the order here is the order of the bands from the top left corner
// outwards.
constexpr QRgb bandColours[ProductGrid::side] = {0xFF8080, 0xFFE0C0, 0xC0FFC0, 0xC0C0FF, 0xFFC0FF,
                                                 0xC0FFFF, 0xFFFFC0, 0xFFC080, 0xFFFF80, 0x80FF80};

} // namespace

ProductGrid::ProductGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductGrid"));
    setAccessibleName(QStringLiteral("Tabella dei prodotti"));
    setFont(Fonts::msSansSerif(8.25));
    // Nine steps and one full cell: 360 × 9 + 375 = 3615 twips, or 241 pixels a side.
    const int extent = pitch * (side - 1) + cellSize;
    resize(Twips::size(extent, extent));

    // Created row by row, so the natural keyboard order is row by row too.
    for (int row = 1; row <= side; ++row) {
        for (int column = 1; column <= side; ++column) {
            const int product = row * column;
            auto *button = new QPushButton(QString::number(product), this);
            // Row 2, column 3 is "Command13", one more than its index 12 in m_cells.
            button->setObjectName(QStringLiteral("Command%1").arg(side * (row - 1) + column));
            button->setGeometry(
                Twips::rect(pitch * (column - 1), pitch * (row - 1), cellSize, cellSize));
            button->setAutoDefault(false);
            button->setAccessibleDescription(QStringLiteral("%1 per %2").arg(row).arg(column));
            Paint::fill(button, bandColour(bandOf(row, column)));
            // "100" fills its cell from side to side: a ring would run into it.
            FlatStyle::showFocusAsFill(button);
            // Row and column are captured by value, because the loop variables are gone by the
            // time a click arrives.
            connect(button, &QPushButton::clicked, this,
                    [this, row, column] { emit cellClicked(row, column); });
            m_cells[static_cast<std::size_t>(side * (row - 1) + column - 1)] = button;
        }
    }
}

// Null outside 1 to 10, so callers that compute a row or column must keep it in range or check the
// result.
QPushButton *ProductGrid::cell(int row, int column) const
{
    if (row < 1 || row > side || column < 1 || column > side)
        return nullptr;
    // Row 3, column 4 gives 10 × 2 + 4 - 1 = 23.
    return m_cells[static_cast<std::size_t>(side * (row - 1) + column - 1)];
}

// Chains the cells pair by pair, each call placing the second button right after the first. The
// pairs must run in the direction wanted, since each builds on the one before.
void ProductGrid::setKeyboardOrder(KeyboardOrder order)
{
    if (order == KeyboardOrder::RowByRow) {
        for (std::size_t i = 1; i < m_cells.size(); ++i)
            setTabOrder(m_cells[i - 1], m_cells[i]);
    } else {
        // The index is unsigned, so the loop stops at 1, whose pair is cells 1 and 0. Testing for
        // i >= 0 would never end.
        for (std::size_t i = m_cells.size() - 1; i > 0; --i)
            setTabOrder(m_cells[i], m_cells[i - 1]);
    }
}

int ProductGrid::bandOf(int row, int column)
{
    // Row 7, column 3 and row 3, column 7 both lie in band 3.
    return std::min(row, column);
}

QColor ProductGrid::bandColour(int band)
{
    // Clamped so that the index stays inside the table: band 0 gives the first colour, band 14 the
    // tenth.
    return QColor::fromRgb(bandColours[std::clamp(band, 1, side) - 1]);
}
