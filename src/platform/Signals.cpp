// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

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

} // namespace

bool catchSignals()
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

void answerSignals(std::function<void()> end, std::function<void()> comeForward)
{
    if (signalPipe[0] < 0 || !QCoreApplication::instance()) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, end, comeForward] {
        char bytes[16];
        bool ending = false, forward = false;
        for (ssize_t n; (n = ::read(signalPipe[0], bytes, sizeof bytes)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) (bytes[i] == kEndByte ? ending : forward) = true;
        }
        if (forward && !ending && comeForward) comeForward();
        if (ending) {
            // The loop is alive: the orderly end gets its own, longer allowance on a busy machine.
            ::alarm(5);
            notifier->setEnabled(false);
            if (end) end();
        }
    });
}

} // namespace platform
