// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProductGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QVariantList>
#include <QWidget>

namespace {

// Checks the 10 x 10 grid of product buttons by itself, without showing it. A table of sample
// cells, with at least one from each colour band, pins name, caption, colour, place, font and
// description to written-out values. A sweep over all 100 cells then checks the rules behind them:
// the number in the name, the product and the band. Cells are reached both by row and column and
// by the number in their name, and the two ways must agree.
QPushButton *cellNamed(const QWidget &window, int n)
{
    return window.findChild<QPushButton *>(QStringLiteral("Command%1").arg(n));
}

// The design's colour of each band, band 1 first.
constexpr const char *bandColours[] = {"#ff8080", "#ffe0c0", "#c0ffc0", "#c0c0ff", "#ffc0ff",
                                       "#c0ffff", "#ffffc0", "#ffc080", "#ffff80", "#80ff80"};

} // namespace

class TestProductGrid : public QObject
{
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void everyCellIsItsProduct();
    void arrowKeysMoveAsInATable_data();
    void arrowKeysMoveAsInATable();
    void aTableOnTheBus_data();
    void aTableOnTheBus();
    void hiddenPlacesAreNoCells();
    void aCellPressedThroughTheBus();
    void aButtonOutsideTheGridIsAButton();
    void headersGoWithTheGrid();
};

void TestProductGrid::cells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("colour");
    // Cells are 25 pixels wide and high but start every 24, so left is 24 * (column - 1) and top
    // is 24 * (row - 1): 2 x 5 lies at 96, 24.
    QTest::addColumn<QRect>("geometry"); // pixels, from the grid's origin

    QTest::newRow("top left") << 1 << 1 << "Command1"
                              << "1"
                              << "#ff8080" << QRect(0, 0, 25, 25);
    QTest::newRow("top right") << 1 << 10 << "Command10"
                               << "10"
                               << "#ff8080" << QRect(216, 0, 25, 25);
    QTest::newRow("bottom left") << 10 << 1 << "Command91"
                                 << "10"
                                 << "#ff8080" << QRect(0, 216, 25, 25);
    QTest::newRow("2 x 5") << 2 << 5 << "Command15"
                           << "10"
                           << "#ffe0c0" << QRect(96, 24, 25, 25);
    QTest::newRow("7 x 3") << 7 << 3 << "Command63"
                           << "21"
                           << "#c0ffc0" << QRect(48, 144, 25, 25);
    // The mirror of 7 x 3: same caption and colour, but another name and place, so rows and
    // columns swapped by mistake would show.
    QTest::newRow("3 x 7") << 3 << 7 << "Command27"
                           << "21"
                           << "#c0ffc0" << QRect(144, 48, 25, 25);
    QTest::newRow("4 x 9") << 4 << 9 << "Command39"
                           << "36"
                           << "#c0c0ff" << QRect(192, 72, 25, 25);
    QTest::newRow("5 x 5") << 5 << 5 << "Command45"
                           << "25"
                           << "#ffc0ff" << QRect(96, 96, 25, 25);
    QTest::newRow("6 x 8") << 6 << 8 << "Command58"
                           << "48"
                           << "#c0ffff" << QRect(168, 120, 25, 25);
    // The band is the smaller factor: 7 here, set by the column, while in 6 x 8 the row sets it.
    QTest::newRow("10 x 7") << 10 << 7 << "Command97"
                            << "70"
                            << "#ffffc0" << QRect(144, 216, 25, 25);
    QTest::newRow("8 x 9") << 8 << 9 << "Command79"
                           << "72"
                           << "#ffc080" << QRect(192, 168, 25, 25);
    QTest::newRow("9 x 10") << 9 << 10 << "Command90"
                            << "90"
                            << "#ffff80" << QRect(216, 192, 25, 25);
    QTest::newRow("bottom right") << 10 << 10 << "Command100"
                                  << "100"
                                  << "#80ff80" << QRect(216, 216, 25, 25);
}

