// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/Screen.h"

#include "host/Log.h"
#include "host/Runtime.h"

#include <QCloseEvent>
#include <QAbstractScrollArea>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace host {
namespace {

QString withoutAccessKey(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.trimmed();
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

} // namespace

Screen::Screen(const char* className, const QString& caption, std::uint32_t background, Window window, Twips size)
    : QWidget(nullptr), className_(className), window_(window), size_(size)
{
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(caption);
    setAccessibleName(caption);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour(background));
    setPalette(pal);
    setAutoFillBackground(true);
    switch (window_) {
    case Window::Maximised:
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        break;
    case Window::MaximisedWithControlBox:
        setWindowFlags(Qt::Window);
        break;
    case Window::Splash:
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        setFixedSize(size_.toPx().size());
        break;
    }
}

Screen::~Screen() = default;

void Screen::ensureLoaded()
{
    if (loaded_ || unloaded_) return;
    loaded_ = true;
    build();
    stackControlsAbovePictures(this);
    Load();
    // Timers count from the load, as the old ones did.
    if (!unloaded_) {
        const auto timers = findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        for (QTimer* t : timers) t->start();
    }
}

void Screen::show()
{
    ensureLoaded();
    if (unloaded_ || isVisible()) return;
    if (window_ == Window::Splash) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            move(area.center() - rect().center());
        }
        QWidget::show();
    } else {
        // Fill the screen even where no window manager maximises windows (a kiosk session, Xvfb).
        if (const QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
        QWidget::show();
    }
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    activateWindow();
    focusFirstControl();
    shownOnce_ = true;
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
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

QWidget* Screen::control(const QString& name)
{
    ensureLoaded();
    auto* w = findChild<QWidget*>(name);
    if (!w) qCWarning(lcScreens) << objectName() << "has no control" << name;
    return w;
}

QTimer* Screen::timer(const QString& name)
{
    ensureLoaded();
    return findChild<QTimer*>(name);
}

QString Screen::text(const QString& name)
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

void Screen::setText(const QString& name, const QString& value)
{
    QWidget* w = control(name);
    if (auto* t = qobject_cast<TextBox*>(w)) t->setText(value);
    else if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(value);
    else if (auto* c = qobject_cast<ComboBox*>(w)) c->setText(value);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(value);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(value);
}

void Screen::setPicture(const QString& name, const Picture& picture)
{
    if (auto* img = qobject_cast<ImageBox*>(control(name))) img->setPicture(picture);
}

void Screen::setEnabledOf(const QString& name, bool enabled)
{
    if (QWidget* w = control(name)) w->setEnabled(enabled);
}

void Screen::setVisibleOf(const QString& name, bool visible)
{
    if (QWidget* w = control(name)) w->setVisible(visible);
}

bool Screen::isVisibleOf(const QString& name)
{
    QWidget* w = control(name);
    return w && !w->isHidden();
}

bool Screen::isEnabledOf(const QString& name)
{
    QWidget* w = control(name);
    return w && w->isEnabled();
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
    l->setGeometry(at.toPx());
    l->setAccessibleName(caption.trimmed());
    return l;
}

Label* Screen::autoLabel(const char* name, const QString& caption, int left, int top, const QFont& font,
                         std::uint32_t fg, QWidget* parent)
{
    Label* l = label(name, caption, {left, top, 0, 0}, font, fg, Qt::AlignHCenter, parent);
    l->setWordWrap(false);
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
    if (style.readOnly) t->setTextInteractionFlags(Qt::TextSelectableByMouse);
    t->setText(text);
    t->setGeometry(at.toPx());
    t->setAccessibleName(QString::fromLatin1(name));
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
    t->setGeometry(at.toPx());
    t->setAccessibleName(QString::fromLatin1(name));
    return t;
}

TextLine* Screen::hiddenText(const char* name, Twips at, const QString& text)
{
    auto* t = new TextLine(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(at.toPx());
    t->setText(text);
    t->setVisible(false);
    return t;
}

Button* Screen::button(const char* name, const QString& caption, Twips at, const QFont& font,
                       std::optional<std::uint32_t> face)
{
    auto* b = new Button(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setFont(font);
    if (face) b->setFaceColour(colour(*face));
    b->setGeometry(at.toPx());
    b->setAccessibleName(withoutAccessKey(caption));
    return b;
}

ImageBox* Screen::image(const char* name, Twips at, bool stretch, const QString& accessibleName,
                        const Picture& picture, bool border, QWidget* parent)
{
    auto* img = new ImageBox(holder(parent), stretch);
    img->setObjectName(QString::fromLatin1(name));
    img->setGeometry(at.toPx());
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
    f->setGeometry(at.toPx());
    return f;
}

QTimer* Screen::addTimer(const char* name, int interval)
{
    auto* t = new QTimer(this);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
}

void Screen::closeEvent(QCloseEvent* event)
{
    // Only the window's own close button (or the window manager) gets here: the designed ways off a
    // screen never close it. A screen without a control box cannot be closed that way at all.
    event->ignore();
    if (window_ == Window::MaximisedWithControlBox && !unloaded_) closeByWindow();
}

} // namespace host
