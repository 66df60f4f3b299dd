// Reading the game's files through SDL's file streams, so the same code reads a desktop
// folder and the assets inside an Android package.
#pragma once
#include <optional>
#include <string>

namespace eng {

class Files {
public:
    // The whole file, or none when it cannot be opened or read (`why` then says why).
    [[nodiscard]] static std::optional<std::string> Read(const std::string& path, std::string* why = nullptr);
    // Writes the whole file, replacing what was there; false when it cannot (`why` then says
    // why). For small files of the data directory; saves that must survive a crash have
    // their own careful writer.
    [[nodiscard]] static bool Write(const std::string& path, const std::string& bytes, std::string* why = nullptr);
    // Whether the file can be opened for reading (works for packaged assets too).
    [[nodiscard]] static bool CanRead(const std::string& path);
    // The folder the game's executable was started from, with a trailing separator; "" when
    // the platform cannot tell (on Android content is found by relative asset paths instead).
    static std::string BasePath();
};

}  // namespace eng
