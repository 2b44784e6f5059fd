// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Design units: positions in twips, font sizes in points, colours as &H00BBGGRR&.
// Screens declare their controls in these units so a line can be checked against the design by eye.

#include <QColor>
#include <QFont>
#include <QRect>

class QScreen;
#include <cstdint>
#include <optional>

namespace ui {

// 1 px = 15 twips at 96 dpi; Qt's high-DPI scaling maps these device-independent pixels further.
constexpr int twipsToPx(int twips) { return (twips + 7) / 15; }

struct Twips {
    int left, top, width, height;
};

// The designed screen: 800x600 pixels at 96 dpi, in twips.
constexpr int kDesignWidth = 12000;
constexpr int kDesignHeight = 9000;

// Where the design lands in a window: every designed length is multiplied by factor, and the designed
// origin sits at offset. One stage per window, so every control, font and picture scales alike.
struct Stage {
    double factor = 1.0;
    QPoint offset;

    int px(int twips) const;
    // A rectangle in twips; edges are rounded, not widths, so controls that touch in twips touch in pixels.
    // Children of a frame take their frame's corner as origin: origin = false leaves the offset out.
    QRect toPx(Twips at, bool origin = true) const;
    int fontPx(double designPx) const;
    bool operator==(const Stage&) const = default;
};

// How windows are sized and scaled, set once from the command line before the first screen shows.
namespace scaling {
// A fixed factor ("--schaal"): the design keeps its corner at the top left; none scales to fit.
void setFixedFactor(std::optional<double> factor);
std::optional<double> fixedFactor();
// Windowed ("--venster"): screens open as an 800x600 window instead of maximised.
void setWindowed(bool windowed);
bool windowed();
// The stage for a window whose client area is `client` (device-independent pixels).
Stage fit(QSize client);
// The factor for the screen the program opens on: what a maximised window there would get.
double screenFactor();
// The screen the program opens on: the one under the mouse pointer when the first screen shows (where
// the teacher started it), else the primary one; every later screen opens there too. A test may name
// it instead (nullptr: choose again).
QScreen* targetScreen();
void setTargetScreen(QScreen* screen);
// Its area without task bars, in device-independent pixels.
QRect screenArea();
} // namespace scaling

// A colour as the screens write it: 0x00BBGGRR (blue, green, red bytes).
constexpr QRgb bgr(std::uint32_t v) { return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu); }
inline QColor colour(std::uint32_t v) { return QColor::fromRgb(bgr(v)); }

// The colours the screens share.
namespace colours {
constexpr std::uint32_t LightGreen = 0x00C0FFC0;
constexpr std::uint32_t LightGrey = 0x00E0E0E0;
constexpr std::uint32_t LightYellow = 0x00C0FFFF;
constexpr std::uint32_t LightBlue = 0x00FFC0C0;
constexpr std::uint32_t Blue = 0x00FF0000;
constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t DarkRed = 0x00000080;
constexpr std::uint32_t DarkGreen = 0x00004000;
constexpr std::uint32_t Green = 0x00008000;
constexpr std::uint32_t BrightGreen = 0x0000FF00;
constexpr std::uint32_t Yellow = 0x0000FFFF;
constexpr std::uint32_t Purple = 0x00800080;
constexpr std::uint32_t LightRed = 0x008080FF;
constexpr std::uint32_t Pink = 0x00FFC0FF;
} // namespace colours

enum FontStyle : unsigned { Regular = 0, Bold = 1, Underline = 2 };

namespace font {
// Point sizes of the design (27.75, 14.25 …) are whole pixels at 96 dpi; pixel sizes keep the text the
// same size relative to the twips layout whatever dpi the X server reports.
QFont arial(double points, unsigned style = Regular);
// The font a control has when its screen gives it none (8 pt sans serif).
QFont standard();
} // namespace font

} // namespace ui
