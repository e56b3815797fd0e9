// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tabaiuto1.h"

#include "AccessibleRole.h"
#include "HelpWindowKeys.h"
#include "ProductGrid.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QPushButton>

// Hides the whole grid, then shows again the row and the column that the two texts name, read once
// while the window is built. Focus starts on the last shown cell, and Tab runs backwards from
// there. A pick sends out the product and closes the window, which also deletes it.
tabaiuto1::tabaiuto1(const QString &firstFactorText, const QString &secondFactorText,
                     QWidget *parent)
    : QWidget(parent)
    , m_grid(new ProductGrid(this))
    , m_firstFactorText(firstFactorText)
    , m_secondFactorText(secondFactorText)
{
    setObjectName(QStringLiteral("tabaiuto1"));
    setAccessibleRole(staticMetaObject.className(), QAccessible::Window);
    setWindowTitle(QStringLiteral("Form2"));
    // The caption says nothing to a screen-reader user; the name says what it is.
    setAccessibleName(QStringLiteral("Aiuto: la riga e la colonna della domanda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(Twips::size(4680, 4335));

    m_grid->move(Twips::point(533, 360));
    m_grid->setKeyboardOrder(ProductGrid::KeyboardOrder::Reversed);
    for (int row = 1; row <= ProductGrid::side; ++row)
        for (int column = 1; column <= ProductGrid::side; ++column)
            m_grid->cell(row, column)->hide();
    connect(m_grid, &ProductGrid::cellClicked, this, &tabaiuto1::Cell_Click);

    // Has to follow the hiding above, as it only shows cells.
    Form_Load();
}

void tabaiuto1::Form_Load()
{
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    // Text that is no whole number, empty text included, leaves the flag false and shows no line
    // of cells.
    const int a = m_firstFactorText.trimmed().toInt(&firstIsNumber);
    const int b = m_secondFactorText.trimmed().toInt(&secondIsNumber);

    // A factor outside 1 to 10 matches no k, so it shows nothing either. Factors 3 and 4 show 19
    // cells, as (3, 4) lies on both lines.
    for (int k = 1; k <= ProductGrid::side; ++k)
        if (firstIsNumber && a == k)
            for (int column = 1; column <= ProductGrid::side; ++column)
                m_grid->cell(k, column)->show();
    for (int k = 1; k <= ProductGrid::side; ++k)
        if (secondIsNumber && b == k)
            for (int row = 1; row <= ProductGrid::side; ++row)
                m_grid->cell(row, k)->show();

    // The keyboard order runs from the last cell back to the first, so the
    // window opens on its visible cell with the highest number.
    for (int n = ProductGrid::side * ProductGrid::side; n >= 1; --n) {
        // With factors 3 and 4 the search stops at n = 94: 93 / 10 + 1 is row 10 and 93 % 10 + 1
        // is column 4.
        QPushButton *cell =
            m_grid->cell((n - 1) / ProductGrid::side + 1, (n - 1) % ProductGrid::side + 1);
        // Asks for the cell's own hidden flag, since isVisible() would be false for them all until
        // the window is shown.
        if (!cell->isHidden()) {
            cell->setFocus();
            break;
        }
    }
}

void tabaiuto1::Cell_Click(int row, int column)
{
    emit productPicked(row * column);
    close();
}

void tabaiuto1::keyPressEvent(QKeyEvent *event)
{
    if (!closeOnEscape(this, event))
        QWidget::keyPressEvent(event);
}
