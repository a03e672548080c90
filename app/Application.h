#pragma once
// The running game: the frame loop with the scene runtime, in a window or headless.

#include "app/Options.h"

namespace app {

class Application {
public:
    explicit Application(Options options);
    /// Runs until the player quits or --frames frames ran; returns the exit code.
    int Run();

private:
    Options _options;
};

}  // namespace app
