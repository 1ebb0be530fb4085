// The chart-of-accounts assistants: the import files each account by its
// number into the group's categories, VAT rates and third parties (found
// by number, updated on request) and changes nothing when the file is
// refused or damaged; the export writes the rows in their order, replaces
// a file whole and reads back as it was written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVPlanComptableAssistants.h"
#include "app/business/bookkeeping/ORVPlanComptableImport.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaPlan.h"
#include "framework/core/CPBridge.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/dialogs/CPImExDialogs.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

namespace fs = std::filesystem;

// Member passes this to ModuleIsChecked, so an account left out of the chart fails there, and not
// later as a missing row in an export.
constexpr ModuleGlobal kPlanModule = 18;

// Binary mode matters here: the layouts differ in their line ends, and "\r" and "\r\n" must reach
// the comparison untranslated. A file that cannot be opened reads as an empty string, so a test
// that expects an empty file has to check that it exists first.
std::string PlanFileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields not set here keep the record's defaults; a test that needs an objective or a colour
// sets it on the result.
Categorie PlanCat(TypeOfCategorie type, const char* number)
{
    Categorie record;
    record.type = type;
    SetPascal(record.noCompte, number);
    return record;
}

// The first byte holds the length and the text follows. The bytes stay in Mac Roman, so expected
// values with accents are written with "\x8E", unlike those compared through Name, which converts
// to UTF-8.
std::string PlanText(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// Import and Export drive a real assistant from opening to destruction, while the recording panels
// and scripted dialogs answer from queues. An answer must therefore be queued before the step that
// asks for it. `open` is cleared by the assistant's destructor; once it is false, `assistant`
// points to a destroyed form.
class PlanComptable : public CompteListTest, protected AssistantDriver {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        // A fixed day, 15 March 2025, keeps the results independent of the day the tests run.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2025)));
        CPDialDialog::SetClockForTesting([] { return std::uint32_t(3600); });
        mPreviousHosts = CPSetHostFactory(&hosts);
        columnDialogs.Add(kCPExportDialog, ColumnsDialogDescription(false));
        columnDialogs.Add(kCPImportDialog, ImportDialogDescription());
        mPreviousProvider = CPSetDialogDescriptionProvider(&columnDialogs);
        // Read before the next line replaces it, so that TearDown can put it back.
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&dialogHosts);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
    }
    void TearDown() override
    {
        // This comes first because an assistant may still be open, after a failed check or at the
        // end of ACancelledFileChoiceStaysOnThePanel. It has to go while the hosts, descriptions
        // and factories it was opened with are still installed.
        QuitIfOpen();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetHostFactory(mPreviousHosts);
        CPDialDialog::SetClockForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        CompteListTest::TearDown();
    }

    // The import assistant as the chart window opens it, gone through with
    // these choices and the file `text` (Mac Roman) chosen.
    void Import(CPPlanComptableFormat format, const std::string& text, bool update = false, bool createTva = false)
    {
        const fs::path file = root / "plan.txt";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the assistant reads it. Binary mode keeps the mixed line ends as given.
        std::ofstream(file, std::ios::binary) << text;
        struct Watched : ORVComptaImportPlanComptableAssistantForm {
            Watched(bool& open, ORVUserPreferences* group, const ORVImportComptableInfos& infos,
                    CPPlateformWindowOwnerSupervisor& supervisor)
                : ORVComptaImportPlanComptableAssistantForm(group, infos, supervisor), mOpen(&open)
            {
            }
            // The form is held by a raw pointer and goes away by itself, so its destructor is
            // where its end can be seen.
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        ORVImportComptableInfos infos;
        // The settings kept by an earlier import are loaded, so a second Import in the same test
        // opens with the first one's choices.
        group->GetPrefs(&infos);
        open = true;
        assistant = new Watched(open, group.get(), infos, container->GetWindowOwnerSupervisor());
        auto& panel = Current<ORVComptaImportPlanComptableAssistantPanel>();
        panel.GetFormatButton(format)->Click();
        // A click toggles the box, and its state depends on the kept settings. Clicking without
        // this test would turn off an option that an earlier import had left on.
        if (panel.GetUpdateBox()->IsTicked() != update)
            panel.GetUpdateBox()->Click();
        if (panel.GetCreateTvaBox()->IsTicked() != createTva)
            panel.GetCreateTvaBox()->Click();
        // Queued before Next, because the file panel is shown while Next runs.
        panels.answers.push_back(CPFileSpec(file));
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on.
        ASSERT_TRUE(Next());
        EXPECT_FALSE(open);
    }
    // The export assistant gone through in `format`; the save panel answers
    // `file`, or is cancelled without one.
    void Export(CPPlanComptableFormat format, std::optional<fs::path> file)
    {
        struct Watched : ORVComptaExportPlanComptableAssistantForm {
            Watched(bool& open, ORVUserPreferences* group, const ORVExportComptableInfos& infos,
                    CPPlateformWindowOwnerSupervisor& supervisor)
                : ORVComptaExportPlanComptableAssistantForm(group, infos, supervisor), mOpen(&open)
            {
            }
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        ORVExportComptableInfos infos(false);
        group->GetPrefs(&infos);
        open = true;
        assistant = new Watched(open, group.get(), infos, container->GetWindowOwnerSupervisor());
        Current<ORVComptaExportPlanComptableAssistantPanel>().GetFormatButton(format)->Click();
        // The PC text layout goes through the column dialog, and this script confirms it. The
        // other layouts are exported without a script.
        if (format == kCPPlanTextePC)
            dialogHosts.scripts.push_back({Press(1)});
        // An empty optional is the answer of a user who cancels the save panel.
        panels.answers.push_back(file ? std::optional<CPFileSpec>(CPFileSpec(*file)) : std::nullopt);
        ASSERT_TRUE(Next());
        // This holds for a cancelled save panel too: the export assistant closes, whereas the
        // import assistant stays open when its file choice is cancelled.
        EXPECT_FALSE(open);
    }

    // The record is stored as its raw bytes, so Record must be the very structure the set holds.
    // The returned id lets a test check later that an entry was changed in place and not replaced
    // by a new one.
    template <class Record>
    static short Add(CPResourceSet& set, const char* name, const Record& record)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
        return id;
    }
    // The record of that name in the set, or none.
    template <class Record>
    static std::optional<Record> Find(CPResourceSet& set, const std::string& utf8, short* id = nullptr)
    {
        // A Pascal string takes at most 256 bytes, the length byte and 255 characters.
        unsigned char name[256];
        Record record;
        short found = 0;
        if (!set.ReadResource(CPUtf8ToPString(utf8, name), &found, &record, sizeof record))
            return std::nullopt;
        if (id)
            *id = found;
        return record;
    }
    std::string Name(CPResourceSet& set, short id)
    {
        unsigned char name[256] = {0};
        set.GetResourceName(id, name);
        return CPPStringToUtf8(name);
    }
    // The recorded list grows through the whole test, so a test that imports several files clears
    // dialogs.shown before each one. Other kinds of dialog are left out.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(CPPStringToUtf8(CPString(shown.message.c_str())));
        return texts;
    }
    // A member account with its own bank account number, open or not.
    void Member(const std::string& file, const char* banque, bool opened)
    {
        Write(root / file, "account");
        auto made = std::make_unique<MemoryCompte>(file, CPFileSpec(root / file));
        CPFileSpec spec(root / file);
        const short id = group->AddCompte(spec, 0);
        short position = 0;
        // The module check takes a position in the group and not an id, hence the lookup.
        ASSERT_TRUE(group->GetCompteIndex(id, &position));
        // Every member takes part in the chart.
        ASSERT_TRUE(group->ModuleIsChecked(position, kPlanModule));
        // The bank account number is stored before ICompte runs, so it is already there when the
        // account opens.
        ORVExportComptableInfos own(false);
        SetPascal(own.compteBanque.numero, banque);
        made->SetPrefs(own);
        // An opened account leaves the unique_ptr and outlives this call. One that is not opened
        // is destroyed on return: the group keeps it as a member, but with no open account behind
        // it.
        if (opened)
            made.release()->ICompte(false, true, false, false);
    }

    CPRecordingHostFactory hosts;
    CPRecordingFilePanels panels;
    // Declared after `panels`, so it is built after the object it refers to and destroyed before
    // it.
    CPRecordingFilePanels::Scope panelsScope{panels};
    CPDialogDescriptionTable columnDialogs;
    ScriptedHostFactory dialogHosts;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPDialogDescriptionProvider* mPreviousProvider = nullptr;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    CPDialogLogSink mPreviousSink;
};

