// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tabaiuto.h"

#include "AccessibleRole.h"
#include "HelpWindowKeys.h"
#include "ProductGrid.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QString>

// Puts the whole grid in a window at a fixed place and turns a click, received as row and column,
// into a product for the listeners. A pick only hides the window, so the object lives on. Closing
// it, by Escape too, deletes it, so a pointer kept elsewhere must not outlive that.
tabaiuto::tabaiuto(QWidget *parent)
    : QWidget(parent)
    , m_grid(new ProductGrid(this))
{
    setObjectName(QStringLiteral("tabaiuto"));
    setAccessibleRole(staticMetaObject.className(), QAccessible::Window);
    setWindowTitle(QStringLiteral("Aiuto (Seleziona la risposta giusta!)"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt leaves this window out when it decides whether the last one has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A fixed place on the screen, not the window system's choice.
    setGeometry(Twips::rect(5565, 1650, 4500, 4185));

    m_grid->move(Twips::point(443, 285));
    m_grid->setKeyboardOrder(ProductGrid::KeyboardOrder::RowByRow);
    m_grid->cell(1, 1)->setFocus();
    connect(m_grid, &ProductGrid::cellClicked, this, &tabaiuto::Cell_Click);
}

void tabaiuto::Cell_Click(int row, int column)
{
    emit productPicked(row * column);
    hide();
}

void tabaiuto::keyPressEvent(QKeyEvent *event)
{
    if (!closeOnEscape(this, event))
        QWidget::keyPressEvent(event);
}
