// SPDX-License-Identifier: GPL-3.0-or-later
// The program on today's screens: the design scaled to fill the screen it opens on, every choice made
// by keyboard, every control named in Dutch for screen readers, Qt's own words and the command line in
// Dutch. Runs on an offscreen display with several screens of different sizes (fixtures/screens.json).

#include "app/App.h"
#include "app/ScreenTable.h"
#include "ui/Design.h"
#include "ui/MessageBox.h"
#include "screens/browse/PicturePages.h"
#include "screens/frame/frmIntro.h"
#include "screens/frame/frmStart.h"
#include "support/Walk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace walk;

namespace {

// Matches the logical size and the device ratio together, because two screens can share a size:
// 1920x1080 exists at ratio 1 and, as the doubled 4K panel, at ratio 2. Gives null when no screen
// matches, so a caller that needs one has to check.
QScreen* screenSized(QSize size, qreal dpr)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().size() == size && qFuzzyCompare(s->devicePixelRatio(), dpr)) return s;
    return nullptr;
}

// Designed place in twips, scaled and moved, compared edge by edge within a pixel.
bool landsAt(const QRect& got, const ui::Twips& t, double factor, QPoint offset)
{
    // Fifteen twips make one pixel at factor 1. The edge stays unrounded here: 360 twips at 1.8
    // from an origin of 240 is 283.2, so a left edge at 283 or 284 passes and 282 does not.
    const auto edge = [&](int twips, int origin) { return origin + twips * factor / 15.0; };
    const double x0 = edge(t.left, offset.x()), y0 = edge(t.top, offset.y());
    const double x1 = edge(t.left + t.width, offset.x()), y1 = edge(t.top + t.height, offset.y());
    // The right and bottom edges are taken as position plus size, since QRect::right() and
    // bottom() lie one pixel inside that. Comparing edges instead of sizes also catches an error
    // that moves and resizes at once.
    return std::abs(got.left() - x0) <= 1 && std::abs(got.top() - y0) <= 1 && std::abs(got.x() + got.width() - x1) <= 1
           && std::abs(got.y() + got.height() - y1) <= 1;
}

// Only an image box that can be clicked counts; a purely decorative one, or any other widget,
// gives false. The tab order tests lean on this to tell pictures from buttons and text fields.
bool isPicture(const QWidget* w)
{
    const auto* img = qobject_cast<const ui::ImageBox*>(w);
    return img && img->isClickable();
}

// One full round of Tab presses from the window: the controls in the order the keyboard reaches them.
QList<QWidget*> tabRound(ui::Screen& s)
{
    // Key events and focusWidget() depend on the active window, and nothing else here guarantees
    // that it is this one.
    QApplication::setActiveWindow(&s);
    QList<QWidget*> order;
    // A hundred presses is a ceiling, so a focus chain that never comes back to its first control
    // ends the loop instead of hanging the test.
    for (int i = 0; i < 100; ++i) {
        QWidget* at = QApplication::focusWidget();
        // While nothing has the focus yet the key goes to the window itself, which then hands the
        // focus to a first control.
        QTest::keyClick(at ? at : &s, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        // Coming back to the first control reached closes the round; it is left out so that it is
        // not listed twice. Losing the focus altogether ends the round as well.
        if (!now || (!order.isEmpty() && now == order.first())) break;
        order << now;
    }
    // The round as the window starts it, whichever control had the focus first.
    for (QWidget* w = s.nextInFocusChain(); w && w != &s; w = w->nextInFocusChain()) {
        // The first control of the window's focus chain that was also reached by Tab becomes the
        // front of the list. With a chain of a, b, c and the focus first on a, the presses collect
        // b, c, a, and the rotation gives a, b, c.
        if (const qsizetype at = order.indexOf(w); at >= 0) {
            std::rotate(order.begin(), order.begin() + at, order.end());
            break;
        }
    }
    return order;
}

// One pass with a flag: after the first picture any other control is a failure. A list without
// pictures passes, so callers that need pictures must count them separately.
bool picturesComeLast(const QList<QWidget*>& order)
{
    bool seenPicture = false;
    for (QWidget* w : order) {
        if (isPicture(w)) seenPicture = true;
        else if (seenPicture) return false;
    }
    return true;
}

// Presses Tab until the named control has the focus. The name is looked at before each press, so a
// control that already has the focus is accepted without moving away from it. After a hundred
// presses it gives up with false.
bool tabTo(ui::Screen& s, const QString& name)
{
    QApplication::setActiveWindow(&s);
    for (int i = 0; i < 100; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (at && at->objectName() == name) return true;
        QTest::keyClick(at ? at : &s, Qt::Key_Tab);
    }
    return false;
}

} // namespace

