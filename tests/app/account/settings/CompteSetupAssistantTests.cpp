// The account setup assistant: its steps, the carried-forward amount, the
// third parties and modes taken from the group or a mode set, the
// chequebooks and the cheque mode's link, each acting on the account at
// its button.

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/settings/ORVModeSetFile.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/app/account/settings/CompteAssistantsTestSupport.h"

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;
using SetupForm = ORVCompteSetupAssistantForm;
using Report = ORVComptesSetupAssistantReportPanel;
using Tiers = ORVComptesSetupAssistantTiersPanel;
using Chequiers = ORVComptesSetupAssistantChequiersPanel;
using Modes = ORVComptesSetupAssistantModesPanel;
using Link = ORVComptesSetupAssistantChequeLinkPanel;

// A mode of that name, chequebook and colour.
void AddMode(CPResourceSet& set, short id, const std::string& utf8, short colour, CPResID chequier = 0)
{
    // The name is given in UTF-8 and converted to the set's Pascal string. A chequier of 0 leaves
    // the mode without a chequebook.
    Mode mode;
    mode.colorID = colour;
    mode.chequierID = chequier;
    unsigned char name[256];
    set.AddResource(id, CPUtf8ToPString(utf8, name), &mode, sizeof mode, nullptr);
}

// Returns a copy found by name, so a test must call it again after each click to see what changed.
Mode ModeNamed(CPResourceSet& set, const std::string& utf8)
{
    unsigned char name[256];
    Mode mode;
    set.GetResource(set.GetResourceID(CPUtf8ToPString(utf8, name)), &mode, sizeof mode);
    return mode;
}

class CompteSetupAssistant : public CompteAssistantsTest {
protected:
    void SetUp() override
    {
        CompteAssistantsTest::SetUp();
        compte = Open(MakeCompte("Courant"));
    }
    // Opens on step 1 and presses on to the wanted panel: Start(4) takes three Next. A refused
    // Next ends the loop instead of repeating it for ever, so the assistant may then stand on an
    // earlier step.
    void Start(short panel = 1)
    {
        OpenAssistant<SetupForm>(*compte);
        while (Step() < panel && Next()) {
        }
    }
    MemoryCompte* compte = nullptr;  // the container's
};

TEST_F(CompteSetupAssistant, TheStepsAreNumberedAndTheLastHasNoNext)
{
    Start();
    EXPECT_EQ(Title(), "Bienvenue dans l'assistant de paramétrage du compte");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    Next();
    EXPECT_EQ(Title(), "Étape 1 sur 7 : Préférences du compte...");
    // Six Next lead from step 2 to step 8. The welcome panel is step 1 but bears no number, so
    // each title counts one less than Step(): step 8 reads "Étape 7 sur 7".
    for (short step = 3; step <= 8; ++step)
        Next();
    ASSERT_EQ(Step(), 8);
    EXPECT_EQ(Title(), "Étape 7 sur 7 : C'est fini !");
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Fin");
    // The last button changes its title to "Fin" but stays disabled, while going back is still
    // possible.
    EXPECT_FALSE(NextEnabled());
    EXPECT_TRUE(Back());
    EXPECT_EQ(Step(), 7);
}

