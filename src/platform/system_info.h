// What the program reports about the machine it runs on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallowmere {

struct DiskSpace {
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0;
};

// The mounted file system that holds a path.
struct FileSystem {
    // Where it is mounted: "/" for the root file system. Two paths with the
    // same mount point lie on the same file system.
    std::string mountPoint;
    // The kernel's name for its kind: "ext4", "btrfs", "tmpfs", ...
    std::string type;
    std::uint64_t totalBytes = 0;
    // What an ordinary user may still write.
    std::uint64_t freeBytes = 0;
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // The product name of the installed system ("Debian GNU/Linux 12 (bookworm)").
    virtual std::string operatingSystem() const = 0;
    // The kernel and its release ("Linux 6.1.0-18-amd64").
    virtual std::string kernel() const = 0;
    // The window system and the toolkit's version.
    virtual std::string windowSystem() const = 0;
    // Memory a program can still have without swapping, and the free swap space.
    virtual std::uint64_t freeMemoryBytes() const = 0;
    virtual std::uint64_t freeSwapBytes() const = 0;
    virtual std::optional<DiskSpace> diskSpace(const std::string& path) const = 0;
    // The file system holding `path`; nothing when it cannot be found or read.
    virtual std::optional<FileSystem> fileSystem(const std::string& path) const = 0;
    virtual std::optional<std::string> environment(const std::string& name) const = 0;
};

}  // namespace tallowmere
