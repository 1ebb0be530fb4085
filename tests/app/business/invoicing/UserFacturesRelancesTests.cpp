// Reminder letters of the invoices window: the information and the
// question before, one letter a document made from the reminders' model
// with the document's values, its count and dates in the document, and a
// letter of the same name never made twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application/ORVModelsFolder.h"
#include "framework/core/CPDate.h"
#include "tests/app/business/invoicing/FacturesDocumentsTestSupport.h"

namespace {

namespace fs = std::filesystem;

class UserFacturesRelances : public FacturesDocumentsTest {
protected:
    // The letters read the values of the open group.
    UserFacturesRelances() : mPreviousGroup(gUserPrefs) { gUserPrefs = &group->AsUserDocument(); }
    ~UserFacturesRelances() override { gUserPrefs = mPreviousGroup; }
    fs::path Relances() const { return Documents() / "Relances"; }
    void AddModel()
    {
        // The field is named between the Mac Roman guillemets, bytes C7 and C8. The literal is cut
        // after C7 because the F that follows is a hexadecimal digit and would be read as part of
        // the escape.
        CPFileSpec models;
        ASSERT_TRUE(group->GetModelsFolder(kModelsRelances, &models, true));
        // The number's span is as long as the longest number of the tests.
        Write(models.GetPath() / "Relance.txt", "Relance de la facture \xC7" "F_NUM\xC8.");
    }
    std::vector<std::string> Letters() const
    {
        // A directory is listed in no set order, so the names are sorted before they are compared.
        // A folder not yet made gives an empty list.
        std::vector<std::string> names;
        if (fs::is_directory(Relances()))
            for (const auto& entry : fs::directory_iterator(Relances()))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    const FactureHeader& Stored(unsigned int key) { return group->invoices[key].header; }

private:
    ORVUserInterface* mPreviousGroup;
};

TEST_F(UserFacturesRelances, AMixedSelectionIsToldAboutAndGetsOneLetterADocument)
{
    AddModel();
    AddDocument(1, kEtatFacture, "", "", "F001");
    // The header is returned by reference, which lets the invoice be marked paid in the store
    // before the window opens.
    AddDocument(2, kEtatFacture, "", "", "F002").soldee = true;
    AddDocument(3, kEtatDevis, "D003", "", "");
    Open();
    Select({1, 2, 3});
    // One answer is for the information, the next for the question. Both are needed because the
    // selection holds a paid invoice and a quote.
    dialogs.answers = {true, true};
    bool enabled = false, checked = false;
    ASSERT_TRUE(module->GetCommandState(6125, &enabled, &checked));
    ASSERT_TRUE(enabled);
    ASSERT_TRUE(module->DoCommand(6125));

    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Certains \xC3\xA9l\xC3\xA9ments ne sont pas des factures ou sont des factures sold\xC3\xA9"
                           "es !",
                           "G\xC3\xA9n\xC3\xA9rer 3 lettre(s) de relance ?"}));
    // The quote has no invoice number, so its letter's name starts at the separator, and the
    // leading space sorts it first.
    EXPECT_EQ(Letters(), (std::vector<std::string>{" - Relance 1.txt", "F001 - Relance 1.txt", "F002 - Relance 1.txt"}));
    // The field with its guillemets spans 7 characters; F001 fills 4 and 3 spaces make up the
    // rest, which keeps the text after it in place.
    EXPECT_EQ(Read(Relances() / "F001 - Relance 1.txt"), "Relance de la facture F001   .");
    EXPECT_EQ(opened.size(), 3u);
    const CPDate today = CPGetDate(15, 6, 2024);
    for (unsigned int key : {1u, 2u, 3u}) {
        EXPECT_EQ(Stored(key).relances, 1) << key;
        EXPECT_EQ(Stored(key).relance1, today) << key;
        // A first reminder dates only the first place; the second keeps 0, no date.
        EXPECT_EQ(Stored(key).relance2, 0u) << key;
    }
    EXPECT_EQ(group->invoicesModified.size(), 3u);
}

TEST_F(UserFacturesRelances, TheCountNamesTheLetterAndOnlyTheFirstThreeAreDated)
{
    AddModel();
    AddDocument(1, kEtatFacture, "", "", "F001");
    Open();
    Select({1});
    const CPDate today = CPGetDate(15, 6, 2024);
    // The same day, each reminder gets the next number.
    for (int reminder = 1; reminder <= 3; ++reminder) {
        // The answers are given again before each command. A single one is enough here: an unpaid
        // invoice alone brings the question without the information.
        dialogs.answers = {true};
        ASSERT_TRUE(module->DoCommand(6125));
        EXPECT_EQ(Stored(1).relances, reminder);
    }
    EXPECT_EQ(Stored(1).relance1, today);
    EXPECT_EQ(Stored(1).relance2, today);
    EXPECT_EQ(Stored(1).relance3, today);

    // The fourth only counts.
    FactureHeader& header = group->invoices[1].header;
    // The three dates are moved off today, so that a fourth reminder writing over any of them
    // would show.
    header.relance1 = CPGetDate(1, 4, 2024);
    header.relance2 = CPGetDate(1, 5, 2024);
    header.relance3 = CPGetDate(1, 6, 2024);
    dialogs.answers = {true};
    ASSERT_TRUE(module->DoCommand(6125));
    EXPECT_EQ(Stored(1).relances, 4);
    EXPECT_EQ(Stored(1).relance1, CPGetDate(1, 4, 2024));
    EXPECT_EQ(Stored(1).relance2, CPGetDate(1, 5, 2024));
    EXPECT_EQ(Stored(1).relance3, CPGetDate(1, 6, 2024));
    EXPECT_EQ(Letters(), (std::vector<std::string>{"F001 - Relance 1.txt", "F001 - Relance 2.txt",
                                                   "F001 - Relance 3.txt", "F001 - Relance 4.txt"}));
}

TEST_F(UserFacturesRelances, AnExistingLetterOrAnAnswerOfNoLeavesTheDocumentAsItWas)
{
    AddModel();
    AddDocument(1, kEtatFacture, "", "", "F001");
    AddDocument(2, kEtatFacture, "", "", "2024/02");
    // The document's count is still 0, so its next letter would take this very name.
    Write(Relances() / "F001 - Relance 1.txt", "ancienne");
    Open();
    Select({1, 2});
    dialogs.answers = {true};
    ASSERT_TRUE(module->DoCommand(6125));
    EXPECT_EQ(Read(Relances() / "F001 - Relance 1.txt"), "ancienne");
    // The count rises only with a letter made: the invoice whose letter was already there keeps 0,
    // while the other one goes on to 1.
    EXPECT_EQ(Stored(1).relances, 0);
    // A "/" of the number stays inside the folder.
    EXPECT_EQ(Letters(), (std::vector<std::string>{"2024:02 - Relance 1.txt", "F001 - Relance 1.txt"}));
    EXPECT_EQ(Stored(2).relances, 1);

    // The traces of the first run are cleared, so what is found below comes from the refused
    // command alone.
    group->invoicesModified.clear();
    dialogs.shown.clear();
    dialogs.answers = {false};
    ASSERT_TRUE(module->DoCommand(6125));
    EXPECT_TRUE(group->invoicesModified.empty());
    EXPECT_EQ(Shown().size(), 1u) << "only the question";
}

}  // namespace