TEST_F(CompteSetupAssistant, TheCarriedForwardAmountIsZeroedOrDefinedFromTheLastStatement)
{
    // All three amounts start non-zero, so that each zero below can come only from the button.
    compte->SetReportValues(MontantSet(100, 200, 300));
    Start(3);
    Click(*Current<Report>().GetZeroButton());
    MontantSet report;
    compte->GetReportValues(&report);
    EXPECT_EQ(report.prevu, 0);
    EXPECT_EQ(report.engage, 0);
    EXPECT_EQ(report.pointe, 0);
    EXPECT_EQ(Shown().back(), "Le report du compte sera nul (nouveau compte bancaire).");

    // A reconciled balance of 1200, 200 of it carried forward: 1500 at the
    // statement makes the carried-forward amount 500.
    compte->SetReportValues(MontantSet(7, 8, 200));
    // The reconciled balance is the carried-forward 200 plus these 1000 of reconciled operations.
    compte->sums = MontantSet(0, 0, 1000);
    MontantSet soldes;
    compte->GetSoldesValues(&soldes);
    ASSERT_DOUBLE_EQ(soldes.pointe, 1200);
    // The new carried-forward amount is the typed balance less the 1000 of operations: 1500 gives
    // 500, and an empty answer gives 0 - 1000 = -1000. The rows share one account, so the refused
    // ones expect the -1000 left by the second row, and their order matters.
    const struct {
        const char* typed;
        double reconciled;  // the carried-forward amount after
        bool refused;
    } cases[] = {
        {"1500", 500, false},
        {"", -1000, false},  // the empty answer counts 0
        {"12a0", -1000, true},
        {"a", -1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Forgetting the previous row's dialogs makes the first one shown the question of this
        // row.
        dialogs.shown.clear();
        // The answer must be waiting before the click, as the question is asked and answered
        // within it.
        dialogs.typed.push_back(c.typed);
        Click(*Current<Report>().GetDefineButton());
        compte->GetReportValues(&report);
        EXPECT_DOUBLE_EQ(report.pointe, c.reconciled);
        // Defining the amount touches the reconciled part alone; the other two keep the 7 and 8
        // set above.
        EXPECT_EQ(report.prevu, 7);
        EXPECT_EQ(report.engage, 8);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().front(), "Solde du compte au dernier relevé bancaire pointé ?");
        // The alert comes after the question when the text is refused. For an accepted amount the
        // last dialog must be something else.
        EXPECT_EQ(Shown().back() == "Montant incorrect !", c.refused);
    }

    // Quitting later keeps it.
    Next();
    // The amount was stored at the button's click, not at the end of the assistant, so leaving
    // halfway does not undo it.
    Quit();
    compte->GetReportValues(&report);
    EXPECT_DOUBLE_EQ(report.pointe, -1000);
}

// The bulk changes an account announces.
class BulkChanges : public CPListener {
public:
    // Counts the starts of bulk changes and not the records in them, so adding two third parties
    // at once counts 1.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVCompteMessage && code == kORVCompteLoadStarts)
            ++count;
    }
    int count = 0;
};

// In one bulk change, which the group checks once at its end.
TEST_F(CompteSetupAssistant, TheGroupsThirdPartiesAreAddedOnce)
{
    unsigned char name[256];
    const UserTiers tiers{};
    group->GetTiers().AddResource(1, CPUtf8ToPString("Boulangerie", name), &tiers, sizeof tiers, nullptr);
    group->GetTiers().AddResource(2, CPUtf8ToPString("Garage", name), &tiers, sizeof tiers, nullptr);
    BulkChanges changes;
    compte->AddListener(&changes, true);
    Start(4);
    Click(*Current<Tiers>().GetAddButton());
    EXPECT_EQ(compte->GetTiers().GetResourcesCount(), 2);
    EXPECT_EQ(Shown().back(), "Les tiers du groupe ont été ajoutés.");
    EXPECT_EQ(changes.count, 1);
    // Both names are now in the account, so the second click adds nothing and does not even start
    // a bulk change: the count stays at 1.
    Click(*Current<Tiers>().GetAddButton());
    EXPECT_EQ(compte->GetTiers().GetResourcesCount(), 2);
    EXPECT_EQ(changes.count, 1);
    // The listener is local to the test while the account outlives it, so it must be removed
    // before it goes out of scope.
    compte->RemoveListener(&changes);
}

