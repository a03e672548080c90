/*
 * Drives one GameHost from start to finish; without a frame limit, -1 lets it run until quit.
 */
#include "app/Application.h"

#include "app/GameHost.h"

namespace app {

Application::Application(Options options) : _options(std::move(options)) {}

int Application::Run() {
    GameHost host(_options);
    host.Start();
    host.Run(_options.Frames.value_or(-1));
    host.Finish();
    return 0;
}

}  // namespace app
