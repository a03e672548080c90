/*
 * Opens a URL by starting the helper program _program with the URL as its only argument, without a
 * shell in between. Start records each child process in _children, and Update collects the ended
 * ones without blocking and logs failures. Update has to be called now and then, or ended helpers
 * stay behind as zombies.
 */
#include "engine/net/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// posix_spawn's own resources, released on every path out.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    int error = 0;
    bool initialised = false;

    // Stops at the first failing step and leaves its code in error, which has to be checked before
    // actions is used.
    SpawnSetup() {
        error = posix_spawn_file_actions_init(&actions);
        initialised = error == 0;
        if (!initialised) {
            return;
        }
        // The helper reads nothing and must not hold our sockets or files open.
        error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (error == 0) {
            // Closes descriptors 3 and up in the child, so it keeps only standard input, output
            // and error.
            error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        }
    }
    ~SpawnSetup() {
        if (initialised) {
            posix_spawn_file_actions_destroy(&actions);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

// One last pass; helpers still running are not waited for.
UrlOpener::~UrlOpener() {
    Update();
}

// True means that the helper was started, not that it opened the URL; a later failure shows up
// only in Update's log.
bool UrlOpener::Start(std::string url) {
    SpawnSetup setup;
    if (setup.error != 0) {
        Log::Error("UrlOpener: could not prepare to start " + _program + ": " +
                   std::strerror(setup.error));
        return false;
    }
    std::string argument = std::move(url);
    char* argv[] = {_program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // Searches PATH for the program and returns the error code directly instead of setting errno.
    const int rc = posix_spawnp(&pid, _program.c_str(), &setup.actions, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("UrlOpener: could not start " + _program + " to open " + argument + ": " +
                   std::strerror(rc));
        return false;
    }
    _children.push_back({pid, std::move(argument)});
    return true;
}

void UrlOpener::Update() {
    for (auto it = _children.begin(); it != _children.end();) {
        int status = 0;
        // WNOHANG makes this return 0 while the child is still running.
        const pid_t done = waitpid(it->Pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        if (done == it->Pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            Log::Warning(_program + " exited with status " + std::to_string(WEXITSTATUS(status)) +
                         " while opening " + it->Url);
        } else if (done == it->Pid && WIFSIGNALED(status)) {
            Log::Warning(_program + " was ended by signal " + std::to_string(WTERMSIG(status)) +
                         " while opening " + it->Url);
        }
        // Reaped, or reaped by someone else (ECHILD): either way it is gone.
        it = _children.erase(it);
    }
}

}  // namespace engine
