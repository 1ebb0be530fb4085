#pragma once
// The inputs a fuzz target once failed on, kept under
// tests/fixtures/fuzz/<target>/ and replayed by the tests of the reader's
// folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

struct FuzzInput {
    std::string name;
    std::vector<unsigned char> bytes;
};

// Every input of the target, by name; the folder must hold at least one.
inline std::vector<FuzzInput> FuzzInputs(const std::string& target)
{
    const char* root = std::getenv("ORV_FIXTURES");
    const std::filesystem::path folder = std::filesystem::path(root ? root : "tests/fixtures") / "fuzz" / target;
    std::vector<FuzzInput> inputs;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::ifstream in(file.path(), std::ios::binary);
        inputs.push_back(
            {file.path().filename().string(),
             std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    std::sort(inputs.begin(), inputs.end(), [](const FuzzInput& a, const FuzzInput& b) { return a.name < b.name; });
    EXPECT_FALSE(inputs.empty()) << "no input in " << folder;
    return inputs;
}
