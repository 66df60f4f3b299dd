// Reading and replacing a whole small file so that a crash, a kill or a full disk at any
// moment leaves either the old file or the new one, never a mix or a stump.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace SafeFile {

// The temporary file a replacement is written to before it takes the file's place.
std::string TemporaryPathOf(const std::string& path);

// Writes `bytes` to the temporary file beside `path`, flushes it to the disk, renames it over
// `path` and flushes the directory. Creates missing directories first. On failure returns
// false with a message naming the step and the system's reason; the temporary file is gone
// and the old file is as it was.
bool Replace(const std::string& path, std::string_view bytes, std::string& error);

// The whole file. Nothing (and no error) when it does not exist; nothing with a message when
// it cannot be read.
std::optional<std::string> Read(const std::string& path, std::string& error);

// Removes the file if it exists; false with a message when it exists and cannot be removed.
bool Remove(const std::string& path, std::string& error);

}  // namespace SafeFile
