// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument roads walked by their real controls: chooser, explanation pages, galleries,
// description and picture-and-sound pages, with the tune and the sound players watched throughout.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "catalogue/Catalogue.h"
#include "ui/Content.h"
#include "platform/Folders.h"
#include "picture/Picture.h"
#include "screens/browse/DescriptionPages.h"
#include "screens/browse/Galleries.h"
#include "screens/browse/PicturePages.h"
#include "screens/frame/frmStart.h"
#include "support/Walk.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QAccessible>
#include <QTest>

using namespace walk;

namespace {

// The rows of content/instruments.tsv, each keyed by the table's header.
QList<QHash<QString, QString>> instrumentTable()
{
    // A table that cannot be opened gives an empty list rather than a failure here;
    // everyInstrument_data then reports it, because it compares the number of rows with the
    // catalogue.
    QFile tsv(QStringLiteral(MUSIVERO_SOURCE_DIR "/content/instruments.tsv"));
    if (!tsv.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList head;
    QList<QHash<QString, QString>> rows;
    while (!tsv.atEnd()) {
        // readLine keeps the line's newline and chopped(1) removes it. It removes one character
        // whatever that is, so the last line of the table has to end in a newline too.
        const QString line = QString::fromUtf8(tsv.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        // The first line that is neither blank nor a # remark is the header. Cells are looked up
        // by its names, so the columns can be reordered without touching the tests.
        if (head.isEmpty()) {
            head = cells;
            continue;
        }
        QHash<QString, QString> row;
        // A row shorter than the header simply lacks its last columns, which read back as empty
        // strings; cells beyond the header are dropped.
        for (qsizetype i = 0; i < head.size() && i < cells.size(); ++i) row[head[i]] = cells[i];
        rows << row;
    }
    return rows;
}

// A rectangle of the table ("pic" or "label") as the screen places it.
QRect placed(ui::Screen& s, const QHash<QString, QString>& row, const QString& what)
{
    // With what = "pic" and side = "x" this reads the column pic_x. A column that is absent or not
    // a number counts as 0.
    const auto v = [&](const char* side) { return row[what + QLatin1Char('_') + QLatin1String(side)].toInt(); };
    return s.stage().toPx({v("x"), v("y"), v("w"), v("h")});
}

// The piece brings its own leading backslash, as in \Geluid\duits.mid, and is joined on unchanged.
// The result is compared as text with the FileName entries in the player log, so the slashes must
// match as well.
QString current(const char16_t* piece) { return QStringLiteral(MUSIVERO_BUILD_DIR) + QString::fromUtf16(piece); }

// Clicks buttons[i] on whatever screen is on view and expects screens[i] to be the only one
// visible afterwards. Both lists must have the same length. A failed check leaves only this
// helper: the test is marked as failed, but its remaining lines still run.
void walkChain(const QStringList& buttons, const QStringList& screens)
{
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // Looked up afresh in each round, because the click before it has usually put another
        // screen on view.
        ui::Screen* s = visibleScreen();
        QVERIFY(s);
        click(*s, buttons[i]);
        settle();
        QCOMPARE(visible(), QStringList{screens[i]});
    }
}

} // namespace

// Each walk builds its own Harness, whose log holds the calls made to the players. Clearing that
// log just before a step makes the comparison after it exact: an extra, missing or reordered call
// fails the test.
class TestBrowse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Makes one test row for each instrument in the table, tagged by gallery and picture, for
    // example "frmMusivero7a pic4".
    void everyInstrument_data()
    {
        QTest::addColumn<QString>("gallery");
        QTest::addColumn<char>("family");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("returnCode");
        // What each gallery hands its description page to return to.
        const QHash<QString, QString> returnCodes{{"frmMusivero7a", "1"}, {"frmMusivero10a", "2"},
                                                  {"frmMusivero7b", "3"}, {"frmMusivero10b", "4"},
                                                  {"frmMusivero7c", "5"}, {"frmMusivero10c", "6"}};
        const auto table = instrumentTable();
        // Without this check, instruments missing from the table would go untested without a word.
        QCOMPARE(table.size(), qsizetype(catalogue::all().size()));
        for (const auto& row : table) {
            const QString gallery = row[QStringLiteral("gallery")];
            QVERIFY2(returnCodes.contains(gallery), qPrintable(gallery));
            // The values are streamed in the order of the columns above and must have exactly
            // their types, so the family letter is turned into a plain char.
            QTest::addRow("%s pic%s", qPrintable(gallery), qPrintable(row[QStringLiteral("code")]))
                << gallery << char(row[QStringLiteral("family")].at(0).toLatin1()) << row[QStringLiteral("code")]
                << returnCodes[gallery];
        }
    }
    void everyInstrument()
    {
        QFETCH(QString, gallery);
        QFETCH(char, family);
        QFETCH(QString, code);
        const catalogue::Instrument* row = catalogue::find(family, code);
        Harness h;
        QVERIFY(app::openScreen(gallery));
        // A QPointer becomes null when its screen is destroyed; the end of this test relies on
        // that to tell a rebuilt gallery from the old one shown again.
        QPointer<ui::Screen> g = visibleScreen();
        // The picture shown is this row's own file, drawn the same.
        auto* shown = g->find<ui::ImageBox>(ui::ControlName(QStringLiteral("pic") + code));
        // Loaded straight from the file the catalogue names, independently of the gallery. Both
        // pictures are then drawn at the size of the box, so the comparison is pixel for pixel.
        const picture::Picture own = picture::Picture::load(
            catalogue::join(platform::programFolder(), catalogue::kBeeld2.name, row->galleryPicture));
        QVERIFY(!own.isNull());
        QCOMPARE(shown->picture().toImage(shown->size()), own.toImage(shown->size()));
        // Drops whatever opening the gallery logged, so the checks below see only what the clicks
        // cause.
        h.log->clear();

        click(*g, QStringLiteral("pic") + code);
        settle();
        const QString letter{QLatin1Char(family)};
        // The description page is named by the family letter, not by the gallery. Two galleries
        // can therefore lead to the same page, and the code in txtSluiten tells them apart: "1"
        // for frmMusivero7a, "2" for frmMusivero10a.
        QCOMPARE(visible(), QStringList{QStringLiteral("frmMusivero8") + letter});
        QCOMPARE(app::reg(app::Register::txtMusivero1), code);
        QTEST(app::reg(app::Register::txtSluiten), "returnCode");
        ui::Screen* page = visibleScreen();
        QFile description(
            QStringLiteral(MUSIVERO_SOURCE_DIR "/content/texts/frmMusivero8%1/txt%2.txt").arg(letter, code));
        QVERIFY(description.open(QIODevice::ReadOnly));
        const QString expected = QString::fromUtf8(description.readAll());
        QVERIFY(!expected.isEmpty());
        // The page shows the text without the file's final newline, so one is added back before
        // comparing.
        QCOMPARE(page->text(DescriptionPage::txtInfo) + QLatin1Char('\n'), expected);
        // A screen reader hears which instrument this is, on the page and on the picture that follows.
        const QString name = QString::fromUtf16(row->name);
        QCOMPARE(QAccessible::queryAccessibleInterface(page)->text(QAccessible::Name),
                 QStringLiteral("uitleg: ") + name);
        QVERIFY(h.log->isEmpty()); // opening the description touches no player

        click(*page, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{QStringLiteral("frmMusivero9") + letter});
        QCOMPARE(app::reg(app::Register::txtMusivero2), code);
        const QString sound = current(row->sound);
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), (QStringList{"Stop"})); // it was playing
        // On arrival the sound is loaded and started with no Stop before it. The music button
        // further down does begin with Stop, since it restarts a player already in use.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), (QStringList{"FileName=" + sound, "Play"}));
        ui::Screen* picture = visibleScreen();
        auto* img = picture->find<ui::ImageBox>(PicturePage::imgInstrument);
        QVERIFY2(!img->picture().isNull(), qPrintable(QString::fromUtf16(row->detailPicture)));
        QCOMPARE(QAccessible::queryAccessibleInterface(img)->text(QAccessible::Name), name);
        QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name),
                 QStringLiteral("afbeelding en geluid: ") + name);
        // Only the page of family a is asked about these two controls; both must follow the
        // catalogue's insideView flag, shown for an instrument that has such a view and hidden for
        // the others.
        if (family == 'a') {
            QCOMPARE(picture->isVisibleOf(frmMusivero9a::Command1), row->insideView);
            QCOMPARE(picture->isVisibleOf(frmMusivero9a::Label3), row->insideView);
        }

        h.log->clear();
        click(*picture, QStringLiteral("cmdMediaPlayer"));
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), (QStringList{"Stop", "FileName=" + sound, "Play"}));
        // Replaying the instrument must leave the background tune's player alone.
        QVERIFY(callsOf(*h.log, QStringLiteral("MediaPlayer1")).isEmpty());

        h.log->clear();
        click(*picture, QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{gallery});
        QVERIFY(!g); // the old gallery is gone: the one on screen was built afresh
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        // A lone Play, without a FileName, means the tune stopped earlier is taken up again rather
        // than replaced by another.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")), (QStringList{"Play"}));
    }

    void stringsRoadAndOlderStrings()
    {
        Harness h;
        h.startToMainMenu();
        walkChain({"Command1", "cmdKiezen", "cmdEinde", "cmdEinde"},
                  {"frmMusivero5", "frmMusivero6a", "frmMusivero6a2", "frmMusivero7a"});
        // Command1 depends on the screen: on frmMusivero7a it opens frmMusivero10a, and there it
        // starts the three pages frmMusivero6d2 to frmMusivero6d4. Closing the last of these
        // returns to frmMusivero10a, and closing that returns to frmMusivero7a, not to the
        // chooser.
        walkChain({"Command1", "Command1", "cmdEinde", "cmdEinde", "cmdEinde", "cmdEinde"},
                  {"frmMusivero10a", "frmMusivero6d2", "frmMusivero6d3", "frmMusivero6d4", "frmMusivero10a",
                   "frmMusivero7a"});
        h.log->clear();
        walkChain({"cmdEinde"}, {"frmMusivero5"});
        // Leaving the first gallery gives the family's own tune, started at once while music is wanted.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")),
                 (QStringList{"FileName=" + current(u"\\Geluid\\duits.mid"), "Play"}));
        walkChain({"cmdEinde"}, {"frmStart"});
    }

    void windRoadsFollowTheChosenButton()
    {
        Harness h;
        h.startToMainMenu();
        // Both wind buttons lead through the same three pages. What differs is txtBlaas2: "1"
        // after cmdOmschrijf, ending at frmMusivero7b, and "2" after cmdTrappen, ending at
        // frmMusivero10b.
        walkChain({"Command1", "cmdOmschrijf", "cmdEinde", "cmdEinde", "cmdEinde"},
                  {"frmMusivero5", "frmMusivero6b", "frmMusivero6b2", "frmMusivero6b3", "frmMusivero7b"});
        QCOMPARE(app::reg(app::Register::txtBlaas2), QStringLiteral("1"));
        h.log->clear();
        walkChain({"cmdEinde"}, {"frmMusivero5"});
        // Only the first call is compared, so this fixes which tune is loaded and leaves open what
        // follows.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")).first(),
                 "FileName=" + current(u"\\Geluid\\hongaars.mid"));
        walkChain({"cmdTrappen", "cmdEinde", "cmdEinde", "cmdEinde"},
                  {"frmMusivero6b", "frmMusivero6b2", "frmMusivero6b3", "frmMusivero10b"});
        QCOMPARE(app::reg(app::Register::txtBlaas2), QStringLiteral("2"));
        h.log->clear();
        walkChain({"cmdEinde"}, {"frmMusivero5"});
        QVERIFY(h.log->isEmpty()); // the brass gallery keeps the tune that was playing
        // The chooser's "Sluiten" leaves txtBlaas2 as it was.
        walkChain({"cmdEinde"}, {"frmStart"});
        QCOMPARE(app::reg(app::Register::txtBlaas2), QStringLiteral("2"));
    }

    void percussionRoad()
    {
        Harness h;
        h.startToMainMenu();
        // The second gallery, frmMusivero10c, is a side step: its cmdEinde goes back to
        // frmMusivero7c, and only closing that one reaches the chooser.
        walkChain({"Command1", "cmdWoorden", "cmdEinde", "cmdEinde", "cmdEinde", "Command1", "cmdEinde"},
                  {"frmMusivero5", "frmMusivero6c", "frmMusivero6c2", "frmMusivero6c3", "frmMusivero7c",
                   "frmMusivero10c", "frmMusivero7c"});
        h.log->clear();
        walkChain({"cmdEinde"}, {"frmMusivero5"});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer1")).first(),
                 "FileName=" + current(u"\\Geluid\\furelise.mid"));
    }

    void mouthpieceLoop_data()
    {
        QTest::addColumn<QString>("txtMuziek");
        QTest::addColumn<int>("tuneState");
        QTest::addColumn<QStringList>("onEntry");
        QTest::addColumn<QStringList>("onExit");
        // With txtMuziek at "1" the call on entry depends on the player: state 2 gives Stop and
        // state 0 gives Play, and leaving makes the opposite call. With "2" it is Stop both times.
        QTest::newRow("music on, tune playing") << "1" << 2 << QStringList{"Stop"} << QStringList{"Play"};
        QTest::newRow("music on, tune ended") << "1" << 0 << QStringList{"Play"} << QStringList{"Stop"};
        QTest::newRow("music off") << "2" << 0 << QStringList{"Stop"} << QStringList{"Stop"};
    }
    void mouthpieceLoop()
    {
        QFETCH(QString, txtMuziek);
        QFETCH(int, tuneState);
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero6b3")));
        // The register and the player state are set after the screen is open and before the click
        // that acts on them; the log is cleared last so that this preparation is not counted.
        app::setReg(app::Register::txtMuziek, txtMuziek);
        h.player1().inner.setState(tuneState);
        h.log->clear();
        click(*visibleScreen(), QStringLiteral("Image1"));
        settle();
        QCOMPARE(visible(), QStringList{"frmMusivero6b4"});
        QTEST(callsOf(*h.log, QStringLiteral("MediaPlayer1")), "onEntry");

        // Picture, the value it must leave in txtBlaas, and its sound. Here even the first click
        // begins with Stop, although no instrument has sounded yet.
        const QList<std::tuple<const char*, const char*, const char16_t*>> clicks = {
            {"Image2", "1", u"\\Geluid2\\dwarsfluit.mp3"}, {"Image3", "2", u"\\Geluid2\\saxofoon.mp3"}};
        for (const auto& [picture, blaas, sound] : clicks) {
            h.log->clear();
            click(*visibleScreen(), QString::fromLatin1(picture));
            QCOMPARE(app::reg(app::Register::txtBlaas), QString::fromLatin1(blaas));
            QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")),
                     (QStringList{"Stop", "FileName=" + current(sound), "Play"}));
        }
        h.log->clear();
        // Going on to the second page stops the sound of the first, so it does not play on under
        // the next pictures.
        walkChain({"cmdEinde"}, {"frmMusivero6b5"});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        // The same check for the second page, for the sounds alone; txtBlaas is not looked at
        // here.
        const QList<std::tuple<const char*, const char16_t*>> second = {{"Image2", u"\\Geluid2\\hobo.mp3"},
                                                                        {"Image3", u"\\Geluid2\\trompet.mp3"}};
        for (const auto& [picture, sound] : second) {
            h.log->clear();
            click(*visibleScreen(), QString::fromLatin1(picture));
            QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")),
                     (QStringList{"Stop", "FileName=" + current(sound), "Play"}));
        }
        // Cleared so that the closing comparison holds only the calls made on the way back to
        // frmMusivero6b3.
        h.log->clear();
        walkChain({"cmdEinde"}, {"frmMusivero6b3"});
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")), QStringList{"Stop"});
        QTEST(callsOf(*h.log, QStringLiteral("MediaPlayer1")), "onExit");
    }

    void pianoInsideView()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero7a")));
        click(*visibleScreen(), QStringLiteral("pic8"));
        settle();
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        ui::Screen* page = visibleScreen();
        QCOMPARE(page->objectName(), QStringLiteral("frmMusivero9a"));
        QVERIFY(page->isEnabledOf(frmMusivero9a::Command1));
        click(*page, QStringLiteral("Command1"));
        // Visibility and enabling are separate settings, so both are checked for each control the
        // inside view replaces.
        for (const ui::ControlName& gone :
             {frmMusivero9a::imgInstrument, frmMusivero9a::Command1, frmMusivero9a::Label3}) {
            QVERIFY(!page->isVisibleOf(gone));
            QVERIFY(!page->isEnabledOf(gone));
        }
        QVERIFY(page->isVisibleOf(frmMusivero9a::imgPiano2));
        QVERIFY(!page->find<ui::ImageBox>(frmMusivero9a::imgPiano2)->picture().isNull());
        h.log->clear();
        click(*page, QStringLiteral("cmdMediaPlayer"));
        // Entry 0 is the Stop and entry 1 the FileName: the inside view still plays the piano's
        // own sound.
        QCOMPARE(callsOf(*h.log, QStringLiteral("MediaPlayer2")).at(1), "FileName=" + current(u"\\Geluid2\\piano.mp3"));
    }

    void descriptionMusicButtonDoesNothing()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero10b")));
        click(*visibleScreen(), QStringLiteral("pic21"));
        settle();
        ui::Screen* page = visibleScreen();
        // The three registers joined into one string, as a snapshot to compare with after the
        // button and its shortcut have been tried.
        const QString before = app::reg(app::Register::txtMuziek) + app::reg(app::Register::txtMusivero1)
                               + app::reg(app::Register::txtSluiten);
        h.log->clear();
        click(*page, QStringLiteral("cmdMediaPlayer"));
        // Qt reports a focus widget only while one of its windows is active, and the key press
        // below needs a widget to go to.
        QApplication::setActiveWindow(page);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // Leaves time for an effect that comes late, which would otherwise slip past the checks.
        QTest::qWait(200);
        QVERIFY(h.log->isEmpty());
        QCOMPARE(app::reg(app::Register::txtMuziek) + app::reg(app::Register::txtMusivero1)
                     + app::reg(app::Register::txtSluiten),
                 before);
        QCOMPARE(visibleScreen(), page);
    }

    void returnGoesToTheLatestGallery()
    {
        Harness h;
        QVERIFY(app::openScreen(QStringLiteral("frmMusivero10b")));
        click(*visibleScreen(), QStringLiteral("pic12"));
        settle();
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        // The first cmdEinde goes from description to picture page, this one from there to the
        // gallery. It must be frmMusivero10b and not frmMusivero7b, the other gallery of wind
        // instruments.
        click(*visibleScreen(), QStringLiteral("cmdEinde"));
        settle();
        QCOMPARE(visible(), QStringList{"frmMusivero10b"});
        QCOMPARE(app::reg(app::Register::txtMusivero2), QStringLiteral("12")); // kept after its pages close
    }

    // Each gallery shows every instrument of the table where the table places it: its picture, named for
    // screen readers by the instrument, and its name label beside it, clear of the buttons.
    void galleriesFollowTheTable()
    {
        Harness h;
        app::mainMenu().ensureLoaded();
        QHash<QString, ui::Screen*> galleries;
        for (const auto& row : instrumentTable()) {
            const QString gallery = row[QStringLiteral("gallery")];
            // Each gallery is built once, at its first row, and kept until the end, so the rows
            // can come in any order. The screens are loaded but not opened; their layout is all
            // that is measured.
            if (!galleries.contains(gallery)) {
                galleries[gallery] = app::newScreen(gallery);
                QVERIFY2(galleries[gallery], qPrintable(gallery));
                galleries[gallery]->ensureLoaded();
            }
            ui::Screen& g = *galleries[gallery];
            const QString name = row[QStringLiteral("name")];
            const QString what = gallery + QLatin1Char(' ') + name;
            const catalogue::Instrument* entry =
                catalogue::find(row[QStringLiteral("family")].at(0).toLatin1(), row[QStringLiteral("code")]);
            // The entry is tested first, so an instrument unknown to the catalogue fails here
            // before its name is read.
            QVERIFY2(entry && QString::fromUtf16(entry->name) == name, qPrintable(what));
            auto* pic = g.findChild<ui::ImageBox*>(QStringLiteral("pic") + row[QStringLiteral("code")]);
            QVERIFY2(pic, qPrintable(what));
            QCOMPARE(pic->geometry(), placed(g, row, QStringLiteral("pic")));
            QCOMPARE(pic->accessibleName(), name);
            // The label that shows this name is the row's own, at the row's place beside its picture.
            QList<QLabel*> shows;
            for (QLabel* l : g.findChildren<QLabel*>())
                if (l->text() == name) shows << l;
            // Exactly one label may carry the name; a second copy elsewhere in the gallery fails
            // as well as a missing one.
            QCOMPARE(shows.size(), qsizetype(1));
            QCOMPARE(shows[0]->objectName(), row[QStringLiteral("label")]);
            QCOMPARE(shows[0]->geometry(), placed(g, row, QStringLiteral("label")));
            for (const char* button : {"cmdEinde", "Command1"}) {
                // A gallery that lacks one of these buttons skips the check for it.
                if (auto* b = g.findChild<QWidget*>(QLatin1String(button)))
                    QVERIFY2(!b->geometry().intersects(shows[0]->geometry()), qPrintable(what + " under " + button));
            }
        }
        for (ui::Screen* g : galleries) g->unload();
    }

    void everyControlInsideTheDesignArea()
    {
        Harness h;
        app::mainMenu().ensureLoaded();
        for (const QString& name : app::screenNames()) {
            ui::Screen* s = app::newScreen(name);
            s->ensureLoaded();
            // The designed area as this screen's stage places it (scaled and centred).
            const QRect area = s->stage().toPx({0, 0, 11900, 8100 + 15});
            for (QWidget* w : s->findChildren<QWidget*>()) {
                // findChildren also returns nested widgets, whose geometry is relative to their
                // own parent and cannot be compared with this area. Unnamed and empty widgets are
                // passed over too.
                if (w->objectName().isEmpty() || w->parentWidget() != s || w->geometry().isEmpty()) continue;
                // Designed 75 twips taller than the rest: the one picture that reaches below 8,100.
                if (name == u"frmMusivero6b2" && w->objectName() == u"Image1") continue;
                QVERIFY2(area.contains(w->geometry()),
                         qPrintable(name + QLatin1Char('.') + w->objectName() + QStringLiteral(" lies outside")));
            }
            // The main menu is one shared screen that the rest of the program reaches through
            // app::mainMenu(), so it stays loaded.
            if (s != &app::mainMenu()) s->unload();
        }
    }
};

QTEST_MAIN(TestBrowse)
#include "test_browse.moc"
