#pragma once
// Opens a URL with the desktop's handler (a browser for web pages, the mail composer for mailto:)
// by starting xdg-open with the URL as its one argument: an argument vector, never a shell, so
// no character of the URL is ever interpreted. Open does not wait; Update reaps the helpers that
// have exited, by their own process ids, so other children of the process are left alone.
//
// [X] http, https and mailto URLs; every other scheme is refused with a logged error.
// [X] The helper program is a setting (tests point it at a script that records its arguments).
// [ ] No check that a browser or a mail client is installed: xdg-open reports that itself, and
//     its failure status is logged when it is reaped.
// [X] In the browser the page opens the URL in a new tab instead (there is no helper to start).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class UrlOpener {
public:
    static constexpr std::string_view DefaultProgram = "xdg-open";

    /// program is looked up on PATH unless it holds a "/".
    explicit UrlOpener(std::string program = std::string(DefaultProgram));
    /// Reaps the helpers that have already exited; the others finish on their own.
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Starts the program with url as its only argument and returns at once. False, with a
    /// logged error, for a scheme other than http, https or mailto, for control characters in
    /// url, or when the program could not be started.
    bool Open(std::string_view url);
    /// Reaps the helpers that have exited and logs those that failed; once per frame.
    void Update();
    /// Helpers started and not yet reaped.
    std::size_t RunningCount() const { return _children.size(); }

    /// Whether url is one the opener accepts: http:// or https:// with a host part, or mailto:.
    static bool IsAllowed(std::string_view url);

private:
    /// The platform's part of Open, for a URL already checked: the desktop starts the helper,
    /// the browser opens a new tab.
    bool Start(std::string url);

    struct Child {
        pid_t Pid = -1;
        std::string Url;
    };

    std::string _program;
    std::vector<Child> _children;
};

}  // namespace engine
