/*
 * Runs a list's export and copy actions through an action handler and checks the text produced,
 * the selection left behind and the state of the undo item. Recording panels, dialogs and menus
 * and an in-memory clipboard take the platform's place: an export gets its destination from the
 * queued panel answers, and a failure appears among the recorded dialogs. The list draws its text
 * from fixed labels and amounts, and counts selected rows from 0 but lines of text from 1. The
 * hosts are installed before the list is built and outlive it.
 */
#include "app/application/ORVListWithHeaderActions.h"

#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "system/Clipboard.h"
#include "system/MacRoman.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/CommandTestDoubles.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two columns: a label and an amount.
class TwoColumns : public CPListHeader {
public:
    CPListView* GetList() override { return nullptr; }
    void CheckColumns() override
    {
        unsigned char title[256];
        CheckColumn(1, false, true, 80, 10, 200, CPUtf8ToPString("Libellé", title), 0, 0);
        CheckColumn(2, false, true, 40, 10, 100, CPUtf8ToPString("Montant", title), 1, 0);
    }
};

// Three lines of accented labels. A write can be made to fail after the
// first line, as a full disk would.
class Register : public CPListWithHeaderView {
public:
    // The header is borrowed, not owned: the fixture declares it before the list, so it is still
    // there when the list is destroyed.
    explicit Register(CPListHeader* header)
        : CPListWithHeaderView(nullptr, nullptr, 1, 0, 0, 300, 200, 0, header), mHeader(header)
    {
    }
    CPListHeader* GetHeader() override { return mHeader; }
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override
    {
        static const char* const kLabels[] = {"Café", "Électricité", "Loyer"};
        static const char* const kAmounts[] = {"-3,50", "-42,00", "-600,00"};
        CPUtf8ToPString(column == 1 ? kLabels[line - 1] : kAmounts[line - 1], text);
    }
    // In the failing case one line really is written before the throw, so the destination or its
    // temporary file holds partial content that the action has to clean up. At least one row must
    // be selected, since the first one is read.
    void UserSelectionToTabCrStream(CPTabCrStream& stream) override
    {
        if (!failAfterFirstLine)
            return CPListWithHeaderView::UserSelectionToTabCrStream(stream);
        std::vector<long> rows;
        GetSelection(rows);
        // Selected rows count from 0 and lines from 1, hence the + 1.
        LineToTabCrStream(rows.front() + 1, stream);
        throw short(-34);  // disk full
    }

    std::vector<long> Selection()
    {
        std::vector<long> rows;
        GetSelection(rows);
        return rows;
    }

    bool failAfterFirstLine = false;

private:
    CPListHeader* mHeader;
};

// Something the user could undo, named "Annuler la frappe" in the menu.
class Typing : public CPAction {
public:
    Typing() : CPAction(271, 3, 271, 7) {}
    // True makes the handler keep the action for undo. The export and copy actions are expected to
    // give false.
    bool DoAction() override { return true; }
};

class ListActionsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        previousHosts = CPSetHostFactory(&hosts);
        previousClipboard = InstallClipboard(MakeMemoryClipboard());
        header.CheckColumns();
        list = std::make_unique<Register>(&header);
        list->SetNbOfLines(3);
        // The undo item starts as "?", so a title read later must have been set since.
        menus.menus = {{2, {{kCPUndoCommand, "?"}}}};
    }
    void TearDown() override
    {
        // The list goes first, while the host factory it was built under is still installed.
        list.reset();
        InstallClipboard(std::move(previousClipboard));
        CPSetHostFactory(previousHosts);
        TemporaryFolderTest::TearDown();
    }

    // Exports to `file` through the handler, as the menus do.
    bool Export(const std::filesystem::path& file)
    {
        // One answer is queued for the one panel an export shows. A test that queues none gets a
        // cancelled panel.
        panels.answers.push_back(CPFileSpec(file));
        unsigned char name[256];
        // The result says whether an action was kept for undo, not whether the file was written:
        // it is false after a successful export too.
        return handler.PostToDoAction(
            std::make_unique<ORVListWithHeaderExportAction>(*list, CPString(CPUtf8ToPString("Opérations", name))));
    }

    std::string ClipboardText() const
    {
        // "<nothing>" stands for no text on the clipboard at all, as opposed to an empty text,
        // which an empty copy leaves.
        const auto bytes = GeneralClipboard().Get("text/plain");
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<nothing>";
    }

    // The undo item as the menu shows it, and whether it is enabled.
    std::pair<std::string, bool> UndoItem()
    {
        // Starts true so that a disabled item shows the handler really wrote the answer.
        bool enabled = true;
        EXPECT_TRUE(handler.GetCommandState(kCPUndoCommand, &enabled, nullptr));
        return {menus.Title(2, 1), enabled};
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    std::unique_ptr<Clipboard> previousClipboard;
    FakeMenuBarHost menus;
    CPRecordingDialogs dialogs;
    // Each scope is declared after the object it installs, and members are destroyed in reverse,
    // so the object is never gone while still installed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    CPActionHandler handler{nullptr};
    TwoColumns header;
    std::unique_ptr<Register> list;
};

