// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>

#include <array>

class QEvent;

class QPushButton;

// The 10 × 10 table of product buttons shared by both help windows. Cell
// (r, c), counted from 1 at the top left, is the button "Command<n>" with
// n = 10 (r - 1) + c; its caption and value are r × c and its colour is that
// of its band, min(r, c), so the bands are nested L shapes. Neighbouring
// buttons overlap by one pixel, as the pitch is smaller than the size.
//
// The arrow keys move the focus as in a table: Up and Down to the next
// shown cell of the column, Left and Right to the next of the row, staying
// put at the edge; Tab keeps the window's own order.
class ProductGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int side = 10;
    static constexpr int cellSize = 375; // twips
    static constexpr int pitch = 360;    // twips

    enum class KeyboardOrder { RowByRow, Reversed };

    explicit ProductGrid(QWidget *parent = nullptr);

    QPushButton *cell(int row, int column) const;
    // Where a cell stands, counted from 0 row by row; -1 for a widget that
    // is not one of the grid's cells (yet).
    int indexOf(const QObject *cell) const;
    void setKeyboardOrder(KeyboardOrder order);

    static int bandOf(int row, int column);
    static QColor bandColour(int band);

signals:
    void cellClicked(int row, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The next shown cell from (row, column), a step at a time; none at the
    // edge.
    QPushButton *nextShown(int row, int column, int rowStep, int columnStep) const;

    std::array<QPushButton *, side * side> m_cells{};
};