// The tests share global state: the scaling settings, the open screens and the registers. The
// usual order is to choose the target screen and factor, create a Harness, open a screen by name
// and then look it up with visibleScreen() or mainMenu(). Screens are hidden or unloaded before
// the next one opens, so that "the visible screen" has one meaning.
class TestScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. The scaling settings are
    // global, and some tests only set the ones they need, so a fixed factor or windowed mode left
    // by one row would otherwise decide the outcome of the next.
    void init()
    {
        ui::scaling::setFixedFactor(std::nullopt);
        ui::scaling::setWindowed(false);
        ui::scaling::setTargetScreen(nullptr);
    }

    void theScreensOfTheFixture()
    {
        // Without them every row below would measure the same screen.
        QVERIFY(screenSized({800, 600}, 1));
        // This size is also the one whose twin at device ratio 2 has to be told apart by ratio.
        QVERIFY(screenSized({1920, 1080}, 1));
        QVERIFY(screenSized({3840, 2160}, 1));
    }

    // Controls that touch in twips touch in pixels at every factor: each edge is rounded on its own, so
    // a right edge lands where the next control's left edge does. Exact pixels at two factors as well.
    void touchingStaysTouching()
    {
        // Most of these factors give twips that fall between pixels, which is where separate
        // rounding of a position and a width would open a gap or an overlap of one pixel.
        for (const double factor : {1.0, 1.28, 1.37, 1.6, 1.8, 2.25, 3.6}) {
            const ui::Stage stage{factor, QPoint(171, 32)};
            // The steps of 97 and 41 twips are no multiples of 15, so the edges run through many
            // different fractions of a pixel.
            for (int left = 0; left < 2000; left += 97) {
                for (int width = 15; width < 1600; width += 41) {
                    const QRect a = stage.toPx({left, left / 2, width, width / 3 + 15});
                    // The second rectangle starts at exactly the twip where the first one ends,
                    // both across and down; only its left and top edges matter, its size of 100 is
                    // arbitrary.
                    const QRect b = stage.toPx({left + width, left / 2 + width / 3 + 15, 100, 100});
                    // QRect::right() is the last pixel inside the rectangle, so touching without
                    // overlap means that right() + 1 equals the neighbour's left().
                    QVERIFY2(
                        a.right() + 1 == b.left() && a.bottom() + 1 == b.top(),
                        qPrintable(QStringLiteral("factor %1, left %2, width %3").arg(factor).arg(left).arg(width)));
                }
            }
        }
        // At factor 1 the sums come out whole: 360, 1320, 1215 and 3255 divided by 15 are 24, 88,
        // 81 and 217.
        QCOMPARE((ui::Stage{1.0, QPoint()}.toPx({360, 1320, 1215, 3255})), QRect(24, 88, 81, 217));
        // 360 * 1.28 / 15 = 30.72 and 1575 * 1.28 / 15 = 134.4: 31 to 134, 103 wide (the width alone would give 104).
        QCOMPARE((ui::Stage{1.28, QPoint(171, 0)}.toPx({360, 0, 1215, 735})), QRect(171 + 31, 0, 103, 63));
    }

    // Without a fixed factor or a window the expected factor is the smaller of width / 800 and
    // height / 600, and the space left over is split evenly on both sides. The rows cover a screen
    // where the height decides, one where the width does, and the two command line choices that
    // switch the filling off.
    void controlsLandScaled_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<double>("fixed");  // --schaal, 0 for none
        QTest::addColumn<bool>("windowed"); // --venster
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("window");
        // clang-format off
        QTest::newRow("800x600") << QSize(800, 600) << 1.0 << 0.0 << false << 1.0 << QPoint(0, 0) << QSize(800, 600);
        // The height decides: 768 / 600 = 1.28, while 1366 / 800 would be about 1.71. The design
        // is then 1024 wide, and half of the remaining 342 pixels is the offset of 171.
        QTest::newRow("1366x768") << QSize(1366, 768) << 1.0 << 0.0 << false << 1.28 << QPoint(171, 0) << QSize(1366, 768);
        // 1080 / 600 = 1.8 makes the design 1440 wide, leaving 480 pixels, 240 on each side.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 0.0 << false << 1.8 << QPoint(240, 0) << QSize(1920, 1080);
        // Twice the row above in both directions, so factor and offset double too.
        QTest::newRow("3840x2160") << QSize(3840, 2160) << 1.0 << 0.0 << false << 3.6 << QPoint(480, 0) << QSize(3840, 2160);
        // clang-format on
        QTest::newRow("1280x1024 width binds")
            << QSize(1280, 1024) << 1.0 << 0.0 << false << 1.6 << QPoint(0, 32) << QSize(1280, 1024);
        // A 4K panel whose desktop doubles everything: Qt's factor and ours multiply once, not twice.
        QTest::newRow("4K at device ratio 2")
            << QSize(1920, 1080) << 2.0 << 0.0 << false << 1.8 << QPoint(240, 0) << QSize(1920, 1080);
        // With a fixed factor the window still fills the screen, but the design starts in the top
        // left corner: the offset is zero, not centred.
        QTest::newRow("--schaal 1 on 1920x1080")
            << QSize(1920, 1080) << 1.0 << 1.0 << false << 1.0 << QPoint(0, 0) << QSize(1920, 1080);
        // Windowed, the window itself takes the design's own size, so there is nothing to scale
        // and nothing to centre.
        QTest::newRow("--venster on 1920x1080")
            << QSize(1920, 1080) << 1.0 << 0.0 << true << 1.0 << QPoint(0, 0) << QSize(800, 600);
    }
    void controlsLandScaled()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, dpr);
        QFETCH(double, fixed);
        QFETCH(bool, windowed);
        QFETCH(double, factor);
        QFETCH(QPoint, offset);
        QFETCH(QSize, window);
        // Checked before use: a null target means "no choice" to the scaling code, as in init(),
        // and the row would quietly measure whatever screen came first.
        QScreen* target = screenSized(screen, dpr);
        QVERIFY(target);
        ui::scaling::setTargetScreen(target);
        // Zero means that the row has no fixed factor; it is not passed on, and the factor cleared
        // by init() stays in force.
        if (fixed > 0) ui::scaling::setFixedFactor(fixed);
        ui::scaling::setWindowed(windowed);

        // Created only after the scaling choices are in place, so that the screen opened below is
        // built with them.
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmStart")));
        frmStart& menu = app::mainMenu();
        QCOMPARE(menu.screen(), target);
        // A window can get its final size some events after it is shown, so this waits for it. The
        // stage is read only afterwards, when it belongs to that size.
        QTRY_COMPARE(menu.size(), window);
        // The factor is a quotient and is compared with a small tolerance; the offset is in whole
        // pixels and has to match exactly.
        QVERIFY2(std::abs(menu.stage().factor - factor) < 1e-3, qPrintable(QString::number(menu.stage().factor)));
        QCOMPARE(menu.stage().offset, offset);

        // A control as it was designed, before any scaling, so that one table serves all the rows.
        struct Control {
            const char* name;
            ui::Twips at;
            int fontPx; // designed; 0 for none
        };
        // A sample that spreads over the form: the top and both sides, a text field, buttons, and
        // a large picture without a font.
        const Control controls[] = {
            // clang-format off
            {"lblReken", {360, 0, 10215, 735}, 37},     {"txtNaam", {8280, 2280, 3135, 495}, 21},
            {"Command1", {8280, 5520, 3135, 735}, 27},  {"cmdInfo", {10560, 7440, 1215, 615}, 13},
            {"imgKat", {360, 840, 7335, 7215}, 0},
            // clang-format on
        };
        for (const Control& c : controls) {
            QWidget* w = menu.control(ui::ControlName(c.name));
            QVERIFY(w);
            QVERIFY2(landsAt(w->geometry(), c.at, factor, offset), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                                  .arg(QLatin1String(c.name))
                                                                                  .arg(w->x())
                                                                                  .arg(w->y())
                                                                                  .arg(w->width())
                                                                                  .arg(w->height())));
            // The font is rounded to whole pixels on its own: a designed 37 at 1.28 is 47.36 and
            // becomes 47, a designed 21 at 1.8 is 37.8 and becomes 38.
            if (c.fontPx) QCOMPARE(w->font().pixelSize(), int(std::lround(c.fontPx * factor)));
        }
        // A picture shown at its own size grows with the rest.
        menu.hide();
        // The menu was hidden first, so that visibleScreen() below can only mean this page.
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero9b")));
        ui::Screen* page = visibleScreen();
        const picture::Picture tuba = picture::Picture::load(QStringLiteral(MUSIVERO_BUILD_DIR "\\Beeld3\\tuba.gif"));
        QVERIFY(!tuba.isNull());
        page->setPicture(PicturePage::imgInstrument, tuba);
        // The picture's own size in unscaled pixels; at factor 1 the control takes just this size.
        const QSize natural = tuba.naturalSize();
        QWidget* shown = page->control(PicturePage::imgInstrument);
        // The size follows from the picture and the position from the design, which is why they
        // are checked apart here instead of with landsAt(), which needs a designed width and
        // height.
        QVERIFY(std::abs(shown->width() - natural.width() * factor) <= 1);
        QVERIFY(std::abs(shown->height() - natural.height() * factor) <= 1);
        QVERIFY(std::abs(shown->x() - (offset.x() + 360 * factor / 15)) <= 1);
        QVERIFY(std::abs(shown->y() - (offset.y() + 1320 * factor / 15)) <= 1);
    }

    // The splash is 511x418 at factor 1. At 1.8 that is 919.8 by 752.4, rounded to 920x752.
    void splashKeepsItsSizeRelativeToTheDesign_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("size");
        QTest::newRow("800x600") << QSize(800, 600) << QSize(511, 418);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(920, 752);
    }
    void splashKeepsItsSizeRelativeToTheDesign()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, size);
        QScreen* target = screenSized(screen, 1);
        ui::scaling::setTargetScreen(target);
        Harness h;
        app::startProgram();
        frmIntro& splash = ui::Default<frmIntro>();
        QCOMPARE(splash.size(), size);
        // Centring an odd size in an even space, or the reverse, costs a pixel in each direction,
        // hence the two allowed. The available area is used, which leaves out any panels of the
        // desktop.
        QVERIFY((splash.geometry().center() - target->availableGeometry().center()).manhattanLength() <= 2);
        QWidget* dank = splash.control(ui::ControlName("lblDank"));
        // The factor is taken from the splash's real width, so the label is measured against its
        // own window. The offset is empty because the design fills the splash to its edges.
        QVERIFY(landsAt(dank->geometry(), {600, 4800, 5415, 735}, size.width() / 511.0, {}));
    }

    // A message box is as large, next to its screen, as the screens are: the same box on every screen
    // once divided by the scale, buttons as large as the screens' own, in the middle of the screen
    // that asks and with its title as it is given.
    void messageBoxScalesWithTheScreens()
    {
        // Filled by the first screen in the loop and then used as the yardstick for the others.
        std::optional<QSizeF> designed;
        for (const QSize& size : {QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
            ui::scaling::setTargetScreen(screenSized(size, 1));
            // One harness for each screen size, gone at the end of the round, so that each menu is
            // opened under the target screen just set.
            Harness h;
            QVERIFY(app::openScreen(QStringLiteral("frmStart")));
            frmStart& menu = app::mainMenu();
            const double factor = menu.stage().factor;
            const auto box = ui::makeMessageBox(QStringLiteral("Ben je zeker dat je wil stoppen ?"), ui::YesNo,
                                                QStringLiteral("Spijtig - berichtje"), &menu);
            box->show();
            QCOMPARE(box->windowTitle(), QStringLiteral("Spijtig - berichtje"));
            QCOMPARE(box->buttons().size(), 2);
            for (QAbstractButton* b : box->buttons()) {
                // The designed button is 1455 by 615 twips, 97 by 41 pixels at factor 1. At 1.8
                // that is 174.6 by 73.8, and rounding down makes 174 by 73 the least accepted.
                // Larger buttons are allowed, as a caption may need the room.
                QVERIFY(b->width() >= std::floor(1455 * factor / 15));
                QVERIFY(b->height() >= std::floor(615 * factor / 15));
            }
            // Dividing by the factor brings every box back to design size. Eight per cent of slack
            // is left because text does not grow exactly in step with its font's pixel size.
            const QSizeF unscaled = QSizeF(box->size()) / factor;
            if (!designed) designed = unscaled;
            QVERIFY2(std::abs(unscaled.width() - designed->width()) <= designed->width() * 0.08
                         && std::abs(unscaled.height() - designed->height()) <= designed->height() * 0.08,
                     qPrintable(QStringLiteral("%1x%2 at %3").arg(box->width()).arg(box->height()).arg(factor)));
            // Measured against the window that asks, not against the screen, so a box that opens
            // on another screen fails here.
            QVERIFY((box->geometry().center() - menu.geometry().center()).manhattanLength() <= 2);
            box->close();
        }
    }

    // No caption or label is cut at any scale: its text, laid out in its font at its width, needs no
    // more than its box (a pixel of rounding allowed). One whose font was made smaller to get there
    // lost no more than it had to.
    void everyTextShowsWhole_data()
    {
        // Scales below 1 are included because small fonts lose relatively the most to rounding to
        // whole pixels.
        QTest::addColumn<double>("scale");
        for (double scale : {0.6, 0.75, 1.0, 1.8, 3.6}) QTest::addRow("%g", scale) << scale;
    }
    void everyTextShowsWhole()
    {
        QFETCH(double, scale);
        // The largest screen has room for every scale in the table: at 3.6 the design is
        // 2880x2160. The fixed factor, not the screen, then decides the scale.
        ui::scaling::setTargetScreen(screenSized({3840, 2160}, 1));
        ui::scaling::setFixedFactor(scale);
        // In a wrapping label a run of eight or more spaces stands for a line break, so the
        // measurement has to break there too.
        static const QRegularExpression lineBreak(QStringLiteral(" {8,}"));
        // Failures are collected and reported together at the end; stopping at the first would
        // hide all the others on the same and later screens.
        QStringList cut, shrunkTooFar;
        Harness h;
        app::mainMenu().ensureLoaded();
        for (const QString& screen : app::screenNames()) {
            ui::Screen* s = app::newScreen(screen);
            s->show();
            for (QWidget* w : s->findChildren<QWidget*>()) {
                // Asks whether the control would show when its screen does, so a control hidden by
                // the design is passed over.
                if (!w->isVisibleTo(s)) continue;
                QRect box;
                QString text;
                int flags = Qt::AlignLeft | Qt::AlignTop;
                if (auto* l = qobject_cast<ui::Label*>(w)) {
                    box = l->contentsRect();
                    text = l->text();
                    // Only a wrapping label breaks its text. In one that does not wrap, the spaces
                    // stay as they are and the whole text has to fit on one line.
                    if (l->wordWrap()) {
                        text.replace(lineBreak, QStringLiteral("\n"));
                        flags |= Qt::TextWordWrap;
                    }
                } else if (auto* b = qobject_cast<ui::Button*>(w)) {
                    // Keeps four pixels at the sides and two above and below free for the button's
                    // border; the caption has to fit in what is left.
                    box = b->rect().adjusted(4, 2, -4, -2);
                    // The ampersand only marks the access key and is not drawn, so it must not
                    // count towards the width.
                    text = b->text().remove(QLatin1Char('&'));
                    flags = Qt::AlignCenter | Qt::TextWordWrap;
                } else {
                    continue;
                }
                if (text.trimmed().isEmpty()) continue;
                // A text made smaller to fit is made only as much smaller as it must: a pixel more would not fit.
                const QVariant designedPx = w->property("musivero_fontPx");
                const int px = w->font().pixelSize();
                // A font counts as shrunk when it is smaller than what the stage makes of its
                // designed size. pixelSize() is -1 for a font set in points, hence the check on
                // px.
                if (designedPx.isValid() && px > 0 && px < s->stage().fontPx(designedPx.toDouble())) {
                    QFont larger = w->font();
                    larger.setPixelSize(px + 1);
                    auto* l = qobject_cast<ui::Label*>(w);
                    // Asks the control's own measure, the one that knows its margins and breaks.
                    // Only labels and buttons get this far, so what is not a label is surely a
                    // button.
                    if (l ? l->textFits(larger) : qobject_cast<ui::Button*>(w)->captionFits(larger))
                        shrunkTooFar << QStringLiteral("%1.%2 at %3 px of %4, %5 px fits")
                                            .arg(screen, w->objectName())
                                            .arg(px)
                                            .arg(s->stage().fontPx(designedPx.toDouble()))
                                            .arg(px + 1);
                }
                // The box is given its real width but a practically endless height, so the text
                // wraps as on screen and the result tells how tall it would like to be.
                const QRect needs = QFontMetrics(w->font()).boundingRect(
                    QRect(box.topLeft(), QSize(box.width(), 1 << 20)), flags, text);
                // The gap beneath the last line may fall outside the box.
                const int height = needs.height() - QFontMetrics(w->font()).leading();
                // Too wide happens when a single word is wider than the box or when the text may
                // not wrap; too tall when it wraps into more lines than fit.
                if (needs.width() > box.width() + 1 || height > box.height() + 1)
                    cut << QStringLiteral("%1.%2 needs %3x%4 in %5x%6")
                               .arg(screen, w->objectName())
                               .arg(needs.width())
                               .arg(needs.height())
                               .arg(box.width())
                               .arg(box.height());
            }
            // The main menu is used again through app::mainMenu(), so it is only hidden; the other
            // screens are let go before the next is made.
            if (s == &app::mainMenu()) s->hide();
            else s->unload();
            settle();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        QVERIFY2(shrunkTooFar.isEmpty(), qPrintable(shrunkTooFar.join(QLatin1Char('\n'))));
    }

    // On a 4K screen the gallery's bitmaps are drawn from their copies at four times the pixels, so
    // their outlines are as sharp as the metafile drawings beside them, not the small bitmap blown up.
    void galleryBitmapsAreDrawnFromTheirSharpCopies()
    {
        ui::scaling::setTargetScreen(screenSized({3840, 2160}, 1));
        Harness h;
        // Counts what was really checked, so that galleries without a single suitable bitmap
        // cannot pass unnoticed.
        int bitmaps = 0;
        for (const char* gallery : {"frmMusivero7a", "frmMusivero10a", "frmMusivero7b", "frmMusivero7c"}) {
            QVERIFY(app::openScreen(QString::fromLatin1(gallery)));
            ui::Screen* g = visibleScreen();
            QVERIFY(g->stage().factor > 3);
            for (ui::ImageBox* img : g->findChildren<ui::ImageBox*>()) {
                const picture::Picture& p = img->picture();
                // Metafiles are sharp at any size and have no copies; pictures that cannot be
                // clicked and empty ones are not part of the gallery.
                if (!img->isClickable() || p.isNull() || p.isVector()) continue;
                ++bitmaps;
                QVERIFY2(p.sourceTimes(img->size()) == 4, qPrintable(gallery + img->objectName()));
                // At half the size a copy with twice the pixels is enough, so the choice follows
                // the size drawn and is not fixed at the largest.
                QCOMPARE(p.sourceTimes(img->size() / 2), 2);
            }
            g->unload();
            settle();
        }
        QVERIFY(bitmaps > 0);

        // Drawn as large, the picture is the copy's, pixel for pixel.
        const QDir beeld2(QStringLiteral(MUSIVERO_BUILD_DIR "/Beeld2"));
        // Sorted by name, so that every run tests the same file.
        const QStringList gifs = beeld2.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Name);
        QVERIFY(!gifs.isEmpty());
        const QString gif = beeld2.filePath(gifs.first());
        const picture::Picture p = picture::Picture::load(gif);
        const QSize large = p.naturalSize() * 4;
        const QImage copy(gif.chopped(4) + QStringLiteral("@4x.png"));
        QCOMPARE(copy.size(), large);
        QCOMPARE(p.toImage(large), picture::Picture(copy).toImage(large));
        // A picture built from an image knows no file and so finds no copy; it can only be blown
        // up. That the two differ proves that the comparison above did not pass on a plain
        // enlargement.
        QVERIFY(p.toImage(large) != picture::Picture(QImage(gif)).toImage(large));
    }

    void aResizedWindowScalesAlong()
    {
        ui::scaling::setTargetScreen(screenSized({1920, 1080}, 1));
        ui::scaling::setWindowed(true);
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmStart")));
        frmStart& menu = app::mainMenu();
        // Waits for the starting size first; otherwise a late first resize could undo the one made
        // next.
        QTRY_COMPARE(menu.size(), QSize(800, 600));
        menu.resize(1600, 1000); // height binds: factor 5/3, centred across
        QTRY_VERIFY(std::abs(menu.stage().factor - 1000 / 600.0) < 1e-3);
        // The design is 1333.3 wide in a window of 1600. Half of the remaining 266.7 is 133.3, and
        // the offset drops the fraction.
        QCOMPARE(menu.stage().offset, QPoint(133, 0));
        QVERIFY(landsAt(menu.control(ui::ControlName("cmdEinde"))->geometry(), {9120, 7440, 1335, 615}, 1000 / 600.0,
                        {133, 0}));
    }

    void keyboardReachesEveryGalleryPicture_data()
    {
        QTest::addColumn<QString>("gallery");
        QTest::addColumn<QString>("page");
        for (const char* g : {"frmMusivero7a", "frmMusivero10a", "frmMusivero7b", "frmMusivero10b", "frmMusivero7c",
                              "frmMusivero10c"}) {
            // The page is found by the gallery's last letter, so 7a and 10a both lead to
            // frmMusivero8a.
            const QString name = QString::fromLatin1(g);
            QTest::newRow(g) << name << QStringLiteral("frmMusivero8") + name.back();
        }
    }
    void keyboardReachesEveryGalleryPicture()
    {
        QFETCH(QString, gallery);
        QFETCH(QString, page);
        Harness h;
        QVERIFY(app::openScreen(gallery));
        ui::Screen* g = visibleScreen();
        // Taken before any picture gets the focus by hand, as the galleries are meant to be walked
        // from their start.
        const QList<QWidget*> order = tabRound(*g);
        QStringList pictures;
        for (QWidget* w : order)
            if (isPicture(w)) pictures << w->objectName();
        int clickable = 0;
        for (ui::ImageBox* img : g->findChildren<ui::ImageBox*>()) clickable += img->isClickable();
        // Equal counts and no duplicates together mean that Tab reaches each clickable picture
        // exactly once; either check alone could hide one picture missed and another visited
        // twice.
        QCOMPARE(pictures.size(), clickable);
        QCOMPARE(pictures.removeDuplicates(), 0);
        QVERIFY(picturesComeLast(order));
        QVERIFY(order.first()->objectName() != pictures.first()); // the designed buttons come first
        // Arrow keys step from picture to picture, round the end.
        g->control(ui::ControlName(pictures.last()))->setFocus();
        // From the last picture Right has to wrap to the first, and Left from there back to the
        // last. Only the outer pair is tried, where a simple step would run off the end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget()->objectName(), pictures.first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), pictures.last());
        g->unload();
        settle();

        // Choosing a picture leaves the gallery, so it is opened anew for each one.
        for (const QString& picture : pictures) {
            QVERIFY(app::openScreen(gallery));
            ui::Screen* fresh = visibleScreen();
            QVERIFY(tabTo(*fresh, picture));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            settle();
            // The list holds the page alone: the gallery must have gone as well as the page come.
            QCOMPARE(visible(), QStringList{page});
            // The register receives the picture's number without the three letters before it:
            // "pic3" leaves "3".
            QCOMPARE(app::reg(app::Register::txtMusivero1), picture.mid(3));
            visibleScreen()->unload();
            settle();
        }
    }

    // The keyboard's roads: the music buttons hand the keyboard to each other, the number keys choose
    // a family without changing a caption, a description page starts on "Verder", a picture page
    // returns to its picture in the gallery, and texts to read come after the buttons.
    void keyboardRoads()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmStart")));
        frmStart& menu = app::mainMenu();
        QApplication::setActiveWindow(&menu);
        // Starting on cmdUit, the first Space has to move the focus to cmdAan and the second back
        // again. Each press goes to whatever has the focus by then, so the second one also proves
        // that the first handover worked.
        menu.control(frmStart::cmdUit)->setFocus();
        for (const char* next : {"cmdAan", "cmdUit"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
        QCOMPARE(visible(), QStringList{"frmStart"});
        menu.hide();

        // Keys 3 and 4 lead to the same first screen.
        const std::pair<Qt::Key, const char*> families[] = {{Qt::Key_2, "frmMusivero6a"},
                                                            {Qt::Key_3, "frmMusivero6b"},
                                                            {Qt::Key_4, "frmMusivero6b"},
                                                            {Qt::Key_5, "frmMusivero6c"},
                                                            {Qt::Key_6, "frmLuisterspel"}};
        for (const auto& [key, first] : families) {
            QVERIFY(app::openScreen(QStringLiteral("frmMusivero5")));
            ui::Screen* chooser = visibleScreen();
            QApplication::setActiveWindow(chooser);
            QStringList captions;
            for (QAbstractButton* b : chooser->findChildren<QAbstractButton*>()) captions << b->text();
            // An ampersand before the digit would make it an access key and underline it in the
            // caption. The digits have to work without that.
            QVERIFY(!captions.join(QString()).contains(QLatin1Char('&') + QString(QChar(key))));
            // Sent to the focused control and not to the window, so the key must also get through
            // when a button has the focus.
            QTest::keyClick(QApplication::focusWidget(), key);
            settle();
            QCOMPARE(visible(), QStringList{QLatin1String(first)});
            visibleScreen()->unload();
            settle();
        }

        // One walk through three screens: gallery, description and picture page, and back. The
        // fourth stop has to be the gallery again with the focus on the picture it began with, not
        // on its first control.
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero7b")));
        QVERIFY(tabTo(*visibleScreen(), QStringLiteral("pic3")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        settle();
        ui::Screen* description = visibleScreen();
        QCOMPARE(description->focusWidget()->objectName(), QStringLiteral("cmdEinde"));
        // Return is pressed without any Tab before it, which works only because the description
        // starts with the focus on this button.
        QTest::keyClick(description->focusWidget(), Qt::Key_Return);
        settle();
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmMusivero7b"});
        QCOMPARE(visibleScreen()->focusWidget()->objectName(), QStringLiteral("pic3"));
        visibleScreen()->unload();
        settle();

        QVERIFY(app::openScreen(QStringLiteral("frmMusivero6a")));
        const QList<QWidget*> order = tabRound(*visibleScreen());
        // The starting values mean "none found": -1 lies before every position and the list's size
        // after every one. The first check below therefore fails when the round holds no text at
        // all.
        qsizetype lastButton = -1, firstText = order.size();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (qobject_cast<QAbstractButton*>(order[i])) lastButton = i;
            if (qobject_cast<QPlainTextEdit*>(order[i])) firstText = std::min(firstText, i);
        }
        QVERIFY(firstText < order.size());
        QStringList names;
        for (QWidget* w : order) names << w->objectName();
        QVERIFY2(lastButton < firstText, qPrintable(names.join(QLatin1Char(' '))));
    }

    // The first row moves on to another screen and names no sound; the others stay where they are
    // and play one. Space, Return and Enter all occur, as each has to work like a click.
    void keyboardOnTheExplanationPictures_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("sound"); // MediaPlayer2's file afterwards, or empty
        QTest::newRow("monkey") << "frmMusivero6b3"
                                << "Image1" << int(Qt::Key_Space) << "frmMusivero6b4"
                                << "";
        QTest::newRow("flute") << "frmMusivero6b4"
                               << "Image2" << int(Qt::Key_Return) << "frmMusivero6b4"
                               << "\\Geluid2\\dwarsfluit.mp3";
        QTest::newRow("saxophone") << "frmMusivero6b4"
                                   << "Image3" << int(Qt::Key_Enter) << "frmMusivero6b4"
                                   << "\\Geluid2\\saxofoon.mp3";
        QTest::newRow("oboe") << "frmMusivero6b5"
                              << "Image2" << int(Qt::Key_Space) << "frmMusivero6b5"
                              << "\\Geluid2\\hobo.mp3";
        QTest::newRow("trumpet") << "frmMusivero6b5"
                                 << "Image3" << int(Qt::Key_Space) << "frmMusivero6b5"
                                 << "\\Geluid2\\trompet.mp3";
    }
    void keyboardOnTheExplanationPictures()
    {
        QFETCH(QString, screen);
        QFETCH(QString, picture);
        QFETCH(int, key);
        QFETCH(QString, shows);
        QFETCH(QString, sound);
        Harness h;
        QVERIFY(app::openScreen(screen));
        ui::Screen* s = visibleScreen();
        // The full round comes first and tabTo() afterwards, because tabRound() leaves the focus
        // wherever it ended.
        QVERIFY(picturesComeLast(tabRound(*s)));
        QVERIFY(tabTo(*s, picture));
        // Opening the screen may have used the players already; after clearing, the log holds only
        // what the key press caused.
        h.log->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        settle();
        QCOMPARE(visible(), QStringList{shows});
        // The log has to match entirely and in this order: stop, new file, play. An extra call,
        // such as a second start, fails too. For a row without a sound the log is not looked at.
        if (!sound.isEmpty())
            QCOMPARE(*h.log, (QStringList{"MediaPlayer2:Stop", "MediaPlayer2:FileName=" MUSIVERO_BUILD_DIR + sound,
                                          "MediaPlayer2:Play"}));
    }

    void everyControlSpeaksDutch()
    {
        Harness h;
        app::mainMenu().ensureLoaded();
        // Catches a control whose accessible name is merely its object name, such as "Image2" or
        // "Command1". The whole name has to match, so a real word that begins with these letters
        // is let through.
        static const QRegularExpression objectLike(
            QStringLiteral("^(txt|cmd|lbl|img|pic|lst|cbo|Text|Image|Command|Label)\\d*$"));
        // A hyphen followed by a space is a word split by hand to wrap in its caption; read aloud
        // it would fall apart in two.
        static const QRegularExpression wrapHyphen(QStringLiteral("\\w- "));
        QStringList names;
        for (const QString& screen : app::screenNames()) {
            ui::Screen* s = app::newScreen(screen);
            s->show();
            for (QWidget* w : s->findChildren<QWidget*>()) {
                // What cannot be seen or used need not be announced.
                if (!w->isVisible() || !w->isEnabled()) continue;
                const bool pressable = qobject_cast<QAbstractButton*>(w) || isPicture(w);
                const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
                const bool list = qobject_cast<QAbstractItemView*>(w) && !text;
                // Plain labels and decorative images are passed over; only what can be pressed,
                // read as a field or chosen from has to bear a name.
                if (!pressable && !text && !list) continue;
                const QString where = screen + QLatin1Char('.') + w->objectName();
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                QVERIFY2(a, qPrintable(where));
                const QString name = a->text(QAccessible::Name);
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(where + QStringLiteral(" has no name")));
                QVERIFY2(!objectLike.match(name).hasMatch() && !name.contains(QLatin1Char('&'))
                             && !wrapHyphen.match(name).hasMatch(),
                         qPrintable(where + QStringLiteral(" is named \"") + name + QLatin1Char('"')));
                if (pressable) {
                    // A screen reader presses through the action interface and not with the mouse,
                    // so a picture that only handles clicks would fail here.
                    QVERIFY2(
                        a->actionInterface()
                            && a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                        qPrintable(where + QStringLiteral(" cannot be pressed")));
                    QVERIFY2(a->role() == QAccessible::Button || a->role() == QAccessible::PushButton,
                             qPrintable(where));
                }
                // A field that only shows a text (the name on the farewell) is read as text.
                if (text) {
                    // Whether the field can take the focus decides which role is expected, as a
                    // field that cannot be reached cannot be typed into.
                    const bool typedInto = w->focusPolicy() != Qt::NoFocus;
                    QVERIFY2(a->role() == (typedInto ? QAccessible::EditableText : QAccessible::StaticText),
                             qPrintable(where));
                }
                // Kept for the checks after the loop, which need the names of all the screens
                // together.
                names << name;
            }
            if (s == &app::mainMenu()) s->hide();
            else s->unload();
            settle();
        }
        // Gallery pictures are named after their instrument.
        QVERIFY(names.contains(QStringLiteral("didgeridoo")) && names.contains(QStringLiteral("altviool")));
        QVERIFY(names.contains(QStringLiteral("WOORDENLIJST")));
        QVERIFY(names.contains(QStringLiteral("je naam")) && names.contains(QStringLiteral("woord zoeken")));

        // Dutch, word by word.
        QProcess hunspell;
        // With -l hunspell prints only the words it does not know, so no output means that every
        // word was found. The program's own words come from the extra list given with -p.
        hunspell.start(QStringLiteral("hunspell"),
                       {QStringLiteral("-d"), QStringLiteral("nl_NL"), QStringLiteral("-p"),
                        QStringLiteral(MUSIVERO_SOURCE_DIR "/content/words.dic"), QStringLiteral("-l")});
        QVERIFY(hunspell.waitForStarted());
        // One name on a line. A slash becomes a space so that the words on both sides are looked
        // up separately.
        hunspell.write(names.join(QLatin1Char('\n')).replace(QLatin1Char('/'), QLatin1Char(' ')).toUtf8());
        // Hunspell reads until its input ends; without closing the channel it would keep waiting
        // and the next line would run into its time limit.
        hunspell.closeWriteChannel();
        QVERIFY(hunspell.waitForFinished(60000));
        const QString unknown = QString::fromUtf8(hunspell.readAllStandardOutput()).trimmed();
        QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not Dutch:\n") + unknown));
    }

    void theApplicationIsNamedAndSpeaksDutch()
    {
        app::nameApplication();
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(application);
        QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Musivero"));
        // Qt adds a display name of its own to every other window title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());

        QVERIFY2(app::installDutch(), "Qt's Dutch translation is missing (package qt6-translations-l10n)");
        // A bare Qt field, with no text from the program: the entries of its context menu come
        // from Qt itself and show whether its translation is in use.
        QLineEdit field;
        field.setText(QStringLiteral("viool"));
        // The caller owns this menu. Declared after the field, it is also destroyed before it,
        // while its parent still exists.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text();
        // Guards the loop below, which would find no English in an empty menu either.
        QVERIFY(texts.size() >= 5);
        for (const char* english : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            QVERIFY2(!texts.contains(QLatin1String(english)), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Wrong arguments are to end with code 2 and a message in Dutch that names the culprit or the
    // choices, so each row lists only the fragments that matter and not the whole text.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("says"); // all of these, on stdout for 0, on stderr otherwise
        QTest::newRow("--help") << QStringList{"--help"} << false << 0
                                << QStringList{"Gebruik:", "--scherm", "--schaal", "--venster", "--help", "--version"};
        // The line break belongs to what is expected, so nothing may follow the version number on
        // its line.
        QTest::newRow("--version") << QStringList{"--version"} << false << 0
                                   << QStringList{QStringLiteral("musivero " MUSIVERO_VERSION "\n")};
        // clang-format off
        QTest::newRow("unknown option") << QStringList{"--snel"} << true << 2 << QStringList{"onbekende optie", "--help"};
        // Zero is a valid number but no usable scale, unlike the word in the next row, which fails
        // as a number already.
        QTest::newRow("scale out of range") << QStringList{"--schaal", "0"} << true << 2 << QStringList{"--schaal"};
        QTest::newRow("scale not a number") << QStringList{"--schaal", "groot"} << true << 2 << QStringList{"groot"};
        // clang-format on
        QTest::newRow("unknown screen") << QStringList{"--scherm", "frmNiets"} << true << 2
                                        << QStringList{"onbekend scherm", "frmMusivero7a"};
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QFETCH(int, exitCode);
        QFETCH(QStringList, says);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!display) {
            // Help and version need no window system at all.
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
        }
        program.setProcessEnvironment(env);
        // The built program itself is started as a separate process, since its exit code and its
        // two output streams cannot be seen from inside this one.
        program.start(QStringLiteral(MUSIVERO_BUILD_DIR "/musivero"), arguments);
        // Also fails when the program could not be started, or when it opened a window and stayed
        // there instead of refusing its arguments.
        QVERIFY(program.waitForFinished(60000));
        // Checked before the exit code, which has no meaning after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Reading only the stream that belongs to the outcome also proves that the text went
        // there: an error message on standard output would leave this empty.
        const QString out =
            QString::fromUtf8(exitCode == 0 ? program.readAllStandardOutput() : program.readAllStandardError());
        for (const QString& s : says) QVERIFY2(out.contains(s), qPrintable(out));
    }
};

// Creates the full QApplication that widgets need before the tests run. The generated file
// included after it is required because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(TestScale)
#include "test_scale.moc"
