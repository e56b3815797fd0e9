// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up that every platform shares; what a platform asks of its own
// desktop is in StartUpLinux.cpp and StartUpWindows.cpp.

#include "StartUp.h"

#include "Fonts.h"
#include "WindowIcon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace {

// Qt's own words, such as the answer box's context menu ("Annulla", "Copia",
// "Seleziona tutto"), in Italian like the program's: Qt's translation from
// the system's Qt (Debian's qt6-translations-l10n), or from the
// translations folder beside the program, where the Windows packages carry
// it. Without one they stay Qt's English.
void installQtItalian()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath()
                                  + QStringLiteral("/translations")};
    for (const QString &folder : folders) {
        if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                             QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    delete translator;
}

} // namespace

void configureApplication()
{
    QApplication::setApplicationName(QStringLiteral("Numerillo"));
    // Every text is Italian, whatever the desktop's language: the program's
    // locale says so on the accessibility bus, where a screen reader picks
    // its voice by it. Numbers keep the desktop's own separator.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    installQtItalian();
    QApplication::setDesktopFileName(QStringLiteral("it.numerillo.Numerillo"));
    // The program's own face as the default, so that no control ever loads
    // the desktop's default font on the way to its own.
    QApplication::setFont(Fonts::msSansSerif(8.25));
    // One icon for the main window and the help windows alike.
    QApplication::setWindowIcon(windowIcon());
}
