#pragma once
// Shared pieces of the services tests: a local HTTP server on 127.0.0.1, a frame pump for the
// HTTP client, a scratch folder and a WAV writer.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"

namespace game::test {

using namespace std::chrono_literals;

// A plain HTTP server on an ephemeral port of 127.0.0.1, serving from its own thread. Tests add
// their routes before Start.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer() {
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Server() { return _server; }

    /// A route answering GET path with status and body.
    void Answer(const std::string& path, int status, std::string body,
                std::string contentType = "application/json") {
        _server.Get(path,
                    [status, body, contentType](const httplib::Request&, httplib::Response& res) {
                        res.status = status;
                        if (!body.empty()) {
                            res.set_content(body, contentType);
                        }
                    });
    }

    void Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            throw std::runtime_error("the test server could not bind a port on 127.0.0.1");
        }
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    /// "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

/// A root URL on which nobody listens: a port bound, then closed again.
inline std::string ClosedPortUrl() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        throw std::runtime_error("could not find a free port");
    }
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
}

/// Runs frames of the HTTP client until pred holds; fails the test instead of hanging.
inline bool UpdateUntil(engine::HttpClient& http, const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "gave up waiting for the HTTP client";
            return false;
        }
        http.Update();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

/// Runs frames until every request of the client has been delivered.
inline void UpdateUntilIdle(engine::HttpClient& http) {
    UpdateUntil(http, [&http] { return http.PendingCount() == 0; });
}

/// A fresh folder under the temporary directory, named after the running test, removed after.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : _path(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// A 16-bit mono PCM WAV of a quiet tone lasting seconds.
inline void WriteWav(const std::filesystem::path& file, double seconds) {
    constexpr std::uint32_t RATE = 11025;
    const auto frames = static_cast<std::uint32_t>(seconds * RATE);
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        out.write(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.write(reinterpret_cast<const char*>(&v), 2);
    };
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, 1);  // mono
    u32(out, RATE);
    u32(out, RATE * 2);
    u16(out, 2);
    u16(out, 16);
    out.write("data", 4);
    u32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<std::int16_t>(2000.0 * std::sin(i * 0.125));
        out.write(reinterpret_cast<const char*>(&sample), 2);
    }
}

}  // namespace game::test