// Import -------------------------------------------------------------------------------------

TEST_F(PlanComptable, EachAccountIsFiledByTheFirstDigitsOfItsNumber)
{
    CPResourceSet& categories = group->GetCategories();
    CPResourceSet& tiers = group->GetTiers();
    CPResourceSet& tvas = group->GetTVAs();
    // Stored in lower case; the file brings "607ABC", which must find this entry and not make a
    // second one.
    const short existing = Add(categories, "Marchandises", PlanCat(kCategorieDepense, "607abc"));
    UserTiers known;
    // The literal is split because "f" is a hexadecimal digit and would otherwise be read as part
    // of the "\x8E" escape. The same goes for "d" in "TVA d\x8E" "ductible".
    SetPascal(known.noCompte, "411d\x8E" "f");  // "411déf"
    Add(tiers, "Client connu", known);
    // Counted after "Marchandises" is added, so the later difference covers the import alone.
    const short categoriesBefore = categories.GetResourcesCount();

    // The rows end in "\r", "\r\n" or "\n", and each end must close a row. By number: 601000 and
    // 218000 give expense categories, 706000 an income category, 411ABC a client and 401X a
    // supplier. "5" and the three characters "401" give nothing, and 445660 gives nothing while
    // the VAT option is off.
    Import(kCPPlanCielMac, "\t601000\tAchats/fournitures/divers\r"
                           "\t706000\tPrestations\r\n"
                           "\t218000\tMat\x8E" "riel\n"
                           "\t5\tCinq\r"
                           "\t445660\tTVA d\x8E" "ductible\r"
                           "\t411ABC\tClient ABC\r"
                           "\t401\tTrois chiffres\r"
                           "\t401X\tFournisseur X\r"
                           "\t607ABC\tAutre nom\r"
                           "\t411DEF\tAutre client\r");
    EXPECT_EQ(Alerts(), std::vector<std::string>{});

    struct Expected {
        const char* name;
        TypeOfCategorie type;
        const char* number;
    };
    // The first label is "Achats/fournitures/divers" in the file: a category's name gets "-" in
    // place of each "/".
    for (const Expected& c : {Expected{"Achats-fournitures-divers", kCategorieDepense, "601000"},
                              Expected{"Prestations", kCategorieRecette, "706000"},
                              Expected{"Matériel", kCategorieDepense, "218000"}}) {
        SCOPED_TRACE(c.name);
        const auto record = Find<Categorie>(categories, c.name);
        ASSERT_TRUE(record);
        EXPECT_EQ(int(record->type), int(c.type));
        EXPECT_EQ(PlanText(record->noCompte), c.number);
    }
    EXPECT_EQ(categories.GetResourcesCount(), categoriesBefore + 3) << "\"5\" and a number differing by case add none";
    EXPECT_EQ(Name(categories, existing), "Marchandises") << "found, not updated";
    EXPECT_EQ(tvas.GetResourcesCount(), 0) << "no VAT rate without the option";

    const auto client = Find<UserTiers>(tiers, "Client ABC");
    ASSERT_TRUE(client);
    EXPECT_EQ(int(client->type), int(kTiersClient));
    EXPECT_EQ(PlanText(client->noCompte), "411ABC");
    const auto fournisseur = Find<UserTiers>(tiers, "Fournisseur X");
    ASSERT_TRUE(fournisseur);
    EXPECT_EQ(int(fournisseur->type), int(kTiersFournisseur));
    EXPECT_FALSE(Find<UserTiers>(tiers, "Trois chiffres"));
    EXPECT_FALSE(Find<UserTiers>(tiers, "Autre client")) << "\"411DEF\" is the known \"411déf\"";
    // The known client, "Client ABC" and "Fournisseur X".
    EXPECT_EQ(tiers.GetResourcesCount(), 3);

    // The options are kept in the group; with the VAT option the VAT
    // account makes a 20 % rate named after it.
    ORVImportComptableInfos kept;
    ASSERT_TRUE(group->GetPrefs(&kept));
    EXPECT_EQ(kept.formatPlan, kCPPlanCielMac);
    EXPECT_FALSE(kept.createTva);
    // The same row that added nothing above now makes a rate, so the option alone accounts for the
    // difference.
    Import(kCPPlanCielMac, "\t445660\tTVA d\x8E" "ductible\r", false, true);
    const auto rate = Find<TauxTVA>(tvas, "TVA déductible");
    ASSERT_TRUE(rate);
    EXPECT_EQ(double(rate->taux), 20.0);
    EXPECT_EQ(PlanText(rate->noCompte), "445660");
    EXPECT_EQ(tvas.GetResourcesCount(), 1);
}

