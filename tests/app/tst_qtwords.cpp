// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <QAction>
#include <QApplication>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QTest>

// Qt's own words in the program's language: the context menu a child gets
// with the right button on the answer box, as the program starts.
class TestQtWords : public QObject
{
    Q_OBJECT

private slots:
    void answerBoxMenuInItalian();
};

void TestQtWords::answerBoxMenuInItalian()
{
    QLineEdit answer;
    const QScopedPointer<QMenu> menu(answer.createStandardContextMenu());
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            items.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    QCOMPARE(items, QStringList({QStringLiteral("Annulla"), QStringLiteral("Rifai"),
                                 QStringLiteral("Taglia"), QStringLiteral("Copia"),
                                 QStringLiteral("Incolla"), QStringLiteral("Elimina"),
                                 QStringLiteral("Seleziona tutto")}));
}

int main(int argc, char *argv[])
{
    // On a desktop in another language, as a school's may be.
    qputenv("LANGUAGE", "en");
    QApplication app(argc, argv);
    configureApplication();
    TestQtWords test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qtwords.moc"
