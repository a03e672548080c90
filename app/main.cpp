// snipfall: the game's executable. Parses the command line and runs the game until it quits.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    std::error_code ec;
    // On Linux this link gives the executable's real path even when it was started through PATH or
    // a symlink, where argv[0] would mislead the search for assets.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        exe = argv[0];
    }
    const app::ParseResult parsed = app::ParseOptions(args, exe);
    // Help and version text leave with code 0 and a bad option with 2; an exception during the run
    // gives 1.
    if (!parsed.Parsed) {
        std::fputs(parsed.Output.c_str(), stdout);
        if (!parsed.Error.empty()) {
            std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        }
        return parsed.ExitCode;
    }
    try {
        return app::Application(*parsed.Parsed).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snipfall: %s\n", e.what());
        return 1;
    }
}
