// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProductGrid.h"

#include "AccessibleProductGrid.h"
#include "FlatStyle.h"
#include "Fonts.h"
#include "Paint.h"
#include "Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QRgb>
#include <QString>

#include <algorithm>

namespace {

// Builds a hundred coloured buttons once and keeps them in one array, row by row, which the cell
// lookups, the arrow keys and the tab order all work from. Rows and columns count from 1, array
// slots from 0. A click leaves as a signal carrying its row and column, while key presses on a
// button pass through the grid's event filter first, which turns plain arrows into focus moves.
constexpr QRgb bandColours[ProductGrid::side] = {0xFF8080, 0xFFE0C0, 0xC0FFC0, 0xC0C0FF, 0xFFC0FF,
                                                 0xC0FFFF, 0xFFFFC0, 0xFFC080, 0xFFFF80, 0x80FF80};

} // namespace

ProductGrid::ProductGrid(QWidget *parent)
    : QWidget(parent)
{
    // Comes before anything that may make Qt ask for the grid's accessible interface: Qt keeps the
    // first one it makes for an object.
    installAccessibleProductGrid();
    setObjectName(QStringLiteral("ProductGrid"));
    setAccessibleName(QStringLiteral("Tabella dei prodotti"));
    setFont(Fonts::msSansSerif(8.25));
    // Nine pitches and one whole cell: 360 × 9 + 375 = 3615 twips, which is 241 pixels.
    const int extent = pitch * (side - 1) + cellSize;
    resize(Twips::size(extent, extent));

    // Created row by row, so the natural keyboard order is row by row too.
    for (int row = 1; row <= side; ++row) {
        for (int column = 1; column <= side; ++column) {
            const int product = row * column;
            auto *button = new QPushButton(QString::number(product), this);
            button->setObjectName(QStringLiteral("Command%1").arg(side * (row - 1) + column));
            button->setGeometry(
                Twips::rect(pitch * (column - 1), pitch * (row - 1), cellSize, cellSize));
            button->setAutoDefault(false);
            button->setAccessibleDescription(QStringLiteral("%1 per %2").arg(row).arg(column));
            Paint::fill(button, bandColour(bandOf(row, column)));
            // "100" fills its cell from side to side: a ring would run into it.
            FlatStyle::showFocusAsFill(button);
            connect(button, &QPushButton::clicked, this,
                    [this, row, column] { emit cellClicked(row, column); });
            button->installEventFilter(this);
            // Row 3, column 4 goes to slot 23, though its name is Command24.
            m_cells[static_cast<std::size_t>(side * (row - 1) + column - 1)] = button;
        }
    }
}

QPushButton *ProductGrid::cell(int row, int column) const
{
    // Null beyond the edges is what ends the walk in nextShown.
    if (row < 1 || row > side || column < 1 || column > side)
        return nullptr;
    return m_cells[static_cast<std::size_t>(side * (row - 1) + column - 1)];
}

int ProductGrid::indexOf(const QObject *cell) const
{
    const auto at = std::find(m_cells.cbegin(), m_cells.cend(), cell);
    return at == m_cells.cend() ? -1 : static_cast<int>(at - m_cells.cbegin());
}

bool ProductGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    int rowStep = 0, columnStep = 0;
    switch (key->key()) {
    case Qt::Key_Up:
        rowStep = -1;
        break;
    case Qt::Key_Down:
        rowStep = 1;
        break;
    case Qt::Key_Left:
        columnStep = -1;
        break;
    case Qt::Key_Right:
        columnStep = 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // Arrows of the numeric keypad carry KeypadModifier and still count; with Shift, Ctrl or Alt
    // the key goes on to the button.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QWidget::eventFilter(watched, event);
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    // Qt's own arrow keys would go to the button nearest on screen, which
    // among overlapping cells is the next of the row whatever the arrow.
    if (QPushButton *next = nextShown(index / side + 1, index % side + 1, rowStep, columnStep))
        next->setFocus(Qt::OtherFocusReason);
    // Taken even when no cell lies that way, or the button would move the focus itself.
    return true;
}

QPushButton *ProductGrid::nextShown(int row, int column, int rowStep, int columnStep) const
{
    // Ends only because one of the steps is not zero: the walk meets a shown cell or leaves the
    // table. With just row 3 and column 4 shown, Down from (3, 7) passes seven hidden cells and
    // gets null at row 11.
    for (;;) {
        row += rowStep;
        column += columnStep;
        QPushButton *next = cell(row, column);
        if (!next || next->isVisibleTo(this))
            return next;
    }
}

void ProductGrid::setKeyboardOrder(KeyboardOrder order)
{
    if (order == KeyboardOrder::RowByRow) {
        for (std::size_t i = 1; i < m_cells.size(); ++i)
            setTabOrder(m_cells[i - 1], m_cells[i]);
    } else {
        // The index is unsigned, so the loop stops at 1, whose pair already reaches slot 0.
        for (std::size_t i = m_cells.size() - 1; i > 0; --i)
            setTabOrder(m_cells[i], m_cells[i - 1]);
    }
}

int ProductGrid::bandOf(int row, int column)
{
    return std::min(row, column);
}

QColor ProductGrid::bandColour(int band)
{
    // A band out of range takes the nearest end, so 0 gives the first colour and 12 the tenth.
    return QColor::fromRgb(bandColours[std::clamp(band, 1, side) - 1]);
}
