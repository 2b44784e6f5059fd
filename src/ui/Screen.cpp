// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Screen.h"

#include "platform/Log.h"
#include "ui/Accessible.h"
#include "ui/Runtime.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QAbstractScrollArea>
#include <QFrame>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <algorithm>

namespace ui {
namespace {

// What a control remembers of its design, so a new window size can place it again.
constexpr char kTwips[] = "musivero_twips";   // QRect of twips
constexpr char kFontPx[] = "musivero_fontPx"; // designed pixel size of its font
constexpr char kFit[] = "musivero_fit";       // its size follows its text

// A caption as a screen reader should say it: no access-key mark, and a word the caption breaks over
// two lines ("WOORDEN- LIJST") read as the one word it is.
QString withoutAccessKey(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    static const QRegularExpression wrapHyphen(QStringLiteral("(\\p{L})- +(\\p{L})"));
    caption.replace(wrapHyphen, QStringLiteral("\\1\\2"));
    return caption.simplified();
}

// A scroll bar is named after the panel it scrolls, so a screen reader says which one it is.
void nameScrollBars(QAbstractScrollArea* area, const QString& panel)
{
    area->verticalScrollBar()->setAccessibleName(QStringLiteral("schuifbalk van ") + panel);
    area->horizontalScrollBar()->setAccessibleName(QStringLiteral("schuifbalk van ") + panel);
}

void paint(QWidget* w, std::uint32_t fg, std::optional<std::uint32_t> bg, QPalette::ColorRole bgRole)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour(fg));
    pal.setColor(QPalette::Text, colour(fg));
    pal.setColor(QPalette::ButtonText, colour(fg));
    if (bg) pal.setColor(bgRole, colour(*bg));
    w->setPalette(pal);
}

// What a child presses or types into; everything else (pictures, labels, frames) is scenery.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const ComboBox*>(w);
}

// Pictures and labels are drawn beneath buttons, text boxes and lists, so a picture that reaches over
// a button never takes its click. Both groups keep their own order.
void stackControlsAbovePictures(QWidget* container)
{
    const auto children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (isControl(child)) child->raise();
        else if (qobject_cast<QFrame*>(child) && !qobject_cast<QLabel*>(child)) stackControlsAbovePictures(child);
    }
}

// A label or caption that does not show whole in its box at this scale (the pixel sizes of font and
// box round apart) takes its font a pixel smaller until it does, down to two thirds of its size.
void shrinkTextToFit(QWidget* control)
{
    auto* label = qobject_cast<Label*>(control);
    auto* button = qobject_cast<Button*>(control);
    if ((!label && !button) || control->property(kFit).toBool() || control->width() <= 0) return;
    const auto fits = [&](const QFont& f) { return label ? label->textFits(f) : button->captionFits(f); };
    QFont f = control->font();
    const int wanted = f.pixelSize();
    if (wanted <= 0 || fits(f)) return;
    for (int size = wanted - 1; size >= std::max(1, wanted * 2 / 3); --size) {
        f.setPixelSize(size);
        if (fits(f)) break;
    }
    control->setFont(f);
}

} // namespace

Screen::Screen(const char* className, const QString& caption, std::uint32_t background, Window window, Twips size)
    : QWidget(nullptr), window_(window), size_(size)
{
    installAccessibility();
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(caption);
    setAccessibleName(caption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour(background));
    setPalette(pal);
    setAutoFillBackground(true);
    switch (window_) {
    case Window::Maximised: setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint); break;
    case Window::MaximisedWithControlBox: setWindowFlags(Qt::Window); break;
    case Window::Splash: setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint); break;
    }
}

Screen::~Screen() = default;

void Screen::ensureLoaded()
{
    if (loaded_ || unloaded_) return;
    loaded_ = true;
    stage_ = wantedStage();
    if (window_ == Window::Splash) setFixedSize(stage_.toPx(size_, false).size());
    build();
    stackControlsAbovePictures(this);
    chainTextsAfterButtons();
    chainPictures();
    Load();
    // Timers count from the load, so a screen's timed step comes the same time after it appears.
    if (!timersFromFirstPaint()) {
        startTimers();
    } else {
        // Should no paint ever come (a display that never shows the window), the program still goes on.
        QTimer::singleShot(20000, this, [this] {
            if (!painted_) startTimers();
        });
    }
}

void Screen::startTimers()
{
    if (unloaded_) return;
    const auto timers = findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    for (QTimer* t : timers)
        if (!t->isActive()) t->start();
}

bool Screen::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !painted_ && loaded_) {
        painted_ = true;
        if (timersFromFirstPaint()) startTimers();
    }
    return handled;
}

