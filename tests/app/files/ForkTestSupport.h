#pragma once
// The bytes of a file's fork as the tests of the account and group files
// read and write them: whole, with no conversion.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using Fork = std::vector<std::uint8_t>;

inline Fork ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Fork(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const Fork& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
