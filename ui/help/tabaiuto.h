// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class ProductGrid;
class QKeyEvent;

// The full-table help: all hundred products of the tables from 1 × 1 to
// 10 × 10. A click on a cell hands its product on and hides the window; the
// close box discards it.
class tabaiuto : public QWidget
{
    Q_OBJECT

public:
    explicit tabaiuto(QWidget *parent = nullptr);

    ProductGrid *grid() const { return m_grid; }

signals:
    void productPicked(int product);

protected:
    // Escape closes the window, as its close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Cell_Click(int row, int column);

    ProductGrid *m_grid;
};
