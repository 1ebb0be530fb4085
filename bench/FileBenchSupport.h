#pragma once
// What the benchmarks over real files share: a folder of their own removed
// at the end, and the documents on disk of the tests' helpers.

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/app/files/DocumentFilesSupport.h"

// A new folder in the temporary folder, named after `prefix`, removed with
// everything in it at the end.
struct BenchFolder {
    explicit BenchFolder(const std::string& prefix)
    {
        path = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};
