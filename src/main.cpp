// SPDX-License-Identifier: GPL-3.0-or-later
// MUSIVERO - DEEL 5 - INSTRUMENTEN 1: the instruments of the orchestra, for children of 8 to 12.

#include "app/App.h"
#include "app/ScreenTable.h"
#include "audio/SoundLoader.h"
#include "platform/Desktop.h"
#include "platform/SingleInstance.h"
#include "ui/Controls.h"
#include "ui/Design.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QWidget>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <utility>
#include <unistd.h>
#include <cstring>

#ifndef MUSIVERO_VERSION
#error "MUSIVERO_VERSION comes from the project's version in CMake"
#endif

namespace {

// Written out in full so it is Dutch whether or not Qt's own translation is installed.
const char kHelp[] =
    "Gebruik: musivero [opties]\n"
    "MUSIVERO - DEEL 5 - INSTRUMENTEN 1: de instrumenten van het orkest, voor kinderen van 8 tot 12 jaar.\n"
    "\n"
    "Opties:\n"
    "  --scherm <naam>    Opent meteen het scherm met deze naam (voor controles en schermafdrukken).\n"
    "  --schaal <factor>  Vergroot de schermen met een vaste factor; 1 toont ze op hun oorspronkelijke\n"
    "                     grootte, linksboven. Zonder deze optie vullen de schermen het beeldscherm.\n"
    "  --venster          Opent elk scherm in een venster van 800 x 600 in plaats van over het hele\n"
    "                     beeldscherm (om het programma naast andere vensters te tonen).\n"
    "  -h, --help         Toont deze hulp en stopt.\n"
    "  -v, --version      Toont het versienummer en stopt.\n";

// Help and version answer before the window system is reached, so they also work without a display.
int answerAtOnce(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--") == 0) break;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h") || !std::strcmp(a, "-?")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (!std::strcmp(a, "--version") || !std::strcmp(a, "-v")) {
            std::printf("musivero %s\n", MUSIVERO_VERSION);
            return 0;
        }
    }
    return -1;
}

// Asked before Qt starts, which would otherwise abort with its own English message. Returns the exit
// code when the program cannot run here, -1 when it can.
int checkDesktop(int argc, char** argv)
{
    platform::startNoSessionDaemons();
    if (platform::graphicalScreenReachable(argc, argv)) return -1;
    std::fputs("musivero: dit programma heeft een grafisch scherm nodig en vindt er geen.\n", stderr);
    return 3;
}

int refuse(const QString& why)
{
    std::fprintf(stderr, "musivero: %s\nZie musivero --help voor de opties.\n", qPrintable(why));
    return 2;
}

// A teacher's kill or Ctrl+C ends the program the way its own "Stoppen" does: players stopped, sound
// device closed, screens gone. The signal handler may only write a byte; the event loop does the rest.
// A second start on the same display sends SIGUSR1: the byte 2 brings the windows to the front.
int signalPipe[2] = {-1, -1};
constexpr char kEndByte = 1;
constexpr char kFrontByte = 2;
volatile sig_atomic_t endingSignal = 0;

extern "C" void onTerminationSignal(int signal)
{
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &kEndByte, 1);
    // Should the event loop be held up by something long, the orderly end would wait for it; if the
    // loop has not taken the signal a second later, the signal takes its default action instead.
    endingSignal = signal;
    ::alarm(1);
}

extern "C" void onEndTooLate(int)
{
    ::raise(endingSignal); // its handler was reset to the default when it first arrived
    ::_exit(128 + endingSignal);
}

extern "C" void onComeForward(int) { [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &kFrontByte, 1); }

bool catchTerminationSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal takes the default action, should the orderly end itself ever hang.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    struct sigaction late = {};
    late.sa_handler = onEndTooLate;
    sigemptyset(&late.sa_mask);
    struct sigaction forward = {};
    forward.sa_handler = onComeForward;
    sigemptyset(&forward.sa_mask);
    forward.sa_flags = SA_RESTART;
    return ::sigaction(SIGALRM, &late, nullptr) == 0 && ::sigaction(SIGUSR1, &forward, nullptr) == 0
           && ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0
           && ::sigaction(SIGHUP, &action, nullptr) == 0;
}

void endWhenIdle()
{
    // A message box open on screen runs its own event loop inside a handler; close it and let that
    // handler finish before the screens go.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        QTimer::singleShot(10, endWhenIdle);
        return;
    }
    ui::end();
}

// Reads what the signal handlers wrote: an end, or a call to the front from a second start.
void answerSignals(QSocketNotifier& notifier)
{
    char bytes[16];
    bool end = false, forward = false;
    for (ssize_t n; (n = ::read(signalPipe[0], bytes, sizeof bytes)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) (bytes[i] == kEndByte ? end : forward) = true;
    }
    if (forward && !end) {
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            w->raise();
            top = w;
        }
        // A message box on screen stays on top of its page and takes the keys.
        if (QWidget* modal = QApplication::activeModalWidget()) top = modal;
        if (top) {
            top->raise();
            top->activateWindow();
        }
    }
    if (end) {
        // The loop is alive: the orderly end (players stopped, device closed) gets its own, longer
        // allowance on a busy machine.
        ::alarm(5);
        notifier.setEnabled(false);
        QTimer::singleShot(0, endWhenIdle);
    }
}

