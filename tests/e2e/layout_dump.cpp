// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the program's windows as the end-to-end tests need to know them, as
// JSON, read off the real windows (offscreen): captions, accessible names,
// client sizes, places, every main-window control's rectangle in the client
// area (logical pixels) with its fill, the grids of the help windows, the band
// colours and the grade words. The tests take every place from here, so that a
// control moved in the layout table moves for all of them.

#include "Form1.h"
#include "Form1Layout.h"
#include "GradeScale.h"
#include "ProductGrid.h"
#include "tabaiuto.h"
#include "tabaiuto1.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>

#include <cstdio>

namespace {

QJsonArray rect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonObject window(const QWidget &w)
{
    return {
        {QStringLiteral("title"), w.windowTitle()},
        {QStringLiteral("name"),
         w.accessibleName().isEmpty() ? w.windowTitle() : w.accessibleName()},
        {QStringLiteral("size"), QJsonArray{w.width(), w.height()}},
    };
}

QJsonObject helpWindow(const QWidget &w, const ProductGrid &grid)
{
    QJsonObject out = window(w);
    const QPushButton *first = grid.cell(1, 1);
    out.insert(QStringLiteral("place"), QJsonArray{w.x(), w.y()});
    out.insert(QStringLiteral("grid"), QJsonArray{grid.x(), grid.y()});
    out.insert(QStringLiteral("cell"), first->width());
    out.insert(QStringLiteral("pitch"), grid.cell(1, 2)->x() - first->x());
    return out;
}

QString fillOf(const QWidget *control)
{
    if (qobject_cast<const QPushButton *>(control))
        return control->palette().color(QPalette::Button).name();
    if (qobject_cast<const QLineEdit *>(control))
        return control->palette().color(QPalette::Base).name();
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Form1 form;
    QJsonObject controls;
    for (const Form1Layout::Control &row : Form1Layout::controls()) {
        const QString name = QString::fromLatin1(row.name);
        const QWidget *control = form.findChild<QWidget *>(name);
        const QRect inWindow(control->mapTo(&form, QPoint(0, 0)), control->size());
        // The name a screen reader gives it: for a button, its caption.
        const QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget *>(control));
        QJsonObject entry{{QStringLiteral("rect"), rect(inWindow)},
                          {QStringLiteral("name"), accessible->text(QAccessible::Name)}};
        const QString fill = fillOf(control);
        if (!fill.isEmpty() && row.back.kind != Form1Layout::Colour::Standard)
            entry.insert(QStringLiteral("fill"), fill);
        controls.insert(name, entry);
    }
    QJsonObject main = window(form);
    main.insert(QStringLiteral("controls"), controls);

    const tabaiuto table;
    const tabaiuto1 cross(QStringLiteral("1"), QStringLiteral("1"));

    QJsonArray bands;
    for (int band = 1; band <= ProductGrid::side; ++band)
        bands.append(ProductGrid::bandColour(band).name());
    QJsonArray grades;
    for (const double p : {0, 60, 71, 76, 86, 96}) {
        const std::string_view word = GradeScale::gradeFor(p);
        grades.append(QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())));
    }

    const QJsonObject all{
        {QStringLiteral("Form1"), main},
        {QStringLiteral("tabaiuto"), helpWindow(table, *table.grid())},
        {QStringLiteral("tabaiuto1"), helpWindow(cross, *cross.grid())},
        {QStringLiteral("bands"), bands},
        {QStringLiteral("grades"), grades},
    };
    std::fputs(QJsonDocument(all).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