void TestProductGrid::cells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, colour);
    QFETCH(QRect, geometry);

    ProductGrid grid;
    QPushButton *cell = grid.cell(row, column);
    QCOMPARE(cell->objectName(), name);
    QCOMPARE(cell->text(), caption);
    QCOMPARE(cell->palette().color(QPalette::Button).name(), colour);
    QCOMPARE(cell->geometry(), geometry);
    // MS Sans Serif in its scalable form, or its stand-in.
    QCOMPARE(QFontInfo(cell->font()).family(),
             QFontDatabase::hasFamily(QStringLiteral("Microsoft Sans Serif"))
                 ? QStringLiteral("Microsoft Sans Serif")
                 : QStringLiteral("Liberation Sans"));
    QCOMPARE(cell->font().pointSizeF(), 8.25);
    QVERIFY(cell->font().bold());
    // Named for a screen reader by its caption, with its factors described.
    QCOMPARE(cell->accessibleDescription(), QStringLiteral("%1 per %2").arg(row).arg(column));
    // Neighbours overlap by one pixel (15 twips).
    if (column < 10)
        QCOMPARE(grid.cell(row, column + 1)->geometry().left(), geometry.right());
}

void TestProductGrid::everyCellIsItsProduct()
{
    ProductGrid grid;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) {
            QPushButton *cell = cellNamed(grid, 10 * (r - 1) + c);
            // Both lookups must give the very same button, not just one that looks alike: row 7,
            // column 3 is Command63.
            QCOMPARE(cell, grid.cell(r, c));
            QCOMPARE(cell->text().toInt(), r * c);
            // Bands count from 1 and the array from 0: 7 x 3 is band 3, entry 2, "#c0ffc0".
            QCOMPARE(cell->palette().color(QPalette::Button).name(),
                     QLatin1String(bandColours[std::min(r, c) - 1]));
        }
    // A row or column outside 1 to 10 gives null, not a neighbouring cell: by the numbering alone,
    // row 1, column 11 would be cell 11, which is 2 x 1.
    QCOMPARE(grid.cell(0, 1), nullptr);
    QCOMPARE(grid.cell(1, 11), nullptr);
}

void TestProductGrid::arrowKeysMoveAsInATable_data()
{
    // In the full table, and in the cross of row 6 and column 5, the only
    // cells the cross window shows.
    QTest::addColumn<bool>("cross");
    QTest::addColumn<QPoint>("from"); // (row, column)
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("keypad"); // the arrow of the number pad
    QTest::newRow("down a column")
        << false << QPoint(3, 7) << int(Qt::Key_Down) << QPoint(4, 7) << false;
    QTest::newRow("up a column") << false << QPoint(3, 7) << int(Qt::Key_Up) << QPoint(2, 7)
                                 << false;
    QTest::newRow("left along a row")
        << false << QPoint(3, 7) << int(Qt::Key_Left) << QPoint(3, 6) << false;
    QTest::newRow("right along a row")
        << false << QPoint(3, 7) << int(Qt::Key_Right) << QPoint(3, 8) << false;
    QTest::newRow("top edge") << false << QPoint(1, 4) << int(Qt::Key_Up) << QPoint(1, 4) << false;
    QTest::newRow("bottom edge") << false << QPoint(10, 4) << int(Qt::Key_Down) << QPoint(10, 4)
                                 << false;
    QTest::newRow("left edge") << false << QPoint(5, 1) << int(Qt::Key_Left) << QPoint(5, 1)
                               << false;
    QTest::newRow("right edge") << false << QPoint(10, 10) << int(Qt::Key_Right) << QPoint(10, 10)
                                << false;
    QTest::newRow("cross: along its row")
        << true << QPoint(6, 2) << int(Qt::Key_Right) << QPoint(6, 3) << false;
    QTest::newRow("cross: down its column")
        << true << QPoint(2, 5) << int(Qt::Key_Down) << QPoint(3, 5) << false;
    QTest::newRow("cross: into the crossing")
        << true << QPoint(5, 5) << int(Qt::Key_Down) << QPoint(6, 5) << false;
    QTest::newRow("cross: out of it")
        << true << QPoint(6, 5) << int(Qt::Key_Down) << QPoint(7, 5) << false;
    QTest::newRow("cross: over the hidden cells")
        << true << QPoint(6, 2) << int(Qt::Key_Down) << QPoint(6, 2) << false;
    QTest::newRow("cross: its row's end")
        << true << QPoint(6, 1) << int(Qt::Key_Left) << QPoint(6, 1) << false;
    // The number pad's arrows, as a keyboard without arrow keys of its own
    // sends them: the same moves, not Qt's own move to the nearest button.
    QTest::newRow("keypad: down a column")
        << false << QPoint(3, 7) << int(Qt::Key_Down) << QPoint(4, 7) << true;
    QTest::newRow("keypad: up a column")
        << false << QPoint(3, 7) << int(Qt::Key_Up) << QPoint(2, 7) << true;
    QTest::newRow("keypad: cross, over the hidden cells")
        << true << QPoint(6, 2) << int(Qt::Key_Down) << QPoint(6, 2) << true;
}

