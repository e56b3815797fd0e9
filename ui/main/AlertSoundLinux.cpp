// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AlertSound.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QString>

#include <canberra.h>

#include <utility>

Q_LOGGING_CATEGORY(lcAlertSound, "numerillo.alertsound", QtWarningMsg)

namespace {

// libcanberra, loaded on the first wrong answer that needs it: a round on X
// never maps it, nor the sound libraries it brings.
struct Canberra
{
    // The types come from canberra.h through decltype, which does not evaluate its operand, so
    // these pointers create no link-time need for the library.
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_strerror) strerror = nullptr;
    ca_context *context = nullptr;

    // Gives true only with every function resolved and a context created; ring() relies on both.
    bool load()
    {
        // Version 0 asks for libcanberra.so.0. The QLibrary object going out of scope does not
        // unload the library, so the resolved pointers stay valid after this method returns.
        QLibrary library(QStringLiteral("canberra"), 0);
        if (!library.load()) {
            qCWarning(lcAlertSound, "no alert sound: %s", qPrintable(library.errorString()));
            return false;
        }
        create = reinterpret_cast<decltype(create)>(library.resolve("ca_context_create"));
        destroy = reinterpret_cast<decltype(destroy)>(library.resolve("ca_context_destroy"));
        changeProps =
            reinterpret_cast<decltype(changeProps)>(library.resolve("ca_context_change_props"));
        play = reinterpret_cast<decltype(play)>(library.resolve("ca_context_play"));
        strerror = reinterpret_cast<decltype(strerror)>(library.resolve("ca_strerror"));
        // ca_strerror is required too, as the failure messages below and in ring() call it.
        if (!create || !destroy || !changeProps || !play || !strerror) {
            qCWarning(lcAlertSound, "no alert sound: %s", qPrintable(library.errorString()));
            return false;
        }
        if (const int error = create(&context); error != CA_SUCCESS) {
            qCWarning(lcAlertSound, "no alert sound: %s", strerror(error));
            context = nullptr;
            return false;
        }
        // The arguments are key and value pairs, ended by the null pointer. The result is not
        // checked: a failure here does not stop the sound from being tried.
        changeProps(context, CA_PROP_APPLICATION_NAME, "Numerillo", CA_PROP_APPLICATION_ID,
                    "it.numerillo.Numerillo", nullptr);
        return true;
    }

    void ring()
    {
        // Played in the background. A failure is told once: where no sound
        // server answers, every wrong answer would say it again.
        const int error = play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                               "Risposta sbagliata", nullptr);
        static bool told = false;
        // The flag is set only on an error, because && skips the exchange after a success.
        if (error != CA_SUCCESS && !std::exchange(told, true))
            qCWarning(lcAlertSound, "the alert sound did not play: %s", strerror(error));
    }
};

// Loads on the first call and remembers the outcome: after a failure each later call returns null
// without trying, or logging, again.
Canberra *canberra()
{
    static Canberra loaded;
    static const bool ready = [] {
        if (!loaded.load())
            return false;
        // Runs as the application object is destroyed. qAddPostRoutine takes a plain function
        // pointer, so the lambda can capture nothing and reaches the context through the static
        // object.
        qAddPostRoutine([] { loaded.destroy(loaded.context); });
        return true;
    }();
    return ready ? &loaded : nullptr;
}

} // namespace

void ringAlert()
{
    // A prefix test, so that platform names such as "wayland-egl" match as well.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::beep();
        return;
    }
    if (Canberra *sound = canberra())
        sound->ring();
}
