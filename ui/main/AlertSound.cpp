#include "AlertSound.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>

namespace {

ca_context *soundContext()
{
    // Made on the first wrong answer, so start-up never pays for it.
    static ca_context *context = [] {
        ca_context *made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "Numerillo", CA_PROP_APPLICATION_ID,
                                "it.numerillo.Numerillo", nullptr);
        qAddPostRoutine([] {
            if (context)
                ca_context_destroy(context);
        });
        return made;
    }();
    return context;
}

} // namespace

void ringAlert()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::beep();
        return;
    }
    // Played in the background; where no sound server answers, nothing is
    // heard and nothing is reported, as with the bell.
    if (ca_context *context = soundContext())
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                        "Risposta sbagliata", nullptr);
}
