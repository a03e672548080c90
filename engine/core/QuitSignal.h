#pragma once
// SIGINT and SIGTERM as a request to quit, read by the frame loop between frames, so that a
// terminal's Ctrl-C, `timeout` or a service manager end the game as closing its window does:
// scopes ended, preferences saved, exit code 0.
//  [X] POSIX: sigaction handlers that only set a flag (nothing else is async-signal-safe).
//  [X] Repeated signals only ask again: `timeout` sends its signal to the game and to its process
//      group, so one request can arrive twice. A shutdown that hangs is stopped with SIGKILL.
//  [ ] Windows console events.
//
// SDL installs handlers of its own that turn these signals into a quit event, but only when none
// is installed yet and only for code that polls its event queue, which headless runs never do;
// installing these first keeps SDL's away.

namespace engine {

class QuitSignal {
public:
    /// Installs the handlers for SIGINT and SIGTERM; call it before SDL starts. Installing again
    /// re-arms them (and forgets a signal received before).
    static void Install();
    /// Whether SIGINT or SIGTERM arrived since Install.
    static bool Received();
    /// The signal that arrived (SIGINT or SIGTERM), or 0.
    static int Number();
    /// Restores the default actions and forgets a received signal.
    static void Uninstall();
};

}  // namespace engine
