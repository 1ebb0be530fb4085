// Zip archives, read as a member is taken out of a downloaded archive: the
// bytes read must keep within the limit, whatever size the archive claims.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "system/Zip.h"

namespace {

// A name of this run's own for its scratch files.
const std::string& ProcessTag()
{
    static const std::string tag = std::to_string(std::random_device{}());
    return tag;
}

// The reader works on files: each input is written to a scratch file of
// this process.
std::filesystem::path Scratch(const char* name)
{
    return std::filesystem::temp_directory_path() / ("orv-fuzz-zip-" + ProcessTag() + "-" + name);
}

constexpr std::size_t kFuzzLimit = std::size_t(1) << 20;

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::filesystem::path archive = Scratch("input.zip");
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    for (const char* member : {"cours.csv", "a"}) {
        ZipEntryFailure failure = ZipEntryFailure::None;
        const auto bytes = ReadZipEntry(archive, member, &failure, kFuzzLimit);
        FuzzCheck(bytes.has_value() == (failure == ZipEntryFailure::None),
                  "a failure is said exactly when nothing is read");
        if (bytes)
            FuzzCheck(bytes->size() <= kFuzzLimit, "an entry read within the limit");
    }
    std::filesystem::remove(archive);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    const std::filesystem::path source = Scratch("cours.csv");
    const std::filesystem::path archive = Scratch("seed.zip");
    for (const std::string& content : {std::string("date;cours\r\n2024-01-02;101,5\r\n"), std::string(5000, '7')}) {
        {
            std::ofstream out(source, std::ios::binary | std::ios::trunc);
            out << content;
        }
        if (ZipOneFile(source, archive)) {
            std::ifstream in(archive, std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    std::filesystem::remove(source);
    std::filesystem::remove(archive);
    return seeds;
}
