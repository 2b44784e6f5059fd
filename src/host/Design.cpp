// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/Design.h"

#include <cmath>

namespace host::font {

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

} // namespace host::font
