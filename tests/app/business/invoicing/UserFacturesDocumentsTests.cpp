// The document files of the invoices window: which file each open or print
// command takes, what is skipped and what is reported, the folders shown,
// and the document mark of the list.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/MacRoman.h"
#include "system/SystemFeedback.h"
#include "tests/app/business/invoicing/FacturesDocumentsTestSupport.h"
#include "app/group/document/ORVGroupFolders.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNotOpened = "Au moins un document n'a pu \xC3\xAAtre ouvert ou imprim\xC3\xA9 !";

// The line of the alert that names a document without its file.
std::string NoFile(const std::string& document, const char* button)
{
    return "\r" + document + " : aucun document n'en a encore \xC3\xA9t\xC3\xA9 fait (le bouton \xC2\xAB " +
           button + "\xE2\x80\xA6 \xC2\xBB de sa fiche le fait).";
}

class UserFacturesDocuments : public FacturesDocumentsTest {
protected:
    // A quote, a delivered invoice, an invoice never delivered and a
    // delivery note, with the files of their numbers.
    void AddFour()
    {
        AddDocument(1, kEtatDevis, "D001", "", "");
        AddDocument(2, kEtatFacture, "", "BL002", "F002");
        AddDocument(3, kEtatFacture, "", "", "F003");
        AddDocument(4, kEtatBonLivraison, "", "BL004", "");
        Write(Documents() / "Devis" / "D001.pdf", "devis");
        Write(Documents() / "Bons de livraison" / "BL002.pdf", "bl");
        Write(Documents() / "Bons de livraison" / "BL004", "bl");
        Write(Documents() / "Factures" / "F002.pdf", "facture");
        Write(Documents() / "Factures" / "F003.doc", "facture");
    }
};

TEST_F(UserFacturesDocuments, EachCommandOpensTheFileOfItsKindAndSkipsDocumentsWithoutThatNumber)
{
    AddFour();
    Open();
    struct Case {
        unsigned long command;
        std::vector<unsigned int> keys;
        std::vector<fs::path> opened;
    };
    const fs::path devis = Documents() / "Devis", bl = Documents() / "Bons de livraison",
                   factures = Documents() / "Factures";
    for (const Case& c : std::vector<Case>{
             // "Ouvrir le document": each document's own kind, in the list's
             // order (quotes, delivery notes, invoices).
             {6105, {1, 2, 3, 4}, {devis / "D001.pdf", bl / "BL004", factures / "F002.pdf", factures / "F003.doc"}},
             // "Ouvrir le BL": the delivered invoice's note; the others have none.
             {6107, {1, 2, 3, 4}, {bl / "BL004", bl / "BL002.pdf"}},
             {6106, {2, 3}, {}},
             {6112, {3}, {factures / "F003.doc"}},
         }) {
        opened.clear();
        Select(c.keys);
        EXPECT_TRUE(Run(c.command)) << c.command;
        EXPECT_EQ(opened, c.opened) << c.command;
        EXPECT_TRUE(dialogs.shown.empty()) << c.command;
    }

    // Only group lines: nothing opens, nothing is said.
    opened.clear();
    FacturesDataItem group;
    group.kind = kFacturesGroup;
    group.facture = 2;
    module->GetLines().InsertItem(1, group);
    view->SelectAllLines(false);
    view->SelectLine(0, true);
    EXPECT_TRUE(Run(6105));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // Without a selection the commands are not offered.
    view->SelectAllLines(false);
    for (unsigned long command = 6105; command <= 6112; ++command) {
        bool enabled = true, checked = false;
        EXPECT_TRUE(module->GetCommandState(command, &enabled, &checked));
        EXPECT_FALSE(enabled) << command;
    }
}

TEST_F(UserFacturesDocuments, AMissingFileIsReportedOnceAfterTheOthersWereOpenedEachNamedWithWhy)
{
    AddFour();
    AddDocument(5, kEtatFacture, "", "", "F005");
    AddDocument(6, kEtatDevis, "D006", "", "");
    Open();
    Select({5, 1, 6, 3});
    EXPECT_TRUE(Run(6105));
    EXPECT_EQ(opened, (std::vector<fs::path>{Documents() / "Devis" / "D001.pdf",
                                             Documents() / "Factures" / "F003.doc"}));
    EXPECT_EQ(Shown(), std::vector<std::string>{kNotOpened + NoFile("Devis D006", "Devis") +
                                                NoFile("Facture F005", "Facture")});

    // A file the desktop could not open is told too, by its path (which the
    // alert may cut).
    desktopAnswer = false;
    Select({3});
    EXPECT_TRUE(Run(6109));
    ASSERT_EQ(Shown().size(), 2u);
    const std::string told =
        std::string(kNotOpened) + "\rFacture F003 : le bureau n'a pas pu ouvrir son fichier \xC2\xAB " +
        Documents().string().substr(0, 24);
    EXPECT_EQ(Shown()[1].rfind(told, 0), 0u) << Shown()[1];
}

TEST_F(UserFacturesDocuments, ReplacingWithOptionDeletesTheFileAndMakesNoNewOne)
{
    AddFour();
    Open();
    const FactureHeader header = group->invoices[3].header;
    EXPECT_TRUE(module->HasDocument(header, false));
    EXPECT_TRUE(module->HasDocument(header, true));

    Select({3});
    environment.feedback->keys = kModifierOption;
    dialogs.answers = {true};
    EXPECT_TRUE(Run(6108));
    environment.feedback->keys = 0;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Remplacer le document de facture pr\xC3\xA9" "c\xC3\xA9" "dent ?",
                                                 kNotOpened + NoFile("Facture F003", "Facture")}));
    EXPECT_FALSE(fs::exists(Documents() / "Factures" / "F003.doc"));
    EXPECT_TRUE(opened.empty());
    // The number stays: the mark of the list, not the file.
    EXPECT_TRUE(module->HasDocument(header, false));
    EXPECT_FALSE(module->HasDocument(header, true));

    // Declined, the file is opened as it is.
    dialogs.shown.clear();
    Select({2});
    environment.feedback->keys = kModifierOption;
    dialogs.answers = {false};
    EXPECT_TRUE(Run(6108));
    environment.feedback->keys = 0;
    EXPECT_EQ(opened, std::vector<fs::path>{Documents() / "Factures" / "F002.pdf"});
    EXPECT_EQ(Shown().size(), 1u);

    // A document without a number of its kind has no document at all.
    FactureHeader none = header;
    none.numero[0] = 0;
    EXPECT_FALSE(module->HasDocument(none, false));
}

TEST_F(UserFacturesDocuments, TheFolderCommandsShowTheirFoldersMadeWhenMissing)
{
    Open();
    const std::vector<std::pair<unsigned long, fs::path>> cases = {
        {6116, Documents()},
        {6117, Documents() / "Devis"},
        {6118, Documents() / "Bons de livraison"},
        {6119, Documents() / "Factures"},
        {6120, Documents() / "Relances"},
    };
    for (const auto& [command, folder] : cases) {
        opened.clear();
        EXPECT_TRUE(Run(command)) << command;
        EXPECT_EQ(opened, std::vector<fs::path>{folder}) << command;
        EXPECT_TRUE(fs::is_directory(folder)) << command;
    }
    opened.clear();
    module->DoUserOpenDocFolder(4);
    EXPECT_TRUE(opened.empty());

    // A group whose folder cannot be made: nothing is shown or said.
    Write(root / "Documents-file", "");
    group->groupFile = CPFileSpec(root / "Documents-file" / "Groupe.grp");
    group->Folders().DocumentFolders() = {};
    EXPECT_TRUE(Run(6119));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