TEST_F(PlanComptable, TheUpdateOptionRenewsAFoundCategoryAndOnlyRenamesAFoundThirdParty)
{
    CPResourceSet& categories = group->GetCategories();
    CPResourceSet& tiers = group->GetTiers();
    // Each value is chosen so that a renewal shows: the income type contradicts the number, which
    // begins with 6 and files as an expense, and 500 and 3 differ from the 0 that a renewed record
    // holds.
    Categorie ancienne = PlanCat(kCategorieRecette, "606000");
    ancienne.objectif = 500;
    ancienne.colorID = 3;
    const short categorie = Add(categories, "Ancienne", ancienne);
    UserTiers client;
    SetPascal(client.noCompte, "411AAA");
    client.remise = 5;
    const short tiersID = Add(tiers, "Ancien client", client);

    for (bool update : {false, true}) {
        SCOPED_TRACE(update);
        // Both entries are put back before each pass, so the second does not start from what the
        // first left.
        categories.SetResource(categorie, &ancienne, sizeof ancienne);
        categories.SetResourceName(categorie, PStr("Ancienne").bytes);
        tiers.SetResourceName(tiersID, PStr("Ancien client").bytes);
        // "411aaa" must find "411AAA" whatever the case. The last number is 622000 in the first
        // pass and 622100 in the second, so it is new both times and must create a category with
        // or without the option.
        Import(kCPPlanCielMac, "\t606000\tFournitures\r\t411aaa\tNouveau nom\r\t622" + std::to_string(update) +
                                   "00\tHonoraires " + std::to_string(update) + "\r",
               update);
        Categorie now;
        ASSERT_TRUE(categories.ReadResource(categorie, &now, sizeof now)) << "the same id";
        EXPECT_EQ(Name(categories, categorie), update ? "Fournitures" : "Ancienne");
        EXPECT_EQ(int(now.type), update ? kCategorieDepense : kCategorieRecette);
        EXPECT_EQ(double(now.objectif), update ? 0.0 : 500.0);
        EXPECT_EQ(short(now.colorID), update ? 0 : 3);
        UserTiers party;
        ASSERT_TRUE(tiers.ReadResource(tiersID, &party, sizeof party));
        EXPECT_EQ(Name(tiers, tiersID), update ? "Nouveau nom" : "Ancien client");
        // The discount of 5 shows that a found third party gets a new name and nothing else, where
        // a found category has its whole record renewed.
        EXPECT_EQ(short(party.remise), 5) << "its record is not changed";
        EXPECT_TRUE(Find<Categorie>(categories, "Honoraires " + std::to_string(update))) << "no match: created";
    }
}

