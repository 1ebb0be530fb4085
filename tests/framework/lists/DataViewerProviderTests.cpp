/*
 * Checks how data providers present a record set and its structure to a viewer: headers, text of
 * cells, moves, messages, copying, importing and failed edits. Each test starts from the fixture's
 * three records and builds its own provider over them, then compares what the provider answers
 * with what reached the set, the listener, the clipboard or the recorded alerts. Imports go
 * through an in-memory stream, and a counting provider shows whether the text was read directly or
 * handed to the dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "system/Clipboard.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// A set that says whether it can sort and move its records and notes the
// moves it is asked for.
class OrderedSet : public EntrySet {
public:
    using EntrySet::EntrySet;
    bool CanSortResources() override { return sortable; }
    bool CanMoveResource() override { return movable; }
    void MoveResourceTo(short from, short to) override { moves.emplace_back(from, to); }
    bool sortable = true;
    bool movable = true;
    std::vector<std::pair<short, short>> moves;
};

// Keeps the codes of provider messages in the order they arrive and drops other messages, so a
// test can compare the whole sequence.
class Recorder : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPDataProviderMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

// Counts the dialog path instead of running it.
class CountingProvider : public CPDataViewerResourceProvider {
public:
    using CPDataViewerResourceProvider::CPDataViewerResourceProvider;
    // While runDialog is false, an import that reaches this point is counted and goes no further,
    // so it adds no record.
    void ImportFromStreamWithDialog(CPStream& stream, unsigned int type) override
    {
        ++dialogs;
        if (runDialog)
            CPDataViewerResourceProvider::ImportFromStreamWithDialog(stream, type);
    }
    int dialogs = 0;
    bool runDialog = false;
};

// Starts with records 10, 11 and 12, named A, B and C. Their first values are 100, 200 and 300 and
// their second ones 0, 1 and 2; the tests below rely on these numbers.
class ProviderTest : public ::testing::Test, public ListDialogFixture {
protected:
    ProviderTest()
    {
        table.Add(kCPImportDialog, ImportDialogDescription());
        const char* names[] = {"A", "B", "C"};
        for (short i = 0; i < 3; ++i)
            set.AddResource(static_cast<short>(10 + i), PStr(names[i]), MakeEntry(100 * (i + 1), i, names[i]), nullptr);
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> out;
        unsigned char name[256];
        // Records are numbered from 1 here, so the loop includes the count itself.
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            out.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
        return out;
    }
    void Import(CPDataViewerDataProvider& provider, const std::string& bytes)
    {
        CPHandleStream stream(true, true);
        stream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        // Back to the start, so that the import reads the bytes just written.
        stream.SetMarker(0, kCPFromStart);
        provider.ImportFromStream(stream, kCPTextDataType);
    }

    CPMemoryResourceStorage storage;
    OrderedSet set{storage};
    EntryStructure structure{&set};
};

TEST_F(ProviderTest, PositionColumnOnlyWhenSetSortsAndMoves)
{
    // Variant 0 allows both sorting and moving, variant 1 forbids sorting and variant 2 forbids
    // moving. Only the first may show the position column.
    for (int variant = 0; variant < 3; ++variant) {
        set.sortable = variant != 1;
        set.movable = variant != 2;
        CPDataViewerResourceProvider provider(set, structure);
        const bool expected = variant == 0;
        EXPECT_EQ(provider.HasCustomSortColumn(), expected);
        EXPECT_EQ(provider.GetNbOfHeaders(), expected ? 5 : 4);
        // The position column is the fifth and last header when there is one; otherwise the last
        // header is the fourth field.
        EXPECT_EQ(provider.GetNthHeader(provider.GetNbOfHeaders()), expected ? kCPPositionColumnID : 4);
    }
    set.sortable = set.movable = true;
    CPDataViewerResourceProvider provider(set, structure);
    bool always = false, visible = false;
    short width = 0, min = 0, max = 0, before = 0;
    unsigned short style = 9;
    unsigned char title[256];
    ASSERT_TRUE(provider.GetHeader(kCPPositionColumnID, &always, &visible, &width, &min, &max, title, &style, &before));
    EXPECT_EQ(Bytes(title), "Tri");
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(always);
    // Equal width, minimum and maximum: the column has a single size of 40.
    EXPECT_EQ((std::vector<short>{width, min, max}), (std::vector<short>{40, 40, 40}));
    // Line numbers are padded to three digits, and longer ones are kept whole, so 1234 is not cut.
    for (auto [line, text] :
         std::vector<std::pair<unsigned int, std::string>>{{7, "007"}, {42, "042"}, {123, "123"}, {1234, "1234"}}) {
        EXPECT_EQ(Bytes(provider.GetNthLine(line, kCPPositionColumnID, title)), text);
    }
    // The provider counts positions from 0 and the set from 1, so a move from 0 to 2 must reach
    // the set as 1 to 3.
    provider.MoveData(0, 2);
    EXPECT_EQ(set.moves, (std::vector<std::pair<short, short>>{{1, 3}}));
}

TEST_F(ProviderTest, ViewerInsertsPositionColumnFirst)
{
    class Supervisor : public CPPlateformWindowOwnerSupervisor {
    } supervisor;
    CPRecordingHostFactory hosts;
    // The recording hosts are installed before the viewer and list exist. The inner block destroys
    // both before the previous factory returns and before hosts goes away.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        CPDataViewerResourceProvider provider(set, structure);
        CPDataViewer viewer(supervisor);
        CPDataViewerListView list(viewer, nullptr, nullptr, 1, 0, 0, 300, 200, 0, &viewer.GetListHeader());
        viewer.SetDataProvider(&provider, false);
        viewer.IDataViewer(nullptr);
        // The provider counts the position column last, yet the viewer's header shows it first.
        EXPECT_EQ(viewer.GetListHeader().ColumnToId(1), static_cast<CPListHeaderColumnID>(kCPPositionColumnID));
        unsigned char text[256];
        // The column argument is an ID, not a place in the header: 1 still gives the name,
        // although the position column now stands first.
        list.GetLineString(2, 1, text);
        EXPECT_EQ(Bytes(text), "B");
        viewer.SetDataProvider(nullptr, false);
    }
    CPSetHostFactory(previous);
}

TEST_F(ProviderTest, ColumnLayoutFollowsPropertyType)
{
    CPDataViewerStructureProvider provider(structure);
    struct Case {
        unsigned short id;
        unsigned short style;
        std::vector<short> sizes;
    };
    // Montant is a 'long', Note a 'pstr'.
    for (const Case& c : {Case{2, 1, {40, 15, 255}}, Case{4, 0, {150, 40, 10000}}}) {
        // The starting values differ from the expected ones, so the checks on always and before
        // prove that GetHeader wrote them.
        bool always = true, visible = false;
        short width = 0, min = 0, max = 0, before = 7;
        unsigned short style = 9;
        unsigned char title[256];
        ASSERT_TRUE(provider.GetHeader(c.id, &always, &visible, &width, &min, &max, title, &style, &before));
        EXPECT_EQ(style, c.style);
        EXPECT_EQ((std::vector<short>{width, min, max}), c.sizes);
        EXPECT_FALSE(always);
        EXPECT_EQ(before, 0);
    }
    // Without a structure the provider has no headers, and asking for one answers false.
    CPDataViewerStructureProvider none(nullptr, true);
    bool a = false, v = false;
    short w = 0, mi = 0, ma = 0, b = 0;
    unsigned short s = 0;
    unsigned char t[256];
    EXPECT_FALSE(none.GetHeader(1, &a, &v, &w, &mi, &ma, t, &s, &b));
    EXPECT_EQ(none.GetNbOfHeaders(), 0);
}

TEST_F(ProviderTest, SetMessagesBecomeProviderMessages)
{
    CPDataViewerResourceProvider provider(set, structure);
    Recorder recorder;
    provider.AddListener(&recorder, false);
    unsigned char name[256];
    SetPascal(name, 256, "Z");
    set.RenameResource(11, name);
    // Comparing the whole list also proves that a rename sends one message and no more.
    EXPECT_EQ(recorder.codes, std::vector<unsigned int>{kCPDataChanged});
    recorder.codes.clear();
    // Record 12 is the third of the set. The codes were cleared first, so only the removal can
    // appear below.
    set.RemoveResource(12, 3);
    EXPECT_EQ(recorder.codes, std::vector<unsigned int>{kCPDataRemoved});
}

TEST_F(ProviderTest, DuplicateAnswersTrueWhenCancelled)
{
    CPDataViewerResourceProvider provider(set, structure);
    // True doesn't mean that a record was added: the count is still 3 afterwards.
    EXPECT_TRUE(provider.DuplicateData(1));
    EXPECT_EQ(set.GetResourcesCount(), 3);
}

TEST_F(ProviderTest, CopyWithoutOptionWritesNoNamesLine)
{
    // The test copies to a clipboard held in memory, and the previous one is put back at the end.
    auto previousClipboard = InstallClipboard(MakeMemoryClipboard());
    CPDataViewerResourceProvider provider(set, structure);
    CPArray_T<unsigned int> lines;
    lines.AddItem(2);
    provider.CopyData(lines);
    Handle pasted = nullptr;
    ASSERT_TRUE(CPGetScrapData(kCPTextDataType, &pasted));
    // The length comes from the handle, and the bytes are copied into the string before the handle
    // is disposed of.
    const std::string text(*pasted, std::size_t(CPGetHandleSize(pasted)));
    CPDisposeHandle(pasted);
    EXPECT_EQ(text, "B\t200\t1\tB\r");
    InstallClipboard(std::move(previousClipboard));
}

TEST_F(ProviderTest, ImportSkipsExactNamesLineAndReadsDataFirstLine)
{
    CountingProvider provider(set, structure);
    // The first line holds exactly the four column names, so it is skipped and only D is added.
    // The literal is cut after \x8E because the f that follows would be read as another
    // hexadecimal digit.
    Import(provider,
           "Nom\tMontant\tR\x8E"
           "f\x8E"
           "rence\tNote\rD\t5\t1\tn\r");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D"}));
    // No names line this time: the first line is data, so both E and F are added.
    Import(provider, "E\t7\t2\tm\rF\t8\t3\to\r");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(provider.dialogs, 0);
    // Two fields instead of four: the text goes to the dialog path, which is only counted here, so
    // the set stays at 6 records.
    Import(provider, "G\t9\r");
    EXPECT_EQ(provider.dialogs, 1);
    EXPECT_EQ(set.GetResourcesCount(), 6);
}

TEST_F(ProviderTest, DialogPathRefusesRaggedFile)
{
    CountingProvider provider(set, structure);
    provider.runDialog = true;
    // The lines have 3, 2 and 3 fields. This sends the import to the dialog path, which really
    // runs here and must refuse the file without adding anything.
    Import(provider, "a\tb\tc\rd\te\rf\tg\th\r");
    ASSERT_EQ(provider.dialogs, 1);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().message,
              "Nombre de colonnes du fichiers de donn\x8E"
              "es non constant\xCA!");
    EXPECT_EQ(set.GetResourcesCount(), 3);
}

// Editing failures: an error is shown before the false answer, a cancel
// says nothing.
class FailingSet : public OrderedSet {
public:
    using OrderedSet::OrderedSet;
    // Fails with whatever code the test has set; 0 plays the part of a cancel.
    bool ModifyResource(short, unsigned char*, short*) override { throw CPException(code); }
    short code = 0;
};

TEST_F(ProviderTest, EditingFailuresAreReportedExceptCancel)
{
    CPMemoryResourceStorage otherStorage;
    FailingSet failing(otherStorage);
    failing.AddResource(10, PStr("A"), MakeEntry(1, 1, "a"), nullptr);
    EntryStructure failingStructure(&failing);
    CPDataViewerResourceProvider provider(failing, failingStructure);
    // Counted beforehand, so the checks below see only the alerts that the two edits add.
    const std::size_t before = alerts.shown.size();
    failing.code = 0;
    EXPECT_FALSE(provider.ModifyData(1));
    EXPECT_EQ(alerts.shown.size(), before);
    failing.code = -34;
    EXPECT_FALSE(provider.ModifyData(1));
    ASSERT_EQ(alerts.shown.size(), before + 1);
    // The alert has to carry the error code in its text.
    EXPECT_NE(alerts.shown.back().message.find("-34"), std::string::npos);
}

}  // namespace
