#pragma once
// Replacing a file so that a crash or a failed step at any instant leaves either the old content or
// the new one at the path, never a mix or an empty file; and setting aside a file that cannot be
// used, under a numbered name, so that nothing a player had is silently overwritten.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/storage/IFileSystem.h"

namespace engine {

/// Suffix of the temporary file written beside the target ("name" -> "name.tmp").
inline constexpr const char* AtomicWriteSuffix = ".tmp";
/// Infix of the name a damaged file is set aside under; a number follows it.
inline constexpr std::string_view DamagedInfix = ".damaged-";

/// Writes bytes to a temporary file in the same folder, flushes it, renames it over path and
/// flushes the folder. The folder must exist. The temporary file is always created afresh: a
/// regular one left by a crash is deleted first, anything else there (a link, a folder, a FIFO)
/// is set aside, never written through. On failure the error (std::system_error) leaves here
/// after the temporary file was removed if possible; path then still holds its old content (or
/// the new one when only the last folder flush failed).
void WriteFileAtomically(IFileSystem& fs, const std::filesystem::path& path,
                         std::span<const std::byte> bytes);

/// Makes way for an exclusive create at temporary: deletes a regular file there (a crash's
/// leftover), sets aside anything else. A failed delete leaves here as std::system_error.
void ClearStaleFile(IFileSystem& fs, const std::filesystem::path& temporary);

/// Renames file (a file, folder, link or device) to "<name>.damaged-<n>" with the first n not
/// taken and logs one warning naming the file and the reason. Returns the new path; nothing when
/// the rename failed (logged as an error; the file stays). Safe from any thread.
std::optional<std::filesystem::path> SetAsideDamaged(IFileSystem& fs,
                                                     const std::filesystem::path& file,
                                                     std::string_view reason);

}  // namespace engine
