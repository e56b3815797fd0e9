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
};