TEST_F(ListActionsTest, ExportWritesTheSelectionOrEveryLineAndRestoresTheSelection)
{
    const auto file = root / "export.txt";
    // Gives the handler something to undo beforehand. After the export the item must read plain
    // "Annuler" and be disabled, which shows the earlier action was dropped.
    ASSERT_TRUE(handler.PostToDoAction(std::make_unique<Typing>()));
    EXPECT_FALSE(Export(file));  // nothing kept to undo
    EXPECT_EQ(Read(file), Utf8ToMacRoman("Café\t-3,50\r\nÉlectricité\t-42,00\r\nLoyer\t-600,00\r\n"));
    EXPECT_TRUE(list->Selection().empty());
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("Annuler"), false));
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].text, Utf8ToMacRoman("Exporter les opérations dans :"));
    EXPECT_EQ(panels.shown[0].defaultName, Utf8ToMacRoman("Opérations"));
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'TEXT'});

    // Rows 0 and 2 are the first and third lines, so "Électricité" must be missing from the file.
    list->SelectLine(0, true);
    list->SelectLine(2, true);
    EXPECT_FALSE(Export(file));
    EXPECT_EQ(Read(file), Utf8ToMacRoman("Café\t-3,50\r\nLoyer\t-600,00\r\n"));
    EXPECT_EQ(list->Selection(), (std::vector<long>{0, 2}));
    EXPECT_TRUE(dialogs.shown.empty());
}

// No answer is queued, so the panel cancels. That is no error: no file and no dialog.
TEST_F(ListActionsTest, ACancelledPanelWritesNothing)
{
    EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ORVListWithHeaderExportAction>(*list, CPString("x"))));
    EXPECT_EQ(panels.shown.size(), 1u);
    EXPECT_TRUE(Names(root).empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ListActionsTest, AFailedExportKeepsTheOldFileAndTheSelection)
{
    const auto file = root / "export.txt";
    Write(file, "old content");
    panels.replacing = true;
    list->failAfterFirstLine = true;
    // Both ways in are tried: with nothing selected the export covers all lines and must return to
    // an empty selection, and with {1, 2} it must return to those rows, even though the write
    // throws.
    for (const std::vector<long>& selection : {std::vector<long>{}, std::vector<long>{1, 2}}) {
        SCOPED_TRACE(selection.size());
        list->SetSelection(selection);
        // Cleared in each round so that the count of 1 below belongs to this failure alone.
        dialogs.shown.clear();
        EXPECT_FALSE(Export(file));
        EXPECT_EQ(Read(file), "old content");
        EXPECT_EQ(Names(root), std::vector<std::string>{"export.txt"});  // no temporary file left
        EXPECT_EQ(list->Selection(), selection);
        EXPECT_EQ(dialogs.shown.size(), 1u);  // the failure is reported
    }

    // A file the export was making is not left half written.
    EXPECT_FALSE(Export(root / "new.txt"));
    EXPECT_FALSE(std::filesystem::exists(root / "new.txt"));

    // Without the fault the new content replaces the old.
    list->failAfterFirstLine = false;
    list->SetSelection({1});
    EXPECT_FALSE(Export(file));
    EXPECT_EQ(Read(file), Utf8ToMacRoman("Électricité\t-42,00\r\n"));
}

TEST_F(ListActionsTest, CopyPutsTheSelectionOnTheClipboardAsUnicodeText)
{
    const auto copy = [&] { return handler.PostToDoAction(std::make_unique<ORVListWithHeaderCopyAction>(*list)); };
    // Unlike the export, copying with nothing selected does not fall back to all lines: an empty
    // text is put on the clipboard.
    EXPECT_FALSE(copy());
    EXPECT_EQ(ClipboardText(), "");

    list->SelectLine(0, true);
    list->SelectLine(1, true);
    ASSERT_TRUE(handler.PostToDoAction(std::make_unique<Typing>()));
    EXPECT_FALSE(copy());
    // The copied text is UTF-8, where the exported file is in Mac Roman; tabs and line ends are
    // the same.
    EXPECT_EQ(ClipboardText(), "Café\t-3,50\r\nÉlectricité\t-42,00\r\n");
    EXPECT_EQ(list->Selection(), (std::vector<long>{0, 1}));
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("Annuler"), false));
}

}  // namespace
