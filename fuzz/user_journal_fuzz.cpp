// The undo journal beside a group file, read as the next opening reads the
// journal a run left: whatever it holds, putting the fork back must end
// with the journal gone and the fork no longer than what the journal
// itself could have saved of it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

#include "app/files/ORVUserJournal.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "fuzz/FuzzTarget.h"
#include "system/FileAccess.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

// A name of this run's own for its scratch files.
const std::string& ProcessTag()
{
    static const std::string tag = std::to_string(std::random_device{}());
    return tag;
}

constexpr std::size_t kForkSize = 4096;

// The scratch folder, removed when the run ends.
std::filesystem::path Folder()
{
    static const struct ScratchFolder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("orv-fuzz-journal-" + ProcessTag());
        ~ScratchFolder()
        {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    } scratch;
    std::filesystem::create_directories(scratch.path);
    return scratch.path;
}

void WriteFile(const std::filesystem::path& file, const void* data, std::size_t size)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

// Durability means nothing here: the syncs of each run are skipped.
class NoSyncFileAccess : public FileAccess {
public:
    int Sync(int) override { return 0; }
};

const std::string& Fork()
{
    static const std::string fork = [] {
        std::string bytes(kForkSize, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7);
        return bytes;
    }();
    return fork;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const CPFileSpec document(Folder() / "Groupe");
    const CPFileSpec journal = ORVUserJournal::JournalOf(document);
    WriteFile(document.GetPath(), Fork().data(), Fork().size());
    WriteFile(journal.GetPath(), data, size);
    NoSyncFileAccess noSync;
    const FileAccessScope scope(noSync);
    try {
        CPFileStream fork(document);
        fork.Open(kCPReadWriteAccess);
        FuzzCheck(ORVUserJournal::Recover(document, fork), "a journal found is dealt with");
        fork.Close();
    } catch (const CPException&) {
        return;  // a fork that cannot be put back is refused with its file error
    }
    FuzzCheck(!std::filesystem::exists(journal.GetPath()), "the journal is gone");
    FuzzCheck(std::filesystem::file_size(document.GetPath()) <= kForkSize + size, "no fork grown past its journal");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // Journals of runs stopped right after their journal was on disk: a
    // write, two writes and a cut.
    std::vector<FuzzBytes> seeds;
    const CPFileSpec document(Folder() / "Seed");
    const CPFileSpec journal = ORVUserJournal::JournalOf(document);
    for (int run = 0; run < 2; ++run) {
        WriteFile(document.GetPath(), Fork().data(), Fork().size());
        std::filesystem::remove(journal.GetPath());
        CPFileStream fork(document);
        fork.Open(kCPReadWriteAccess);
        ORVUserJournalFile file(document, fork);
        FileFaultsScope stop(FileFault::Stop, 2, document.GetPath());
        try {
            ORVUserJournal change(file);
            const std::string bytes(300, 'n');
            change.Write(100, bytes.data(), 300);
            if (run == 1) {
                change.Write(kForkSize - 10, bytes.data(), 50);
                change.SetLength(2000);
            }
            change.Commit();
        } catch (const SimulatedCrash&) {
        }
        std::ifstream in(journal.GetPath(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove_all(Folder());
    return seeds;
}