// Conformance: 11.2.1.1.1
void TestProductGrid::arrowKeysMoveAsInATable()
{
    QFETCH(bool, cross);
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    QFETCH(bool, keypad);
    ProductGrid grid;
    if (cross)
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 10; ++c)
                grid.cell(r, c)->setVisible(r == 6 || c == 5);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.cell(from.x(), from.y())->setFocus();
    QTest::keyClick(grid.cell(from.x(), from.y()), Qt::Key(key),
                    keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), grid.cell(to.x(), to.y()));
}

namespace {

QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOfOnly(const QList<QAccessibleInterface *> &headers)
{
    return headers.size() == 1 ? headers.first()->text(QAccessible::Name)
                               : QStringLiteral("%1 headers").arg(headers.size());
}

} // namespace

void TestProductGrid::aTableOnTheBus_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("top left") << 1 << 1;
    QTest::newRow("6 x 5") << 6 << 5;
    QTest::newRow("5 x 6") << 5 << 6;
    QTest::newRow("top right") << 1 << 10;
    QTest::newRow("bottom left") << 10 << 1;
    QTest::newRow("bottom right") << 10 << 10;
}

// Conformance: 11.1.3.1.1, 11.5.2.6
void TestProductGrid::aTableOnTheBus()
{
    QFETCH(int, row);
    QFETCH(int, column);
    ProductGrid grid;
    QAccessibleInterface *table = accessibleOf(&grid);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tabella dei prodotti"));
    QAccessibleTableInterface *rows = table->tableInterface();
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 10);
    QCOMPARE(rows->columnCount(), 10);
    QCOMPARE(table->childCount(), 100);

    // The cell at (row, column), counted from 0, is the button of the
    // product, and the child a bridge finds at its index, row by row.
    QAccessibleInterface *cell = rows->cellAt(row - 1, column - 1);
    QVERIFY(cell);
    QCOMPARE(cell->object(), grid.cell(row, column));
    QCOMPARE(table->indexOfChild(cell), 10 * (row - 1) + column - 1);
    QCOMPARE(table->child(10 * (row - 1) + column - 1), cell);
    QCOMPARE(cell->parent(), table);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QString::number(row * column));
    QCOMPARE(cell->text(QAccessible::Description),
             QStringLiteral("%1 per %2").arg(row).arg(column));
    QVERIFY(cell->state().focusable);

    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    QVERIFY(place);
    QCOMPARE(place->rowIndex(), row - 1);
    QCOMPARE(place->columnIndex(), column - 1);
    QCOMPARE(place->rowExtent(), 1);
    QCOMPARE(place->columnExtent(), 1);
    QCOMPARE(place->table(), table);
    // Headed by its factors: the first for the row, the second for the column.
    QCOMPARE(nameOfOnly(place->rowHeaderCells()), QString::number(row));
    QCOMPARE(nameOfOnly(place->columnHeaderCells()), QString::number(column));
    QCOMPARE(place->rowHeaderCells().first()->role(), QAccessible::RowHeader);
    QCOMPARE(place->columnHeaderCells().first()->role(), QAccessible::ColumnHeader);
    QCOMPARE(place->rowHeaderCells().first()->parent(), table);
    // Drawn nowhere, as the bus must say, or a screen reader's review would
    // look for them on screen.
    QVERIFY(place->rowHeaderCells().first()->state().invisible);
    QVERIFY(place->columnHeaderCells().first()->state().invisible);
    // The table's own words for the row and column, as a screen reader
    // reads them on moving to another.
    QCOMPARE(rows->rowDescription(row - 1), QString::number(row));
    QCOMPARE(rows->columnDescription(column - 1), QStringLiteral("per %1").arg(column));
    // Asked twice, the same header: a bridge names each object once.
    QCOMPARE(place->rowHeaderCells().first(), place->rowHeaderCells().first());
    QVERIFY(QAccessible::uniqueId(place->rowHeaderCells().first()));
}

