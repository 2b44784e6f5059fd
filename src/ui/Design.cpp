// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Design.h"

#include <cmath>

namespace ui::font {

// Converts points and twips to pixels and works out how the 800x600 design sits in a window. The
// scaling settings are shared by the whole program and read at each call, so a change affects only
// stages computed afterwards. A fixed factor wins everywhere; windowed mode counts only in
// screenFactor(), which otherwise fits the target screen's free area.
QFont arial(double points, unsigned style)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(static_cast<int>(std::lround(points * 4.0 / 3.0)));
    f.setBold(style & Bold);
    f.setUnderline(style & Underline);
    return f;
}

QFont standard() { return arial(8.25); }

} // namespace ui::font

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace ui {

int Stage::px(int twips) const { return static_cast<int>(std::lround(twips * factor / 15.0)); }

QRect Stage::toPx(Twips at, bool origin) const
{
    const QPoint o = origin ? offset : QPoint();
    const int x0 = px(at.left), y0 = px(at.top);
    // At factor 1, left 10 and width 10 give edges 1 and 1, so width 0, and a neighbour at 20
    // starts at 1 without overlap.
    return {o.x() + x0, o.y() + y0, px(at.left + at.width) - x0, px(at.top + at.height) - y0};
}

int Stage::fontPx(double designPx) const { return std::max(1, static_cast<int>(std::lround(designPx * factor))); }

namespace scaling {
namespace {
std::optional<double> fixed;
bool windowedMode = false;
// Becomes null when its screen is destroyed, so the next targetScreen() chooses again.
QPointer<QScreen> chosen;
} // namespace

void setFixedFactor(std::optional<double> factor) { fixed = factor; }
std::optional<double> fixedFactor() { return fixed; }
void setWindowed(bool windowed) { windowedMode = windowed; }
bool windowed() { return windowedMode; }
void setTargetScreen(QScreen* screen) { chosen = screen; }

QScreen* targetScreen()
{
    // Chosen once, so the program stays on one screen wherever the mouse goes later.
    if (!chosen) chosen = QGuiApplication::screenAt(QCursor::pos());
    if (!chosen) chosen = QGuiApplication::primaryScreen();
    return chosen;
}

QRect screenArea()
{
    if (const QScreen* s = targetScreen()) return s->availableGeometry();
    return {0, 0, kDesignWidth / 15, kDesignHeight / 15};
}

Stage fit(QSize client)
{
    if (fixed) return {*fixed, {}};
    const double w = kDesignWidth / 15.0, h = kDesignHeight / 15.0;
    if (client.isEmpty()) return {};
    // The binding side fills; a screen smaller than the design still shows all of it.
    const double factor = std::max(0.25, std::min(client.width() / w, client.height() / h));
    // A 1920x1080 client gives min(2.4, 1.8) = 1.8 and offset (240, 0). When the 0.25 floor makes
    // the design larger than the client, the offset stops at 0, keeping the top left corner in
    // view.
    const QPoint offset(std::max(0, static_cast<int>(std::lround((client.width() - w * factor) / 2))),
                        std::max(0, static_cast<int>(std::lround((client.height() - h * factor) / 2))));
    return {factor, offset};
}

double screenFactor()
{
    if (fixed) return *fixed;
    if (windowedMode) return 1.0;
    return fit(screenArea().size()).factor;
}

} // namespace scaling
} // namespace ui
