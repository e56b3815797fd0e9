// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleProductGrid.h"

#include "AccessibleInterfaces.h"
#include "AccessibleWidget.h"
#include "ProductGrid.h"

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <array>

namespace {

class AccessibleGrid;

AccessibleGrid *gridInterfaceOf(const ProductGrid *grid);

// A factor heading a row or a column. Drawn nowhere: the grid shows its
// factors only as the products of the first row and column.
class FactorHeader : public QAccessibleInterface
{
public:
    FactorHeader(ProductGrid *grid, QAccessible::Role role, int factor)
        : m_grid(grid)
        , m_role(role)
        , m_factor(factor)
    { }

    bool isValid() const override { return !m_grid.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::number(m_factor) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        state.readOnly = true;
        return state;
    }

private:
    QPointer<ProductGrid> m_grid;
    QAccessible::Role m_role;
    int m_factor;
};

class AccessibleGrid : public AccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AccessibleGrid(ProductGrid *grid)
        : AccessibleWidget(grid, QAccessible::Table)
    { }

    ~AccessibleGrid() override
    {
        // The headers belong to no object the cache would see destroyed.
        for (const QAccessible::Id id : m_headerIds)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    ProductGrid *grid() const { return static_cast<ProductGrid *>(widget()); }

    // The header of a row or column, counted from 0: made when first asked
    // for, and handed to the cache, which names it on the bus.
    QAccessibleInterface *header(QAccessible::Role role, int index)
    {
        if (index < 0 || index >= ProductGrid::side)
            return nullptr;
        const int slot = (role == QAccessible::ColumnHeader ? ProductGrid::side : 0) + index;
        QAccessible::Id &id = m_headerIds[static_cast<std::size_t>(slot)];
        if (!id)
            id =
                QAccessible::registerAccessibleInterface(new FactorHeader(grid(), role, index + 1));
        return QAccessible::accessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return AccessibleWidget::interface_cast(type);
    }

    // -- QAccessibleTableInterface ------------------------------------------
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    int columnCount() const override { return ProductGrid::side; }
    int rowCount() const override { return ProductGrid::side; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Every cell, the hidden ones too: Qt's bridge reads the answer
        // without checking it for null.
        QPushButton *cell = grid()->cell(row + 1, column + 1);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    QString columnDescription(int column) const override
    {
        return QStringLiteral("per %1").arg(column + 1);
    }
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    std::array<QAccessible::Id, 2 * ProductGrid::side> m_headerIds{};
};

class AccessibleCell : public AccessiblePressable, public QAccessibleTableCellInterface
{
public:
    explicit AccessibleCell(QPushButton *button)
        : AccessiblePressable(button, QAccessible::Cell)
    { }

    AccessibleGrid *grid() const
    {
        return gridInterfaceOf(static_cast<const ProductGrid *>(button()->parentWidget()));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return AccessibleWidget::interface_cast(type);
    }

    // A place the cross leaves empty is no cell to a screen reader but a
    // filler (Qt's Client), with no name and nothing to press: Orca's table
    // navigation moves onto cells only, so it never reads a product the
    // child does not see, which Space would not pick either (a hidden cell
    // cannot take the focus, so Space picks where the focus is). It stays a
    // place of the table, answered when asked for (register row A11).
    QAccessible::Role role() const override
    {
        return shown() ? AccessiblePressable::role() : QAccessible::Client;
    }
    QString text(QAccessible::Text t) const override
    {
        return shown() ? AccessiblePressable::text(t) : QString();
    }
    QStringList actionNames() const override
    {
        return shown() ? AccessiblePressable::actionNames() : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        if (shown())
            AccessiblePressable::doAction(actionName);
    }

    // -- QAccessibleTableCellInterface ---------------------------------------
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        return headers(QAccessible::ColumnHeader, columnIndex());
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        return headers(QAccessible::RowHeader, rowIndex());
    }
    int columnIndex() const override
    {
        const int index = indexInGrid();
        return index < 0 ? -1 : index % ProductGrid::side;
    }
    int rowIndex() const override
    {
        const int index = indexInGrid();
        return index < 0 ? -1 : index / ProductGrid::side;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return grid(); }

private:
    bool shown() const { return !button()->isHidden(); }

    // Asked each time, as a screen reader may ask of a button before the
    // grid has placed it.
    int indexInGrid() const
    {
        return static_cast<const ProductGrid *>(button()->parentWidget())->indexOf(button());
    }

    QList<QAccessibleInterface *> headers(QAccessible::Role role, int index) const
    {
        AccessibleGrid *table = grid();
        QAccessibleInterface *found = table ? table->header(role, index) : nullptr;
        return found ? QList<QAccessibleInterface *>{found} : QList<QAccessibleInterface *>{};
    }
};

AccessibleGrid *gridInterfaceOf(const ProductGrid *grid)
{
    if (!grid)
        return nullptr;
    auto *object = const_cast<ProductGrid *>(grid);
    return dynamic_cast<AccessibleGrid *>(QAccessible::queryAccessibleInterface(object));
}

QAccessibleInterface *accessibleGridPart(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("ProductGrid"))
        return new AccessibleGrid(static_cast<ProductGrid *>(object));
    if (className != QLatin1String("QPushButton"))
        return nullptr;
    if (!qobject_cast<const ProductGrid *>(object->parent()))
        return nullptr;
    return new AccessibleCell(static_cast<QPushButton *>(object));
}

} // namespace

void installAccessibleProductGrid()
{
    // After the program's own, so that Qt asks it first: a button in a grid
    // is a cell, and every other one is left to the push buttons' factory.
    installAccessibleInterfaces();
    QAccessible::installFactory(accessibleGridPart); // once: Qt skips a factory it has
}
