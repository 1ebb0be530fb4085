#pragma once
// A folder of its own for each test, removed afterwards, and zip archives
// written byte by byte so that a test can hold entries no well-behaved
// archiver would write. (FaultyFileAccess.h makes writes fail.)

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

class TemporaryFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a "/" ("Name/0"), which would
        // make a folder inside another that the removal leaves behind.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // Its start and a digest of the whole: the paths under it stay short
        // enough for what holds them in 255 bytes (a page's address), and
        // two tests' folders still never share their prefix.
        if (name.size() > 24) {
            char digest[9];
            std::snprintf(digest, sizeof digest, "%08x",
                          static_cast<unsigned>(std::hash<std::string>{}(name) & 0xFFFFFFFFu));
            name = name.substr(0, 16) + "-" + digest;
        }
        mPrefix = "orv-" + name + "-";
        root = std::filesystem::temp_directory_path() /
               (mPrefix + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        // A death test's child ran this test's set-up in a process of its
        // own and ended without its tear-down: its folder goes here.
        for (const auto& entry : std::filesystem::directory_iterator(root.parent_path(), ec))
            if (entry.path().filename().string().rfind(mPrefix, 0) == 0)
                std::filesystem::remove_all(entry.path(), ec);
    }

    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names of a folder's items, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path root;

private:
    std::string mPrefix;
};

// A zip archive of stored (uncompressed) entries; a name ending with "/" is
// a folder entry.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    auto le16 = [](std::string& out, uint32_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    auto le32 = [&](std::string& out, uint32_t v) {
        le16(out, v & 0xFFFF);
        le16(out, v >> 16);
    };
    std::string archive;
    std::string directory;
    for (const auto& [name, data] : entries) {
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        const uint32_t crc = crc32(data);
        const auto size = static_cast<uint32_t>(data.size());
        le32(archive, 0x04034b50);
        le16(archive, 10);  // version needed
        le16(archive, 0);   // flags
        le16(archive, 0);   // stored
        le32(archive, 0);   // time and date
        le32(archive, crc);
        le32(archive, size);
        le32(archive, size);
        le16(archive, static_cast<uint32_t>(name.size()));
        le16(archive, 0);
        archive += name + data;

        le32(directory, 0x02014b50);
        le16(directory, 20);
        le16(directory, 10);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, 0);
        le32(directory, crc);
        le32(directory, size);
        le32(directory, size);
        le16(directory, static_cast<uint32_t>(name.size()));
        le16(directory, 0);  // extra
        le16(directory, 0);  // comment
        le16(directory, 0);  // disk
        le16(directory, 0);  // internal attributes
        le32(directory, 0);  // external attributes
        le32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = static_cast<uint32_t>(archive.size());
    archive += directory;
    le32(archive, 0x06054b50);
    le16(archive, 0);
    le16(archive, 0);
    le16(archive, static_cast<uint32_t>(entries.size()));
    le16(archive, static_cast<uint32_t>(entries.size()));
    le32(archive, static_cast<uint32_t>(directory.size()));
    le32(archive, directoryOffset);
    le16(archive, 0);
    return archive;
}
