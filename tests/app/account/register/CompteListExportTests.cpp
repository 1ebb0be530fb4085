// The register's text export and the copy of its selection, byte for byte.

#include <filesystem>
#include <fstream>

#include "app/account/document/ORVCompte.h"
#include "app/properties/ORVOpDataStructure.h"
#include "framework/core/CPScrapBook.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

// The records of a text: each the fields between tabs; the text must end
// with a carriage return and hold no line feed.
std::vector<std::vector<std::string>> Records(const std::string& text)
{
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_TRUE(text.empty() || text.back() == '\r');
    std::vector<std::vector<std::string>> records;
    std::size_t start = 0;
    while (start < text.size()) {
        // The text ends with a carriage return, as expected above, so each record has an end to be
        // found.
        const std::size_t end = text.find('\r', start);
        std::vector<std::string> fields;
        std::size_t from = start;
        for (;;) {
            const std::size_t tab = text.find('\t', from);
            // A tab past the end belongs to a later record. In "A\tB\rC\tD\r" the first record
            // ends at 3: the tab at 1 closes A, the next one is at 5, so B is taken as the last
            // field. Two tabs in a row give an empty field, which is kept so that columns stay in
            // place.
            if (tab == std::string::npos || tab > end) {
                fields.push_back(text.substr(from, end - from));
                break;
            }
            fields.push_back(text.substr(from, tab - from));
            from = tab + 1;
        }
        records.push_back(fields);
        start = end + 1;
    }
    return records;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the carriage returns and any line feed exactly as they were written.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Adds to the register fixture a clipboard in memory, so that copies neither read nor change the
// real one, and helpers that turn an export or a copy into a string.
class CompteListExportTest : public CompteListTest {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        mPreviousClipboard = InstallClipboard(MakeMemoryClipboard());
    }
    void TearDown() override
    {
        // Puts back the clipboard that SetUp replaced, so that the one in memory does not stay
        // installed for later tests.
        InstallClipboard(std::move(mPreviousClipboard));
        CompteListTest::TearDown();
    }
    void MakeExportedList()
    {
        MakeList();
        list->GetPrefs().displayGroups = 0;
        list->Preload();
        SyncView();
    }
    // Exports to memory instead of a file: the formatted stream writes through to the handle
    // stream, whose bytes are then returned as a string.
    std::string Export(const CPImExStructure& columns)
    {
        CPHandleStream bytes(true, true);
        CPTabCrStream text(&bytes, true);
        list->DoEventExportText(columns, text);
        return Text(bytes);
    }
    std::string Copied()
    {
        Handle data = nullptr;
        // The marker tells a clipboard without any text from one that holds an empty text, which
        // gives "".
        if (!CPGetScrapData('TEXT', &data))
            return "<none>";
        // The bytes are copied before the handle is disposed of, since the string must outlive it.
        const std::string text(static_cast<const char*>(*data), static_cast<std::size_t>(CPGetHandleSize(data)));
        CPDisposeHandle(data);
        return text;
    }
    static std::string Text(CPHandleStream& bytes)
    {
        const Handle handle = bytes;
        if (!handle)
            return {};
        return std::string(static_cast<const char*>(*handle), static_cast<std::size_t>(CPGetHandleSize(handle)));
    }
    // One operation B with two split lines, between A and C.
    void AddThree()
    {
        a = Add(Op(1, 3, 2024, -10, "A"));
        b = Add(Op(2, 3, 2024, -30, "B"), {Sous(-10), Sous(-20)});
        c = Add(Op(3, 3, 2024, -5, "C"));
    }

    unsigned int a = 0, b = 0, c = 0;

private:
    std::unique_ptr<Clipboard> mPreviousClipboard;
};

