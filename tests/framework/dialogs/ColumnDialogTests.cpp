/*
 * Tests the import, export and print column dialogs, and the text format that stores their
 * columns. A test fills the lists directly, queues one action per pass on the dialog's host, then
 * runs Process and reads the rows back by item number. The formats are checked both ways: written
 * from a dialog's lists, and read into a real dialog or into one that merely records its calls.
 * The fixture replaces the file panels and system beeps while a test runs, so saving and loading
 * go to a file in a temporary folder. Actions have to be queued before Process, which would
 * otherwise have nothing to end it.
 */
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPPrintSystem.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes the length from the handle, as the text in the block carries no terminator of its own.
std::string HandleText(Handle h)
{
    return std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h)));
}

// Answers every panel with the file it was given.
class FakePanels : public CPFilePanelService {
public:
    // Returns true as if the user had confirmed, so LoadFormat goes straight on to read the file.
    bool RunOpenPanel(const std::string&, const CPFileSpec*, const std::vector<unsigned int>&,
                      CPFileSpec* result) override
    {
        *result = CPFileSpec(file);
        return true;
    }
    // Sets `replace` when the file is already there, as when a user agrees to overwrite it.
    bool RunSavePanel(const unsigned char*, const unsigned char*, const CPFileSpec*, unsigned int, CPFileSpec* out,
                      bool* replace) override
    {
        *out = CPFileSpec(file);
        *replace = fs::exists(file);
        return true;
    }
    fs::path file;
};

// A print system that prints nothing and counts the page setups. Each session holds a reference to
// the one counter here, so the count outlives the sessions, but this object must outlive them too.
class PageSetupCounter : public CPPrintSystem {
public:
    class Session : public CPPrintSystemSession {
    public:
        explicit Session(int& n) : mN(n) {}
        void GetDefaultPageFormat(CPPageFormat&) override {}
        void GetDefaultPrintSettings(CPPrintSettings&) override {}
        bool ValidatePageFormat(CPPageFormat&) override { return true; }
        bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
        // The comma operator counts the call first and then returns true, as if the user had
        // accepted the panel.
        bool PageSetupPanel(CPPageFormat&) override { return ++mN, true; }
        bool PrintPanel(CPPageFormat&, CPPrintSettings&) override { return false; }
        short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override { return 0; }
        short EndDocument(bool) override { return 0; }
        short BeginPage(std::unique_ptr<CPGraphicEnv>&) override { return 0; }
        short EndPage() override { return 0; }

    private:
        int& mN;
    };
    std::unique_ptr<CPPrintSystemSession> CreateSession() override { return std::make_unique<Session>(pageSetups); }
    bool GetCurrentPrinterName(unsigned char*) override { return false; }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }
    int pageSetups = 0;
};

// Registers the dialog descriptions and swaps in the test panels and beeps. The constructor keeps
// the services it replaces and the destructor puts them back. That happens in the destructor's
// body, while `panels` and `beeps` still exist, so neither is left installed after its memory is
// gone.
class ColumnDialogs : public TemporaryFolderTest, public ListDialogFixture {
protected:
    ColumnDialogs()
    {
        table.Add(kCPExportDialog, ColumnsDialogDescription(false));
        table.Add(kCPImExPrintDialog, ColumnsDialogDescription(true));
        table.Add(kCPImportDialog, ImportDialogDescription());
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
        mPreviousPanels = CPSetFilePanelService(&panels);
    }
    void SetUp() override
    {
        // The base class goes first, so that the path below is made from the `root` it has
        // prepared.
        TemporaryFolderTest::SetUp();
        panels.file = root / "format.txt";
    }
    ~ColumnDialogs() override
    {
        CPSetFilePanelService(mPreviousPanels);
        InstallSystemFeedback(std::move(mPreviousFeedback));
    }

    static CPRecordingDialogItem* ItemOf(CPDialog& d, int n) { return HostOf(d)->Item(n); }
    static std::vector<std::string> RowsOf(CPDialog& d, int n) { return ItemOf(d, n)->list->Texts(); }
    static void Click(CPDialog& d, int n) { HostOf(d)->ButtonClick(*HostOf(d)->Item(n)); }

