/*
 * Forwards the save files' system calls to the platform and holds the pointer that decides which
 * layer Current() returns. Until Install is given another layer, that is g_real.
 */
#include "Scripts/SaveAndLoad/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {
SaveFileSystem g_real;
SaveFileSystem* g_current = &g_real;
}  // namespace

int SaveFileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SaveFileSystem::Read(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t SaveFileSystem::Write(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }
int SaveFileSystem::Fsync(int fd) { return ::fsync(fd); }
int SaveFileSystem::Close(int fd) { return ::close(fd); }
int SaveFileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }
int SaveFileSystem::Unlink(const char* path) { return ::unlink(path); }
int SaveFileSystem::MakeDirectory(const char* path, mode_t mode) { return ::mkdir(path, mode); }

SaveFileSystem& SaveFileSystem::Current() { return *g_current; }
// The layer is not copied or owned: it must outlive its use, or be replaced with Install(nullptr)
// before it is destroyed.
void SaveFileSystem::Install(SaveFileSystem* layer) { g_current = layer ? layer : &g_real; }