TEST_F(CompteListExportTest, EveryColumnGivesTheNamesTheOperationAndItsSplitLines)
{
    Add(Op(2, 3, 2024, -30, "B"), {Sous(-10), Sous(-20)});
    MakeExportedList();
    const std::filesystem::path path = root / "export.txt";

    list->DoEventExportText(CPFileSpec(path));

    const auto records = Records(ReadFile(path));
    // Four records: the column names, B and its two split lines.
    ASSERT_EQ(records.size(), 4u);
    ORVOpDataStructure structure(compte->AsCompteInterface());
    ASSERT_EQ(structure.GetNbOfProperties(), 23);
    // Split lines have all 23 fields as well, so every record keeps the same columns.
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 23u);
    unsigned char name[256];
    // Properties are numbered from 1 and the fields of a record from 0.
    for (short n = 1; n <= 23; ++n)
        EXPECT_EQ(records[0][static_cast<std::size_t>(n - 1)], Bytes(structure.GetPropertyName(n, name)));
    EXPECT_EQ(records[0].front(), "Date");
    EXPECT_EQ(records[0].back(), "Nbr de sous-op\x8Erations");
    EXPECT_EQ(records[1][2], "B");
    EXPECT_EQ(CPGetFileType(CPFileSpec(path)), 'TEXT');
}

TEST_F(CompteListExportTest, ColumnsWithoutTheSplitLineCountWriteOperationsOnly)
{
    AddThree();
    MakeExportedList();
    ORVOpDataStructure structure(compte->AsCompteInterface());
    // Only the first three columns. The count of split lines is the last of the 23, so it is left
    // out, and B's split lines go with it.
    const CPImExStructure three(&structure, 3, false);
    const auto records = Records(Export(three));
    ASSERT_EQ(records.size(), 3u);
    // The first two fields are compared with themselves. What this checks is that the record has
    // exactly three fields and that the third is B.
    EXPECT_EQ(records[1], (std::vector<std::string>{records[1][0], records[1][1], "B"}));
}

TEST_F(CompteListExportTest, HiddenOperationsAreNotExported)
{
    AddThree();
    MakeExportedList();
    list->Hide(b);
    ORVOpDataStructure structure(compte->AsCompteInterface());
    const CPImExStructure all(&structure, false);
    const auto records = Records(Export(all));
    // The count of split lines is among these columns, so a visible B would have brought its two
    // lines along and made five records instead of two.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][2], "A");
    EXPECT_EQ(records[1][2], "C");
}

TEST_F(CompteListExportTest, CopyingWritesSelectedOperationsWithAllTheirSplitLines)
{
    AddThree();
    MakeExportedList();
    ORVOpDataStructure structure(compte->AsCompteInterface());
    const CPImExStructure all(&structure, true);

    // The folded B: its two split lines come with it, and no name record.
    view.SelectOneLine(1);
    list->DoEventCopySelection(all);
    const auto records = Records(Copied());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0][2], "B");

    // A split line alone copies nothing but an empty text.
    list->ExtendOperation(2, true);
    SyncView();
    ASSERT_EQ(list->GetListItemType(3), kListSousOperation);
    view.SelectOneLine(2);
    list->DoEventCopySelection(all);
    // The text copied just before is gone: the second copy replaced it with an empty one instead
    // of leaving the clipboard alone.
    EXPECT_EQ(Copied(), "");
}

TEST_F(CompteListExportTest, TheQifExportMakesAnEmptyTextFile)
{
    AddThree();
    MakeExportedList();
    const std::filesystem::path path = root / "export.qif";
    list->DoEventExportQif(CPFileSpec(path));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(CPGetFileType(CPFileSpec(path)), 'TEXT');
}

TEST_F(CompteListExportTest, AFailedWriteLeavesTheExistingFileAsItWas)
{
    AddThree();
    MakeExportedList();
    const std::filesystem::path path = root / "export.txt";
    Write(path, "ancien contenu\r");
    {
        // The fault lasts only for this block, so the file is read back afterwards through the
        // normal access.
        FaultyFileAccess full(FileFault::NoSpace, 1);
        FileAccessScope scope(full);
        EXPECT_THROW(list->DoEventExportText(CPFileSpec(path)), CPException);
    }
    // The whole content is compared, so a file cut short or partly overwritten would fail as well.
    EXPECT_EQ(ReadFile(path), "ancien contenu\r");

    // Nothing is left under a new name either.
    const std::filesystem::path fresh = root / "nouveau.txt";
    {
        FaultyFileAccess full(FileFault::NoSpace, 1);
        FileAccessScope scope(full);
        EXPECT_THROW(list->DoEventExportText(CPFileSpec(fresh)), CPException);
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

}  // namespace
