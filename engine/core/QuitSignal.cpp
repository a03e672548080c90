#include "engine/core/QuitSignal.h"

#include <csignal>

namespace engine {

namespace {

// The only state a signal handler may touch safely.
volatile std::sig_atomic_t g_received = 0;

constexpr int QuitSignals[] = {SIGINT, SIGTERM};

extern "C" void OnQuitSignal(int number) {
    g_received = number;
}

void SetAction(void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (const int number : QuitSignals) {
        sigaction(number, &action, nullptr);
    }
}

}  // namespace

void QuitSignal::Install() {
    g_received = 0;
    // SA_RESTART keeps a blocking read or write (a save in progress) from failing with EINTR.
    // Not SA_RESETHAND: a second copy of the same request would then end the process half-way.
    SetAction(OnQuitSignal, SA_RESTART);
}

bool QuitSignal::Received() {
    return g_received != 0;
}

int QuitSignal::Number() {
    return static_cast<int>(g_received);
}

void QuitSignal::Uninstall() {
    SetAction(SIG_DFL, 0);
    g_received = 0;
}

}  // namespace engine
