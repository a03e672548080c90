#pragma once
// What the fuzz targets share: the input as text, a scratch folder of the process, and a check
// that stops the run with a message when a reader breaks its promise.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process under the system's temporary folder, made on first use.
inline const std::filesystem::path& ScratchFolder(std::string_view target) {
    static const std::filesystem::path folder = [target] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("snipfall-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

/// Keeps the engine log to errors: readers warn about every bad input, and writing those lines
/// would cost more than the reading.
inline void QuietLog() {
    static const bool once = [] {
        engine::Log::SetConsoleLevel(engine::ELogLevel::Error);
        return true;
    }();
    (void)once;
}

/// Aborts with the message when the condition fails, so libFuzzer keeps the input as a crash.
inline void Check(bool condition, const char* message) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", message);
        std::abort();
    }
}

}  // namespace fuzz
