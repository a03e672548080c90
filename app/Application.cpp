#include "app/Application.h"

#include <SDL.h>

#include <memory>

#include "app/GameHost.h"
#include "engine/core/QuitSignal.h"

namespace app {

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    // Before SDL starts: the loop reads the signal's flag in both modes, and SDL's own handlers
    // would only queue an event that a headless run never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::QuitSignal::Install();
    // On the heap and owned by the loop's end step: in the browser the loop outlives this call.
    auto host = std::make_shared<GameHost>(_options);
    host->Start();
    host->Run(_options.Frames.value_or(-1), [host] { host->Finish(); });
    return 0;
}

}  // namespace app
