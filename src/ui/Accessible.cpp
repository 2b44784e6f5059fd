// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessible.h"

#include "ui/Controls.h"
#include "ui/Screen.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace ui {
namespace {

constexpr char kUnspoken[] = "musivero_unspoken";
constexpr char kTitle[] = "musivero_spokenTitle";
constexpr char kDisplayOnly[] = "musivero_displayOnly";
constexpr char kSaid[] = "musivero_spokenText";

// What a reader meets inside a screen or a panel: the children the child can see, not the program's
// stores and not what is hidden for now (a hidden button pressed by a reader would still act).
QList<QWidget*> spokenChildren(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !isHiddenFromReaders(w)) children.append(w);
    }
    return children;
}

std::function<QString(const QString&)>& titleLookup()
{
    static std::function<QString(const QString&)> lookup;
    return lookup;
}

// A screen or a panel in it as a screen reader meets it: only what shows in it is there for a reader.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(QWidget* panel, QAccessible::Role role) : QAccessibleWidget(panel, role) {}
    int childCount() const override { return int(spokenChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = spokenChildren(widget());
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(spokenChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A screen: a window (a frame on AT-SPI) named by its own title line, with the program's caption (or the
// text it is read by as it opens) as its description.
class ScreenAccessible : public PanelAccessible {
public:
    explicit ScreenAccessible(QWidget* screen) : PanelAccessible(screen, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return spokenTitle(widget());
        if (t == QAccessible::Description) {
            const QString said = widget()->property(kSaid).toString();
            return said.isEmpty() ? widget()->windowTitle() : said;
        }
        return PanelAccessible::text(t);
    }
};

// The word list: one editable combo box, its field and its list inside.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    ComboBox* combo() const { return static_cast<ComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) return combo()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focused = combo()->editField()->hasFocus();
        return s;
    }
};

// One word of the word list. It holds the list and its row, not a model index, so it stays answerable
// (or plainly invalid) whatever happens to the list; it is focused only while the combo box says the
// reader is on it.
class WordAccessible : public QAccessibleInterface {
public:
    WordAccessible(QListWidget* list, int row) : list_(list), row_(row) {}
    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return list_ ? QAccessible::queryAccessibleInterface(list_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) return QString();
        return list_->item(row_)->text();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid() || !list_->isVisible()) return QRect();
        const QRect shown = list_->visualItemRect(list_->item(row_)) & list_->viewport()->rect();
        if (shown.isEmpty()) return QRect();
        return QRect(list_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.readOnly = true;
        s.selected = list_->item(row_)->isSelected();
        s.invisible = rect().isEmpty();
        const auto* combo = qobject_cast<const ComboBox*>(list_->parentWidget());
        s.focused = combo && combo->readerWord() == row_;
        return s;
    }

private:
    QPointer<QListWidget> list_;
    int row_;
};

// The word list's list as a screen reader meets it: its words, then the holder of its scroll bar. Qt's
// own view of a list is a table that places the scroll bar's holder at index -1 and has no cell there,
// and the AT-SPI bridge asks for that cell unchecked when a reader wants its row and column (the
// program crashed on it). Every index this one hands out names a word or a control that is there,
// every child it hands out it finds again, and it offers no table.
class WordListAccessible : public QAccessibleWidget {
public:
    explicit WordListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~WordListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(words_)) QAccessible::deleteAccessibleInterface(id);
    }
    QListWidget* list() const { return static_cast<QListWidget*>(widget()); }

    int childCount() const override { return list()->count() + int(controls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const int rows = list()->count();
        if (index < 0) return nullptr;
        if (index >= rows) {
            const QList<QWidget*> more = controls();
            return index - rows < more.size() ? QAccessible::queryAccessibleInterface(more.at(index - rows)) : nullptr;
        }
        if (const auto made = words_.constFind(index); made != words_.constEnd())
            if (QAccessibleInterface* word = QAccessible::accessibleInterface(made.value())) return word;
        auto* word = new WordAccessible(list(), index);
        words_.insert(index, QAccessible::registerAccessibleInterface(word));
        return word;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child) return -1;
        if (child->role() == QAccessible::ListItem) {
            const auto id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
            const int row = words_.key(id, -1);
            return row < list()->count() ? row : -1;
        }
        if (!child->object() || !child->object()->isWidgetType()) return -1;
        const int at = int(controls().indexOf(static_cast<QWidget*>(child->object())));
        return at < 0 ? -1 : list()->count() + at;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint inView = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (list()->viewport()->rect().contains(inView)) {
            const QModelIndex at = list()->indexAt(inView);
            return at.isValid() ? child(at.row()) : nullptr;
        }
        for (QWidget* w : controls())
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const auto* combo = qobject_cast<const ComboBox*>(list()->parentWidget());
        const int row = combo ? combo->readerWord() : -1;
        return row >= 0 ? child(row) : nullptr;
    }

private:
    // The list's own controls a reader meets: the holders of its scroll bars, not the surface the
    // words are drawn on (the words themselves stand for it).
    QList<QWidget*> controls() const
    {
        QList<QWidget*> found;
        for (QObject* o : list()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w != list()->viewport() && !w->isWindow() && !w->isHidden() && !isHiddenFromReaders(w))
                found.append(w);
        }
        return found;
    }
    mutable QHash<int, QAccessible::Id> words_;
};

