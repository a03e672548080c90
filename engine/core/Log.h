#pragma once
// The engine log: info, warning and error lines through spdlog, plus a capture that tests use to
// read what was logged ("[PrefabsBase] Can't find prefab with name: X").

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ELogLevel { Info, Warning, Error };

struct LogEntry {
    ELogLevel Level = ELogLevel::Info;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(ELogLevel level, std::string_view text);
    /// Lowest level written to the console (captures see everything); Info by default.
    static void SetConsoleLevel(ELogLevel level);
    /// Logs text once per key for the life of the process; for failures that would otherwise
    /// repeat every frame (a full disk, a missing device). Returns whether it was written.
    static bool Once(ELogLevel level, std::string_view key, std::string_view text);
};

/// While alive, records every log line of every thread; captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts(ELogLevel level) const;
    /// Whether some line of the level contains fragment.
    bool Contains(ELogLevel level, std::string_view fragment) const;
    std::size_t Count(ELogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Add(ELogLevel level, std::string_view text);

    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
