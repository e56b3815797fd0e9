// SPDX-FileCopyrightText: 2027 The Numerillo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

#include <functional>

class QFocusEvent;

// A text box of the main window. As Qt's own, a Tab into it selects its
// text, and leaving it unselects it; unlike Qt's, a screen reader hears of
// either only with the focus, which says it ("selezionato"). Told apart,
// ahead of the focus, Orca 43 read the selection as news, then the box:
// "ERRATO!!" "selezionato", then "Esito della risposta sola lettura testo.
// ERRATO!! selezionato."; and "Testo non selezionato." as the focus left.
//
// HACKING.md's register of workarounds, row A15.
class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Empties the box. A box without the focus tells a screen reader nothing
    // of its caret meanwhile: Orca 43 reads such news late, once the focus
    // has come to the box, took the caret's move for the focus coming, and
    // then said nothing of the box when its focus was told (row A15).
    void clearUnheard();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void withoutSelectionNews(const std::function<void()> &handle, bool caretToo = false);
};