    // Fills the import dialog's lists directly.
    static void Fill(CPImportDialog& d, const std::vector<std::string>& data, const std::vector<std::string>& fields,
                     const std::vector<std::string>& links)
    {
        // The three lists are tied together by row number alone: row n of the data, the field and
        // the link belong together. Their lengths may differ, which the Calibrate test relies on.
        for (const auto& s : data)
            d.GetDataList()->AddStringRow(PStr(s), false);
        for (const auto& s : fields)
            d.GetRubList()->AddStringRow(PStr(s), false);
        for (const auto& s : links)
            d.GetLinkList()->AddStringRow(PStr(s), false);
    }

    int beeps = 0;
    FakePanels panels;

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    CPFilePanelService* mPreviousPanels;
};

// A column dialog that only writes down the columns a format gives it.
class RecordingColumns : public CPImExDialog {
public:
    RecordingColumns() : CPImExDialog(kCPExportDialog) {}
    unsigned int GetNbOfRubriques() override { return static_cast<unsigned int>(columns.size()); }
    bool AddRubrique(unsigned int n, unsigned char* name, bool flag) override
    {
        columns.push_back({n, Bytes(name), flag});
        return true;
    }
    // Ignores the number and drops the first column, so each call shortens the list by one. The
    // vector must not be empty.
    void RemoveRubrique(unsigned int) override { columns.erase(columns.begin()); }
    void GetRubrique(unsigned int n, unsigned char* name, bool* flag) override
    {
        // Columns are numbered from 1 and the vector from 0; `at` throws if the number is out of
        // range.
        const auto& c = columns.at(n - 1);
        // The first byte holds the length. The names came in through AddRubrique in the same form,
        // so they fit in one byte.
        name[0] = static_cast<unsigned char>(c.name.size());
        c.name.copy(reinterpret_cast<char*>(name + 1), c.name.size());
        *flag = c.flag;
    }
    bool GetRubrique(unsigned char*, unsigned int*, bool*) override { return false; }

    struct Column {
        unsigned int n;
        std::string name;
        bool flag;
        // Lets the tests compare whole vectors of columns, checking number, name and flag
        // together.
        bool operator==(const Column&) const = default;
    };
    std::vector<Column> columns;
};

using Column = RecordingColumns::Column;

// A named field is written with its link as Y or N, while a field with an empty name becomes a
// bare "Column" line that still keeps its place. The first line appears because the option is on
// in a new dialog, which the ASSERT makes sure of.
TEST_F(ColumnDialogs, GetFormatWritesTheOptionAndEveryColumn)
{
    CPImportDialog d;
    Fill(d, {"a", "b", "c"}, {"Date", "", "Montant"}, {"O", "", ""});
    ASSERT_TRUE(d.ExportColumnNames());
    Handle h = d.GetFormat();
    EXPECT_EQ(HandleText(h), "Column names in first line\rColumn\tDate\tY\rColumn\rColumn\tMontant\tN\r");
    CPDisposeHandle(h);

    CPImExDlgStructure structure(&d);
    EXPECT_EQ(structure.GetNbOfRubriques(), 3);
    unsigned char name[256];
    bool flag = false;
    structure.GetRubrique(1, name, &flag);
    EXPECT_EQ(Bytes(name), "Date");
    EXPECT_TRUE(flag);
}

