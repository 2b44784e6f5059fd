// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a quiz screen needs beyond the usual controls: a choice that is a picture with its name under
// it, marked right or wrong once answered, and a way to have a sentence read out by a screen reader.

#include "ui/Controls.h"

namespace ui {

class ChoiceButton : public Button {
    Q_OBJECT
public:
    explicit ChoiceButton(QWidget* parent);
    // What the choice shows; the name is also what a screen reader calls it. A null picture leaves the
    // name alone on the button.
    void setChoice(const picture::Picture& picture, const QString& name);
    // The colour the name is written in.
    void setNameColour(const QColor& colour);
    // Right: a green frame and a tick; Wrong: a red frame and a cross, so that the two differ by shape
    // as well as by colour.
    enum class Mark { None, Right, Wrong };
    void setMark(Mark mark);
    Mark mark() const { return mark_; }
    // Lit while its sound plays, so that the child sees which one is heard.
    void setLit(bool lit);
    bool lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Arrow keys: the neighbouring choice in reading order, round the end.
    void moveFocus(bool forward);
    picture::Picture picture_;
    QPixmap cache_;
    void paintMark(QPainter& painter, int frame);
    std::optional<QColor> nameColour_;
    Mark mark_ = Mark::None;
    bool lit_ = false;
};

// Shows text on a label and has it read out at once, as a screen reader reads an alert.
void announce(Label* label, const QString& text);

} // namespace ui