TEST_F(PlanComptable, ARefusedOrDamagedFileIsToldAndChangesNothing)
{
    CPResourceSet& categories = group->GetCategories();
    const short before = categories.GetResourcesCount();
    struct Case {
        CPPlanComptableFormat format;
        std::string text;
        std::string told;
    };
    // The first two files do not fit the chosen layout at all: commas where Ciel expects tabs, and
    // a line with no comma for EBP. The last two begin well and are damaged further on, at the
    // third line, which has no label column, and at the second, whose quote is not closed. Those
    // alerts name the line.
    for (const Case& c : {
             Case{kCPPlanCielMac, "601000,Achats\r",
                  "Erreur de format ou de contenu rencontrée lors de l'importation !"},
             Case{kCPPlanEBP, "601000\r", "Erreur de format ou de contenu rencontrée lors de l'importation !"},
             Case{kCPPlanCielMac, "\t601000\tAchats\r\t602000\tStocks\r\t603000\r\t604000\tEtudes\r", "Ligne 3"},
             Case{kCPPlanEBP, "601000,Achats\r\n\"602000,Stocks\r\n", "Ligne 2"},
         }) {
        SCOPED_TRACE(c.text);
        dialogs.shown.clear();
        // Import also checks that the assistant closes, so a refused file ends it just as a good
        // one does.
        Import(c.format, c.text);
        const std::vector<std::string> alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        // A search and not an equality, since the message may say more than the line number.
        EXPECT_NE(alerts[0].find(c.told), std::string::npos) << alerts[0];
        EXPECT_EQ(categories.GetResourcesCount(), before) << "not even the accounts before the damaged line";
    }
}

