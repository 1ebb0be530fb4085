#pragma once
// The memory a piece of work takes at its peak, read from the process's own
// figures: the kernel's high-water mark of resident memory is reset just
// before the work, and the growth above what was resident then is its cost.
// Where the mark cannot be reset, the growth is measured from the process's
// peak so far, which can only overstate it.

#include <fstream>
#include <functional>
#include <string>

// A field of /proc/self/status ("VmRSS", "VmHWM"), in kB; -1 without it.
inline long ProcessStatusKB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The peak resident growth of `work` in MB; `reset` tells whether the mark
// could be reset before it.
inline double PeakResidentGrowthMB(const std::function<void()>& work, bool* reset = nullptr)
{
    const long before = ProcessStatusKB("VmRSS");
    bool cleared = false;
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        cleared = static_cast<bool>(clear);
    }
    if (reset)
        *reset = cleared && ProcessStatusKB("VmHWM") <= before + 1024;
    work();
    const long peak = ProcessStatusKB("VmHWM");
    return peak > before ? (peak - before) / 1024.0 : 0.0;
}
