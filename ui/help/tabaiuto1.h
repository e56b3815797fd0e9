// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

class ProductGrid;
class QKeyEvent;

// The cross help: of the product table, only the row of the first factor and
// the column of the second, built for the question on screen when it opens
// and never refreshed. A click on a cell hands its product on and discards
// the window.
class tabaiuto1 : public QWidget
{
    Q_OBJECT

public:
    // The texts of the two factor boxes as the main window shows them.
    tabaiuto1(const QString &firstFactorText, const QString &secondFactorText,
              QWidget *parent = nullptr);

    ProductGrid *grid() const { return m_grid; }

signals:
    void productPicked(int product);

protected:
    // Escape closes the window, as its close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Cell_Click(int row, int column);

    ProductGrid *m_grid;
    QString m_firstFactorText;
    QString m_secondFactorText;
};
