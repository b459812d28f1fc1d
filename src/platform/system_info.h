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

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::string operatingSystem() const = 0;
    virtual std::string windowSystem() const = 0;
    virtual std::uint64_t freeMemoryBytes() const = 0;
    virtual std::optional<DiskSpace> diskSpace(const std::string& path) const = 0;
    virtual std::optional<std::string> environment(const std::string& name) const = 0;
};

}  // namespace tallowmere