TEST_F(PlanComptable, AThirdPartyWithoutALabelIsNeitherMadeNorRenamedToNothing)
{
    CPResourceSet& tiers = group->GetTiers();
    UserTiers known;
    SetPascal(known.noCompte, "401AAA");
    const short id = Add(tiers, "Fournisseur connu", known);
    // Both rows have their second tab, so they are well formed with an empty label, unlike the
    // damaged "\t603000\r" of the test above. The update option is on so that the known 401AAA
    // really comes up for renaming.
    Import(kCPPlanCielMac, "\t411ZZZ\t\r\t401AAA\t\r", true);
    EXPECT_EQ(tiers.GetResourcesCount(), 1);
    EXPECT_EQ(Name(tiers, id), "Fournisseur connu");
}

TEST_F(PlanComptable, TheTextLayoutAssignsTheColumnsTheFileNamesBeforeTheDialogShows)
{
    // The user confirms the dialog as it comes: the columns must be set.
    dialogHosts.scripts.push_back({Press(1)});
    // The label comes before the number here, so a fixed column order would file the rows wrongly.
    // The spaces around "Client ABC" and "411ABC" must be gone from the stored values.
    Import(kCPPlanTextePC, "Intitul\x8E\tNo\r Client ABC \t 411ABC\r\nAchats\t601000\r");
    ASSERT_EQ(dialogHosts.hosts.size(), 1u);
    EXPECT_EQ(Alerts(), std::vector<std::string>{}) << "the names line is not read as an account";
    const auto client = Find<UserTiers>(group->GetTiers(), "Client ABC");
    ASSERT_TRUE(client);
    EXPECT_EQ(PlanText(client->noCompte), "411ABC");
    EXPECT_TRUE(Find<Categorie>(group->GetCategories(), "Achats"));

    // A cancelled dialog imports nothing.
    const short before = group->GetCategories().GetResourcesCount();
    // The second item cancels. Import still expects the assistant to close, so cancelling the
    // column dialog ends it, unlike cancelling the file panel.
    dialogHosts.scripts.push_back({Press(2)});
    Import(kCPPlanTextePC, "No\tIntitul\x8E\r602000\tStocks\r");
    EXPECT_EQ(group->GetCategories().GetResourcesCount(), before);
}

TEST_F(PlanComptable, ACancelledFileChoiceStaysOnThePanel)
{
    struct Watched : ORVComptaImportPlanComptableAssistantForm {
        Watched(bool& open, ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor)
            : ORVComptaImportPlanComptableAssistantForm(group, ORVImportComptableInfos(), supervisor), mOpen(&open)
        {
        }
        ~Watched() override { *mOpen = false; }
        bool* mOpen;
    };
    open = true;
    assistant = new Watched(open, group.get(), container->GetWindowOwnerSupervisor());
    EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), "Importation du plan comptable") << "its title line";
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
    Current<ORVComptaImportPlanComptableAssistantPanel>().GetFormatButton(kCPPlanEBP)->Click();
    // No answer is queued, which the panels take as a cancel. The outcome is read from `open`, and
    // TearDown closes the assistant that is left.
    Next();
    EXPECT_TRUE(open);
    ASSERT_EQ(panels.shown.size(), 1u);
    // A multi-character constant, the four-letter file type packed into one integer.
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'TEXT'});
    ORVImportComptableInfos kept;
    EXPECT_FALSE(group->GetPrefs(&kept)) << "nothing kept before the import starts";
}

// Export -------------------------------------------------------------------------------------

TEST_F(PlanComptable, AnEmptyGroupWritesOnlyWhatTheHeaderWrites)
{
    for (CPPlanComptableFormat format : {kCPPlanCielMac, kCPPlanEBP, kCPPlanCEGI, kCPPlanCoala, kCPPlanTextePC}) {
        SCOPED_TRACE(int(format));
        const fs::path file = root / ("vide" + std::to_string(format) + ".txt");
        Export(format, file);
        ASSERT_TRUE(fs::exists(file));
        // The PC text layout alone has a line of column names. The others must still create the
        // file, with nothing in it.
        EXPECT_EQ(PlanFileBytes(file), format == kCPPlanTextePC ? "No\tIntitul\x8E\r" : "");
    }
}

