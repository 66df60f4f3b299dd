// The system calls the save files are read and written with, behind one small interface, so
// a test can make any single call fail the way a real disk would (full, read-only, I/O error).
// The base class makes the real calls.
#pragma once
#include <cstddef>
#include <sys/types.h>

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Each returns what the system call returns and leaves errno set on failure.
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t size);
    virtual ssize_t Write(int fd, const void* buffer, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int MakeDirectory(const char* path, mode_t mode);

    // The layer in use: the real one unless a test installed another (null: the real one again).
    static SaveFileSystem& Current();
    static void Install(SaveFileSystem* layer);
};