TEST_F(CompteSetupAssistant, TheGroupsModesKeepTheAccountsWhileAModeSetRewritesThem)
{
    // The same name has colour 4 in the account, 9 in the group and 6 in the file, so the colour
    // found after each click tells which source won.
    AddMode(compte->GetModes(), 1, "Chèque", 4);
    AddMode(group->GetModes(), 1, "Chèque", 9);
    AddMode(group->GetModes(), 2, "Carte", 9);
    // The mode sets are looked for in this folder, so it is filled before the assistant opens.
    fs::create_directories(root / "Modèles" / "Modes");
    Write(root / "Modèles" / "Modes" / "Courants.txt", "Nom\tCouleur\rCh\x8F"
                                                      "que\t6\rRemise\t2\r");
    // The length is passed explicitly because the text contains zero bytes, at which a plain C
    // string would end.
    Write(root / "Modèles" / "Modes" / "Image.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));

    Start(6);
    Modes& modes = Current<Modes>();
    // The folder holds two files but one row is listed, as the image is no mode set.
    EXPECT_EQ(modes.GetSetsList()->GetNbOfStringRows(), 1u);
    EXPECT_EQ(modes.GetSetsList()->GetNbOfLines(), 1u);
    EXPECT_FALSE(modes.GetAddButton()->IsEnabled());
    modes.GetGroupButton()->Click();
    EXPECT_TRUE(modes.GetAddButton()->IsEnabled());
    Click(*modes.GetAddButton());
    // Adding from the group leaves an existing mode alone: "Chèque" keeps 4, and only "Carte" is
    // new, which makes 2 modes.
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").colorID, 4);
    EXPECT_EQ(compte->GetModes().GetResourcesCount(), 2);
    EXPECT_EQ(Shown().back(), "Les modes de paiement du groupe ont été ajoutés.");

    modes.GetImportButton()->Click();
    // Changing the source disables the button again until a set is selected in the list.
    EXPECT_FALSE(modes.GetAddButton()->IsEnabled());
    modes.GetSetsList()->SelectOneRow(0);
    EXPECT_TRUE(modes.GetAddButton()->IsEnabled());
    Click(*modes.GetAddButton());
    // Importing a set overwrites instead: "Chèque" goes from 4 to 6, and "Remise" is added as the
    // third mode.
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").colorID, 6);
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Remise").colorID, 2);
    EXPECT_EQ(compte->GetModes().GetResourcesCount(), 3);
    EXPECT_EQ(Shown().back(), "Les modes de paiement sélectionnés ont été importés.");
}

TEST_F(CompteSetupAssistant, AChequebookAddedIsListedOnTheLinkStepWhichLinksTheChequeMode)
{
    // "Carte" comes first so that the cheque mode is not on the first row, and its preselection
    // below cannot be mere chance.
    AddMode(compte->GetModes(), 1, "Carte", 0);
    AddMode(compte->GetModes(), 2, "Chèque", 0);
    unsigned char bookName[256];
    CPUtf8ToPString("Chéquier", bookName);
    // The range runs from the length byte to the last character, hence the 1 added to the length.
    recordDialogs.chequierAnswers.push_back(
        ORVRecordingRecordDialogs::ChequierAnswer{{bookName, bookName + 1 + bookName[0]}, Chequier()});
    Start(5);
    Click(*Current<Chequiers>().GetAddButton());
    ASSERT_EQ(compte->GetChequiers().GetResourcesCount(), 1);
    // Two Next pass over the modes step, from 5 to 7.
    Next();
    Next();
    ASSERT_EQ(Step(), 7);
    Link& link = Current<Link>();
    ASSERT_EQ(link.GetChequiersList()->GetNbOfStringRows(), 1u);
    unsigned char row[256];
    EXPECT_EQ(CPPStringToUtf8(link.GetChequiersList()->GetStringRow(0, row)), "Chéquier");
    long selected = -1;
    ASSERT_TRUE(link.GetModesList()->GetFirstSelectedRow(&selected));
    // Rows count from 0, so 1 is "Chèque", selected without any click.
    EXPECT_EQ(selected, 1);
    ASSERT_TRUE(link.GetChequiersList()->GetFirstSelectedRow(&selected));
    EXPECT_TRUE(link.GetLinkButton()->IsEnabled());

    Click(*link.GetLinkButton());
    // The chequebook received its ID when it was added, so the test reads it back from the set
    // rather than assume a number.
    const short chequier = compte->GetChequiers().GetNthResource(1, true);
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").chequierID, chequier);
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").askForChequier, 0);
    EXPECT_EQ(Shown().back(), "Le lien entre le mode Chèque et le chéquier Chéquier est établi.");

    // The two choices exclude each other: asking at entry clears the chequebook just linked and
    // sets the flag, as linking left the flag at 0.
    Click(*link.GetAtEntryButton());
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").chequierID, 0);
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Chèque").askForChequier, 1);
    EXPECT_EQ(Shown().back(), "Le chéquier à utiliser pour le mode Chèque sera demandé lors de la saisie.");
    EXPECT_EQ(ModeNamed(compte->GetModes(), "Carte").askForChequier, 0);
}

TEST_F(CompteSetupAssistant, TheLinkButtonsWaitForTheirSelections)
{
    // With no chequebook and no cheque mode, neither list has anything to preselect, so both
    // buttons start disabled.
    AddMode(compte->GetModes(), 1, "Carte", 0);
    Start(7);
    Link& link = Current<Link>();
    EXPECT_FALSE(link.GetLinkButton()->IsEnabled());
    EXPECT_FALSE(link.GetAtEntryButton()->IsEnabled());
    link.GetModesList()->SelectOneRow(0);
    // Linking needs a row in both lists, and there is no chequebook to select. Asking at entry
    // needs only the mode.
    EXPECT_FALSE(link.GetLinkButton()->IsEnabled());
    EXPECT_TRUE(link.GetAtEntryButton()->IsEnabled());
}

// Mode-set files -----------------------------------------------------------------------------

class ModeSetFile : public CompteAssistantsTest {
protected:
    // The one mode and the one chequebook give the imported text a name to rewrite and a
    // chequebook name to resolve to ID 1.
    void SetUp() override
    {
        CompteAssistantsTest::SetUp();
        AddMode(modes, 1, "Chèque", 4);
        unsigned char name[256];
        chequiers.AddResource(1, CPUtf8ToPString("Chéquier", name), Chequier(), nullptr);
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        unsigned char name[256];
        for (short n = 1; n <= modes.GetResourcesCount(); ++n)
            names.push_back(CPPStringToUtf8(modes.GetResourceName(modes.GetNthResource(n, true), name)));
        return names;
    }

    // The sets are built on this storage, so it is declared before them and destroyed after them.
    CPMemoryResourceStorage storage;
    CPResourceSet_T<Mode> modes{storage, 'MODE'};
    CPResourceSet_T<Chequier> chequiers{storage, 'CHQR'};
    CPResourceSet_T<CompteTarget> targets{storage, 'DEST'};
};

TEST_F(ModeSetFile, AGoodFileRewritesItsNamesAndAddsTheOthersWhateverItsLineEnds)
{
    // The three turns share one set. The first adds "Carte", and the next two must rewrite both
    // modes without duplicating them, so the names stay at two.
    for (const char* end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        // The doubled line end makes an empty line between the records, which must be skipped, and
        // "Carte" leaves its chequebook column empty.
        const std::string text = std::string("Nom\tCouleur\tCh\x8Equier\tType") + end + "Ch\x8Fque\t6\tCh\x8Equier\t1" +
                                 end + end + "Carte\t2\t\t2" + end;
        EXPECT_TRUE(ORVImportModeSetText(text, modes, chequiers, targets));
        EXPECT_EQ(Names(), (std::vector<std::string>{"Chèque", "Carte"}));
        EXPECT_EQ(ModeNamed(modes, "Chèque").colorID, 6);
        // The file gives the chequebook by name; the mode stores its ID.
        EXPECT_EQ(ModeNamed(modes, "Chèque").chequierID, 1);
        EXPECT_EQ(ModeNamed(modes, "Carte").type, 2);
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(ModeSetFile, ADamagedFileIsReportedAndChangesNothing)
{
    // Three titles call for three fields a line. "Neuf\t1\t" has them, the last being empty, while
    // "Chèque\t6" has two and is too short. Where a good "Neuf" line comes before the bad one, its
    // absence afterwards shows that nothing is written until the whole text has been read.
    const std::string titles = "Nom\tCouleur\tDate d'expiration";
    const struct {
        const char* what;
        std::string text;
        const char* alert;
    } cases[] = {
        {"no name column", "Couleur\rCh\x8Fque\t6\r", "Vous devez obligatoirement importer la rubrique Nom\u00A0!"},
        {"empty file", "", "Vous devez obligatoirement importer la rubrique Nom\u00A0!"},
        {"short line", titles + "\rNeuf\t1\t\rCh\x8Fque\t6\r", "Impossible d'importer Chèque dans Modes\u00A0!"},
        {"long line", titles + "\rCh\x8Fque\t6\t\t9\r", "Impossible d'importer Chèque dans Modes\u00A0!"},
        {"bad number", titles + "\rNeuf\t1\t\rCh\x8Fque\tsix\t\r", "Impossible d'importer six dans Couleur\u00A0!"},
        {"number too large", titles + "\rCh\x8Fque\t70000\t\r", "Impossible d'importer 70000 dans Couleur\u00A0!"},
        {"bad date", titles + "\rCh\x8Fque\t6\t45/45/45\r",
         "Impossible d'importer 45/45/45 dans Date d'expiration\u00A0!"},
        {"field too long", titles + "\rCh\x8Fque\t6\t" + std::string(300, '1') + "\r", nullptr},
    };
    // The set's own name is read once, for the alerts that mention it.
    unsigned char setName[256] = {0};
    modes.GetResourceSetName(setName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        EXPECT_FALSE(ORVImportModeSetText(c.text, modes, chequiers, targets));
        EXPECT_EQ(Names(), std::vector<std::string>{"Chèque"});
        EXPECT_EQ(ModeNamed(modes, "Chèque").colorID, 4);
        ASSERT_EQ(Shown().size(), 1u);
        // The row with the 300-character field has no expected wording: it only has to give one
        // alert and change nothing.
        if (c.alert) {
            std::string expected = c.alert;
            const std::size_t at = expected.find("Modes");
            // The word "Modes" in the table stands for the set's name and is replaced in the rows
            // whose label contains "line". The labels therefore steer the check, and renaming one
            // can change what it expects.
            if (at != std::string::npos && std::string(c.what).find("line") != std::string::npos)
                expected.replace(at, 5, CPPStringToUtf8(setName));
            EXPECT_EQ(Shown()[0], expected);
        }
    }
}

TEST_F(ModeSetFile, TheShippedModeSetReadsWhole)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    // Stops here when the variable is not set, since a path cannot be built from a null pointer.
    ASSERT_NE(fixtures, nullptr);
    // Goes up two folders from the fixtures to reach the sources: /src/tests/fixtures leads to
    // /src. A trailing slash in the variable would use up one of the two steps.
    const fs::path shipped =
        fs::path(fixtures).parent_path().parent_path() / "app" / "account" / "settings" / "Modes" / "Modes courants.txt";
    ASSERT_TRUE(fs::is_regular_file(shipped));
    EXPECT_TRUE(ORVImportModeSetFile(CPFileSpec(shipped), modes, chequiers, targets));
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(modes.GetResourcesCount(), 6);
    EXPECT_EQ(ModeNamed(modes, "Chèque").askForChequier, 1);
}

}  // namespace
