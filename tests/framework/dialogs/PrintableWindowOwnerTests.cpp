/*
 * Checks how a printable window owner answers the page setup, print and preview commands, and how
 * the print dialog classes number their custom items. A command goes through DoCommand to the
 * installed print system, whose sessions write each step they are told to note into one event
 * list; a preview goes to a fake held by the test owner. The print system is a global setting, so
 * each owner test installs its own, or none, for its duration and then puts the previous one back.
 * The last two tests need neither owner nor print system.
 */
#include "framework/core/CPException.h"
#include "framework/dialogs/CPPrintDialogs.h"
#include "framework/dialogs/CPPrintableWindowOwner.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// A print system that writes down what the owner asks of it.
class FakePrintSystem : public CPPrintSystem {
public:
    // Kept in the system and not in the session, because a session belongs to whoever asked for it
    // and may be gone when the test reads the events.
    Events events;
    // What each session answers to BeginDocument. Zero lets printing go on; a test sets another
    // value to make it fail.
    short beginDocumentStatus = 0;

    std::unique_ptr<CPPrintSystemSession> CreateSession() override;
    bool GetCurrentPrinterName(unsigned char*) override { return false; }
    bool PrinterExists(const unsigned char*) override { return false; }
    bool SetCurrentPrinter(const unsigned char*) override { return false; }
};

class FakeSession : public CPPrintSystemSession {
public:
    // The session writes into the system it came from, which must outlive it.
    explicit FakeSession(FakePrintSystem& system) : mSystem(system) {}
    void GetDefaultPageFormat(CPPageFormat&) override {}
    void GetDefaultPrintSettings(CPPrintSettings&) override {}
    bool ValidatePageFormat(CPPageFormat&) override { return true; }
    bool ValidatePrintSettings(CPPrintSettings&) override { return true; }
    bool PageSetupPanel(CPPageFormat&) override
    {
        mSystem.events.push_back("PageSetupPanel");
        return true;
    }
    // True means that the user accepted the panel, so printing goes on to BeginDocument.
    bool PrintPanel(CPPageFormat&, CPPrintSettings&) override
    {
        mSystem.events.push_back("PrintPanel");
        return true;
    }
    short BeginDocument(const CPPageFormat&, const CPPrintSettings&) override
    {
        mSystem.events.push_back("BeginDocument");
        return mSystem.beginDocumentStatus;
    }
    // The ends of documents and pages are not written down, so the expected event lists hold only
    // panels and beginnings.
    short EndDocument(bool) override { return 0; }
    short BeginPage(std::unique_ptr<CPGraphicEnv>&) override
    {
        mSystem.events.push_back("BeginPage");
        return 0;
    }
    short EndPage() override { return 0; }

private:
    FakePrintSystem& mSystem;
};

// Defined here because FakeSession has to be complete before one can be made.
std::unique_ptr<CPPrintSystemSession> FakePrintSystem::CreateSession()
{
    return std::make_unique<FakeSession>(*this);
}

// Swaps the global print system for the length of a scope. Declare it after the system it
// installs: it is then destroyed first, and the global pointer does not outlast the fake. A null
// pointer stands for having no print system.
class InstalledPrintSystem {
public:
    explicit InstalledPrintSystem(CPPrintSystem* system) : mPrevious(CPSetPrintSystem(system)) {}
    ~InstalledPrintSystem() { CPSetPrintSystem(mPrevious); }

private:
    CPPrintSystem* mPrevious;
};

class FakePreview : public CPPrintPreviewBase {
public:
    void IPrintPreview(CPWindow* window, CPPane* pane, bool make) override
    {
        // Turns the arguments into one line of text: no window, no pane and make set to true give
        // "no window no pane make".
        calls.push_back(std::string(window ? "window" : "no window") + (pane ? " pane" : " no pane") +
                        (make ? " make" : ""));
    }
    std::vector<std::string> calls;
};

