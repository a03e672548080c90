#pragma once
// Replacing a file so that a crash or a failed step at any instant leaves either the old content or
// the new one at the path, never a mix or an empty file.

#include <filesystem>
#include <span>

#include "engine/storage/IFileSystem.h"

namespace engine {

/// Suffix of the temporary file written beside the target ("name" -> "name.tmp").
inline constexpr const char* AtomicWriteSuffix = ".tmp";

/// Writes bytes to a temporary file in the same folder, flushes it, renames it over path and
/// flushes the folder. The folder must exist. On failure the error (std::system_error) leaves
/// here after the temporary file was removed if possible; path then still holds its old content
/// (or the new one when only the last folder flush failed).
void WriteFileAtomically(IFileSystem& fs, const std::filesystem::path& path,
                         std::span<const std::byte> bytes);

}  // namespace engine
