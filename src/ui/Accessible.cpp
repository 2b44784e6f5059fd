// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessible.h"

#include "ui/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace host {
namespace {

constexpr char kUnspoken[] = "musivero_unspoken";
constexpr char kTitle[] = "musivero_spokenTitle";
constexpr char kDisplayOnly[] = "musivero_displayOnly";

QList<QWidget*> spokenChildren(const QWidget* parent)
{
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !isHiddenFromReaders(w)) children.append(w);
    }
    return children;
}

// A screen as a screen reader meets it: a window (a frame on AT-SPI) named by its own title line, the
// program's caption as its description, and only the children meant for the child.
class ScreenAccessible : public QAccessibleWidget {
public:
    explicit ScreenAccessible(QWidget* screen) : QAccessibleWidget(screen, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return spokenTitle(widget());
        if (t == QAccessible::Description) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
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
    if (className == QLatin1String("host::Screen")) return new ScreenAccessible(w);
    if (className == QLatin1String("host::ComboBox")) return new ComboBoxAccessible(w);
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

QString spokenTitle(const QWidget* screen)
{
    if (const QString set = screen->property(kTitle).toString(); !set.isEmpty()) return set;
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

void showAsText(QLineEdit* field)
{
    field->setProperty(kDisplayOnly, true);
    // A view made before (as the field was named) would still be the one of a field to type in.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(field))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
}

void announceOn(QWidget* focused, const QString& text)
{
    if (!focused) return;
    focused->setAccessibleDescription(text);
    QAccessibleEvent event(focused, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace host