// Three pages down; remembers what reached the window owner's part.
class TestOwner : public CPPrintableWindowOwner {
public:
    explicit TestOwner(CPPlateformWindowOwnerSupervisor& supervisor) : CPPrintableWindowOwner(supervisor) {}

    // One page across and three down, which is why a print run must show exactly three BeginPage
    // events.
    void Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        *hPages = 1;
        *vPages = 3;
        *acrossFirst = false;
    }
    bool IsPrintable() override { return printable; }
    // The preview handed back is a member and stays owned by this object. The parameter named
    // printable hides the bool member of that name here.
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override
    {
        previewedPrintable = &printable;
        previewedFormat = &format;
        return &preview;
    }
    // Closing would delete the owner: the test only notes that it was asked.
    bool CloseAsked() override
    {
        ++closeAsked;
        return false;
    }

    bool printable = true;
    int closeAsked = 0;
    FakePreview preview;
    CPPrintable* previewedPrintable = nullptr;
    CPPrintFormat* previewedFormat = nullptr;
};

const unsigned long kPrintCommands[] = {kCPPageSetupCommand, kCPPrintCommand, kCPPrintPreviewCommand};

TEST(PrintableWindowOwner, WithoutPrintSystemPrintCommandsAreDisabledButHandled)
{
    InstalledPrintSystem none(nullptr);
    CPPlateformWindowOwnerSupervisor supervisor;
    TestOwner owner(supervisor);
    EXPECT_FALSE(owner.FormatAvailable());
    for (unsigned long command : kPrintCommands) {
        // Both flags start as true: a false in enabled proves that it was written, and a true in
        // checked that it was left alone.
        bool enabled = true, checked = true;
        EXPECT_TRUE(owner.GetCommandState(command, &enabled, &checked)) << command;
        EXPECT_FALSE(enabled) << command;
        EXPECT_TRUE(checked) << command << ": the check mark is left alone";
        // The command counts as handled although nothing can be printed, so it is not offered to
        // anyone else.
        EXPECT_TRUE(owner.DoCommand(command)) << command;
    }
    EXPECT_TRUE(owner.preview.calls.empty());
}

TEST(PrintableWindowOwner, PrintCommandsFollowThePrintSystemAndIsPrintable)
{
    FakePrintSystem system;
    InstalledPrintSystem installed(&system);
    CPPlateformWindowOwnerSupervisor supervisor;
    TestOwner owner(supervisor);
    for (bool printable : {true, false}) {
        owner.printable = printable;
        for (unsigned long command : kPrintCommands) {
            // Starts as the opposite of the expected answer, so the check fails if GetCommandState
            // leaves the flag untouched.
            bool enabled = !printable, checked = false;
            EXPECT_TRUE(owner.GetCommandState(command, &enabled, &checked));
            EXPECT_EQ(enabled, printable) << command;
        }
    }
}

TEST(PrintableWindowOwner, CommandsRunPageSetupPrintAndPreviewOfTheOwnerItself)
{
    FakePrintSystem system;
    InstalledPrintSystem installed(&system);
    CPPlateformWindowOwnerSupervisor supervisor;
    TestOwner owner(supervisor);

    EXPECT_TRUE(owner.DoCommand(kCPPageSetupCommand));
    EXPECT_EQ(system.events, (Events{"PageSetupPanel"}));

    // Drops the page setup event, so that the next comparison sees the print run alone.
    system.events.clear();
    EXPECT_TRUE(owner.DoCommand(kCPPrintCommand));
    EXPECT_EQ(system.events, (Events{"PrintPanel", "BeginDocument", "BeginPage", "BeginPage", "BeginPage"}));

    EXPECT_TRUE(owner.DoCommand(kCPPrintPreviewCommand));
    EXPECT_EQ(owner.preview.calls, (std::vector<std::string>{"no window no pane make"}));
    // The owner is both the printable and the format. The casts pick the matching base part of the
    // object, whose address may differ from that of the owner.
    EXPECT_EQ(owner.previewedPrintable, static_cast<CPPrintable*>(&owner));
    EXPECT_EQ(owner.previewedFormat, static_cast<CPPrintFormat*>(&owner));
}

