// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include "ui/Accessible.h"
#include "ui/Design.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QScrollBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <cmath>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace ui {

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin: return static_cast<int>(std::lround(base * scaling::screenFactor()));
    default: return base;
    }
}

Label::Label(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(false);
}

namespace {
// Text breaks only at its spaces: a slash or hyphen inside a word ("AAN/UIT") holds its neighbours
// together, so a caption breaks the same way at every size whatever the rounding of its letters.
QString breaksAtSpaces(QString text)
{
    static const QRegularExpression joint(QStringLiteral("([/\\-])(?=\\S)"));
    return text.replace(joint, QStringLiteral("\\1\u2060"));
}

// A long run of spaces was the way captions started a new line in a wider font; ours is
// narrower, so it becomes a line break outright.
QString labelLines(QString text)
{
    static const QRegularExpression run(QStringLiteral(" {8,}"));
    return breaksAtSpaces(text.replace(run, QString(QChar::LineSeparator)));
}

// Where a button draws its caption.
QRect captionArea(const QRect& face) { return face.adjusted(4, 2, -4, -2); }
} // namespace

bool Label::textFits(const QFont& f) const
{
    const QRectF box = contentsRect();
    QTextLayout layout(wordWrap() ? labelLines(text()) : text(), f);
    QTextOption option;
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(f);
    qreal height = 0;
    bool wide = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        wide |= line.naturalTextWidth() > box.width() + 0.5;
        height += metrics.lineSpacing();
    }
    layout.endLayout();
    // The last line needs its letters, not the gap beneath them.
    height -= metrics.lineSpacing() - metrics.height();
    return !wide && height <= box.height() + 0.5;
}

bool Button::captionFits(const QFont& f) const
{
    const QRect area = captionArea(rect());
    QString caption = text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    const QRect needs = QFontMetrics(f).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, breaksAtSpaces(caption));
    return needs.width() <= area.width() && needs.height() <= area.height();
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    QTextLayout layout(wordWrap() ? labelLines(text()) : text(), font());
    layout.setTextOption(option);
    const QFontMetricsF metrics(font());
    const qreal width = contentsRect().width();
    qreal y = contentsRect().top();
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(contentsRect().left(), y));
        y += metrics.lineSpacing();
    }
    layout.endLayout();
    // A thin halo in the colour beneath the label keeps its text readable where it lies on a drawing;
    // on the plain background it cannot be seen.
    painter.setPen(palette().color(QPalette::Window));
    static constexpr QPointF halo[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},  {-1, 1},
                                       {0, 1},   {1, 1},  {-2, 0}, {2, 0},  {0, -2}, {0, 2}};
    for (const QPointF& offset : halo) layout.draw(&painter, offset);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
}

void TextBox::setText(const QString& text)
{
    setPlainText(text);
    verticalScrollBar()->setValue(0);
}

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    // Long lists stay quick to lay out: every line has the same height.
    setUniformItemSizes(true);
}

// A list view tells screen readers of every move of its current row as a focus change, whether or not it
// has the keyboard; a store the child never sees must not pull the reader's focus onto its rows.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (isHiddenFromReaders(this)) QAbstractItemView::currentChanged(current, previous);
    else QListWidget::currentChanged(current, previous);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (isHiddenFromReaders(this)) QAbstractItemView::selectionChanged(selected, deselected);
    else QListWidget::selectionChanged(selected, deselected);
}

TextLine::TextLine(QWidget* parent) : QLineEdit(parent) {}

Button::Button(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
}

bool Button::event(QEvent* event)
{
    // An access key clicks at once, as Enter does. Qt's animated click lands a moment later, and a
    // click on another button in that moment could hide this screen first: the late click would then
    // run a handler of a screen that is no longer on view.
    if (event->type() == QEvent::Shortcut && isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        if (focusPolicy() & Qt::TabFocus) setFocus(Qt::ShortcutFocusReason);
        click();
        return true;
    }
    return QPushButton::event(event);
}

void Button::setFaceColour(const QColor& colour)
{
    face_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Button, colour);
    setPalette(pal);
    setAttribute(Qt::WA_Hover);
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = breaksAtSpaces(opt.text);
    opt.text.clear();
    if (face_) {
        // A coloured button shows its own colour flat; the style's gradient would wash it out.
        // Pressed is a darker sunken face, hover a highlighted edge.
        const bool down = isDown() || isChecked();
        const QRect r = rect();
        painter.fillRect(r, down ? face_->darker(115) : *face_);
        const QColor light = face_->lighter(150);
        const QColor dark = face_->darker(200);
        painter.setPen(down ? dark : light);
        painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        painter.setPen(down ? light : dark);
        painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
        if (underMouse() && isEnabled() && !down) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(r.adjusted(2, 2, -2, -2));
        }
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, this);
    }
    const QRect area = captionArea(rect());
    int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opt, this)) flags |= Qt::TextHideMnemonic;
    if (isDown()) painter.translate(1, 1);
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), caption, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

