#include "Scripts/SaveAndLoad/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Scripts/SaveAndLoad/SaveFileSystem.h"

namespace SafeFile {

namespace {
SaveFileSystem& Sys() { return SaveFileSystem::Current(); }

bool Fail(std::string& error, const std::string& what, const std::string& path, int err) {
    error = what + " \"" + path + "\": " + std::strerror(err);
    return false;
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do fd = Sys().Open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    while (!bytes.empty()) {
        ssize_t n = Sys().Write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {  // no progress and no reason: treat as a full disk rather than loop forever
            err = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates `dir` and its missing parents.
bool MakeDirectories(const std::filesystem::path& dir, std::string& error) {
    std::filesystem::path partial;
    for (auto& part : dir) {
        partial /= part;
        if (part.empty() || part == partial.root_path()) continue;
        if (Sys().MakeDirectory(partial.c_str(), 0755) == 0 || errno == EEXIST) continue;
        return Fail(error, "Cannot create the folder", partial.string(), errno);
    }
    return true;
}
}  // namespace

std::string TemporaryPathOf(const std::string& path) { return path + ".tmp"; }

bool Replace(const std::string& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    if (!MakeDirectories(dir, error)) return false;

    const std::string temp = TemporaryPathOf(path);
    int fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "Cannot create", temp, errno);

    // Until the rename, any failure removes the temporary file and leaves the old one alone.
    auto abandon = [&](const char* what, int err) {
        if (fd >= 0) Sys().Close(fd);
        Sys().Unlink(temp.c_str());
        return Fail(error, what, temp, err);
    };
    int err = 0;
    if (!WriteAll(fd, bytes, err)) return abandon("Cannot write", err);
    // A failed fsync is never retried: the kernel may have dropped the dirty pages already,
    // and a second fsync that succeeds would prove nothing.
    if (Sys().Fsync(fd) != 0) return abandon("Cannot flush", errno);
    int closed = Sys().Close(fd);
    fd = -1;
    if (closed != 0) return abandon("Cannot close", errno);
    if (Sys().Rename(temp.c_str(), path.c_str()) != 0) return abandon("Cannot move into place", errno);

    // The new file is in place; flushing the directory makes the rename itself durable.
    int dirFd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) return Fail(error, "Saved, but cannot open the folder to flush it", dir.string(), errno);
    const bool synced = Sys().Fsync(dirFd) == 0;
    const int syncErr = errno;
    Sys().Close(dirFd);
    if (!synced) return Fail(error, "Saved, but cannot flush the folder", dir.string(), syncErr);
    return true;
}

std::optional<std::string> Read(const std::string& path, std::string& error) {
    error.clear();
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno != ENOENT) Fail(error, "Cannot open", path, errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = Sys().Read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(error, "Cannot read", path, errno);
            Sys().Close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Save files are a few kilobytes; anything huge is not one of ours.
        if (text.size() > (16u << 20)) {
            error = "Cannot read \"" + path + "\": larger than 16 MB, not a save file";
            Sys().Close(fd);
            return std::nullopt;
        }
    }
    Sys().Close(fd);
    return text;
}

bool Remove(const std::string& path, std::string& error) {
    if (Sys().Unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return Fail(error, "Cannot delete", path, errno);
}

}  // namespace SafeFile
