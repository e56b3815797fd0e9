#pragma once

#include <QString>
#include <QWidget>

// Says a short text to a screen reader. Screen readers speak a notification
// when it appears, so each text is shown as a new one: the widget is hidden,
// renamed and shown again. It draws nothing and takes no input or focus.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Spoken after whatever the current handler changes, focus included, so
    // that a focus change does not cut it short.
    void say(const QString &text);

    QString lastSaid() const { return accessibleName(); }

    // Whether a screen reader hears the new description of the control that
    // has the focus when it changes: Qt's AT-SPI bridge sends the text itself
    // from Qt 6.8 on (as on Debian 13); Qt 6.4's sends an object reference
    // instead, which Orca cannot speak.
    static bool descriptionChangesAreSpoken();
};
