// The invoices display's text export and import in the running program: the
// sample group holds two documents; the export command (501) asks for the
// columns and then for the file, and writes the text there; a second group
// made afterwards imports that file (command 500: the file, then the
// columns) and lists both documents.

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDate.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// Confirms each column dialog that comes up with its default button; the
// file panels are left to FilePanelAnswer.
class ColumnDialogsConfirmed {
public:
    // The dialogs come up while ExecuteCommand runs, so they are answered from timer ticks; the
    // object has to exist before the command.
    ColumnDialogsConfirmed()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Confirm(); });
        mPoll.start(20);
    }
    int confirmed = 0;

private:
    void Confirm()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // mLast keeps a dialog that is slow to close from being confirmed and counted twice.
        if (!modal || modal == mLast || IsFilePanel(modal) || modal->inherits("QMessageBox"))
            return;
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->isDefault()) {
                // The dialog is recorded and counted before the click, since the click may bring
                // up what follows before it returns. The return then leaves the loop at once, as
                // the buttons in the list may be gone with their dialog.
                mLast = modal;
                ++confirmed;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    }
    QTimer mPoll;
    // Turns null when the dialog is destroyed, so a new dialog at the same address is still
    // confirmed.
    QPointer<QWidget> mLast;
};

class GroupFacturesTextProgram : public GroupProgramTest {
protected:
    // The sample group with the accounts and documents given, its invoices
    // display shown (command 2023).
    ORVUserFactures* OpenInvoices(const char* account, bool withDocuments)
    {
        const auto fill = [withDocuments](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            // An empty group is a success too: false would report a failed fill.
            if (!withDocuments)
                return true;
            for (const char* label : {"Pose de carrelage", "Peinture"}) {
                Facture facture;
                facture.header.etat = kEtatFacture;
                facture.header.date = CPGetDate(4, 3, 2024);
                SetPascal(facture.header.libelle, label);
                // The totals are set straight in the header and not worked out from the line,
                // which gets only a reference, a label and a quantity.
                facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 800;
                LigneFacture line;
                SetPascal(line.reference, "CAR");
                SetPascal(line.libelle, "Carreaux");
                line.quantity = 2;
                facture.lignes.AddItem(line, nullptr);
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
                // A position still at 0 after the call is taken as a failed addition, and the fill
                // stops.
                if (position == 0)
                    return false;
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({account}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        // Kept for CloseGroup, which can only follow an OpenInvoices that got this far.
        mWindow = window;
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        if (!group)
            return nullptr;
        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        QWidget* top = factures ? FacturesTopOf(*factures) : nullptr;
        if (!top || !WaitForEvent([&] { return top->isVisible(); }))
            return nullptr;
        return factures;
    }
    // The invoices display left, then the group closed.
    void CloseGroup(ORVUserFactures&)
    {
        // The group is fetched while it is still the current document; the wait below needs it
        // after the display has been left.
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        mWindow->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        mWindow->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        // The accounts are closed before the group itself; the test deletes the group's files only
        // after both.
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        DeliverQueuedEvents();
    }
    // The labels of the documents listed.
    static std::set<std::string> Listed(ORVUserFactures& factures)
    {
        std::set<std::string> labels;
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        for (unsigned int n = 1; n <= factures.GetLines().GetNumItems(); ++n) {
            FacturesDataItem item;
            factures.GetListItem(n, &item);
            Facture facture;
            // Labels are Pascal strings in Mac Roman. For "Peinture" byte 0 holds 8 and the text
            // runs from byte 1 to byte 8.
            if (group && group->GetFacture(item.facture, &facture))
                labels.insert(MacRomanToUtf8(
                    std::string(reinterpret_cast<const char*>(facture.header.libelle + 1), facture.header.libelle[0])));
        }
        return labels;
    }

    ORVMainWindow* mWindow = nullptr;
};

TEST_F(GroupFacturesTextProgram, TheExportedTextImportsIntoASecondGroup)
{
    // Both panels are answered with this path. The name begins with "Factures", so the removal of
    // the entries beginning with "Exemple" or "._Exemple" between the two groups spares it.
    const std::filesystem::path exported = examples / "Factures.txt";
    std::string text;
    int exportDialogs = 0, importDialogs = 0;
    bool exportPanel = false, importPanel = false;
    std::set<std::string> imported;
    unsigned long linesBefore = 0;
    const int code = Run([&] {
        // Installed here and not in OpenInvoices, which runs twice in this test.
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        ORVUserFactures* first = OpenInvoices("Courant", true);
        ASSERT_NE(first, nullptr);
        {
            // Both helpers are live at once, and the column helper passes over file panels, so the
            // same pair serves the export, columns first, and the import, file first.
            ColumnDialogsConfirmed columns;
            FilePanelAnswer panel(exported);
            first->ExecuteCommand(501);
            exportDialogs = columns.confirmed;
            exportPanel = panel.Seen();
        }
        // Read as binary to keep the Mac Roman bytes and the line ends as written. A file that was
        // not made leaves text empty, which the ASSERT_FALSE below catches.
        std::ifstream in(exported, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        CloseGroup(*first);

        // A second group, made anew where the first was.
        for (const auto& entry : std::filesystem::directory_iterator(examples))
            if (entry.path().filename().string().rfind("Exemple", 0) == 0 ||
                entry.path().filename().string().rfind("._Exemple", 0) == 0)
                std::filesystem::remove_all(entry.path());
        ORVUserFactures* second = OpenInvoices("Caisse", false);
        ASSERT_NE(second, nullptr);
        // Taken before the import: with 0 lines here, whatever is listed later came from the file.
        linesBefore = second->GetLines().GetNumItems();
        {
            ColumnDialogsConfirmed columns;
            FilePanelAnswer panel(exported);
            second->ExecuteCommand(500);
            importDialogs = columns.confirmed;
            importPanel = panel.Seen();
        }
        DeliverQueuedEvents();
        // Listed reads from the current group, so it has to run before CloseGroup.
        imported = Listed(*second);
        CloseGroup(*second);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(exportPanel);
    EXPECT_EQ(exportDialogs, 1);
    ASSERT_FALSE(text.empty());
    // The byte 8E is é in Mac Roman, and the escape ends there because the next letter, r, is not
    // a hexadecimal digit. The text must thus start with the headings Date and Numéro, each
    // followed by a tab.
    EXPECT_EQ(text.rfind("Date\tNum\x8Ero\t", 0), 0u) << text.substr(0, 40);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(linesBefore, 0u);
    EXPECT_TRUE(importPanel);
    EXPECT_EQ(importDialogs, 1);
    EXPECT_EQ(imported, (std::set<std::string>{"Pose de carrelage", "Peinture"}));
}

}  // namespace
