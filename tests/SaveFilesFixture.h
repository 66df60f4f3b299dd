// Helpers for the save tests: a folder of one's own, and a file layer that can make one
// system call fail and records the order of the calls.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/SaveAndLoad/SaveFileSystem.h"

// Fails the `failAt`-th call (counting from 1) of the kind `failKind` with `failErrno`;
// records every call as "kind path-or-fd".
class FaultyFileSystem : public SaveFileSystem {
public:
    std::string failKind;
    int failAt = 0;
    int failErrno = EIO;
    std::vector<std::string> calls;

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails("open", path) ? -1 : SaveFileSystem::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* b, size_t n) override { return Fails("read", "") ? -1 : SaveFileSystem::Read(fd, b, n); }
    ssize_t Write(int fd, const void* b, size_t n) override {
        // A short write first, as a nearly full disk gives, so the caller must loop.
        if (Fails("write", "")) return -1;
        return SaveFileSystem::Write(fd, b, n > 7 ? n / 2 : n);
    }
    int Fsync(int fd) override { return Fails("fsync", "") ? -1 : SaveFileSystem::Fsync(fd); }
    int Close(int fd) override {
        if (Fails("close", "")) {
            SaveFileSystem::Close(fd);  // Linux releases the descriptor even when close fails
            return -1;
        }
        return SaveFileSystem::Close(fd);
    }
    int Rename(const char* a, const char* b) override {
        return Fails("rename", b) ? -1 : SaveFileSystem::Rename(a, b);
    }
    int Unlink(const char* p) override { return Fails("unlink", p) ? -1 : SaveFileSystem::Unlink(p); }
    int MakeDirectory(const char* p, mode_t m) override {
        return Fails("mkdir", p) ? -1 : SaveFileSystem::MakeDirectory(p, m);
    }
    int CountOf(const std::string& kind) const {
        int n = 0;
        for (auto& c : calls) n += c.rfind(kind + " ", 0) == 0;
        return n;
    }

private:
    bool Fails(const std::string& kind, const std::string& what) {
        calls.push_back(kind + " " + what);
        if (kind != failKind || CountOf(kind) != failAt) return false;
        errno = failErrno;
        return true;
    }
};

// Installs a layer for the lifetime of the object.
class ScopedFileSystem {
public:
    explicit ScopedFileSystem(SaveFileSystem* layer) { SaveFileSystem::Install(layer); }
    ~ScopedFileSystem() { SaveFileSystem::Install(nullptr); }
};

inline std::filesystem::path TestFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("hiddencats-" + tag + "-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteWhole(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