TEST_F(PlanComptable, TheRowsComeThirdPartiesRatesOpenAccountsThenCategories)
{
    Add(group->GetCategories(), "Achats", PlanCat(kCategorieDepense, "601000"));
    UserTiers client;
    SetPascal(client.noCompte, "411A");
    Add(group->GetTiers(), "Client A", client);
    // A third party without a number is still exported, as a row whose number column is empty.
    Add(group->GetTiers(), "Sans num\x8Ero", UserTiers());
    TauxTVA rate;
    SetPascal(rate.noCompte, "445710");
    Add(group->GetTVAs(), "TVA 20", rate);
    Member("Banque.cpt", "512100", true);
    // This account is a member but not open, so 512900 must be missing from the rows below.
    Member("Perso.cpt", "512900", false);

    const fs::path file = root / "plan.txt";
    Export(kCPPlanCielMac, file);
    // The category was added first and comes last: the order is that of the kinds, not of the
    // additions. The bank row takes the account's name without ".cpt".
    EXPECT_EQ(PlanFileBytes(file), "\t411A\tClient A\r"
                               "\t\tSans num\x8Ero\r"
                               "\t445710\tTVA 20\r"
                               "\t512100\tBanque\r"
                               "\t601000\tAchats\r");
    ORVExportComptableInfos kept(false);
    ASSERT_TRUE(group->GetPrefs(&kept));
    EXPECT_EQ(kept.formatPlan, kCPPlanCielMac);

    // Read back in every layout that reads, the rows are what was written.
    for (CPPlanComptableFormat format : {kCPPlanCielMac, kCPPlanEBP, kCPPlanCEGI, kCPPlanTextePC}) {
        SCOPED_TRACE(int(format));
        const fs::path again = root / ("plan" + std::to_string(format) + ".txt");
        Export(format, again);
        std::string bytes = PlanFileBytes(again);
        // The stream reads from the buffer of `bytes`, which must stay alive and unchanged until
        // the read is done.
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        CPComptaCompteStructure structure;
        const CPImExStructure columns(&structure, true);
        std::vector<CPComptaCompte> read;
        ASSERT_TRUE(ORVReadPlanComptable(format, stream, &columns, read));
        std::vector<std::string> rows;
        for (const CPComptaCompte& compte : read)
            rows.push_back(PlanText(compte.numero) + "|" + PlanText(compte.intitule));
        // The CEGI layout fills a number to 8 characters with "0".
        const bool cegi = format == kCPPlanCEGI;
        // "411A" becomes "411A0000", and an empty number becomes eight zeros, so in this layout a
        // missing number does not read back as missing.
        EXPECT_EQ(rows, (std::vector<std::string>{cegi ? "411A0000|Client A" : "411A|Client A",
                                                  cegi ? "00000000|Sans num\x8Ero" : "|Sans num\x8Ero",
                                                  cegi ? "44571000|TVA 20" : "445710|TVA 20",
                                                  cegi ? "51210000|Banque" : "512100|Banque",
                                                  cegi ? "60100000|Achats" : "601000|Achats"}));
    }
}

TEST_F(PlanComptable, AnExistingFileIsReplacedWholeAndACancelLeavesIt)
{
    Add(group->GetCategories(), "Achats", PlanCat(kCategorieDepense, "601000"));
    const fs::path file = root / "plan.txt";
    // Longer than the 15 bytes the export writes, so any part of the old content left behind would
    // show after the new row.
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    Export(kCPPlanCoala, file);
    EXPECT_EQ(PlanFileBytes(file), "601000\tAchats\r\n");

    Export(kCPPlanEBP, std::nullopt);
    EXPECT_EQ(PlanFileBytes(file), "601000\tAchats\r\n");
    ORVExportComptableInfos kept(false);
    ASSERT_TRUE(group->GetPrefs(&kept));
    EXPECT_EQ(kept.formatPlan, kCPPlanEBP) << "kept before the save panel";
}

}  // namespace