// Conformance: 11.5.2.6
void TestProductGrid::hiddenPlacesAreNoCells()
{
    // The cross shows row 6 and column 5 only. Every place of the table is
    // answered, so that no question of a screen reader's about one goes
    // unanswered; the hidden ones are no cells, with no name and nothing to
    // press, so that a screen reader's table navigation never reads one.
    ProductGrid grid;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            grid.cell(r, c)->setVisible(r == 6 || c == 5);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy picked(grid.cell(1, 1), &QPushButton::clicked);
    QAccessibleTableInterface *rows = accessibleOf(&grid)->tableInterface();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            QAccessibleInterface *place = rows->cellAt(r, c);
            QVERIFY(place);
            const bool shown = r == 5 || c == 4;
            QCOMPARE(place->state().invisible, !shown);
            QCOMPARE(place->role(), shown ? QAccessible::Cell : QAccessible::Client);
            QCOMPARE(place->text(QAccessible::Name).isEmpty(), !shown);
            QCOMPARE(place->actionInterface()->actionNames().isEmpty(), !shown);
            QCOMPARE(place->tableCellInterface()->rowIndex(), r);
        }
    rows->cellAt(0, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300); // past the click a press animates
    QCOMPARE(picked.count(), 0);
    QCOMPARE(rows->cellAt(10, 0), nullptr);
    QCOMPARE(rows->cellAt(0, -1), nullptr);
}

void TestProductGrid::aCellPressedThroughTheBus()
{
    ProductGrid grid;
    QSignalSpy clicked(&grid, &ProductGrid::cellClicked);
    QAccessibleInterface *cell = accessibleOf(&grid)->tableInterface()->cellAt(6, 4);
    QAccessibleActionInterface *actions = cell->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(clicked.wait(1000));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first(), QVariantList({7, 5}));
    // And Qt's own action stays: a screen reader moves the focus with it.
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_COMPARE(QApplication::focusWidget(), grid.cell(7, 5));
    // A disabled cell offers nothing to press.
    grid.cell(7, 5)->setEnabled(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

void TestProductGrid::aButtonOutsideTheGridIsAButton()
{
    // A help window has been made; the buttons of any window asked about
    // afterwards (the first time a screen reader is switched on, say) are
    // push buttons, not cells of a table they are not in.
    ProductGrid grid;
    QVERIFY(accessibleOf(&grid)->tableInterface());
    QWidget window;
    auto *ok = new QPushButton(QStringLiteral("Ok"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAccessibleInterface *button = accessibleOf(ok);
    QVERIFY(button);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->tableCellInterface(), nullptr);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Ok"));
    QAccessibleActionInterface *actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_COMPARE(QApplication::focusWidget(), ok);
}

void TestProductGrid::headersGoWithTheGrid()
{
    // The cross window is made and destroyed at every opening: its headers,
    // which no widget owns, must go with it.
    QAccessible::Id header = 0;
    {
        ProductGrid grid;
        QAccessibleInterface *cell = accessibleOf(&grid)->tableInterface()->cellAt(2, 3);
        header = QAccessible::uniqueId(cell->tableCellInterface()->columnHeaderCells().first());
        QVERIFY(QAccessible::accessibleInterface(header));
    }
    QCOMPARE(QAccessible::accessibleInterface(header), nullptr);
}

QTEST_MAIN(TestProductGrid)
#include "tst_productgrid.moc"
