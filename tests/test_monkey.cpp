// SPDX-License-Identifier: GPL-3.0-or-later
// A child let loose on the real program: random clicks on controls and anywhere, double clicks, keys,
// access keys, Tab, Enter, Escape, close requests and pauses, from a seed that replays the same run.
// After every event the program must still show exactly one screen, and input that reaches a hidden
// screen must change nothing. When the program ends (through "Stoppen"), it is started again.
//   MUSIVERO_MONKEY_SEED=n     replays a run (the seed is printed at the start and in every failure)
//   MUSIVERO_MONKEY_EVENTS=n   how many events (default 3000)

#include "app/App.h"
#include "app/ScreenTable.h"
#include "support/ProcessMemory.h"
#include "support/Walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <random>

using namespace walk;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Growth of the resident set over a run allowed after the first screens and caches are in place.
constexpr long kMemoryBoundKiB = 64 * 1024;
// No more screens alive at once than a child can reach by hiding some behind others.
constexpr std::size_t kLiveScreenBound = 8;

quint64 envNumber(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// What a hidden screen's handler would change if it ran.
struct Observable {
    QStringList visible;
    std::vector<ui::Screen*> live;
    qsizetype playerCalls;
    qsizetype prompts;
    bool ended;
    bool operator==(const Observable&) const = default;
};

class Monkey {
public:
    explicit Monkey(quint64 seed) : rng_(seed) {}

    void start()
    {
        harness_.reset();
        harness_ = std::make_unique<Harness>();
        // Half the runs start in the listening game, so its rounds get as much random use as the rest.
        if (chance(2)) app::openScreen(QStringLiteral("frmLuisterspel"));
        else app::startProgram();
    }

    // One random event; returns a description of it for failure messages.
    QString step()
    {
        ui::Screen* screen = visibleScreen();
        if (!screen) return QStringLiteral("nothing on screen");
        if (chance(8)) harness_->answers.push_back(chance(2) ? 6 : 7); // "Ja" now and then
        QApplication::setActiveWindow(screen);
        const int roll = pick(100);
        if (roll < 35) return clickControl(*screen, false);
        if (roll < 45) return clickAnywhere(*screen);
        if (roll < 53) return clickControl(*screen, true);
        if (roll < 75) return key();
        if (roll < 80) return accessKey();
        if (roll < 83) {
            screen->close();
            return QStringLiteral("close request on ") + screen->objectName();
        }
        if (roll < 86) return tickTimers(*screen);
        if (roll < 88) {
            // A pause: delayed clicks happen (an access key animates its click for 100 ms) and posted
            // events run. It waits only for what is left of the latest access key's animation.
            const qint64 animating = lastAccessKey_.isValid() ? 120 - lastAccessKey_.elapsed() : 0;
            QTest::qWait(int(std::max<qint64>(1, animating)));
            return QStringLiteral("pause");
        }
        return clickHiddenScreen();
    }

    // Empty when all is well, else what is wrong.
    QString check()
    {
        settle();
        if (harness_->ended) {
            if (!visible().isEmpty() || !harness_->runtime.liveScreens().empty())
                return QStringLiteral("the program ended but screens remain: ") + visible().join(u',');
            ++restarts_;
            start();
            return {};
        }
        const QStringList shown = visible();
        if (shown.size() != 1) return QStringLiteral("screens on view: [%1]").arg(shown.join(u','));
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && !qobject_cast<ui::Screen*>(w))
                return QStringLiteral("a %1 is open besides the screen")
                    .arg(QString::fromLatin1(w->metaObject()->className()));
        }
        if (harness_->runtime.liveScreens().size() > kLiveScreenBound)
            return QStringLiteral("%1 screens alive").arg(harness_->runtime.liveScreens().size());
        if (!staleFault_.isEmpty()) return std::exchange(staleFault_, QString());
        return {};
    }

    int restarts() const { return restarts_; }

