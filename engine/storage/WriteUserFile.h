#pragma once
// Writing to a path the player named on the command line (--report, --record, --screenshot,
// --profile). The player chose it, so it behaves as cp does: a symlink leads to its target, a
// device or pipe already there (/dev/stdout, /dev/null, a FIFO) is written to in place, and a
// regular file is replaced atomically. A node that is not a regular file is never replaced or
// deleted, and a failure deletes nothing but the writer's own temporary file.
//
// The data folder's own files go through WriteFileAtomically instead: there no link is followed.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// Writes bytes to path as described above; what names the content in messages ("the run
/// report"). Throws std::system_error "<path>: cannot write <what>: <OS text>" (a missing folder
/// adds what to check).
void WriteUserFile(const std::filesystem::path& path, std::span<const std::byte> bytes,
                   std::string_view what);

/// A file at a user-given path written piece by piece as a run goes (a profile). It is written in
/// place, a symlink followed and a regular file truncated, so that a run killed half-way still
/// leaves the lines it wrote. Close reports every failure since the opening.
class UserFileStream {
public:
    /// Opens path; throws std::system_error as WriteUserFile does.
    UserFileStream(const std::filesystem::path& path, std::string_view what);
    /// Closes the file if Close was not called; a failure then goes unreported.
    ~UserFileStream();
    UserFileStream(const UserFileStream&) = delete;
    UserFileStream& operator=(const UserFileStream&) = delete;

    /// The buffered stream to write to; null after Close.
    std::FILE* File() const { return _file; }
    /// Flushes, syncs a regular file to the device and closes; throws std::system_error naming
    /// the path and the OS error of the first write that failed.
    void Close();

    /// The descriptor and the first write error, shared with the stream's write function.
    struct State;

private:
    std::FILE* _file = nullptr;
    std::unique_ptr<State> _state;
    std::filesystem::path _path;
    std::string _what;
    bool _regular = false;
};

}  // namespace engine