namespace {

// A picture as screen readers see it: a button that can be pressed when it answers clicks, a graphic
// otherwise. Its name is what it shows.
class ImageBoxAccessible : public QAccessibleWidget {
public:
    explicit ImageBoxAccessible(ImageBox* img) : QAccessibleWidget(img, QAccessible::Graphic) {}
    ImageBox* box() const { return static_cast<ImageBox*>(widget()); }
    QAccessible::Role role() const override
    {
        return box()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        return box()->isClickable() && box()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && box()->isClickable() && box()->isEnabled()) box()->click();
    }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::ImageBox") && object && object->isWidgetType())
        return new ImageBoxAccessible(static_cast<ImageBox*>(object));
    return nullptr;
}

} // namespace

ImageBox::ImageBox(QWidget* parent, bool stretch) : QWidget(parent), stretch_(stretch)
{
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ImageBox::setPicture(const picture::Picture& picture)
{
    picture_ = picture;
    cache_ = QImage();
    fitToPicture();
    update();
}

void ImageBox::setScale(double scale)
{
    if (scale == scale_) return;
    scale_ = scale;
    fitToPicture();
}

void ImageBox::fitToPicture()
{
    if (stretch_) return;
    const QSize natural = picture_.naturalSize();
    resize(natural.isEmpty() ? QSize(0, 0) : (QSizeF(natural) * scale_).toSize());
}

void ImageBox::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&ImageBox::clicked) && !clickable_) {
        clickable_ = true;
        // The keyboard reaches it; a mouse click does not leave a ring behind on a page that stays.
        setFocusPolicy(Qt::TabFocus);
    }
}

void ImageBox::keyPressEvent(QKeyEvent* event)
{
    if (!clickable_) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) click();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down: moveFocus(true); break;
    case Qt::Key_Left:
    case Qt::Key_Up: moveFocus(false); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void ImageBox::moveFocus(bool forward)
{
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        auto* img = qobject_cast<ImageBox*>(w);
        if (img && img->isClickable() && img->window() == window() && img->isVisible() && img->isEnabled()) {
            img->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ImageBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ImageBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ImageBox::resizeEvent(QResizeEvent*) { cache_ = QImage(); }

// A hidden picture keeps neither its drawing nor its pixels: the main menu stays loaded behind every
// page of the lesson, a page opens the word list on top of itself, and the strings picture page holds
// the inside of the piano hidden until it is asked for.
void ImageBox::hideEvent(QHideEvent*)
{
    cache_ = QImage();
    picture_.letGoOfPixels();
}

void ImageBox::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (!visible) {
        cache_ = QImage();
        picture_.letGoOfPixels();
    }
}

void ImageBox::paintEvent(QPaintEvent*)
{
    // A bordered picture is drawn inside its one-pixel frame, so the frame stays visible.
    const QRect area = border_ ? rect().adjusted(1, 1, -1, -1) : rect();
    QPainter painter(this);
    if (!picture_.isNull() && area.width() > 0 && area.height() > 0) {
        const qreal dpr = devicePixelRatioF();
        const QSize pixels(qRound(area.width() * dpr), qRound(area.height() * dpr));
        if (cache_.isNull() || cache_.size() != pixels) cache_ = picture_.render(pixels);
        painter.drawImage(QRectF(area), cache_);
    }
    if (border_) {
        painter.setPen(QColor(0, 0, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        // A ring a child sees at a glance on the light backgrounds: dark blue with a white inner edge,
        // as thick as the screen is scaled.
        const qreal ring = std::max(3.0, 3.0 * scale_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0x00, 0x33, 0xCC), ring));
        painter.drawRect(QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
        painter.setPen(QPen(Qt::white, ring / 3));
        painter.drawRect(QRectF(rect()).adjusted(ring * 7 / 6, ring * 7 / 6, -ring * 7 / 6, -ring * 7 / 6));
    }
}

void ImageBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) Q_EMIT clicked();
}

} // namespace ui

namespace ui {
namespace {

// The combo box's list of words. The combo box alone tells a screen reader which word the keyboard
// reached, and only while its field has the focus; the list's own report would pull the reader onto a
// word at every move of the current row, also after the keyboard has gone elsewhere.
class WordListView : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QAbstractItemView::currentChanged(current, previous);
    }
};

} // namespace

