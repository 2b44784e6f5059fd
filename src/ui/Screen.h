// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A screen: a class whose instances are created unloaded, load implicitly
// (designed controls, then the Load handler) on the first show, hide or control access, and go away
// with unload(). Controls are reached by their designed names.

#include "ui/Controls.h"
#include "ui/Design.h"
#include "picture/Picture.h"

#include <QTimer>
#include <QWidget>
#include <optional>

class QTimer;
class QFrame;

namespace ui {

// A designed control's name. Screens declare every name they reach as a constant (HOST_CONTROL_NAME) and use
// that constant both to create the control and to reach it; the access functions below take nothing else, so
// a misspelt name does not compile and the two places cannot drift apart.
class ControlName {
public:
    explicit ControlName(const char* name) : name_(name) {}
    explicit ControlName(QByteArray name) : name_(std::move(name)) {}
    explicit ControlName(const QString& name) : name_(name.toLatin1()) {}
    // The builders take the plain name; valid as long as this name lives.
    operator const char*() const { return name_.constData(); }
    QString toString() const { return QString::fromLatin1(name_); }

private:
    QByteArray name_;
};

// Declares a class's constant for the control of that name: HOST_CONTROL_NAME(cmdUit) names "cmdUit".
#define HOST_CONTROL_NAME(id)                                                                                          \
    static inline const ::ui::ControlName id { QByteArrayLiteral(#id) }

class Screen : public QWidget {
    Q_OBJECT
public:
    enum class Window {
        Maximised,               // full screen, no control box
        MaximisedWithControlBox, // the help page: the window's own buttons stay
        Splash,                  // a small centred dialog without title bar or taskbar entry
    };

    ~Screen() override;

    // Show: loads if needed, makes the screen visible, modeless and without owner; returns at once.
    void show();
    // Hide: loads if needed, makes it invisible; its controls keep their values.
    void hide();
    // Unload: the screen and its controls go; safe inside the screen's own handler.
    void unload();
    bool isLoaded() const { return loaded_; }
    bool isUnloaded() const { return unloaded_; }
    // Creates the designed controls and runs Load, if that has not happened yet.
    void ensureLoaded();
    // Gives the keyboard to the first control in tab order unless a usable control already has it,
    // so Enter and the arrow keys work as soon as the screen appears.
    void focusFirstControl();

    // Access by name, as the hand-offs use it ("Text" of txtInfo, "Picture" of imgInstrument …).
    // Each access loads the screen first.
    QWidget* control(const ControlName& name);
    template <class T> T* find(const ControlName& name) { return qobject_cast<T*>(control(name)); }
    QString text(const ControlName& name);
    void setText(const ControlName& name, const QString& value);
    void setPicture(const ControlName& name, const picture::Picture& picture);
    void setEnabledOf(const ControlName& name, bool enabled);
    void setVisibleOf(const ControlName& name, bool visible);
    bool isVisibleOf(const ControlName& name);
    bool isEnabledOf(const ControlName& name);
    // Gives the keyboard to the named control.
    void focusOn(const ControlName& name);
    // Tab goes from first to second (and second takes first's place before whatever followed it).
    static void tabFrom(QWidget* first, QWidget* second);
    // What a screen reader calls the named control.
    void setAccessibleNameOf(const ControlName& name, const QString& accessibleName);
    QTimer* timer(const ControlName& name);

    // Where the design lands in this window now; follows the window's size.
    const Stage& stage() const { return stage_; }

protected:
    Screen(const char* className, const QString& caption, std::uint32_t background, Window window = Window::Maximised,
           Twips size = {0, 0, 0, 0});

    // Declares the controls with their designed values; runs once per load.
    virtual void build() = 0;
    // The screen's Load handler, for the screens that have one.
    virtual void Load() {}
    // Runs as the screen goes, before its controls do (its Unload handler).
    virtual void Unloading() {}
    // What the window's own close button does (only a screen with a control box has one).
    virtual void closeByWindow() {}
    // A screen whose timed step is about what the child sees (the splash) starts its timers when it
    // is first painted, not when it loads: on a busy machine the first paint can come seconds later.
    virtual bool timersFromFirstPaint() const { return false; }
    bool event(QEvent* event) override;

    // Declaration helpers, in design units. parent defaults to the screen itself.
    Label* label(const char* name, const QString& caption, Twips at, const QFont& font, std::uint32_t colour,
                 Qt::Alignment align = Qt::AlignLeft, QWidget* parent = nullptr);
    // A label sized to its text (AutoSize), its left and top at the given place.
    Label* autoLabel(const char* name, const QString& caption, int left, int top, const QFont& font,
                     std::uint32_t colour, QWidget* parent = nullptr);
    struct TextStyle {
        std::uint32_t colour = colours::Red;
        std::uint32_t background = colours::LightYellow;
        bool border = true;
        bool scrollBar = true;
        bool readOnly = true;
        QString accessibleName = QStringLiteral("uitleg"); // what the box holds, for screen readers
    };
    TextBox* textBox(const char* name, const QString& text, Twips at, const QFont& font, TextStyle style);
    TextLine* textLine(const char* name, Twips at, const QFont& font, std::uint32_t colour, std::uint32_t background,
                       int maxLength = 0, Qt::Alignment align = Qt::AlignLeft);
    // An invisible text box used as a register or a store.
    TextLine* hiddenText(const char* name, Twips at, const QString& text = {});
    // An invisible list used as a store of lines, kept in step with a visible list by index.
    ListBox* hiddenList(const char* name);
    // A combo box whose list is always open, in red on light yellow like the other text fields.
    ComboBox* comboBox(const char* name, Twips at, const QFont& font, const QString& accessibleName,
                       const QString& fieldName);
    Button* button(const char* name, const QString& caption, Twips at, const QFont& font,
                   std::optional<std::uint32_t> face = std::nullopt);
    ImageBox* image(const char* name, Twips at, bool stretch, const QString& accessibleName,
                    const picture::Picture& picture = {}, bool border = false, QWidget* parent = nullptr);
    QFrame* frame(const char* name, Twips at, std::uint32_t background);
    // A picture that does something on a click shows the pointing hand over it.
    static void showsHand(ImageBox* picture);
    // A name that lies over pictures: one line, on top of them, and a click on it reaches the picture.
    static void nameOverPictures(Label* caption);
    QTimer* addTimer(const char* name, int interval);
    // A key that clicks a button of this screen, as its access key would, without changing its caption.
    void clickOnKey(const ControlName& button, Qt::Key key);
    // Enter on a text to read presses a button of this screen (the introduction's "Verder").
    void enterPresses(const ControlName& text, const ControlName& button);
    // Puts a control at its designed place and keeps it there, scaled, whatever the window's size;
    // its font (set before) scales with it unless scaleFont is false.
    void place(QWidget* control, Twips at, bool scaleFont = true);

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* holder(QWidget* parent) { return parent ? parent : this; }
    // The stage this window should have at its current (or, before it is shown, its coming) size.
    Stage wantedStage() const;
    void applyStage(const Stage& stage);
    void placeOne(QWidget* control) const;
    // Clickable pictures join the keyboard order after the designed controls, in reading order.
    void chainPictures();
    // Texts to read come after the buttons: Tab goes to what can be pressed first.
    void chainTextsAfterButtons();
    Stage stage_;
    Window window_;
    Twips size_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool painted_ = false;
    void startTimers();
};

// Runs a handler of the screen at each tick of one of its timers.
template <class S> void onTick(QTimer* timer, S* screen, void (S::*handler)())
{
    QObject::connect(timer, &QTimer::timeout, screen, [screen, handler] { (screen->*handler)(); });
}

} // namespace ui
