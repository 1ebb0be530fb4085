// The file of the account's text export: written whole over the file it
// replaces, or, on any failure, the old file left as it was (the records
// the export writes: CompteWriterTests.cpp).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/account/document/ORVTextExport.h"
#include "app/records/ORVOperation.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/app/account/document/ExportSampleTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/properties/OperationPropertyNames.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Records ended by CR alone, fields by tabs.
Rows SplitRows(const std::string& text)
{
    return TabRows(text, "\r");
}

// The 23 names of the operation properties, the header row.
const std::vector<std::string> kAllNames(std::begin(kOperationPropertyNames), std::end(kOperationPropertyNames));

// The export over an account's store in memory alone, holding an operation
// of two split lines and another.
class CompteExport : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        store.BuildSets();
        AddGroceriesAndSalary(store);
    }

    MemoryCompteStore store{"Courant"};
    ORVTextExport exporter{store, store.Records()};
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(CompteExport, AFileExportReplacesTheFileWithAHeaderAndEveryRecord)
{
    const std::filesystem::path path = root / "Export";
    // Longer than the export: anything appended or left over would show.
    Write(path, std::string(20000, 'X'));
    CPFileSpec file(path);
    exporter.ExportToFile(file);

    const std::string text = Read(path);
    EXPECT_EQ(text.find('X'), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);  // CR alone ends a record
    const Rows rows = SplitRows(text);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], kAllNames);
    const std::vector<std::string> labels = {"Courses", "Pain", "Lait", "Salaire"};
    for (std::size_t n = 0; n < labels.size(); ++n) {
        ASSERT_EQ(rows[n + 1].size(), 23u);
        EXPECT_EQ(rows[n + 1][2], labels[n]);
    }
    EXPECT_EQ(CPGetFileType(file), static_cast<unsigned int>('TEXT'));
    EXPECT_EQ(CPGetFileCreator(file), static_cast<unsigned int>('ttxt'));

    // Exporting again gives the same file, not twice the records.
    exporter.ExportToFile(file);
    EXPECT_EQ(Read(path), text);
}

TEST_F(CompteExport, AFailedExportIsThrownWithItsCodeAndLeavesTheOldFile)
{
    const std::filesystem::path folder = root / "Exports";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Export.txt";
    const std::string old = "ancien contenu\r";
    Write(path, old);
    CPFileSpec file(path);
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    };

    {
        // The file system refuses the text part of the way.
        FileFaultsScope limit;
        limit.LimitSize(64);
        try {
            exporter.ExportToFile(file);
            ADD_FAILURE() << "no error reported";
        } catch (const CPException& error) {
            EXPECT_NE(error.GetError(), 0);
        }
    }
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"Export.txt"});

    {
        // Another holder has the file open for writing.
        CPFileStream holder(file);
        holder.Open(kCPWriteAccess);
        EXPECT_THROW(exporter.ExportToFile(file), CPException);
        holder.Close();
    }
    EXPECT_EQ(Read(path), old);

    // A folder where nothing can be written (permissions do not stop a
    // super-user: nothing to show then).
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    const bool stillWritable = std::ofstream(folder / "probe").good();
    std::filesystem::remove(folder / "probe");
    if (!stillWritable) {
        EXPECT_THROW(exporter.ExportToFile(file), CPException);
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    EXPECT_EQ(Read(path), old);

    // A new file that cannot be written is not left half-made.
    const std::filesystem::path fresh = folder / "Nouveau.txt";
    CPFileSpec freshFile(fresh);
    {
        FileFaultsScope limit;
        limit.LimitSize(64);
        EXPECT_THROW(exporter.ExportToFile(freshFile), CPException);
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

// An export over an old file, through every fault at every write, sync and
// rename: the file holds the old text or the whole new one, a failure is
// reported, and no temporary file stays unless the process died.
TEST_F(CompteExport, AnExportThroughEveryFaultLeavesTheOldOrTheNewFile)
{
    const std::filesystem::path path = root / "Export.txt";
    const std::string old = "ancien contenu\r";
    Write(path, old);
    CPFileSpec file(path);
    std::vector<FileFaultCase> cases;
    {
        FileFaultsScope counting;
        exporter.ExportToFile(file);
        cases = EveryFileFault(counting);
    }
    const std::string exported = Read(path);
    ASSERT_NE(exported, old);
    for (const FileFaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
        RemoveTemporariesIn(root);
        Write(path, old);
        {
            FileFaultsScope fault(c.fault, c.at);
            if (KillsTheProcess(c.fault))
                EXPECT_THROW(exporter.ExportToFile(file), SimulatedCrash);
            else
                EXPECT_THROW(exporter.ExportToFile(file), CPException);
            EXPECT_TRUE(fault.Fired());
        }
        const std::string now = Read(path);
        EXPECT_TRUE(now == old || now == exported);
        if (!KillsTheProcess(c.fault)) {
            EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
        }
    }
}

}  // namespace
