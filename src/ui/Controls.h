// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the screens are made of: thin Qt widgets with the few behaviours the screens rely on.

#include "picture/Picture.h"

#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QWidget>
#include <optional>

namespace ui {

// The application's style with scroll bars as wide, relative to the text boxes they serve, on a large
// screen as on the designed one.
class ScaledStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ScaledStyle(QStyle* base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// A label shows its caption as plain text and wraps at its width, on its screen's background.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    // Whether its text, in this font, shows whole in its box: no word cut, no line below the bottom.
    bool textFits(const QFont& font) const;

protected:
    // Captions use runs of spaces to break their lines; they are laid out so those breaks hold.
    void paintEvent(QPaintEvent* event) override;
};

// A multi-line text box; outside text is always plain text.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    QString text() const { return toPlainText(); }
    void setText(const QString& text);
};

// A list box; text() is the picked line.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);
    QString text() const { return currentItem() ? currentItem()->text() : QString(); }
    int listIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }

protected:
    // A list hidden from readers (a store of the program's) says nothing when its row moves.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
};

// A one-line text box (the name box and the registers).
class TextLine : public QLineEdit {
    Q_OBJECT
public:
    explicit TextLine(QWidget* parent);
};

// A push button; Enter on a focused button clicks it, so the keyboard alone can go on.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent);
    void setFaceColour(const QColor& colour);
    const std::optional<QColor>& faceColour() const { return face_; }
    // Whether its caption, in this font, shows whole on its face: no word cut, no line off the face.
    bool captionFits(const QFont& font) const;

protected:
    // Captions wrap onto more lines when the button is narrow, so a long caption stays readable.
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<QColor> face_;
};

// An image control: with Stretch the picture fills the rectangle, without it the control takes the
// picture's own size (times the screen's scale) at its top-left corner. It raises clicked() on a click.
// A picture that answers clicks is also a button for the keyboard and for
// screen readers: it takes Tab focus, shows a focus ring, and Space or Enter clicks it.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    ImageBox(QWidget* parent, bool stretch);
    void setPicture(const picture::Picture& picture);
    const picture::Picture& picture() const { return picture_; }
    bool stretch() const { return stretch_; }
    // A thin single border, as some designed pictures have.
    void setBorder(bool border)
    {
        border_ = border;
        update();
    }
    // How many pixels one designed pixel is: a picture shown at its own size grows with the screen.
    void setScale(double scale);
    // Something listens to clicked().
    bool isClickable() const { return clickable_; }
    // Clicks it as a mouse click would.
    void click() { Q_EMIT clicked(); }
    void setVisible(bool visible) override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    void fitToPicture();
    // Arrow keys: the next (or previous) clickable picture of the same screen, round the end.
    void moveFocus(bool forward);
    picture::Picture picture_;
    bool stretch_;
    bool pressed_ = false;
    bool border_ = false;
    bool clickable_ = false;
    double scale_ = 1.0;
    // The picture drawn at the control's size, so repaints are a blit; a metafile's is the one its
    // render cache holds, not a second copy.
    QImage cache_;
};

// A combo box whose list is always open under its edit field. Picking a word (a click in the list, or
// the arrow and page keys in the edit field) selects it, copies it into the field and raises clicked(),
// but not changed(). Typing raises changed() and scrolls the list to the first word that begins with
// the typed letters, without selecting it. Setting the text from code raises changed() too.
class ComboBox : public QWidget {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent);
    QString text() const;
    void setText(const QString& text);
    int listIndex() const;
    // Picks a word by its place in the list, as a click on it would.
    void setListIndex(int index);
    void addItem(const QString& item);
    int count() const;
    QLineEdit* editField() const { return edit_; }
    // Letters typed while one of these has the focus go into the edit field instead.
    void takeTypingFrom(QWidget* other);
    QListWidget* list() const { return list_; }
    // The row a screen reader is on: the word the keys or the typed letters reached, while the edit
    // field has the focus; -1 otherwise.
    int readerWord() const;

Q_SIGNALS:
    void clicked();
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void pick(int index);
    void showReaderWord(int row);
    QLineEdit* edit_;
    QListWidget* list_;
    int typedMatch_ = -1; // the first word that begins with the typed letters
    int readerWord_ = -1;
};

} // namespace ui