// One program per user and display: a second start calls the first to the front and ends, saying so.
// The offscreen platform has no screen to share, so checks that start the program several at once
// (the test suite, the package check) run side by side.
bool handedToTheFirst(std::unique_ptr<platform::InstanceLock>& lock)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    // The session's own runtime folder; without one there is nothing to lock in, and Qt's stand-in
    // would leave a folder behind in /tmp.
    lock = std::make_unique<platform::InstanceLock>(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                                    platform::instanceName(display));
    if (lock->first()) return false;
    const bool called = lock->firstProcess() > 0 && ::kill(pid_t(lock->firstProcess()), SIGUSR1) == 0;
    std::fputs(called ? "musivero: het programma draait al; het venster is naar voren gehaald.\n"
                      : "musivero: het programma draait al.\n",
               stderr);
    return true;
}

// Calls `then` once, as soon as a window has painted: the sound engine is read from disk after the child
// sees the program, not before. Should nothing paint (a platform without a screen to paint on), the
// engine comes two seconds into the event loop all the same, still before the tune is due.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> then) : then_(std::move(then))
    {
        QApplication::instance()->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { fire(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window's own paint comes first; the zero timer runs once it is on the screen.
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            QTimer::singleShot(0, this, [this] { fire(); });
        return false;
    }

private:
    void fire()
    {
        if (!then_) return;
        QApplication::instance()->removeEventFilter(this);
        std::exchange(then_, nullptr)();
    }
    std::function<void()> then_;
};

} // namespace

int main(int argc, char** argv)
{
    if (const int rc = answerAtOnce(argc, argv); rc >= 0) return rc;
    if (const int rc = checkDesktop(argc, argv); rc >= 0) return rc;

    // Caught before anything else starts: a signal during start-up waits in the pipe for the event loop
    // and then ends the program in order, like one that comes later.
    const bool signalsCaught = catchTerminationSignals();
    QApplication application(argc, argv);
    app::nameApplication();
    QApplication::setApplicationVersion(QStringLiteral(MUSIVERO_VERSION));
    app::installDutch();
    // Read as the PNG it is: an icon made from a file name would first have every image plugin loaded
    // to tell its format.
    QImageReader icon(QStringLiteral(":/pictures/app/icon.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));

    QCommandLineParser options;
    const QCommandLineOption screen(QStringLiteral("scherm"), QString(), QStringLiteral("naam"));
    const QCommandLineOption scale(QStringLiteral("schaal"), QString(), QStringLiteral("factor"));
    const QCommandLineOption windowed(QStringLiteral("venster"));
    options.addOptions({screen, scale, windowed});
    if (!options.parse(QApplication::arguments())) {
        if (!options.unknownOptionNames().isEmpty())
            return refuse(
                QStringLiteral("onbekende optie: %1").arg(options.unknownOptionNames().join(QStringLiteral(", "))));
        return refuse(options.errorText());
    }
    if (!options.positionalArguments().isEmpty())
        return refuse(QStringLiteral("onverwacht argument: %1").arg(options.positionalArguments().first()));
    if (options.isSet(scale)) {
        bool ok = false;
        const double factor = QString(options.value(scale)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || factor < 0.25 || factor > 8)
            return refuse(
                QStringLiteral("--schaal verwacht een getal van 0,25 tot 8, niet \"%1\"").arg(options.value(scale)));
        ui::scaling::setFixedFactor(factor);
    }
    ui::scaling::setWindowed(options.isSet(windowed));
    std::unique_ptr<platform::InstanceLock> instance;
    if (handedToTheFirst(instance)) return 0;
    QApplication::setStyle(new ui::ScaledStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    // The sound outlives the runtime: the players, which belong to the main menu, go first.
    audio::SoundLoader sound(audio::SoundLoader::fromModule(audio::SoundLoader::moduleCandidates()));
    int rc = 0;
    {
        ui::Runtime runtime;
        runtime.setPlayerFactory([&sound] { return sound.createPlayer(); });
        const AfterFirstPaint loadSound([&sound] { sound.start(); });
        std::unique_ptr<QSocketNotifier> signalNotifier;
        if (signalsCaught) {
            signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
            QObject::connect(signalNotifier.get(), &QSocketNotifier::activated,
                             [&signalNotifier] { answerSignals(*signalNotifier); });
        }
        if (options.isSet(screen)) {
            if (!app::openScreen(options.value(screen)))
                return refuse(QStringLiteral("onbekend scherm \"%1\"; de schermen zijn: %2")
                                  .arg(options.value(screen), app::screenNames().join(QStringLiteral(", "))));
        } else {
            app::startProgram();
        }
        rc = QApplication::exec();
    }
    return rc;
}