// A store the program keeps out of sight: a list with no rows to offer, whatever it holds.
class StoreAccessible : public QAccessibleWidget {
public:
    explicit StoreAccessible(QWidget* store) : QAccessibleWidget(store, QAccessible::List) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
};

// A field that only shows a text: read as the text it shows, under the field's own name.
class DisplayAccessible : public QAccessibleWidget {
public:
    explicit DisplayAccessible(QWidget* field) : QAccessibleWidget(field, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        const QString shown = static_cast<QLineEdit*>(widget())->text().simplified();
        if (t == QAccessible::Name) return shown.isEmpty() ? widget()->accessibleName() : shown;
        if (t == QAccessible::Description) return widget()->accessibleName();
        if (t == QAccessible::Value) return shown;
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.focusable = false;
        return s;
    }
};

QAccessibleInterface* screenReaderViewFor(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("ui::Screen")) return new ScreenAccessible(w);
    // Plain panels inside a screen (a frame, a group of the game's parts).
    if ((className == QLatin1String("QFrame") || className == QLatin1String("QWidget")) && !w->isWindow()
        && qobject_cast<Screen*>(w->window()))
        return new PanelAccessible(w, className == QLatin1String("QFrame") ? QAccessible::Border : QAccessible::Client);
    if (className == QLatin1String("ui::ComboBox")) return new ComboBoxAccessible(w);
    if (className == QLatin1String("QListWidget") && qobject_cast<ComboBox*>(w->parentWidget()))
        return new WordListAccessible(static_cast<QListWidget*>(w));
    if (className == QLatin1String("ui::ListBox") && isHiddenFromReaders(w)) return new StoreAccessible(w);
    if (className == QLatin1String("QLineEdit") && w->property(kDisplayOnly).toBool()) return new DisplayAccessible(w);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(screenReaderViewFor), true);
    Q_UNUSED(installed);
}

void hideFromReaders(QWidget* control) { control->setProperty(kUnspoken, true); }

bool isHiddenFromReaders(const QWidget* control) { return control->property(kUnspoken).toBool(); }

void setSpokenTitle(QWidget* screen, const QString& title)
{
    if (screen->property(kTitle).toString() == title) return;
    screen->setProperty(kTitle, title);
    QAccessibleEvent event(screen, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void setTitles(std::function<QString(const QString& screenName)> lookup) { titleLookup() = std::move(lookup); }

QString spokenTitle(const QWidget* screen)
{
    if (const QString set = screen->property(kTitle).toString(); !set.isEmpty()) return set;
    if (titleLookup())
        if (const QString listed = titleLookup()(screen->objectName()); !listed.isEmpty()) return listed;
    // The heading: the highest label on the screen below the program's own title line, which every
    // screen shares and which says nothing about this one.
    const QLabel* heading = nullptr;
    for (QObject* o : screen->children()) {
        const auto* l = qobject_cast<const QLabel*>(o);
        if (!l || l->isHidden() || isHiddenFromReaders(l) || l->objectName() == QLatin1String("lblReken")) continue;
        if (l->text().simplified().isEmpty()) continue;
        if (!heading || l->geometry().top() < heading->geometry().top()) heading = l;
    }
    return heading ? heading->text().simplified() : screen->windowTitle();
}

void readableByKeyboard(QWidget* text) { text->setFocusPolicy(Qt::TabFocus); }

void setSpokenText(QWidget* screen, const QString& text) { screen->setProperty(kSaid, text); }

void showAsText(QLineEdit* field)
{
    field->setProperty(kDisplayOnly, true);
    // A view made before (as the field was named) would still be the one of a field to type in.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(field))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
}

namespace {
class NameFollower : public QObject {
public:
    NameFollower(QWidget* control, std::function<QString()> name) : QObject(control), name_(std::move(name))
    {
        control->installEventFilter(this);
        if (auto* b = qobject_cast<QAbstractButton*>(control))
            connect(b, &QAbstractButton::clicked, this, [this, control] { refresh(control); });
        refresh(control);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::FocusIn) refresh(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void refresh(QWidget* control)
    {
        const QString now = name_();
        if (control->accessibleName() != now) control->setAccessibleName(now);
    }
    std::function<QString()> name_;
};
} // namespace

void nameFollows(QWidget* control, std::function<QString()> name) { new NameFollower(control, std::move(name)); }

namespace {
std::optional<bool> assumedListening;
}

void assumeReaderListening(std::optional<bool> listening) { assumedListening = listening; }

bool readerListening() { return assumedListening.value_or(QAccessible::isActive()); }

int readerTimeLeft(const QString& text, int elapsedMs)
{
    if (!readerListening()) return 0;
    // About 2.6 words a second (a reader's default pace in Dutch), plus the name and role it says first.
    const int words = int(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()) + 2;
    const int needed = words * 1000 * 10 / 26;
    return std::clamp(needed - elapsedMs, 0, 4000);
}

void announceOn(QWidget* focused, const QString& text)
{
    if (!focused) return;
    focused->setAccessibleDescription(text);
    QAccessibleEvent event(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace ui
