#pragma once
// What the fuzz targets over whole documents share: a scratch folder of the
// run's own, the application's container and global preferences as the
// tests' document helpers make them, recorded dialogs that answer yes (a
// repair is accepted), and a file access that skips the syncs, which mean
// nothing to a fuzz run and would make each input slow.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "fuzz/FuzzRecordedDialogs.h"
#include "tests/app/files/DocumentFilesSupport.h"
#include "fuzz/FuzzTarget.h"
#include "system/FileAccess.h"
#include "tests/framework/core/CPRecordingDialogs.h"

class FuzzNoSyncFileAccess : public FileAccess {
public:
    int Sync(int) override { return 0; }
};

struct FuzzDocumentFolder {
    FuzzDocumentFolder()
        : files(std::filesystem::temp_directory_path() / ("orv-fuzz-document-" + std::to_string(std::random_device{}())))
    {
        ORVInstallApplicationStringTable();
    }
    ~FuzzDocumentFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(files.folder, ec);
    }
    FuzzDocumentFolder(const FuzzDocumentFolder&) = delete;
    FuzzDocumentFolder& operator=(const FuzzDocumentFolder&) = delete;

    // Every file of the folder but those named, removed.
    void Clear(const std::vector<std::string>& keep)
    {
        for (const auto& entry : std::filesystem::directory_iterator(files.folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && std::find(keep.begin(), keep.end(), name) == keep.end())
                std::filesystem::remove(entry.path());
        }
    }
    static void Write(const std::filesystem::path& file, const unsigned char* data, std::size_t size)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    static FuzzBytes Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    GroupFiles files;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope{dialogs};
    FuzzNoSyncFileAccess noSync;
    FileAccessScope accessScope{noSync};
};