TEST_F(ColumnDialogs, ReadingTheFormat)
{
    struct Case {
        std::string text;
        bool option;
        std::vector<Column> columns;
    };
    const std::string longName(300, 'x');
    // In the first case "no" and "Non" turn the flag off, "Y" and "?" turn it on, and a missing
    // flag counts as off. In the second, the lower-case "column" line is skipped without using up
    // a number, so B is column 1, and the last line counts without a line end. The next two show
    // that LF and CRLF work like CR. A name of 300 characters is cut to 255, and the line after it
    // is still read correctly.
    const std::vector<Case> cases = {
        {"Column\tA\tno\rColumn\tB\tNon\rColumn\tC\tY\rColumn\tD\t?\rColumn\tE\r",
         false,
         {{1, "A", false}, {2, "B", false}, {3, "C", true}, {4, "D", true}, {5, "E", false}}},
        {"column\tA\tY\rColumn names in first line\rColumn\tB\tY", true, {{1, "B", true}}},
        {"Column names in first line\nColumn\tA\tY\nColumn\n", true, {{1, "A", true}, {2, "", false}}},
        {"Column names in first line\r\nColumn\tA\tY\r\nColumn\r\n", true, {{1, "A", true}, {2, "", false}}},
        {"Column\t" + longName + "\tN\rColumn\tB\tY\r", false, {{1, std::string(255, 'x'), false}, {2, "B", true}}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        RecordingColumns d;
        // A column left from before, which must be gone afterwards even when the text is empty.
        d.columns.push_back({9, "old", true});
        EXPECT_TRUE(d.SetFormat(c.text.data(), static_cast<long>(c.text.size()))) << c.text;
        EXPECT_EQ(d.ExportColumnNames(), c.option) << c.text;
        EXPECT_EQ(d.columns, c.columns) << c.text;
    }
}

// An empty format is valid: it turns the first-line option off and blanks every link, but leaves
// the fields in their order.
TEST_F(ColumnDialogs, AnEmptyFormatClearsTheImportLinks)
{
    CPImportDialog d;
    Fill(d, {"a", "b"}, {"Date", "Montant"}, {"O", "0"});
    EXPECT_TRUE(d.SetFormat(nullptr, 0));
    EXPECT_FALSE(d.ExportColumnNames());
    EXPECT_EQ(RowsOf(d, 10), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(RowsOf(d, 6), (std::vector<std::string>{"Date", "Montant"}));
}

TEST_F(ColumnDialogs, AFormatReordersAndLinksImportFields)
{
    CPImportDialog d;
    Fill(d, {"1", "2", "3"}, {"Date", "Libelle", "Montant"}, {"", "", ""});
    // The named fields come first in the format's order, and Libelle, which it does not name,
    // follows them. Autre matches no field and is passed over, with the result still true.
    const std::string text = "Column\tMontant\tY\rColumn\tDate\tN\rColumn\tAutre\tY\r";
    EXPECT_TRUE(d.SetFormat(text.data(), static_cast<long>(text.size())));
    EXPECT_EQ(RowsOf(d, 6), (std::vector<std::string>{"Montant", "Date", "Libelle"}));
    EXPECT_EQ(RowsOf(d, 10), (std::vector<std::string>{"0", "", ""}));
}

TEST_F(ColumnDialogs, ImportPlacesFieldsInTwoPasses)
{
    CPImportDialog d;
    // The names in the first record decide the places: Montant is on row 0 and Date on row 1, the
    // reverse of the order in `fields`.
    d.AddData(PStr("Montant"));
    d.AddData(PStr("Date"));
    d.ClearRubriques(3);
    d.SetFormat(nullptr, 0);  // the option off
    const std::vector<std::string> fields = {"Date", "Montant", "Note"};
    // The first pass places the fields whose names are in the data, and a match also turns the
    // first-line option on. Note has no match and waits for the second pass, which puts it on the
    // free row 2 without a link.
    for (const auto& f : fields)
        d.SetRubrique(PStr(f), true);
    EXPECT_TRUE(d.ExportColumnNames());
    for (const auto& f : fields)
        d.SetRubrique(PStr(f), false);
    EXPECT_EQ(RowsOf(d, 6), (std::vector<std::string>{"Montant", "Date", "Note"}));
    EXPECT_EQ(RowsOf(d, 10), (std::vector<std::string>{"0", "0", ""}));
}

TEST_F(ColumnDialogs, RecordsAreReadIntoTheDataList)
{
    const std::string text = "Date\tMontant\r01/02/2020\t\t12\r";
    CPHandleStream bytes(CPNewHandle(text.data(), static_cast<long>(text.size())), true);
    CPTabCrStream stream(&bytes, true);
    CPImportDialog d;
    // Reads the second record. The two tabs in a row enclose an empty value, which is shown as
    // "(colonne vide)" so that the row remains visible.
    d.DefaultImportProc(2, stream);
    EXPECT_EQ(RowsOf(d, 4), (std::vector<std::string>{"01/02/2020", "(colonne vide)", "12"}));
    // Item 11 goes to the first record. The stream has already been read past it, so the dialog
    // has to go back, and the new rows replace the old ones instead of following them.
    HostOf(d)->ScriptPass([&] { Click(d, 11); });
    HostOf(d)->ScriptPass([&] { Click(d, 2); });
    EXPECT_FALSE(d.Process(2, stream));
    EXPECT_EQ(RowsOf(d, 4), (std::vector<std::string>{"Date", "Montant"}));
}

// Makes the three lists equally long, following the data. Three fields against five data rows are
// filled up to five; five fields with two empty ones at the end are cut back to three. The named
// fields stay in both cases.
TEST_F(ColumnDialogs, Calibrate)
{
    CPImportDialog a;
    Fill(a, {"1", "2", "3", "4", "5"}, {"A", "B", "C"}, {"", "", ""});
    a.Calibrate();
    EXPECT_EQ(RowsOf(a, 4).size(), 5u);
    EXPECT_EQ(RowsOf(a, 6).size(), 5u);
    EXPECT_EQ(RowsOf(a, 10).size(), 5u);

    CPImportDialog b;
    Fill(b, {"1", "2", "3"}, {"A", "B", "C", "", ""}, {"", "", "", "", ""});
    b.Calibrate();
    EXPECT_EQ(RowsOf(b, 4).size(), 3u);
    EXPECT_EQ(RowsOf(b, 6), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(RowsOf(b, 10).size(), 3u);
}

TEST_F(ColumnDialogs, RecordButtonsFollowTheRecord)
{
    struct States {
        bool first, previous, next, last;
    };
    auto states = [](CPDialog& d) {
        return States{ItemOf(d, 11)->IsEnabled(), ItemOf(d, 12)->IsEnabled(), ItemOf(d, 13)->IsEnabled(),
                      ItemOf(d, 14)->IsEnabled()};
    };
    {
        CPImportDialog d;
        std::vector<short> shown;
        States atLast{};
        // Item 14 goes to the last record. The buttons are read at the start of the next pass,
        // before Cancel, when the move has taken effect.
        HostOf(d)->ScriptPass([&] { Click(d, 14); });
        HostOf(d)->ScriptPass([&] {
            atLast = states(d);
            Click(d, 2);
        });
        // A lambda without captures, so it converts to the plain function pointer Process takes.
        // The vector reaches it through the `void*` argument instead.
        auto reader = [](short record, void* data) { static_cast<std::vector<short>*>(data)->push_back(record); };
        EXPECT_FALSE(d.Process(3, &shown, reader));
        // Only the move to record 3 calls the reader; opening the dialog does not.
        EXPECT_EQ(shown, std::vector<short>{3});
        EXPECT_TRUE(atLast.first && atLast.previous);
        EXPECT_FALSE(atLast.next || atLast.last);
    }
    {
        CPImportDialog d;
        // Starts with every flag true, the opposite of what is expected, so the test also fails if
        // the pass never runs.
        States single{true, true, true, true};
        HostOf(d)->ScriptPass([&] {
            single = states(d);
            Click(d, 2);
        });
        EXPECT_FALSE(d.Process(1, nullptr, nullptr));
        EXPECT_FALSE(single.first || single.previous || single.next || single.last);
    }
}

TEST_F(ColumnDialogs, ForcedFirstLineStateCannotBeChanged)
{
    CPImportDialog d;
    d.ForceFirstLineState(false);
    // Both start at the opposite of the expected values, so a pass that never runs cannot look
    // like a success.
    bool enabled = true;
    long value = 1;
    HostOf(d)->ScriptPass([&] {
        enabled = ItemOf(d, 9)->IsEnabled();
        value = ItemOf(d, 9)->GetValue();
        Click(d, 2);
    });
    d.Process(1, nullptr, nullptr);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(d.ExportColumnNames());

    CPExportDialog e(PStr("Exporter"));
    e.ForceFirstLineState(true);
    // Here the forced state is checked without running Process, so it has to reach the checkbox at
    // once. That is item 13 in the export dialog and item 9 in the import one.
    EXPECT_TRUE(e.ExportColumnNames());
    EXPECT_FALSE(ItemOf(e, 13)->IsEnabled());
    EXPECT_EQ(ItemOf(e, 13)->GetValue(), 1);
}

// A double-click switches the link of a row, so row 1 gains one and row 0 loses its own. Row 2 has
// no data to link, so it stays blank and the system beeps once.
TEST_F(ColumnDialogs, DoubleClicksOnTheLinks)
{
    CPImportDialog d;
    Fill(d, {"a", "b", "", "d"}, {"A", "B", "C", "D"}, {"O", "", "", "O"});
    d.GetLinkList()->DoubleClick(1);  // between two linked rows
    EXPECT_EQ(RowsOf(d, 10)[1], "O");
    d.GetLinkList()->DoubleClick(0);
    EXPECT_EQ(RowsOf(d, 10)[0], "");
    EXPECT_EQ(beeps, 0);
    d.GetLinkList()->DoubleClick(2);  // beside an empty data row
    EXPECT_EQ(RowsOf(d, 10)[2], "");
    EXPECT_EQ(beeps, 1);
}

TEST_F(ColumnDialogs, ExportMovesFieldsBetweenTheLists)
{
    CPExportDialog d(PStr("Exporter"));
    for (const char* f : {"Date", "Libelle", "Montant"})
        d.GetUnusedList()->AddStringRow(PStr(f), false);
    // Moves every field into the used list, item 4, leaving the empty column as row 0 of the
    // unused list, item 10. That row is never used up, so the two double-clicks on it add two
    // empty columns.
    HostOf(d)->ScriptPass([&] { Click(d, 8); });
    HostOf(d)->ScriptPass([&] { ItemOf(d, 10)->UserDoubleClickRow(0); });
    HostOf(d)->ScriptPass([&] { ItemOf(d, 10)->UserDoubleClickRow(0); });
    HostOf(d)->ScriptPass([&] { Click(d, 2); });
    EXPECT_FALSE(d.Process());
    EXPECT_EQ(RowsOf(d, 10), std::vector<std::string>{"(colonne vide)"});
    EXPECT_EQ(RowsOf(d, 4),
              (std::vector<std::string>{"Date", "Libelle", "Montant", "(colonne vide)", "(colonne vide)"}));
    unsigned char name[256];
    bool flag = false;
    d.GetRubrique(4, name, &flag);
    // The label "(colonne vide)" is only for display; the column's name itself is empty.
    EXPECT_EQ(Bytes(name), "");
    EXPECT_TRUE(flag);

    // A removed empty column simply disappears, as the unused list already offers one. Date,
    // removed next, is a real field and goes back to that list.
    d.RemoveRubrique(4);
    EXPECT_EQ(RowsOf(d, 10), std::vector<std::string>{"(colonne vide)"});
    EXPECT_EQ(d.GetNbOfRubriques(), 4u);
    d.RemoveRubrique(1);
    EXPECT_EQ(RowsOf(d, 10), (std::vector<std::string>{"(colonne vide)", "Date"}));
}

TEST_F(ColumnDialogs, ASavedExportFormatLoadsIntoAFreshDialog)
{
    auto make = [](std::unique_ptr<CPExportDialog>& d) {
        d = std::make_unique<CPExportDialog>(PStr("Exporter"));
        for (const char* f : {"Date", "Libelle", "Montant"})
            d->GetUnusedList()->AddStringRow(PStr(f), false);
    };
    std::unique_ptr<CPExportDialog> first;
    make(first);
    // The number is a position in the unused list at the time of the call, counted from 1 with the
    // empty column first. Montant is 4 at the start; taking it from the end leaves Date at 2.
    first->AddRubrique(4);  // Montant
    first->AddRubrique(1);  // an empty column
    first->AddRubrique(2);  // Date
    first->SaveFormat();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(Read(panels.file), "Column names in first line\rColumn\tMontant\tY\rColumn\rColumn\tDate\tY\r");

    std::unique_ptr<CPExportDialog> second;
    make(second);
    EXPECT_TRUE(second->LoadFormat());
    EXPECT_TRUE(second->ExportColumnNames());
    EXPECT_EQ(RowsOf(*second, 4), (std::vector<std::string>{"Montant", "(colonne vide)", "Date"}));
    // The fields the format used have left the unused list, while the empty column stays on offer.
    EXPECT_EQ(RowsOf(*second, 10), (std::vector<std::string>{"(colonne vide)", "Libelle"}));

    // A field that is not offered stops the reading there.
    const std::string text = "Column\tDate\tY\rColumn\tAutre\tY\rColumn\tMontant\tY\r";
    std::unique_ptr<CPExportDialog> third;
    make(third);
    EXPECT_FALSE(third->SetFormat(text.data(), static_cast<long>(text.size())));
    // Date, read before the unknown field, is kept, and Montant after it is never reached. An
    // import dialog passes over such a field instead.
    EXPECT_EQ(RowsOf(*third, 4), std::vector<std::string>{"Date"});
}

TEST_F(ColumnDialogs, AReadOnlyFormatFileLoads)
{
    Write(panels.file, "Column\tDate\tY\r");
    // Loading must therefore open the file for reading alone, since asking for write access would
    // fail.
    fs::permissions(panels.file, fs::perms::owner_read);
    CPExportDialog d(PStr("Exporter"));
    d.GetUnusedList()->AddStringRow(PStr("Date"), false);
    EXPECT_TRUE(d.LoadFormat());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(RowsOf(d, 4), std::vector<std::string>{"Date"});
}

TEST_F(ColumnDialogs, AFailedSaveKeepsThePreviousFile)
{
    const std::string previous = "Column\tDate\tY\r";
    Write(panels.file, previous);
    CPExportDialog d(PStr("Exporter"));
    d.GetUnusedList()->AddStringRow(PStr("Montant"), false);
    // Montant is number 2, after the empty column.
    d.AddRubrique(2);
    {
        // No file may grow past 8 bytes while saving: the write fails.
        FileFaultsScope limit;
        // The line for the first-line option alone takes 27 bytes, so the write is sure to go over
        // the limit.
        limit.LimitSize(8);
        d.SaveFormat();
    }
    // Read outside the inner block, once the limit has been lifted. The old text must be intact,
    // so the save may not empty or overwrite the file before the new text is completely written.
    EXPECT_EQ(Read(panels.file), previous);
    // An ASSERT, because the next line reads the first alert and needs it to exist.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_NE(alerts.shown[0].message.find("Impossible d'enregistrer le format"), std::string::npos);
}

TEST_F(ColumnDialogs, PrintDialogUsesEveryRowAndRunsPageSetup)
{
    PageSetupCounter system;
    CPPrintSystem* previous = CPSetPrintSystem(&system);
    {
        CPPrintFormat format;
        // In a block of its own, so that the dialog and its format are destroyed while `system` is
        // still installed.
        CPImExPrintDialog d(&format);
        for (const char* f : {"Nom", "Adresse"})
            d.GetUnusedList()->AddStringRow(PStr(f), false);
        HostOf(d)->ScriptPass([&] { Click(d, 8); });
        // In this dialog item 13 opens the page setup; in the export dialog the same number is the
        // first-line checkbox.
        HostOf(d)->ScriptPass([&] { Click(d, 13); });
        HostOf(d)->ScriptPass([&] { Click(d, 1); });
        EXPECT_TRUE(d.Process());
        // Unlike the export dialog, this one offers no empty column, so nothing is left once every
        // field is used.
        EXPECT_TRUE(RowsOf(d, 10).empty());
        EXPECT_EQ(RowsOf(d, 4), (std::vector<std::string>{"Nom", "Adresse"}));
    }
    // Put back before `system` goes out of scope, so that no pointer to it stays installed.
    CPSetPrintSystem(previous);
    EXPECT_EQ(system.pageSetups, 1);
}

}  // namespace