TEST(PrintableWindowOwner, APrintFailureIsReportedWithItsCode)
{
    FakePrintSystem system;
    // A status other than 0 makes BeginDocument fail, and the same number must turn up in the
    // message shown to the user.
    system.beginDocumentStatus = -50;
    InstalledPrintSystem installed(&system);
    CPRecordingDialogs dialogs;
    // Sends dialogs to the recorder while in scope. It comes after the recorder, so it ends first.
    CPRecordingDialogs::Scope scope(dialogs);
    CPPlateformWindowOwnerSupervisor supervisor;
    TestOwner owner(supervisor);

    EXPECT_TRUE(owner.DoCommand(kCPPrintCommand));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("-50"), std::string::npos) << dialogs.shown[0].message;
}

TEST(PrintableWindowOwner, OtherCommandsReachTheWindowOwner)
{
    InstalledPrintSystem none(nullptr);
    CPPlateformWindowOwnerSupervisor supervisor;
    TestOwner owner(supervisor);

    bool enabled = true, checked = false;
    EXPECT_TRUE(owner.GetCommandState(kCPCloseCommand, &enabled, &checked));
    EXPECT_FALSE(enabled) << "the window owner enables close only with a window";
    // DoCommand does not look at the enabled state: close was just reported as disabled, yet the
    // request still reaches CloseAsked.
    EXPECT_TRUE(owner.DoCommand(kCPCloseCommand));
    EXPECT_EQ(owner.closeAsked, 1);

    // A command that neither the print part nor the window owner knows gives false from both
    // calls, which tells the caller to look elsewhere.
    EXPECT_FALSE(owner.GetCommandState(77, &enabled, &checked));
    EXPECT_FALSE(owner.DoCommand(77));
}

TEST(PrintDialogs, CustomItemNumberingRoundTrips)
{
    CPPrintFormat format;
    CPPrintDialog print(format, 3001, nullptr);
    CPPageSetupDialog pageSetup(format, 3002, nullptr);
    CPPrintJobDialog job(format, 3003, nullptr);

    // With the first custom item at its initial 0, custom item 1 falls on dialog item 0.
    EXPECT_EQ(print.GetFirstCustomItem(), 0);
    EXPECT_EQ(print.CustomToDialogItem(1), 0) << "custom item n is dialog item n - 1";
    for (short first : {0, 7}) {
        // The casts give the list a single element type, as the second and third dialogs are of
        // derived classes.
        for (CPPrintDialog* dialog :
             {&print, static_cast<CPPrintDialog*>(&pageSetup), static_cast<CPPrintDialog*>(&job)}) {
            dialog->SetFirstCustomItem(first);
            // The range runs below 1 on purpose: the two conversions must undo each other for
            // numbers that name no item as well.
            for (short n = -5; n <= 40; ++n)
                EXPECT_EQ(dialog->DialogToCustomItem(dialog->CustomToDialogItem(n)), n) << first << " " << n;
            // The first custom item is by definition the dialog item just set: with 7, custom item
            // 1 is dialog item 7.
            EXPECT_EQ(dialog->CustomToDialogItem(1), first);
        }
    }
}

TEST(PrintDialogs, ShellsCarryFormatAndIdAndShowNothing)
{
    CPPrintFormat format;
    CPPrintDialog print(format, 3001, nullptr);
    CPPageSetupDialog pageSetup(format, 3002, nullptr);
    CPPrintJobDialog job(format, 3003, nullptr);

    EXPECT_EQ(&job.GetFormat(), &format);
    EXPECT_EQ(pageSetup.GetDialogId(), 3002);
    EXPECT_FALSE(print.Display());
    EXPECT_FALSE(pageSetup.Display());
    // The job dialog answers true where the other two answer false, so a caller that waits for
    // acceptance goes on only with this one.
    EXPECT_TRUE(job.Display());
    for (bool answer : {true, false})
        EXPECT_EQ(job.HandleCloseAction(answer), answer);
}

}  // namespace
