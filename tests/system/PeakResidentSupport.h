#pragma once
// The process's peak resident size, for tests that show a reader never
// holds more than it needs, whatever the size of what it was given.

#include <cstddef>
#include <fstream>
#include <string>

// The peak is counted from now.
inline void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// In bytes; 0 when the system does not tell.
inline std::size_t PeakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    return 0;
}
