// SPDX-FileCopyrightText: 2026 The Numerillo developers <numerillo@numerillo.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleLineEdit.h"

#include "AccessibleRelations.h"
#include "AccessibleWidget.h"
#include "ScreenPixels.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

// Lets a screen reader read, select and edit the text of a QLineEdit. One object serves as the
// general interface and as the text and editable text interfaces, and interface_cast() hands out
// the latter two. It keeps no copy of the text: the calls go straight to the box, so offsets are
// good only until the text changes. The box counts as a single line, and edits all pass through
// replaceText(). Positions on screen go through ScreenPixels in both directions.
class AccessibleLineEdit : public AccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleLineEdit(QLineEdit *box)
        : AccessibleWidget(box, QAccessible::EditableText)
    { }

    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

    // -- QAccessibleInterface ---------------------------------------------
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return AccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        // A value meant for a read-only box goes to the base class with the other kinds of text,
        // and the box keeps its content.
        if (t == QAccessible::Value && !box()->isReadOnly())
            box()->setText(text);
        else
            AccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        // The box's relations from AccessibleRelations are added to those of the base class, not
        // put in their place.
        return AccessibleWidget::relations(match) + relationsOf(box(), match);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: each base class has its own address within the object, and the caller
        // takes the returned void pointer for exactly the interface it asked for.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return AccessibleWidget::interface_cast(type);
    }

    // -- QAccessibleTextInterface -----------------------------------------
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A QLineEdit has one selection at most, so any index but 0 gets the empty range 0 to 0.
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }

    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        // This replaces a selection already there, as the box can't hold a second one.
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // QLineEdit wants a start and a length where the interface gives two offsets: 3 to 7
        // becomes start 3, length 4.
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }

    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        // The end offset is exclusive: 2 to 5 of "12345" gives "345". A reversed range must stop
        // here, because 3 to 2 would give mid() a length of -1, which it takes as "up to the end".
        if (startOffset > endOffset)
            return QString();
        return box()->text().mid(startOffset, endOffset - startOffset);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::NoBoundary) {
            // One line, the whole text, wherever in it the question comes from.
            const int length = characterCount();
            // An offset of -2 stands for the cursor's place; other negative offsets are refused
            // below.
            if (offset == -2)
                offset = cursorPosition();
            // The offset just past the last character is valid, since the cursor can stand there.
            // For "42", offsets 0 to 2 all give the run 0 to 2, while 3 gives -1, -1 and no text.
            if (offset < 0 || offset > length) {
                *startOffset = *endOffset = -1;
                return QString();
            }
            *startOffset = 0;
            *endOffset = length;
            return box()->text();
        }
        // Characters, words and the other boundaries are left to Qt's default, which works them
        // out from text() and characterCount() of this class.
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::NoBoundary) {
            *startOffset = *endOffset = -1; // no line before the only one
            return QString();
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::NoBoundary) {
            *startOffset = *endOffset = -1; // nor after it
            return QString();
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }

    // Counts UTF-16 units, as QString and the box's cursor do, so a character outside the basic
    // plane counts as two.
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // Where the caret would stand before and after the character.
        const QLineEdit *edit = box();
        const QString text = edit->text();
        // Unlike in textAtOffset(), the offset equal to the length is refused: no character stands
        // there to be measured.
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = edit->fontMetrics();
        const QRect contents = edit->contentsRect();
        const int width = metrics.horizontalAdvance(text);
        // Follows the box's alignment: in contents 100 wide, a text 40 wide starts 30 in when
        // centred, 60 in when aligned right, and at the left edge otherwise.
        int left = contents.left();
        if (edit->alignment() & Qt::AlignHCenter)
            left += (contents.width() - width) / 2;
        else if (edit->alignment() & Qt::AlignRight)
            left += contents.width() - width;
        // The width of the text before the character gives its left edge. With four characters 10
        // wide each, centred as above, offset 2 gives 30 + 20 = 50.
        const int x = left + metrics.horizontalAdvance(text.left(offset));
        const int advance = metrics.horizontalAdvance(text.at(offset));
        // The line is centred vertically: contents 24 high and a font 16 high leave 4 above it.
        const int y = contents.top() + (contents.height() - metrics.height()) / 2;
        const QRect local(x, y, advance, metrics.height());
        // mapToGlobal() works in Qt's logical coordinates, so the conversion to the screen's
        // pixels has to come last.
        return ScreenPixels::fromLogical(QRect(edit->mapToGlobal(local.topLeft()), local.size()),
                                         edit);
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        // Undoes the steps of characterRect() in reverse order: pixels to logical coordinates
        // first, then into the box. The result is a cursor position, so it may equal the length of
        // the text.
        return box()->cursorPositionAt(box()->mapFromGlobal(ScreenPixels::toLogical(point, box())));
    }

    // The box scrolls to keep its cursor in view, so moving the cursor is what brings the text
    // into sight. The cursor stays there afterwards, and the end of the substring plays no part.
    void scrollToSubstring(int startIndex, int) override { box()->setCursorPosition(startIndex); }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // The whole text is one run, in the program's language. Qt 6.4's
        // own text boxes answer with an empty run at the offset, and Orca
        // builds the line it speaks from the runs, in the voice of the
        // run's language.
        const int length = characterCount();
        // An empty box still has a valid offset, 0, and answers with the language over the run 0
        // to 0.
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        *startOffset = 0;
        *endOffset = length;
        // With Italian as the program's default locale this gives "language:it;".
        return QStringLiteral("language:%1;").arg(QLocale().bcp47Name());
    }

    // -- QAccessibleEditableTextInterface ---------------------------------
    void deleteText(int startOffset, int endOffset) override
    {
        // Deleting is replacing with nothing, and inserting is replacing an empty range, so the
        // read-only check and the clamping are needed in replaceText() only.
        replaceText(startOffset, endOffset, QString());
    }

    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (box()->isReadOnly())
            return;
        QString changed = box()->text();
        // The start is clamped first because it is the lower bound for the end; std::clamp needs
        // its bounds in order. In "12345", replacing 3 to 9 with "0" works on 3 to 5 and gives
        // "1230", with the cursor at 4. A reversed range such as 4 to 2 shrinks to 4 to 4 and
        // becomes an insertion.
        startOffset = std::clamp(startOffset, 0, static_cast<int>(changed.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(changed.size()));
        changed.replace(startOffset, endOffset - startOffset, text);
        // setText() moves the cursor to the end of the text, so the cursor is placed after it,
        // behind what was put in.
        box()->setText(changed);
        box()->setCursorPosition(startOffset + static_cast<int>(text.size()));
    }
};

} // namespace

QAccessibleInterface *accessibleLineEdit(const QString &className, QObject *object)
{
    // The cast below has no check of its own, so the object must be a widget as well as come under
    // the right class name. Null tells Qt to go on asking.
    if (className != QLatin1String("QLineEdit") || !object || !object->isWidgetType())
        return nullptr;
    return new AccessibleLineEdit(static_cast<QLineEdit *>(object));
}