void Screen::show()
{
    ensureLoaded();
    if (unloaded_ || isVisible()) return;
    if (QScreen* target = scaling::targetScreen(); target && !isVisible()) setScreen(target);
    const QRect area = scaling::screenArea();
    if (window_ == Window::Splash) {
        // The splash keeps its designed size relative to the design, on whatever screen.
        applyStage(wantedStage());
        setFixedSize(stage_.toPx(size_, false).size());
        move(area.center() - rect().center());
        QWidget::show();
    } else if (scaling::windowed()) {
        resize(wantedStage().toPx({0, 0, kDesignWidth, kDesignHeight}, false).size());
        move(area.center() - rect().center());
        setWindowState(windowState() & ~Qt::WindowMaximized);
        QWidget::show();
    } else {
        // Fill the screen even where no window manager maximises windows (a kiosk session, Xvfb).
        setGeometry(area);
        setWindowState(windowState() | Qt::WindowMaximized);
        QWidget::show();
    }
    applyStage(wantedStage());
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    focusFirstControl();
    if (Runtime::exists() && Runtime::get().isDefault(*this)) Runtime::get().releaseHiddenSiblings(*this);
}

void Screen::hide()
{
    ensureLoaded();
    if (unloaded_) return;
    QWidget::hide();
}

void Screen::unload()
{
    if (unloaded_) return;
    unloaded_ = true;
    if (loaded_) Unloading();
    QWidget::hide();
    const auto timers = findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    for (QTimer* t : timers) t->stop();
    if (Runtime::exists()) Runtime::get().forget(*this);
    deleteLater();
}