private:
    bool chance(int oneIn) { return pick(oneIn) == 0; }
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    QPoint inside(const QWidget& w) { return {pick(std::max(1, w.width())), pick(std::max(1, w.height()))}; }

    static QList<QWidget*> clickable(ui::Screen& screen)
    {
        QList<QWidget*> out;
        const auto children = screen.findChildren<QWidget*>();
        for (QWidget* w : children) {
            if (w->isVisible() && w->width() > 0 && w->height() > 0) out << w;
        }
        return out;
    }

    QString clickControl(ui::Screen& screen, bool twice)
    {
        const QList<QWidget*> targets = clickable(screen);
        if (targets.isEmpty()) return clickAnywhere(screen);
        QWidget* target = targets[pick(int(targets.size()))];
        const QPoint at = inside(*target);
        const QString what =
            QStringLiteral("%1 on %2.%3 (%4) at %5,%6")
                .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"), screen.objectName(),
                     target->objectName(), QString::fromLatin1(target->metaObject()->className()))
                .arg(at.x())
                .arg(at.y());
        if (twice) QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        else QTest::mouseClick(target, Qt::LeftButton, {}, at);
        return what;
    }

    QString clickAnywhere(ui::Screen& screen)
    {
        // Delivered as the window system would: to the control under the pointer, else the screen.
        const QPoint at = inside(screen);
        QWidget* under = screen.childAt(at);
        QWidget* target = under ? under : &screen;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&screen, at));
        return QStringLiteral("click on %1 at %2,%3 (%4)")
            .arg(screen.objectName())
            .arg(at.x())
            .arg(at.y())
            .arg(target->objectName());
    }

    QString key()
    {
        static const Qt::Key keys[] = {
            Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape, Qt::Key_Space,
            Qt::Key_Up,        Qt::Key_Down,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,
            Qt::Key_Backspace, Qt::Key_Delete,  Qt::Key_Left,   Qt::Key_Right,    Qt::Key_F4,     Qt::Key_A,
            Qt::Key_E,         Qt::Key_V,       Qt::Key_O,      Qt::Key_H,        Qt::Key_1,      Qt::Key_Z,
            Qt::Key_2,         Qt::Key_3,       Qt::Key_4};
        const Qt::Key k = keys[pick(int(std::size(keys)))];
        QWidget* target = QApplication::focusWidget();
        if (!target) target = visibleScreen();
        QTest::keyClick(target, k);
        return QStringLiteral("key %1 to %2")
            .arg(QString::number(int(k), 16), target ? target->objectName() : QString());
    }

    QString accessKey()
    {
        const auto letter = Qt::Key(Qt::Key_A + pick(26));
        QWidget* target = QApplication::focusWidget();
        if (!target) target = visibleScreen();
        QTest::keyClick(target, letter, Qt::AltModifier);
        lastAccessKey_.start();
        return QStringLiteral("Alt+%1").arg(QChar(u'A' + (letter - Qt::Key_A)));
    }

    QString tickTimers(ui::Screen& screen)
    {
        // A timer may end the program, and its screen with it: name the screen first, fire one timer.
        const QString name = QStringLiteral("timer of ") + screen.objectName();
        const auto timers = screen.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        for (QTimer* t : timers) {
            if (t->isActive()) {
                QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
                break;
            }
        }
        return name;
    }

    Observable observe() const
    {
        return {visible(), harness_->runtime.liveScreens(), harness_->log->size(), harness_->prompts.size(),
                harness_->ended};
    }

    // Input that reaches a screen behind the one on view (a stray event, or the second half of a double
    // click that hid its screen) must not run its handlers.
    QString clickHiddenScreen()
    {
        QList<ui::Screen*> hidden;
        for (ui::Screen* s : harness_->runtime.liveScreens()) {
            if (s->isLoaded() && !s->isUnloaded() && s->isHidden()) hidden << s;
        }
        if (hidden.isEmpty()) return QStringLiteral("no hidden screen");
        // A button still animating an access-key click would rightly finish it; wait for a quiet moment.
        for (ui::Screen* s : harness_->runtime.liveScreens()) {
            for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
                if (b->isDown()) return QStringLiteral("no quiet moment");
        }
        ui::Screen& screen = *hidden[pick(int(hidden.size()))];
        QList<QWidget*> targets;
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            if (!w->isHidden() && w->isEnabled() && w->width() > 0 && w->height() > 0) targets << w;
        }
        if (targets.isEmpty()) return QStringLiteral("nothing to click on hidden ") + screen.objectName();
        QWidget* target = targets[pick(int(targets.size()))];
        const bool twice = chance(2);
        const QString what = QStringLiteral("%1 on hidden %2.%3")
                                 .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"),
                                      screen.objectName(), target->objectName());
        const Observable before = observe();
        if (twice) QTest::mouseDClick(target, Qt::LeftButton, {}, target->rect().center());
        else QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
        if (!(observe() == before)) staleFault_ = QStringLiteral("a handler ran on the hidden screen");
        return what;
    }

    std::mt19937_64 rng_;
    QElapsedTimer lastAccessKey_;
    std::unique_ptr<Harness> harness_;
    QString staleFault_;
    int restarts_ = 0;
};

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomUse()
    {
        const quint64 seed = envNumber("MUSIVERO_MONKEY_SEED", QRandomGenerator::system()->generate64());
        const auto events = qsizetype(envNumber("MUSIVERO_MONKEY_EVENTS", 3000));
        qInfo("monkey: seed %llu, %lld events (replay with MUSIVERO_MONKEY_SEED=%llu)", seed, qlonglong(events), seed);

        Monkey monkey(seed);
        monkey.start();
        const qsizetype warmUp = std::min<qsizetype>(500, events / 4);
        long baseline = memory::statusKiB();
        QStringList recent; // the last few events, printed with a failure
        for (qsizetype i = 0; i < events; ++i) {
            if (i == warmUp) baseline = memory::statusKiB();
            const QString what = monkey.step();
            recent << what;
            if (recent.size() > 8) recent.removeFirst();
            const QString fault = monkey.check();
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("seed %1, event %2: %3\n  after: %4")
                                                     .arg(seed)
                                                     .arg(i)
                                                     .arg(fault, recent.join(QStringLiteral("\n         ")))));
        }
        const long grown = memory::statusKiB() - baseline;
        qInfo("monkey: %d restarts, resident set grew %ld KiB after the warm-up", monkey.restarts(), grown);
        // The sanitizer's quarantine holds freed memory back on purpose; the bound is for normal builds.
        if (!kSanitized)
            QVERIFY2(grown < kMemoryBoundKiB, qPrintable(QStringLiteral("seed %1: grew %2 KiB").arg(seed).arg(grown)));
    }
};

QTEST_MAIN(TestMonkey)
#include "test_monkey.moc"
