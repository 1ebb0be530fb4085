// The driver every fuzz target shares. libFuzzer calls
// LLVMFuzzerTestOneInput with each input; run with "--seeds=DIR" (libFuzzer
// passes over flags that start with two dashes), a target writes its seeds
// into DIR and stops.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/core/CPException.h"
#include "fuzz/FuzzTarget.h"

namespace {

void WriteSeeds(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const std::vector<FuzzBytes> seeds = FuzzSeeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::filesystem::path file = folder / ("seed-" + std::to_string(i + 1));
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            std::exit(1);
        }
    }
    std::printf("%zu seeds in %s\n", seeds.size(), folder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    constexpr const char kSeeds[] = "--seeds=";
    for (int i = 1; i < *argc; ++i) {
        const char* argument = (*argv)[i];
        if (std::strncmp(argument, kSeeds, sizeof kSeeds - 1) == 0) {
            WriteSeeds(argument + sizeof kSeeds - 1);
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        FuzzOne(data, size);
    } catch (const CPException&) {
    } catch (short) {
    }
    return 0;
}
