// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's kill or Ctrl+C: the running program ends the way its own "Stoppen" ends it, at once.

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

// On a real display (the minimal platform, which is not exempt like offscreen checks) with a
// runtime folder of the test's own.
static QProcessEnvironment onDisplay(const QTemporaryDir& runtime, const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

static void startFirst(QProcess& first, const QProcessEnvironment& env)
{
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(QStringLiteral(MUSIVERO_BUILD_DIR));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QStringLiteral(MUSIVERO_PROGRAM), QStringList());
}

class TestSignals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsInOrder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("SIGTERM on the splash") << int(SIGTERM) << QStringList();
        QTest::newRow("SIGINT on the splash") << int(SIGINT) << QStringList();
        QTest::newRow("SIGHUP on the splash (the session ends)") << int(SIGHUP) << QStringList();
        QTest::newRow("SIGTERM on a page with its sound")
            << int(SIGTERM) << QStringList{QStringLiteral("--scherm"), QStringLiteral("frmMusivero9a")};
    }
    void endsInOrder()
    {
        QFETCH(int, signal);
        QFETCH(QStringList, arguments);
        QProcess program;
        program.setWorkingDirectory(QStringLiteral(MUSIVERO_BUILD_DIR));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(MUSIVERO_PROGRAM), arguments);
        QVERIFY(program.waitForStarted());
        // Let it get as far as its event loop (the sound engine and the first screen are up).
        QTest::qWait(1500);
        QCOMPARE(program.state(), QProcess::Running);
        ::kill(pid_t(program.processId()), signal);
        QVERIFY2(program.waitForFinished(10000), "the program did not end");
        // Ended through its own End, not by the signal's default action.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // The sound module's load never ends (a hung disk, a module whose start blocks): the end does not
    // wait for it, and the process is gone with its lock.
    void endsWhileTheModuleHangs()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath(QStringLiteral("musivero"));
        QVERIFY(QFile::copy(QStringLiteral(MUSIVERO_PROGRAM), program));
        QVERIFY(
            QFile::copy(QStringLiteral(MUSIVERO_PLANTED_MODULE), folder.filePath(QStringLiteral("musivero-sound.so"))));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MUSIVERO_PLANTED_HANG"), QStringLiteral("1"));
        env.insert(QStringLiteral("MUSIVERO_PLANTED_MARK"), folder.filePath(QStringLiteral("loading")));
        QProcess first;
        first.setProcessEnvironment(env);
        first.setWorkingDirectory(QStringLiteral(MUSIVERO_BUILD_DIR));
        first.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        first.start(program, QStringList());
        QVERIFY(first.waitForStarted());
        // The module is loaded once the first window is up, and then hangs.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath(QStringLiteral("loading"))), 20000);
        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY2(first.waitForFinished(10000), "the program waited for the module");
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
    }

    void secondStartHandsOver()
    {
        // On a real display (here the minimal platform, which is not exempt like offscreen checks),
        // a second start calls the first forward and ends at once, saying so in Dutch.
        QTemporaryDir runtime;
        const QProcessEnvironment env = onDisplay(runtime, QStringLiteral(":test"));
        QProcess first;
        startFirst(first, env);
        QVERIFY(first.waitForStarted());
        QTest::qWait(1500);
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(MUSIVERO_PROGRAM), QStringList());
        QVERIFY2(second.waitForFinished(10000), "the second start did not end");
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardError().contains("draait al"));
        // The first one was called forward, not ended by the call.
        QTest::qWait(300);
        QCOMPARE(first.state(), QProcess::Running);
        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(10000));
        QCOMPARE(first.exitCode(), 0);
    }

    // A first that is stopped cannot come forward: the second start says so in Dutch and starts itself
    // rather than claiming a window came forward. The display is the X server, however it is spelled.
    void frozenFirstIsNotClaimed()
    {
        QTemporaryDir runtime;
        QProcessEnvironment env = onDisplay(runtime, QStringLiteral(":63"));
        QProcess first;
        startFirst(first, env);
        QVERIFY(first.waitForStarted());
        const auto endFirst = qScopeGuard([&first] {
            ::kill(pid_t(first.processId()), SIGCONT);
            first.kill();
            first.waitForFinished();
        });
        QTest::qWait(1500);
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral("unix:63.0"));
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(MUSIVERO_PROGRAM), QStringList());
        QVERIFY2(second.waitForFinished(10000), "the second start did not end");
        QVERIFY(second.readAllStandardError().contains("naar voren gehaald"));

        ::kill(pid_t(first.processId()), SIGSTOP);
        QProcess third;
        third.setProcessEnvironment(env);
        third.setWorkingDirectory(QStringLiteral(MUSIVERO_BUILD_DIR));
        third.start(QStringLiteral(MUSIVERO_PROGRAM), QStringList());
        QVERIFY(third.waitForStarted());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += third.readAllStandardError()).contains("antwoordt niet"), 10000);
        QVERIFY(!said.contains("naar voren gehaald"));
        QTest::qWait(300);
        QCOMPARE(third.state(), QProcess::Running); // started on its own
        ::kill(pid_t(third.processId()), SIGTERM);
        QVERIFY(third.waitForFinished(10000));
        QCOMPARE(third.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSignals)
#include "test_signals.moc"