void Screen::focusFirstControl()
{
    if (QWidget* f = focusWidget(); f && f->isVisible() && f->isEnabled()) return;
    // A text to read takes Tab, but it is not where the keyboard starts: Enter there does nothing.
    const auto readOnlyText = [](QWidget* w) {
        auto* t = qobject_cast<QPlainTextEdit*>(w);
        return t && t->isReadOnly();
    };
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this && w->isVisibleTo(this) && w->isEnabled()
            && !readOnlyText(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QWidget* Screen::control(const ControlName& name)
{
    ensureLoaded();
    auto* w = findChild<QWidget*>(name.toString());
    if (!w) qCWarning(lcScreens) << objectName() << "has no control" << name.toString();
    return w;
}

QTimer* Screen::timer(const ControlName& name)
{
    ensureLoaded();
    return findChild<QTimer*>(name.toString());
}

QString Screen::text(const ControlName& name)
{
    QWidget* w = control(name);
    if (auto* t = qobject_cast<TextBox*>(w)) return t->text();
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
    if (auto* c = qobject_cast<ComboBox*>(w)) return c->text();
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentItem() ? l->currentItem()->text() : QString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

void Screen::setText(const ControlName& name, const QString& value)
{
    QWidget* w = control(name);
    if (auto* t = qobject_cast<TextBox*>(w)) t->setText(value);
    else if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(value);
    else if (auto* c = qobject_cast<ComboBox*>(w)) c->setText(value);
    else if (auto* l = qobject_cast<QLabel*>(w)) {
        // A reader names the label by what it shows, unless it was given a name of its own.
        if (l->accessibleName() == l->text().simplified()) l->setAccessibleName(value.simplified());
        l->setText(value);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(value);
    // A new caption may need a smaller font.
    if ((qobject_cast<Label*>(w) || qobject_cast<Button*>(w)) && w->property(kTwips).isValid()) placeOne(w);
}

void Screen::setPicture(const ControlName& name, const picture::Picture& picture)
{
    if (auto* img = qobject_cast<ImageBox*>(control(name))) img->setPicture(picture);
}

void Screen::setEnabledOf(const ControlName& name, bool enabled)
{
    if (QWidget* w = control(name)) w->setEnabled(enabled);
}

void Screen::setVisibleOf(const ControlName& name, bool visible)
{
    if (QWidget* w = control(name)) w->setVisible(visible);
}

bool Screen::isVisibleOf(const ControlName& name)
{
    QWidget* w = control(name);
    return w && !w->isHidden();
}

bool Screen::isEnabledOf(const ControlName& name)
{
    QWidget* w = control(name);
    return w && w->isEnabled();
}

void Screen::focusOn(const ControlName& name)
{
    if (QWidget* w = control(name)) w->setFocus();
}

void Screen::tabFrom(QWidget* first, QWidget* second) { QWidget::setTabOrder(first, second); }

void Screen::setAccessibleNameOf(const ControlName& name, const QString& accessibleName)
{
    if (QWidget* w = control(name)) w->setAccessibleName(accessibleName);
}

void Screen::showsHand(ImageBox* picture) { picture->setCursor(Qt::PointingHandCursor); }

void Screen::nameOverPictures(Label* caption)
{
    caption->setWordWrap(false);
    caption->raise();
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Label* Screen::label(const char* name, const QString& caption, Twips at, const QFont& font, std::uint32_t fg,
                     Qt::Alignment align, QWidget* parent)
{
    auto* l = new Label(holder(parent));
    l->setObjectName(QString::fromLatin1(name));
    l->setText(caption);
    l->setFont(font);
    l->setAlignment(align | Qt::AlignTop);
    paint(l, fg, std::nullopt, QPalette::Window);
    place(l, at);
    l->setAccessibleName(caption.simplified());
    return l;
}

Label* Screen::autoLabel(const char* name, const QString& caption, int left, int top, const QFont& font,
                         std::uint32_t fg, QWidget* parent)
{
    Label* l = label(name, caption, {left, top, 0, 0}, font, fg, Qt::AlignHCenter, parent);
    l->setWordWrap(false);
    l->setProperty(kFit, true);
    l->resize(l->sizeHint());
    return l;
}

TextBox* Screen::textBox(const char* name, const QString& text, Twips at, const QFont& font, TextStyle style)
{
    auto* t = new TextBox(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setFont(font);
    paint(t, style.colour, style.background, QPalette::Base);
    t->setFrameStyle(style.border ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    t->setVerticalScrollBarPolicy(style.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setReadOnly(style.readOnly);
    // A text to read keeps a caret the arrow and page keys move line by line, so a screen reader
    // follows it and reads each line; it shows only while the box has the focus.
    if (style.readOnly) t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    t->setText(text);
    place(t, at);
    t->setAccessibleName(style.accessibleName);
    nameScrollBars(t, style.accessibleName);
    return t;
}

TextLine* Screen::textLine(const char* name, Twips at, const QFont& font, std::uint32_t fg, std::uint32_t bg,
                           int maxLength, Qt::Alignment align)
{
    auto* t = new TextLine(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setFont(font);
    paint(t, fg, bg, QPalette::Base);
    if (maxLength > 0) t->setMaxLength(maxLength);
    t->setAlignment(align | Qt::AlignVCenter);
    place(t, at);
    return t;
}

TextLine* Screen::hiddenText(const char* name, Twips at, const QString& text)
{
    auto* t = new TextLine(this);
    t->setObjectName(QString::fromLatin1(name));
    place(t, at, false);
    t->setText(text);
    t->setVisible(false);
    hideFromReaders(t);
    return t;
}

ListBox* Screen::hiddenList(const char* name)
{
    auto* l = new ListBox(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setVisible(false);
    hideFromReaders(l);
    place(l, {0, 0, 0, 0}); // a store, never seen
    return l;
}

ComboBox* Screen::comboBox(const char* name, Twips at, const QFont& font, const QString& accessibleName,
                           const QString& fieldName)
{
    auto* c = new ComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(accessibleName);
    c->editField()->setAccessibleName(fieldName);
    c->list()->setAccessibleName(accessibleName);
    c->setFont(font);
    for (QWidget* part : {static_cast<QWidget*>(c->editField()), static_cast<QWidget*>(c->list())}) {
        QPalette pal = part->palette();
        pal.setColor(QPalette::Base, colour(colours::LightYellow));
        pal.setColor(QPalette::Text, colour(colours::Red));
        part->setPalette(pal);
    }
    place(c, at);
    c->list()->setUniformItemSizes(true);
    nameScrollBars(c->list(), accessibleName);
    return c;
}

Button* Screen::button(const char* name, const QString& caption, Twips at, const QFont& font,
                       std::optional<std::uint32_t> face)
{
    auto* b = new Button(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setFont(font);
    if (face) b->setFaceColour(colour(*face));
    place(b, at);
    b->setAccessibleName(withoutAccessKey(caption));
    return b;
}

ImageBox* Screen::image(const char* name, Twips at, bool stretch, const QString& accessibleName,
                        const picture::Picture& picture, bool border, QWidget* parent)
{
    auto* img = new ImageBox(holder(parent), stretch);
    img->setObjectName(QString::fromLatin1(name));
    place(img, at, false);
    img->setAccessibleName(accessibleName);
    img->setBorder(border);
    if (!picture.isNull()) img->setPicture(picture);
    return img;
}

QFrame* Screen::frame(const char* name, Twips at, std::uint32_t background)
{
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour(background));
    f->setPalette(pal);
    f->setAutoFillBackground(true);
    place(f, at, false);
    return f;
}

QTimer* Screen::addTimer(const char* name, int interval)
{
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
}

void Screen::place(QWidget* control, Twips at, bool scaleFont)
{
    control->setProperty(kTwips, QRect(at.left, at.top, at.width, at.height));
    if (scaleFont && control->font().pixelSize() > 0) control->setProperty(kFontPx, control->font().pixelSize());
    placeOne(control);
}

void Screen::placeOne(QWidget* control) const
{
    const QRect t = control->property(kTwips).toRect();
    if (const QVariant px = control->property(kFontPx); px.isValid()) {
        QFont f = control->font();
        const int size = stage_.fontPx(px.toDouble());
        if (f.pixelSize() != size) {
            f.setPixelSize(size);
            control->setFont(f);
        }
    }
    // Controls inside a frame count from the frame's corner, which already carries the offset.
    const QRect at = stage_.toPx({t.x(), t.y(), t.width(), t.height()}, control->parentWidget() == this);
    auto* img = qobject_cast<ImageBox*>(control);
    if (img) img->setScale(stage_.factor);
    if (control->property(kFit).toBool()) {
        control->move(at.topLeft());
        control->resize(control->sizeHint());
    } else if (img && !img->stretch()) {
        control->move(at.topLeft()); // its size is its picture's, scaled
    } else {
        control->setGeometry(at);
    }
    shrinkTextToFit(control);
}

Stage Screen::wantedStage() const
{
    if (window_ == Window::Splash) return {scaling::screenFactor(), {}};
    if (isVisible()) return scaling::fit(size());
    if (scaling::windowed()) return {scaling::fixedFactor().value_or(1.0), {}};
    return scaling::fit(scaling::screenArea().size());
}

void Screen::applyStage(const Stage& stage)
{
    if (stage == stage_) return;
    stage_ = stage;
    if (!loaded_) return;
    const auto controls = findChildren<QWidget*>();
    for (QWidget* w : controls)
        if (w->property(kTwips).isValid()) placeOne(w);
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A hidden screen keeps the stage of the window it will get; Qt may size it before it shows.
    if (window_ != Window::Splash && isVisible()) applyStage(scaling::fit(event->size()));
}

void Screen::chainPictures()
{
    std::vector<ImageBox*> pictures;
    for (ImageBox* img : findChildren<ImageBox*>())
        if (img->isClickable() && img->property(kTwips).isValid()) pictures.push_back(img);
    if (pictures.empty()) return;
    // Reading order: rows from the top, a picture starting a new row once it begins below the middle
    // of the row's first picture; left to right within a row.
    const auto twips = [](const ImageBox* img) { return img->property(kTwips).toRect(); };
    std::stable_sort(pictures.begin(), pictures.end(),
                     [&](const ImageBox* a, const ImageBox* b) { return twips(a).top() < twips(b).top(); });
    std::vector<std::vector<ImageBox*>> rows;
    for (ImageBox* img : pictures) {
        if (rows.empty() || twips(img).top() > twips(rows.back().front()).center().y()) rows.emplace_back();
        rows.back().push_back(img);
    }
    pictures.clear();
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [&](const ImageBox* a, const ImageBox* b) { return twips(a).left() < twips(b).left(); });
        pictures.insert(pictures.end(), row.begin(), row.end());
    }
    // After the last control of the designed order.
    QWidget* last = previousInFocusChain();
    while (last != this && std::find(pictures.begin(), pictures.end(), last) != pictures.end())
        last = last->previousInFocusChain();
    for (ImageBox* img : pictures) {
        if (last != this) QWidget::setTabOrder(last, img);
        last = img;
    }
}

void Screen::chainTextsAfterButtons()
{
    std::vector<QWidget*> texts;
    QWidget* last = this;
    QWidget* beforeLast = this;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<TextBox*>(w)) {
            texts.push_back(w);
        } else if (!qobject_cast<ImageBox*>(w)) {
            beforeLast = last;
            last = w;
        }
    }
    if (last == this) return;
    for (QWidget* text : texts) {
        // Qt leaves the order alone when the text would follow the chain's last control round the
        // end; placed before that control first, it moves.
        if (beforeLast != this) QWidget::setTabOrder(beforeLast, text);
        QWidget::setTabOrder(last, text);
        beforeLast = last;
        last = text;
    }
}

void Screen::clickOnKey(const ControlName& name, Qt::Key key)
{
    auto* target = find<QAbstractButton>(name);
    if (!target) return;
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, target, [target] {
        if (target->isVisible() && target->isEnabled()) target->click();
    });
}

namespace {
class EnterPresses : public QObject {
public:
    EnterPresses(QWidget* text, QAbstractButton* button) : QObject(text), button_(button) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !button_ || !button_->isVisible()
            || !button_->isEnabled())
            return false;
        button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};
} // namespace

void Screen::enterPresses(const ControlName& text, const ControlName& button)
{
    QWidget* t = control(text);
    auto* b = find<QAbstractButton>(button);
    if (t && b) t->installEventFilter(new EnterPresses(t, b));
}

void Screen::closeEvent(QCloseEvent* event)
{
    // Only the window's own close button (or the window manager) gets here: the designed ways off a
    // screen never close it. A screen without a control box cannot be closed that way at all.
    event->ignore();
    if (window_ == Window::MaximisedWithControlBox && !unloaded_) closeByWindow();
}

} // namespace ui