ComboBox::ComboBox(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), list_(new WordListView(this))
{
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    // The field's caret takes its first place now: taken as the field first gets the keyboard, Qt
    // reports a caret move before the focus, and a screen reader then moves onto the field without a
    // word.
    edit_->setCursorPosition(0);
    edit_->installEventFilter(this);
    connect(list_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) { pick(list_->row(item)); });
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        list_->clearSelection();
        typedMatch_ = -1;
        if (!typed.isEmpty()) {
            for (int i = 0; i < list_->count(); ++i) {
                if (list_->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
                    list_->scrollToItem(list_->item(i), QAbstractItemView::PositionAtTop);
                    typedMatch_ = i;
                    break;
                }
            }
        }
        // A screen reader says which word the typed letters reach, as a sighted child sees the list move.
        announceOn(edit_, typed.isEmpty()    ? QString()
                          : typedMatch_ >= 0 ? list_->item(typedMatch_)->text()
                                             : QStringLiteral("geen woord met deze letters"));
        showReaderWord(typedMatch_);
        Q_EMIT changed();
    });
}

void ComboBox::resizeEvent(QResizeEvent*)
{
    const int editHeight = edit_->sizeHint().height();
    edit_->setGeometry(0, 0, width(), editHeight);
    list_->setGeometry(0, editHeight, width(), height() - editHeight);
}

QString ComboBox::text() const { return edit_->text(); }

void ComboBox::setText(const QString& text)
{
    edit_->setText(text);
    list_->clearSelection();
    typedMatch_ = -1;
    showReaderWord(-1); // a cleared or new text leaves the word the reader was on
    Q_EMIT changed();
}

int ComboBox::listIndex() const
{
    const QModelIndexList picked = list_->selectionModel()->selectedIndexes();
    return picked.isEmpty() ? -1 : picked.first().row();
}

void ComboBox::setListIndex(int index) { pick(index); }

void ComboBox::addItem(const QString& item)
{
    list_->addItem(item);
    // The list has a current word from its first one on, so nothing that asks for its current row
    // (a reader's view of it included) is ever answered with an empty one.
    if (list_->count() == 1)
        list_->selectionModel()->setCurrentIndex(list_->model()->index(0, 0), QItemSelectionModel::NoUpdate);
}

int ComboBox::count() const { return list_->count(); }

void ComboBox::pick(int index)
{
    if (index < 0 || index >= list_->count()) return;
    list_->selectionModel()->select(list_->model()->index(index, 0), QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->item(index));
    edit_->setText(list_->item(index)->text());
    showReaderWord(index);
    Q_EMIT clicked();
}

void ComboBox::showReaderWord(int row)
{
    // The word the keyboard reached becomes the list's current one, so the list shows where the child
    // is. A screen reader is sent to it only while the edit field has the focus (with no word reached,
    // back to the field); once the keyboard has gone elsewhere no word claims the focus.
    readerWord_ = row;
    if (row >= 0)
        list_->selectionModel()->setCurrentIndex(list_->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    if (!edit_->hasFocus()) return;
    QAccessibleEvent event(row >= 0 ? static_cast<QWidget*>(list_) : edit_, QAccessible::Focus);
    if (row >= 0) event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

int ComboBox::readerWord() const { return edit_->hasFocus() && readerWord_ < list_->count() ? readerWord_ : -1; }

void ComboBox::takeTypingFrom(QWidget* other) { other->installEventFilter(this); }

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ && event->type() == QEvent::KeyPress) {
        // Letters typed while a neighbouring button has the focus are meant for the search field.
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && typed.size() == 1 && typed.front().isLetterOrNumber() && isVisible() && isEnabled()) {
            edit_->setFocus(Qt::OtherFocusReason);
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), typed, key->isAutoRepeat());
            QCoreApplication::sendEvent(edit_, &copy);
            return true;
        }
        return false;
    }
    if (watched == edit_ && event->type() == QEvent::FocusOut) readerWord_ = -1;

    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int rows = list_->count();
        const int page = std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)) - 1);
        const int at = listIndex();
        // With nothing picked yet, the keys start where typing left the list: Down picks the first
        // word with the typed letters, Up the word just before it.
        const int from = at >= 0 ? at : typedMatch_;
        int to = -2;
        switch (key->key()) {
        case Qt::Key_Down: to = from < 0 ? 0 : at < 0 ? from : from + 1; break;
        case Qt::Key_Up: to = from < 0 ? 0 : from - 1; break;
        case Qt::Key_PageDown: to = from < 0 ? 0 : at < 0 ? from + page - 1 : from + page; break;
        case Qt::Key_PageUp: to = from < 0 ? 0 : from - page; break;
        case Qt::Key_Escape: setText(QString()); return true;
        default: break;
        }
        if (to != -2) {
            if (rows > 0) pick(std::clamp(to, 0, rows - 1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
