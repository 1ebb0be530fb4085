// The accounting-entries export assistants: the period panel's date checks,
// forward button and store; the format menus; and the exports past the last
// step (the column dialog and save panel, the file written whole, the
// anomaly report and the lock question), for one account and for the
// group's professional accounts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVComptaInfosPanels.h"
#include "app/business/bookkeeping/ORVEcrituresComptablesAssistants.h"
#include "app/business/bookkeeping/ORVExportComptable.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaExport.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPExportDialogs.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/ui/CPWindow.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/app/business/bookkeeping/FECTestSupport.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/ImExDialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

namespace fs = std::filesystem;

using CompteForm = ORVCompteExportEcrituresComptablesAssistantForm;
using UserForm = ORVUserExportEcrituresComptablesAssistantForm;
using ComptePeriod = ORVCompteExportEcrituresComptablesInfosPanel;
using CompteStart = ORVCompteExportEcrituresComptablesStartPanel;
using UserStart = ORVUserExportEcrituresComptablesStartPanel;

constexpr ModuleGlobal kPro = 12;
enum : short { kFrais = 1, kSansNumero = 2 };
constexpr CPResID kTiersSansNumero = 9;
constexpr CPResID kTvaSansNumero = 9;
// French typography: a no-break space before the colon and the question mark.
const std::string kNbsp = "\u00A0";
const std::string kNothingWritten = "Aucun fichier n'a \u00E9t\u00E9 \u00E9crit" + kNbsp +
                                    ": l'export a rencontr\u00E9 des anomalies. Voulez-vous enregistrer le rapport" +
                                    kNbsp + "?";
const std::string kWrittenWithRemarks =
    "Le fichier a \u00E9t\u00E9 \u00E9crit. Le rapport d'export contient des remarques" + kNbsp +
    ": voulez-vous l'enregistrer" + kNbsp + "?";

std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// Opens the account files of the group's members that are not open yet
// as accounts in memory, as the program's container opens their files.
class ComptaContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;

    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool ask, bool show) override
    {
        ORVCompteDocumentInterface* open = nullptr;
        if (GetCompte(spec, &open)) {
            *compte = open;
            return true;
        }
        auto found = closed.find(spec.GetUtf8Path());
        if (found == closed.end())
            return MemberContainer::OpenCompte(spec, compte, ask, show);
        MemoryCompte* made = found->second.release();
        closed.erase(found);
        opened.push_back(spec.GetPath().filename().string());
        made->ICompte(false, true, false, false);
        *compte = &made->AsDocument();
        return true;
    }

    std::map<std::string, std::unique_ptr<MemoryCompte>> closed;
};

class EcrituresComptablesAssistants : public CompteListTest, protected AssistantDriver {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2025)));
        CPDialDialog::SetClockForTesting([] { return std::uint32_t(3600); });
        mPreviousHosts = CPSetHostFactory(&hosts);
        columnDialogs.Add(kCPExportDialog, ColumnsDialogDescription(false));
        mPreviousProvider = CPSetDialogDescriptionProvider(&columnDialogs);
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&dialogHosts);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        SetDesktopOpenerForTesting([this](const fs::path& item) {
            shownFiles.push_back(item.filename().string());
            return true;
        });
        compte->SetName("Pro");
        AddCategories(*compte);
        MakeList();
    }
    void TearDown() override
    {
        QuitIfOpen();
        SetDesktopOpenerForTesting(nullptr);
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetHostFactory(mPreviousHosts);
        CPDialDialog::SetClockForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        CompteListTest::TearDown();
    }

    // Bank charges booked straight to the bank, a category and a supplier
    // without an accounting number (booked on the default accounts) and a
    // VAT rate without one (an anomaly).
    static void AddCategories(MemoryCompte& account)
    {
        UserTiers sansNumero;
        sansNumero.type = kTiersFournisseur;
        AddListRecord(account.GetTiers(), kTiersSansNumero, "Fournisseur X", sansNumero);
        TauxTVA tvaSansNumero;
        tvaSansNumero.taux = 20;
        tvaSansNumero.affectation = 1;
        AddListRecord(account.GetTVAs(), kTvaSansNumero, "TVA X", tvaSansNumero);
        Categorie frais;
        frais.type = kCategorieDepense;
        SetPascal(frais.noCompte, "627000");
        frais.dontExportTiers = true;
        AddListRecord(account.GetCategories(), kFrais, "Frais bancaires", frais);
        Categorie divers;
        divers.type = kCategorieDepense;
        AddListRecord(account.GetCategories(), kSansNumero, "Divers", divers);
    }
    // A reconciled operation of 10 March 2024 in `categorie`, of `tiers`,
    // at the VAT rate `tva`.
    static void AddCharge(MemoryCompte& account, CPResID categorie, double montant, const std::string& label,
                          CPResID tiers = 0, CPResID tva = 0)
    {
        Operation op;
        op.tiers = tiers;
        op.tva = tva;
        op.date = CPGetDate(10, 3, 2024);
        op.datePointe = CPGetDate(20, 3, 2024);
        op.status = kOpPointee;
        op.montant = montant;
        op.categorie = categorie;
        SetPascal(op.libelle, label);
        account.AddMemoryOperation(op, {});
    }

    // The account's assistant over its stored settings, checked, as the
    // register's command opens it.
    void OpenCompte()
    {
        ORVExportComptableInfos infos(false);
        compte->GetPrefs(&infos);
        infos.Check();
        struct Watched : CompteForm {
            Watched(bool& open, ORVCompteList& list, const ORVExportComptableInfos& infos,
                    CPPlateformWindowOwnerSupervisor& supervisor)
                : CompteForm(list, infos, supervisor), mOpen(&open)
            {
            }
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        open = true;
        assistant = new Watched(open, *list, infos, *compte);
    }
    void OpenGroup()
    {
        struct Watched : UserForm {
            Watched(bool& open, ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor)
                : UserForm(group, supervisor), mOpen(&open)
            {
            }
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        open = true;
        assistant = new Watched(open, group.get(), container->GetWindowOwnerSupervisor());
    }
    ORVExportComptableInfos& Infos()
    {
        if (auto* form = dynamic_cast<CompteForm*>(assistant))
            return form->GetInfos();
        return dynamic_cast<UserForm*>(assistant)->GetInfos();
    }
    // The group's stored internal-transfers account, if it has one.
    std::optional<ORVVirementsInternesInfos> StoredVirements() const
    {
        ORVVirementsInternesInfos stored;
        stored.compte.SetNumero(PStr("?").bytes);
        if (!ORVGroupPreferenceBlocksOf(*group).Read(&stored))
            return std::nullopt;
        return stored;
    }
    ORVExportComptableInfos StoredInCompte()
    {
        ORVExportComptableInfos stored(false);
        compte->GetPrefs(&stored);
        return stored;
    }
    static CPRecordingTextEntryHost& Host(CPPane& field) { return *CPRecordingTextEntryHostOf(field); }
    // The user types into the field, from its start, over what it held.
    static void TypeOver(CPFormViewTextField& field, const std::string& keys)
    {
        CPRecordingTextEntryHost& host = Host(field);
        host.Focus();
        host.SelectAllText();
        host.Type(keys);
    }
    // The user leaves `from` for `to`, as a click in `to` does.
    static void Click(CPFormViewTextField& from, CPFormViewTextField& to)
    {
        Host(from).Leave();
        Host(to).Focus();
    }
    static bool Selected(CPFormViewTextField& field)
    {
        int start = 0, end = 0;
        Host(field).GetSelection(&start, &end);
        return start == 0 && end == static_cast<int>(field.GetText().size()) && end > 0;
    }
    // The alerts and questions shown (the generators' progress left out).
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert || shown.kind == CPRecordingDialogs::Kind::Ask)
                texts.push_back(Utf8(shown.message));
        return texts;
    }
    static std::string Utf8(const std::string& macRoman) { return CPPStringToUtf8(CPString(macRoman.c_str())); }
    // The format chosen on the start panel, then both panels gone through.
    void ChooseAndFinish(short item)
    {
        if (auto* start = dynamic_cast<CompteStart*>(assistant->GetCurrentPanel()))
            start->GetFormatPopUp()->Choose(item);
        else
            Current<UserStart>().GetFormatPopUp()->Choose(item);
        ASSERT_TRUE(Next());
        ASSERT_TRUE(Next());
        EXPECT_FALSE(open);
    }
    void AnswerSavePanel(const fs::path& file) { panels.answers.push_back(CPFileSpec(file)); }

    CPRecordingHostFactory hosts;
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    CPDialogDescriptionTable columnDialogs;
    ScriptedHostFactory dialogHosts;
    std::vector<std::string> shownFiles;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPDialogDescriptionProvider* mPreviousProvider = nullptr;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    CPDialogLogSink mPreviousSink;
};

// The period panel -------------------------------------------------------------------------

TEST_F(EcrituresComptablesAssistants, ThePeriodPanelChecksADateWhenTheUserLeavesIt)
{
    OpenCompte();
    ASSERT_TRUE(Next());
    ComptePeriod& panel = Current<ComptePeriod>();
    // The previous calendar year, the first date's text selected.
    EXPECT_EQ(panel.GetFromField()->GetDate(), CPGetDate(1, 1, 2024));
    EXPECT_EQ(panel.GetUptoField()->GetDate(), CPGetDate(31, 12, 2024));
    EXPECT_TRUE(Selected(*panel.GetFromField()));
    EXPECT_TRUE(NextEnabled());

    // Clearing either date disables the forward button at the next event.
    Type(*panel.GetUptoField(), "");
    EXPECT_FALSE(NextEnabled());
    Type(*panel.GetUptoField(), "31/12/2024");
    EXPECT_TRUE(NextEnabled());

    // Day 45, then a click in the purchases code: one alert, the date's
    // text selected, the forward button disabled.
    TypeOver(*panel.GetFromField(), "45/01/2024");
    Click(*panel.GetFromField(), *panel.GetJournalAchatField());
    EXPECT_EQ(Shown(), std::vector<std::string>{"La date est incorrecte."});
    EXPECT_TRUE(Selected(*panel.GetFromField()));
    EXPECT_FALSE(NextEnabled());

    // A readable date is written back in the standard format.
    TypeOver(*panel.GetFromField(), "1/2/24");
    Click(*panel.GetFromField(), *panel.GetJournalVenteField());
    EXPECT_EQ(panel.GetFromField()->GetText(), "01/02/24");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(NextEnabled());

    // Leaving the second date unreadable selects that date, not the first.
    TypeOver(*panel.GetUptoField(), "31/13/2024");
    Click(*panel.GetUptoField(), *panel.GetClientField());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(Selected(*panel.GetUptoField()));
    EXPECT_FALSE(Selected(*panel.GetFromField()));
    EXPECT_FALSE(NextEnabled());
}

TEST_F(EcrituresComptablesAssistants, AForwardPressWithAnUnreadableDateStaysOnThePanel)
{
    OpenCompte();
    ASSERT_TRUE(Next());
    ComptePeriod& panel = Current<ComptePeriod>();
    TypeOver(*panel.GetUptoField(), "45/12/2024");
    EXPECT_FALSE(NextEnabled());
    // A click on the forward button that was on its way before the button
    // followed the text.
    panel.HandleItemEvent(&panel, &Button(kCPAssistantNextItem), kCPFormEventButtonClicked);
    // Nothing is exported over every day since 1904: the panel stays.
    EXPECT_TRUE(open);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Shown(), std::vector<std::string>{"La date est incorrecte."});
    EXPECT_TRUE(Selected(*panel.GetUptoField()));
    EXPECT_FALSE(NextEnabled());
    EXPECT_TRUE(panels.shown.empty());
    const CPDate stored = StoredInCompte().exportUpto;
    EXPECT_EQ(stored, 0u) << "nothing stored";
    // A readable date lets it go on.
    TypeOver(*panel.GetUptoField(), "30/06/2024");
    ASSERT_TRUE(Next());
    EXPECT_FALSE(open);
    const CPDate upto = StoredInCompte().exportUpto;
    EXPECT_EQ(upto, CPGetDate(30, 6, 2024));
}

TEST_F(EcrituresComptablesAssistants, ForwardStoresThePanelCutToItsFieldsAndQuitStoresNothing)
{
    ORVExportComptableInfos before(false);
    before.whichComptes = 0;
    before.exportSelection = 1;
    compte->SetPrefs(before);

    // Typed, then quit: the account keeps what it had.
    OpenCompte();
    ASSERT_TRUE(Next());
    TypeOver(*Current<ComptePeriod>().GetJournalAchatField(), "ACHATS");
    TypeOver(*Current<ComptePeriod>().GetVirementsField(), "5812000");
    ASSERT_TRUE(Button(kCPAssistantQuitItem).Push());
    EXPECT_FALSE(open);
    EXPECT_EQ(Text(StoredInCompte().journalAchat), "AC");
    EXPECT_FALSE(StoredVirements().has_value());

    // Typed, then forward: stored before any file is chosen (none is).
    OpenCompte();
    ASSERT_TRUE(Next());
    ComptePeriod& panel = Current<ComptePeriod>();
    TypeOver(*panel.GetJournalAchatField(), "ACHATS");
    TypeOver(*panel.GetClientField(), "411000000000001234");
    TypeOver(*panel.GetBanqueField(), "512100");
    // The group's internal-transfers account, beside the account's own.
    EXPECT_EQ(panel.GetVirementsField()->GetText(), "5800000");
    TypeOver(*panel.GetVirementsField(), "581200000000009");
    ASSERT_TRUE(Next());
    EXPECT_FALSE(open);
    const std::optional<ORVVirementsInternesInfos> virements = StoredVirements();
    ASSERT_TRUE(virements.has_value());
    EXPECT_EQ(Text(virements->compte.numero), "58120000000000");
    EXPECT_EQ(Text(virements->compte.intitule), "Virements internes");
    const ORVExportComptableInfos stored = StoredInCompte();
    EXPECT_EQ(Text(stored.journalAchat), "ACHA");
    EXPECT_EQ(Text(stored.journalVente), "VE");
    EXPECT_EQ(Text(stored.compteClient.numero), "41100000000000");
    EXPECT_EQ(Text(stored.compteBanque.numero), "512100");
    EXPECT_EQ(stored.whichComptes, 1);
    EXPECT_EQ(stored.exportSelection, 0);
    const CPDate from = stored.exportFrom;
    EXPECT_EQ(from, CPGetDate(1, 1, 2024));
    ASSERT_EQ(panels.shown.size(), 1u);
}

TEST_F(EcrituresComptablesAssistants, RetourShowsWhatTheForwardPressStored)
{
    OpenCompte();
    CompteStart* start = &Current<CompteStart>();
    start->GetBanqueBox()->Click();
    start->GetFormatPopUp()->Choose(7);  // "Ciel PC"
    ASSERT_TRUE(Next());
    TypeOver(*Current<ComptePeriod>().GetJournalAchatField(), "XX");
    ASSERT_TRUE(Back());
    start = &Current<CompteStart>();
    EXPECT_FALSE(start->GetBanqueBox()->IsTicked());
    EXPECT_EQ(start->GetFormatPopUp()->GetValue(), 7);
    EXPECT_EQ(Infos().formatEcritures, kCPExportCielPC);
    ASSERT_TRUE(Next());
    // The code typed on the panel left by "Retour" was not kept.
    EXPECT_EQ(Current<ComptePeriod>().GetJournalAchatField()->GetText(), "AC");
}

// The format menus --------------------------------------------------------------------------

TEST_F(EcrituresComptablesAssistants, TheMenusOfferTheirFormatsAndStoreTheCodeOfTheChosenItem)
{
    const struct {
        bool group;
        CPExportComptaFormat stored;
        short chosen;  // 0: the item shown
        const char* shown;
        CPExportComptaFormat after;
    } cases[] = {{false, 0, 0, "CCMX Winner", kCPExportCCMXWinner},
                 {false, 18, 0, "CCMX Winner", kCPExportCCMXWinner},
                 {false, 19, 0, "CCMX Winner", kCPExportCCMXWinner},
                 {true, 3, 0, "CCMX Winner", kCPExportCCMXWinner},
                 {true, 7, 0, "CCMX Winner", kCPExportCCMXWinner},
                 {false, 15, 0, "Ciel Libéral PC", kCPExportCielLiberalPC},
                 {false, 8, 16, "Texte PC", kCPExportTextePC},
                 {false, 8, 15, "Texte Mac", kCPExportTexteMac},
                 {true, 19, 0, "FEC (Libéral)", kCPExportFECLiberal},
                 {true, 4, 15, "", kCPExportEBP}};  // the separator keeps the code
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group ? "group " : "account ") + std::to_string(c.stored));
        ORVExportComptableInfos infos(false);
        infos.formatEcritures = c.stored;
        CPAssistantFormPopUp* popUp = nullptr;
        if (c.group) {
            group->SetPrefs(infos);
            OpenGroup();
            popUp = Current<UserStart>().GetFormatPopUp();
            ASSERT_EQ(popUp->GetNbOfMenuItems(), 17);
        } else {
            compte->SetPrefs(infos);
            OpenCompte();
            popUp = Current<CompteStart>().GetFormatPopUp();
            ASSERT_EQ(popUp->GetNbOfMenuItems(), 16);
        }
        if (c.chosen != 0)
            popUp->Choose(c.chosen);
        EXPECT_EQ(Utf8(popUp->GetMenuItemText(static_cast<short>(popUp->GetValue()))), c.shown);
        ASSERT_TRUE(Next());
        EXPECT_EQ(Infos().formatEcritures, c.after);
        QuitIfOpen();
    }
    // Each code of the menus maps back to its item.
    for (bool group : {false, true})
        for (short item = 1; item <= (group ? 17 : 16); ++item)
            if (const CPExportComptaFormat code = ORVFormatMenuCode(group, item)) {
                EXPECT_EQ(ORVFormatMenuItem(group, code), item);
            }
}

// The four members of the period panel: their texts and the placements in
// which they differ, each over its own assistant.
class PanelHost : public CPAssistantForm {
public:
    using Make = std::function<ORVComptaInfosPanel*(CPAssistantForm*, ORVExportComptableInfos*)>;
    // Over the test's settings.
    PanelHost(CPPlateformWindowOwnerSupervisor& supervisor, Make make, bool& open, ORVExportComptableInfos& infos)
        : CPAssistantForm(supervisor, CPString("Test")), mInfos(infos), mMake(std::move(make)), mOpen(&open)
    {
        Start(true);
    }
    ~PanelHost() override { *mOpen = false; }
    CPFormView* GetPanel(short id) override { return id == 1 ? mMake(this, &mInfos) : nullptr; }
    bool GetNextPanel(short& id) override
    {
        if (id != 1)
            return false;
        id = -1;
        return true;
    }
    bool GetPreviousPanel(short&) override { return false; }

private:
    ORVExportComptableInfos& mInfos;
    Make mMake;
    bool* mOpen;
};

TEST_F(EcrituresComptablesAssistants, ThePanelsOfTheFamilyDifferInTheirTextsAndAFewPlacements)
{
    CPComptaCompte virements;
    const struct {
        const char* name;
        PanelHost::Make make;
        const char* title;
        const char* comment;
        short dateLeft, uptoGap, banqueGap, odGap;  // rows 2, 4, 11 and 13: offset plus width
    } cases[] = {
        {"export",
         [this, &virements](CPAssistantForm* a, ORVExportComptableInfos* i) {
             return new ORVUserExportEcrituresComptablesInfosPanel(group.get(), a, i, &virements);
         },
         "Assistant d'export vers votre logiciel de comptabilité",
         "Veuillez indiquer maintenant les caractéristiques comptables...", 60, 50, 75, 55},
        {"journaux",
         [this](CPAssistantForm* a, ORVExportComptableInfos* i) {
             return new ORVUserJournauxComptablesInfosPanel(group.get(), a, i);
         },
         "Assistant d'édition des Journaux", "Veuillez indiquer les informations comptables suivantes :", 100, 90, 65,
         65},
        {"grand livre",
         [this](CPAssistantForm* a, ORVExportComptableInfos* i) {
             return new ORVUserGrandLivreInfosPanel(group.get(), a, i);
         },
         "Assistant d'édition du Grand Livre", "Veuillez indiquer les informations comptables suivantes :", 100, 90, 65,
         65},
        {"balance",
         [this](CPAssistantForm* a, ORVExportComptableInfos* i) {
             return new ORVUserBalanceInfosPanel(group.get(), a, i);
         },
         "Assistant d'édition de la Balance", "Veuillez indiquer les informations comptables suivantes :", 100, 90, 65,
         65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ORVExportComptableInfos infos(false);
        infos.Check();
        infos.whichComptes = 0;
        open = true;
        auto* host = new PanelHost(container->GetWindowOwnerSupervisor(), c.make, open, infos);
        assistant = host;
        auto& panel = dynamic_cast<ORVComptaInfosPanel&>(*host->GetCurrentPanel());
        EXPECT_EQ(Utf8(host->GetTitle()), c.title);
        EXPECT_EQ(Utf8(panel.GetComment()), c.comment);
        Rect full, from, upto, vente, banque, od;
        host->GetFullArea(&full);
        panel.GetFromField()->GetRect(&from);
        panel.GetUptoField()->GetRect(&upto);
        panel.GetJournalVenteField()->GetRect(&vente);
        panel.GetJournalBanqueField()->GetRect(&banque);
        panel.GetJournalODField()->GetRect(&od);
        EXPECT_EQ(from.left - full.left, c.dateLeft);
        EXPECT_EQ(upto.left - from.right, c.uptoGap);
        EXPECT_EQ(banque.left - vente.right, c.banqueGap);
        EXPECT_EQ(od.left - banque.right, c.odGap);
        // The same store: the third journal cut to its four characters, the
        // professional accounts.
        TypeOver(*panel.GetJournalBanqueField(), "ANOUV");
        ASSERT_TRUE(Next());
        EXPECT_FALSE(open);
        EXPECT_EQ(Text(infos.journalANBanque), "ANOU");
        EXPECT_EQ(infos.whichComptes, 1);
    }
}

// The account's export ----------------------------------------------------------------------

TEST_F(EcrituresComptablesAssistants, TheTextFormatsAskForTheColumnsBeforeTheFileAndTakeTheWholeName)
{
    compte->SetName("Comptes courants Pro");  // 20 characters
    std::vector<std::string> columns;
    std::size_t panelsBefore = 99;
    dialogHosts.scripts.push_back({[&](CPRecordingDialogHost& host) {
        columns = host.Item(4)->list->Texts();
        panelsBefore = panels.shown.size();
        host.ButtonClick(*host.Item(1));
    }});
    const fs::path file = root / "texte.txt";
    AnswerSavePanel(file);
    AddCharge(*compte, kFrais, -12.5, "Agios");
    OpenCompte();
    ChooseAndFinish(16);  // "Texte PC"
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns.front(), "Date");
    EXPECT_EQ(columns[12], "Auxiliaire");
    EXPECT_EQ(columns.back(), "");
    EXPECT_EQ(panelsBefore, 0u) << "the columns come before the save panel";
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(Utf8(panels.shown[0].defaultName), "Export comptable Comptes courants Pro");
    EXPECT_EQ(Utf8(panels.shown[0].text), "Fichier d'export comptable");
    EXPECT_EQ(Count(FileText(file), "Agios"), 2u) << FileText(file);

    // Any other format: the save panel at once, the name cut to 31.
    OpenCompte();
    ChooseAndFinish(1);
    ASSERT_EQ(panels.shown.size(), 2u);
    EXPECT_EQ(Utf8(panels.shown[1].defaultName), "Export comptable Comptes couran");
    EXPECT_EQ(dialogHosts.hosts.size(), 1u);
}

TEST_F(EcrituresComptablesAssistants, TheLiberalFormatsWriteBookLinesAndTheOthersEntries)
{
    AddCharge(*compte, kFrais, -12.5, "Agios");
    const fs::path livre = root / "livre.txt";
    const fs::path ecritures = root / "ecritures.txt";
    AnswerSavePanel(livre);
    dialogs.answers = {false};
    OpenCompte();
    ChooseAndFinish(10);  // "Ciel Libéral PC"
    AnswerSavePanel(ecritures);
    dialogs.answers = {false};
    OpenCompte();
    ChooseAndFinish(7);  // "Ciel PC"
    // One book line; the entry's charge and bank lines.
    EXPECT_EQ(Count(FileText(livre), "Agios"), 1u) << FileText(livre);
    EXPECT_EQ(Count(FileText(ecritures), "Agios"), 2u) << FileText(ecritures);
    EXPECT_EQ(StoredInCompte().formatEcritures, kCPExportCielPC);

    // Both journals off: the header alone, said so, and no lock question.
    const fs::path vide = root / "vide.txt";
    AnswerSavePanel(vide);
    dialogs.shown.clear();
    dialogs.answers = {true};
    OpenCompte();
    Current<CompteStart>().GetAchatVenteBox()->Click();
    Current<CompteStart>().GetBanqueBox()->Click();
    ChooseAndFinish(8);  // "Ciel PC + Analytique", whose header is two records
    EXPECT_EQ(FileText(vide), "##Transfert\r\n##Section\tMvt\r\n");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Aucune \u00E9criture \u00E0 exporter du 01/01/24 au 31/12/24" + kNbsp +
                                                ": le fichier \u00E9crit n'en contient aucune."});
    EXPECT_EQ(compte->GetLockDate(), 0u);
}

TEST_F(EcrituresComptablesAssistants, AnAnomalyLeavesAnExistingFileAsItWasSaysSoAndOffersNoLock)
{
    AddCharge(*compte, kSansNumero, -40, "Sans compte", kTiersSansNumero, kTvaSansNumero);
    const fs::path file = root / "export.txt";
    std::ofstream(file, std::ios::binary) << "earlier export\r";
    const std::string before = FileText(file);

    // No to the report: nothing else is asked.
    AnswerSavePanel(file);
    dialogs.answers = {false, true};
    OpenCompte();
    ChooseAndFinish(7);
    EXPECT_EQ(FileText(file), before);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNothingWritten});

    // Yes, the report saved whole as a text file of the desktop's, and
    // shown; no lock question either.
    dialogs.shown.clear();
    const fs::path report = root / "rapport.txt";
    AnswerSavePanel(file);
    AnswerSavePanel(report);
    dialogs.answers = {true, true};
    OpenCompte();
    ChooseAndFinish(7);
    EXPECT_EQ(FileText(file), before);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNothingWritten});
    ASSERT_EQ(panels.shown.size(), 3u);
    EXPECT_EQ(Utf8(panels.shown[2].text), "Rapport d'export comptable");
    EXPECT_EQ(Utf8(panels.shown[2].defaultName), "Rapport Pro");
    EXPECT_EQ(FileText(report),
              "Pro\tCat\u00E9gorie sans no de compte, pass\u00E9e au compte par d\u00E9faut\tDivers\t"
              "6000000\tCharges \u00E0 affecter\n"
              "Pro\tTiers sans no de compte, pass\u00E9 au compte par d\u00E9faut\tFournisseur X\t"
              "4010000\tFournisseurs\n"
              "Pro\tTaux de TVA sans no de compte\tTVA X\n"
              "Pro\tCat\u00E9gorie sans no de compte : \tDivers\t6000000\tCharges \u00E0 affecter\n"
              "Pro\tTiers sans no de compte :\tFournisseur X\t4010000\tFournisseurs\n"
              "Pro\tTaux de TVA sans no de compte :\tTVA X\n");
    EXPECT_EQ(shownFiles, std::vector<std::string>{"rapport.txt"});
    EXPECT_EQ(compte->GetLockDate(), 0u);
}

TEST_F(EcrituresComptablesAssistants, ACategoryWithoutNumberIsBookedOnTheDefaultAccountAndTheFileWritten)
{
    AddCharge(*compte, kSansNumero, -40, "Sans compte");
    const fs::path file = root / "export.txt";
    const fs::path report = root / "rapport.txt";
    // Yes to the report of remarks: saved, and no lock question.
    AnswerSavePanel(file);
    AnswerSavePanel(report);
    dialogs.answers = {true, true};
    OpenCompte();
    ChooseAndFinish(1);  // "CCMX Winner"
    const std::string text = FileText(file);
    EXPECT_EQ(Count(text, ";\"6000000\";"), 1u) << text;
    EXPECT_EQ(Shown(), std::vector<std::string>{kWrittenWithRemarks});
    EXPECT_NE(FileText(report).find("\tDivers\t6000000\t"), std::string::npos) << FileText(report);

    // No to it: the lock question follows.
    dialogs.shown.clear();
    AnswerSavePanel(file);
    dialogs.answers = {false, false};
    OpenCompte();
    ChooseAndFinish(1);
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{kWrittenWithRemarks, "Voulez-vous verrouiller le compte au 31/12/24 ?"}));
    EXPECT_EQ(compte->GetLockDate(), 0u);
}

TEST_F(EcrituresComptablesAssistants, TheLockQuestionLocksTheAccountUnlessItIsLockedThereAlready)
{
    AddCharge(*compte, kFrais, -12.5, "Agios");
    const fs::path file = root / "export.txt";
    AnswerSavePanel(file);
    dialogs.answers = {true};
    OpenCompte();
    ChooseAndFinish(1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Voulez-vous verrouiller le compte au 31/12/24 ?"});
    EXPECT_EQ(compte->GetLockDate(), CPGetDate(31, 12, 2024));

    dialogs.shown.clear();
    AnswerSavePanel(file);
    OpenCompte();
    ChooseAndFinish(1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(Shown(), std::vector<std::string>{});
}

TEST_F(EcrituresComptablesAssistants, AWritersErrorSaysNoFileWasWrittenAndNoLockQuestionFollows)
{
    // Beyond the width of the fixed-width format's amount column.
    AddCharge(*compte, kFrais, -123456789012.0, "Trop");
    const fs::path file = root / "export.txt";
    AnswerSavePanel(file);
    OpenCompte();
    ChooseAndFinish(7);  // "Ciel PC"
    EXPECT_FALSE(fs::exists(file));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Aucun fichier n'a \u00E9t\u00E9 \u00E9crit" + kNbsp + ": "), std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find("« Trop » ne tient pas dans sa colonne"), std::string::npos) << shown[0];
    EXPECT_EQ(compte->GetLockDate(), 0u);
}

TEST_F(EcrituresComptablesAssistants, AnExportRefusedForOperationsNotReconciledNamesTheEarliestAndWhatLetsItBeWritten)
{
    AddCharge(*compte, kFrais, -12.5, "Agios");
    const auto unreconciled = [this](short day, double montant, const std::string& label) {
        Operation op;
        op.date = CPGetDate(day, 3, 2024);
        op.status = kOpEngagee;
        op.montant = montant;
        SetPascal(op.libelle, label);
        compte->AddMemoryOperation(op, {});
    };
    const std::string advice = "ou d\u00E9cochez \u00AB" + kNbsp + "Le journal de banque" + kNbsp +
                               "\u00BB, pour que le fichier soit \u00E9crit.";
    const std::string question = "Voulez-vous enregistrer le rapport" + kNbsp + "?";
    const std::string refused =
        "Aucun fichier n'a \u00E9t\u00E9 \u00E9crit" + kNbsp + ": l'op\u00E9ration \u00AB" + kNbsp;
    const std::string longLabel(99, 'x');
    // Each step adds to the account, then exports it again.
    const struct {
        std::function<void()> add;
        std::vector<std::string> shown;
    } steps[] = {
        {[&] { unreconciled(5, -650, "Loyer"); },
         {refused + "Loyer" + kNbsp +
          "\u00BB du 05/03/24 (-650,00) du compte Pro n'est pas point\u00E9e. Pointez-la, " + advice + " " + question}},
        // The earliest is named, the others counted.
        {[&] {
             unreconciled(9, 80, "Remboursement");
             unreconciled(4, -30, "Garage");
         },
         {refused + "Garage" + kNbsp +
          "\u00BB du 04/03/24 (-30,00) du compte Pro n'est pas point\u00E9e, ni 2 autres de "
          "la p\u00E9riode. Pointez-les, " +
          advice + " " + question}},
        // Too long for one question: told first, whole.
        {[&] { unreconciled(1, -5, longLabel); },
         {refused + longLabel + kNbsp +
              "\u00BB du 01/03/24 (-5,00) du compte Pro n'est pas point\u00E9e, ni 3 autres de "
              "la p\u00E9riode.",
          "Pointez-les, " + advice + " " + question}},
        // Another anomaly, which neither mends: the question alone.
        {[&] { AddCharge(*compte, kFrais, -9, "Taxe", 0, kTvaSansNumero); }, {kNothingWritten}},
    };
    const fs::path file = root / "export.txt";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown.front());
        step.add();
        dialogs.shown.clear();
        AnswerSavePanel(file);
        dialogs.answers = {false};
        OpenCompte();
        ChooseAndFinish(1);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(Shown(), step.shown);
    }
}

// The group's export ------------------------------------------------------------------------

class GroupEcrituresComptables : public EcrituresComptablesAssistants {
protected:
    void SetUp() override
    {
        EcrituresComptablesAssistants::SetUp();
        gUserPrefs = nullptr;
        list.reset();
        compte.reset();
        container.reset();
        container = std::make_unique<ComptaContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
        container->AddListener(group.get(), true);
    }
    ComptaContainer& Container() { return static_cast<ComptaContainer&>(*container); }

    // A member taking part in the professional module (or not), with its
    // own bank journal and one charge; open unless `closed`.
    MemoryCompte* Member(const std::string& name, const char* journal, CPResID categorie, bool pro = true,
                         bool closed = false)
    {
        Write(root / name, "account");
        auto made = std::make_unique<MemoryCompte>(name, CPFileSpec(root / name));
        CPFileSpec file(root / name);
        const short id = group->AddCompte(file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kPro, pro);
        AddCategories(*made);
        AddCharge(*made, categorie, -10, "Frais de " + name);
        ORVExportComptableInfos own(false);
        SetPascal(own.journalANBanque, journal);
        SetPascal(own.compteBanque.numero, ("512" + name).c_str());
        made->SetPrefs(own);
        MemoryCompte* account = made.get();
        if (closed)
            Container().closed[file.GetUtf8Path()] = std::move(made);
        else
            made.release()->ICompte(false, true, false, false);
        return account;
    }
    // 200 from `from` to `to` as the register makes a transfer: the
    // operation stored with `to` among its targets, its counterpart made
    // in `to` as the register's question does once confirmed, then both
    // sides reconciled on the 13th. The source as stored.
    static Operation AddTransfer(MemoryCompte& from, MemoryCompte& to, const char* label = "Virement epargne")
    {
        CPFileSpec file;
        to.GetFileSpec(&file);
        unsigned char name[256] = {0};
        to.GetName(name);
        short target = 0;
        CompteTarget link;
        EXPECT_TRUE(from.AddCompteTarget(file, name, &target, &link));
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.datePointe = CPGetDate(13, 3, 2024);
        op.status = kOpPointee;
        op.montant = -200;
        op.virementId = target;
        SetPascal(op.libelle, label);
        unsigned int position = 0;
        from.AddOperation(op, &position, false);
        EXPECT_TRUE(from.HandleOperationVirement(position, &op, true, false, false, true));
        from.ModifyOperation(position, op);
        // The counterpart is made committed, and reconciled in its account.
        Operation mirror;
        unsigned int mirrorPosition = 0;
        EXPECT_TRUE(to.FindTargetOperation(op.virementKey, &mirrorPosition, &mirror));
        EXPECT_EQ(mirror.virementId, 0);
        mirror.status = kOpPointee;
        mirror.datePointe = op.datePointe;
        to.ModifyOperation(mirrorPosition, mirror);
        return op;
    }

    // The group's FEC through the assistant into `file`, "Oui" to saving
    // its report of remarks into `report` when given; the file's text,
    // which every checker of the FEC accepts.
    std::string ExportGroupFEC(const fs::path& file, const fs::path& report = {})
    {
        AnswerSavePanel(file);
        if (!report.empty()) {
            AnswerSavePanel(report);
            dialogs.answers = {true};
        }
        OpenGroup();
        ChooseAndFinish(16);  // "FEC"
        const std::string text = FileText(file);
        ExpectAnAcceptedFEC(text);
        return text;
    }

    // A FEC amount in cents.
    static long Cents(std::string field)
    {
        if (field.empty())
            return 0;
        field.erase(field.find(','), 1);
        return std::stol(field);
    }
};

TEST_F(GroupEcrituresComptables, EachProfessionalAccountGivesLinesWithItsOwnBankJournal)
{
    MemoryCompte* a = Member("ProA", "BQ1", kFrais);
    Member("Perso", "BQ9", kFrais, false);
    MemoryCompte* b = Member("ProB", "BQ2", kFrais, true, true);
    ORVExportComptableInfos pro(false);
    ASSERT_EQ(UserForm::GetNbOfComptes(*group, pro), 2);
    // Already locked at the period's end: the group asks anyway.
    a->SetLockDate(CPGetDate(31, 12, 2024));

    const fs::path file = root / "groupe.txt";
    AnswerSavePanel(file);
    dialogHosts.scripts.push_back({Press(1)});
    dialogs.answers = {true};
    OpenGroup();
    ChooseAndFinish(13);  // "Texte Mac", whose columns the dialog confirms
    EXPECT_EQ(Container().opened, std::vector<std::string>{"ProB"}) << "the closed one opened first";
    const std::string text = FileText(file);
    // Each entry's two lines in the account's own bank journal, against
    // its own bank ledger account.
    EXPECT_EQ(Count(text, "\tBQ1\t"), 2u) << text;
    EXPECT_EQ(Count(text, "\tBQ2\t"), 2u) << text;
    EXPECT_EQ(Count(text, "\tBQ1\t512ProA\tProA\t"), 1u) << text;
    EXPECT_EQ(Count(text, "\tBQ2\t512ProB\tProB\t"), 1u) << text;
    EXPECT_EQ(Count(text, "BQ9"), 0u) << text;
    // The group's default name is never cut.
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].defaultName.rfind("Export comptable ", 0), 0u);
    // Asked for both accounts, and every account taken locked.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Voulez-vous verrouiller les 2 comptes au 31/12/24" + kNbsp + "?"});
    EXPECT_EQ(a->GetLockDate(), CPGetDate(31, 12, 2024));
    EXPECT_EQ(b->GetLockDate(), CPGetDate(31, 12, 2024));
}

TEST_F(GroupEcrituresComptables, OneFailingAccountDropsTheFileAndTheReportHoldsEveryAccountsAnomalies)
{
    for (const char* name : {"ProA", "ProB"})
        AddCharge(*Member(name, name == std::string("ProA") ? "BQ1" : "BQ2", kFrais), kSansNumero, -5, "Sans compte",
                  kTiersSansNumero, kTvaSansNumero);
    const fs::path file = root / "groupe.txt";
    const fs::path report = root / "rapport.txt";
    AnswerSavePanel(file);
    AnswerSavePanel(report);
    dialogs.answers = {true, true};
    OpenGroup();
    ChooseAndFinish(1);
    EXPECT_FALSE(fs::exists(file));
    const std::string saved = FileText(report);
    EXPECT_NE(saved.find("ProA\tTaux de TVA sans no de compte\tTVA X\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("ProB\tTaux de TVA sans no de compte\tTVA X\n"), std::string::npos) << saved;
    EXPECT_EQ(Shown(), std::vector<std::string>{kNothingWritten});
}

TEST_F(GroupEcrituresComptables, TheGroupsFECExportOfTwoAccountsIsTheHandBuiltFile)
{
    Member("ProA", "BQ1", kFrais);
    Member("ProB", "BQ2", kFrais);
    const fs::path file = root / "groupe-fec.txt";
    AnswerSavePanel(file);
    OpenGroup();
    ChooseAndFinish(16);  // "FEC"
    const char* fixtures = std::getenv("ORV_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    EXPECT_EQ(FileText(file), FileText(fs::path(fixtures) / "accounting" / "group-fec.txt"));
}

TEST_F(GroupEcrituresComptables, TheGroupsFECBalancesEachEntryAndNumbersThemInEachJournal)
{
    enum : short { kVentes = 3, kAchats = 4, kClient = 1, kTva20 = 1 };
    // Both accounts sell into the one sales journal, each paid into its own
    // bank journal; the customer's number is no account of the chart.
    for (const char* name : {"ProA", "ProB"}) {
        MemoryCompte* account = Member(name, name == std::string("ProA") ? "BQ1" : "BQ2", kFrais);
        Categorie ventes;
        ventes.type = kCategorieRecette;
        SetPascal(ventes.noCompte, "706000");
        AddListRecord(account->GetCategories(), kVentes, "Ventes", ventes);
        Categorie achats;
        achats.type = kCategorieDepense;
        SetPascal(achats.noCompte, "601000");
        AddListRecord(account->GetCategories(), kAchats, "Achats", achats);
        UserTiers client;
        client.type = kTiersClient;
        SetPascal(client.noCompte, "C0012");
        AddListRecord(account->GetTiers(), kClient, "Dupont", client);
        TauxTVA tva;
        tva.taux = 20;
        tva.affectation = 1;
        SetPascal(tva.noCompte, "445710");
        AddListRecord(account->GetTVAs(), kTva20, "TVA 20", tva);

        // Of March 2024, reconciled twelve days later.
        const auto reconciled = [](short day, double montant, const char* label) {
            Operation op;
            op.date = CPGetDate(day, 3, 2024);
            op.datePointe = CPGetDate(static_cast<short>(day + 12), 3, 2024);
            op.status = kOpPointee;
            op.montant = montant;
            SetPascal(op.libelle, label);
            return op;
        };
        const auto split = [](double montant, CPResID categorie, const char* label) {
            SousOperation line;
            line.montant = montant;
            line.categorie = categorie;
            SetPascal(line.libelle, label);
            return line;
        };
        Operation sale = reconciled(12, 120, "Facture");
        sale.montantTva = 20;
        sale.categorie = kVentes;
        sale.tiers = kClient;
        sale.tva = kTva20;
        account->AddMemoryOperation(sale, {});
        // A sale and a purchase in one operation: two journals.
        Operation mixed = reconciled(14, 20, "Troc");
        mixed.sousOpsNbr = 2;
        mixed.montantSousOp = 20;
        account->AddMemoryOperation(mixed, {split(60, kVentes, "vente"), split(-40, kAchats, "achat")});
    }
    const std::string text = ExportGroupFEC(root / "groupe-fec.txt");
    // Two sales a day apart in one journal, then the split sale, per account.
    EXPECT_NE(text.find("\r\nVE\tVE\t4\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("\r\nVE\tVE\t5\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\t4110000\tClients\tC0012\tDupont\t"), std::string::npos) << text;
    // Both paid: the sale's customer, and the split sale's customers and
    // suppliers, each settled on its own side by the net payment.
    const std::map<std::string, long> balances = FECBalances(text);
    for (const char* tiers : {"4110000/C0012", "4110000", "4010000"})
        EXPECT_EQ(balances.at(tiers), 0) << tiers << "\n" << text;
    // No anomaly: the period's lock is all that is asked.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Voulez-vous verrouiller les 2 comptes au 31/12/24" + kNbsp + "?"});
}

TEST_F(GroupEcrituresComptables, ATransferBetweenTwoAccountsOfTheGroupClearsOnTheInternalTransfersAccount)
{
    // From the current account to the savings account, both sides
    // reconciled; and an operation without category.
    MemoryCompte* courant = Member("ProA", "BQ1", kFrais);
    MemoryCompte* epargne = Member("ProB", "BQ2", kFrais);
    AddTransfer(*courant, *epargne);
    AddCharge(*courant, 0, -10, "A effacer");
    const fs::path report = root / "rapport.txt";
    const std::string text = ExportGroupFEC(root / "groupe-fec.txt", report);
    EXPECT_NE(text.find("\tBQ1\t1\t20240313\t5800000\tVirements internes\t\t\t1\t20240313\tVirement epargne\t"
                        "200,00\t0,00\t"),
              std::string::npos)
        << text;
    // Neither a supplier's debt nor a customer's payment: both sides clear.
    const std::map<std::string, long> balances = FECBalances(text);
    EXPECT_EQ(balances.at("5800000"), 0) << text;
    EXPECT_EQ(balances.count("4110000"), 0u) << text;
    EXPECT_EQ(balances.at("4010000"), 1000) << "only the operation without category\n" << text;
    // Which the report tells, with the account it went to.
    EXPECT_EQ(Shown(), (std::vector<std::string>{kWrittenWithRemarks}));
    const std::string saved = FileText(report);
    EXPECT_NE(
        saved.find("ProA\tOp\u00E9ration sans cat\u00E9gorie, pass\u00E9e au compte\t10/03/24\t-10,00\tA effacer\t"
                   "4010000\tFournisseurs\n"),
        std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("Virement epargne"), std::string::npos) << saved;
    // The default account went through the assistant unchanged: the group
    // still keeps no record of it.
    EXPECT_FALSE(StoredVirements().has_value());
}

TEST_F(GroupEcrituresComptables, TheInternalTransfersAccountTypedInTheAssistantIsBookedAndKept)
{
    MemoryCompte* courant = Member("ProA", "BQ1", kFrais);
    MemoryCompte* epargne = Member("ProB", "BQ2", kFrais);
    AddTransfer(*courant, *epargne);
    const fs::path file = root / "groupe-fec.txt";
    AnswerSavePanel(file);
    OpenGroup();
    Current<UserStart>().GetFormatPopUp()->Choose(16);  // "FEC"
    ASSERT_TRUE(Next());
    auto& panel = Current<ORVUserExportEcrituresComptablesInfosPanel>();
    EXPECT_EQ(panel.GetVirementsField()->GetText(), "5800000");
    TypeOver(*panel.GetVirementsField(), "5811000");
    ASSERT_TRUE(Next());
    EXPECT_FALSE(open);

    const std::string text = FileText(file);
    ExpectAnAcceptedFEC(text);
    const std::map<std::string, long> balances = FECBalances(text);
    EXPECT_EQ(balances.at("5811000"), 0) << "both sides on the chosen account\n" << text;
    EXPECT_EQ(balances.count("5800000"), 0u) << text;
    EXPECT_NE(text.find("\t5811000\tVirements internes\t"), std::string::npos) << text;
    const std::optional<ORVVirementsInternesInfos> stored = StoredVirements();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(Text(stored->compte.numero), "5811000");
    EXPECT_EQ(Text(stored->compte.intitule), "Virements internes");

    // The next export offers the account kept.
    OpenGroup();
    ASSERT_TRUE(Next());
    EXPECT_EQ(Current<ORVUserExportEcrituresComptablesInfosPanel>().GetVirementsField()->GetText(), "5811000");
}

TEST_F(GroupEcrituresComptables, EachSideOfATransferGoesWhereItsOtherSideLies)
{
    // Every arrangement of the two sides, in the books (an account taking
    // part in the professional module) or outside them (the owner's own
    // accounts), each transfer of 200 made as the register makes it.
    MemoryCompte* proA = Member("ProA", "BQ1", kFrais);
    MemoryCompte* proB = Member("ProB", "BQ2", kFrais);
    MemoryCompte* perso = Member("Perso", "BQ8", kFrais, false);
    MemoryCompte* livret = Member("Livret", "BQ9", kFrais, false);
    AddTransfer(*proA, *proB, "Vers ProB");
    AddTransfer(*proA, *perso, "Vers Perso");
    AddTransfer(*perso, *proB, "De Perso");
    AddTransfer(*perso, *livret, "Vers Livret");
    const fs::path report = root / "rapport.txt";
    const std::string text = ExportGroupFEC(root / "groupe-fec.txt", report);

    // Each exported side's counterpart: its account and its debit less its
    // credit, by the account's bank journal.
    const struct {
        const char* label;
        const char* journal;
        const char* compte;
        long balance;
    } sides[] = {
        {"Vers ProB", "BQ1", "5800000", 20000},
        {"Vers ProB", "BQ2", "5800000", -20000},
        // The owner takes 200 out of the business, and puts 200 in.
        {"Vers Perso", "BQ1", "1080000", 20000},
        {"De Perso", "BQ2", "1080000", -20000},
    };
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, long>>> found;
    for (const std::vector<std::string>& f : FECLines(text))
        if (f.size() == 18 && f[10].rfind("Frais", 0) != 0 && f[4].rfind("512", 0) != 0)
            found[{f[10], f[0]}].push_back({f[4] + " " + f[5], Cents(f[11]) - Cents(f[12])});
    EXPECT_EQ(found.size(), std::size(sides)) << "only the exported sides\n" << text;
    for (const auto& side : sides) {
        SCOPED_TRACE(std::string(side.label) + " in " + side.journal);
        const std::string name =
            side.compte == std::string("5800000") ? "Virements internes" : "Compte de l'exploitant";
        const std::vector<std::pair<std::string, long>> expected = {
            {std::string(side.compte) + " " + name, side.balance}};
        const std::pair<std::string, std::string> key(side.label, side.journal);
        EXPECT_EQ(found[key], expected);
    }
    const std::map<std::string, long> balances = FECBalances(text);
    EXPECT_EQ(balances.at("5800000"), 0) << text;
    EXPECT_EQ(balances.count("4110000") + balances.count("4010000"), 0u) << text;

    // The owner's account is told, with each operation booked on it.
    EXPECT_EQ(Shown(), std::vector<std::string>{kWrittenWithRemarks});
    const std::string saved = FileText(report);
    const std::string told = "Virement avec un compte hors comptabilit\u00E9, pass\u00E9 au compte";
    EXPECT_NE(saved.find("ProA\t" + told + "\t12/03/24\t-200,00\tVers Perso\t1080000\tCompte de l'exploitant\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("ProB\t" + told + "\t12/03/24\t200,00\tDe Perso\t1080000\tCompte de l'exploitant\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(Count(saved, told), 2u) << saved;
}

TEST_F(GroupEcrituresComptables, TheOtherSideOfATransferIsLookedForInTheMembersOfTheBooksThatAreClosed)
{
    // The savings account exported alone, the current account it was
    // transferred from closed since.
    MemoryCompte* proA = Member("ProA", "BQ1", kFrais);
    MemoryCompte* proB = Member("ProB", "BQ2", kFrais);
    const Operation source = AddTransfer(*proA, *proB);
    delete proA;
    auto closed = std::make_unique<MemoryCompte>("ProA", CPFileSpec(root / "ProA"));
    closed->AddMemoryOperation(source, {});
    Container().closed[CPFileSpec(root / "ProA").GetUtf8Path()] = std::move(closed);

    ORVExportComptableInfos infos(false);
    infos.Check();
    CPComptaEcritures lines;
    CPHandleStream reportBytes(true, true);
    CPTabCrStream report(&reportBytes, true);
    EXPECT_TRUE(ORVExportComptableEcritures(*proB, nullptr, infos, lines, report));
    EXPECT_EQ(Container().opened, std::vector<std::string>{"ProA"});
    std::vector<std::string> accounts;
    CPComptaEcriture line;
    for (unsigned int n = 1; n <= lines.GetNumItems(); ++n) {
        lines.GetLine(n, line);
        if (Text(line.libelle) == "Virement epargne")
            accounts.push_back(Text(line.compte.numero));
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{"5800000", "5120000"}));
    EXPECT_EQ(reportBytes.GetLength(), 0u);
}

TEST_F(GroupEcrituresComptables,
       AForeignPaymentOfASaleAndAPurchaseSettlesBothAtTheirAmountsAndBooksTheCentOnTheExchange)
{
    enum : short { kVentes = 3, kAchats = 4 };
    // The euro is the group's reference; a dollar is worth 0.8 euro, a
    // Swiss franc 1.1.
    for (auto [id, code, taux] :
         {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.8}, {3, "CHF", 1.1}}) {
        Devise devise;
        devise.taux = taux;
        devise.base = 1;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    MemoryCompte* accounts[2] = {Member("ProB", "BQ2", kFrais), Member("ProC", "BQ3", kFrais)};
    accounts[0]->devise = ORVDeviseCode("USD");
    accounts[1]->devise = ORVDeviseCode("CHF");
    // One reconciled operation a case, a sale and a purchase settled by
    // their difference: the rounding of each converted line leaves a cent
    // one way or the other, or none. The first case has no third party, as
    // a user's first sale and purchase; the others their own, so that each
    // case's third parties are told apart.
    const struct {
        int account;
        double sale;
        double purchase;
        const char* exchange;  // the account of the cent, or none
        long cents;            // its debit less its credit
    } cases[] = {
        {0, 60.03, 40.01, "7660000", -1}, {0, 60.01, 40.03, "6660000", 1}, {0, 40.01, 60.03, "6660000", 1},
        {0, 60.00, 40.00, nullptr, 0},    {1, 60.05, 40.01, "6660000", 1}, {1, 60.00, 40.05, "7660000", -1},
    };
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        MemoryCompte& account = *accounts[cases[n].account];
        if (account.GetCategories().GetResourcesCount() < 4) {
            Categorie ventes;
            ventes.type = kCategorieRecette;
            SetPascal(ventes.noCompte, "706000");
            AddListRecord(account.GetCategories(), kVentes, "Ventes", ventes);
            Categorie achats;
            achats.type = kCategorieDepense;
            SetPascal(achats.noCompte, "601000");
            AddListRecord(account.GetCategories(), kAchats, "Achats", achats);
        }
        CPResID tiers[2] = {0, 0};
        if (n > 0)
            for (int side = 0; side < 2; ++side) {
                UserTiers party;
                party.type = side == 0 ? kTiersClient : kTiersFournisseur;
                const std::string number = (side == 0 ? "C" : "F") + std::to_string(n);
                SetPascal(party.noCompte, number.c_str());
                tiers[side] = static_cast<CPResID>(10 + 2 * n + side);
                AddListRecord(account.GetTiers(), tiers[side], number, party);
            }
        Operation op;
        op.date = CPGetDate(static_cast<short>(1 + n), 4, 2024);
        op.datePointe = CPGetDate(static_cast<short>(10 + n), 4, 2024);
        op.status = kOpPointee;
        op.montant = cases[n].sale - cases[n].purchase;
        op.sousOpsNbr = 2;
        op.montantSousOp = op.montant;
        SetPascal(op.libelle, ("Troc " + std::to_string(n)).c_str());
        SousOperation sale;
        sale.montant = cases[n].sale;
        sale.categorie = kVentes;
        sale.tiers = tiers[0];
        SetPascal(sale.libelle, "vente");
        SousOperation purchase;
        purchase.montant = -cases[n].purchase;
        purchase.categorie = kAchats;
        purchase.tiers = tiers[1];
        SetPascal(purchase.libelle, "achat");
        account.AddMemoryOperation(op, {sale, purchase});
    }
    const std::string text = ExportGroupFEC(root / "groupe-fec.txt");

    const std::vector<std::vector<std::string>> lines = FECLines(text);
    for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
        SCOPED_TRACE("Troc " + std::to_string(n));
        const std::string label = "Troc " + std::to_string(n);
        // Each third party at nothing in euros and in its own currency.
        std::map<std::string, long> reference, own;
        std::vector<std::string> exchange;
        for (const std::vector<std::string>& f : lines) {
            if (f.size() != 18 || f[10].rfind(label, 0) != 0)
                continue;
            const long side = Cents(f[11]) != 0 ? 1 : -1;
            if (f[4] == "4110000" || f[4] == "4010000") {
                reference[f[4] + f[6]] += Cents(f[11]) - Cents(f[12]);
                own[f[4] + f[6]] += side * Cents(f[16]);
            }
            if (f[4] == "6660000" || f[4] == "7660000") {
                EXPECT_EQ(f[0], cases[n].account == 0 ? "BQ2" : "BQ3");
                EXPECT_EQ(f[5], f[4] == "6660000" ? "Pertes de change" : "Gains de change");
                EXPECT_EQ(f[16] + f[17], "") << "in euros alone";
                exchange.push_back(f[4] + " " + std::to_string(Cents(f[11]) - Cents(f[12])));
            }
        }
        EXPECT_EQ(reference.size(), 2u);
        for (const auto& [tiers, balance] : reference)
            EXPECT_EQ(balance, 0) << tiers << "\n" << text;
        for (const auto& [tiers, balance] : own)
            EXPECT_EQ(balance, 0) << tiers << " in its currency\n" << text;
        if (cases[n].exchange)
            EXPECT_EQ(exchange,
                      std::vector<std::string>{std::string(cases[n].exchange) + " " + std::to_string(cases[n].cents)})
                << text;
        else
            EXPECT_TRUE(exchange.empty()) << text;
    }
}

TEST_F(GroupEcrituresComptables, AnInternalTransfersAccountLeftWithoutNumberWritesNoFile)
{
    MemoryCompte* courant = Member("ProA", "BQ1", kFrais);
    MemoryCompte* epargne = Member("ProB", "BQ2", kFrais);
    AddTransfer(*courant, *epargne);
    const fs::path file = root / "groupe-fec.txt";
    const fs::path report = root / "rapport.txt";
    AnswerSavePanel(file);
    AnswerSavePanel(report);
    dialogs.answers = {true};
    OpenGroup();
    Current<UserStart>().GetFormatPopUp()->Choose(16);  // "FEC"
    ASSERT_TRUE(Next());
    // The user empties the field.
    CPRecordingTextEntryHost& field = Host(*Current<ORVUserExportEcrituresComptablesInfosPanel>().GetVirementsField());
    field.Focus();
    field.SelectAllText();
    ASSERT_TRUE(field.DoEditCommand(kCPEditClearCommand));
    ASSERT_TRUE(Next());
    EXPECT_FALSE(open);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(Shown(), std::vector<std::string>{kNothingWritten});
    const std::string saved = FileText(report);
    for (const char* side : {"ProA", "ProB"})
        EXPECT_NE(saved.find(std::string(side) + "\tVirement interne sans no de compte\tBQ"), std::string::npos)
            << side << "\n" << saved;
}

}  // namespace

TEST_F(GroupEcrituresComptables, TheGroupsFECOfAForeignAccountAnUnlabelledOperationAndADefaultedCategoryPassesEveryRule)
{
    enum : short { kVentes = 3, kAchats = 4, kClient = 1, kFournisseur = 2, kTva = 1 };
    // The euro is the group's reference; one dollar is worth 0.8 euro.
    for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.8}}) {
        Devise devise;
        devise.taux = taux;
        devise.base = 1;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    const auto reconciled = [](short day, double montant, const char* label) {
        Operation op;
        op.date = CPGetDate(day, 3, 2024);
        op.datePointe = CPGetDate(static_cast<short>(day + 12), 3, 2024);
        op.status = kOpPointee;
        op.montant = montant;
        SetPascal(op.libelle, label);
        return op;
    };
    MemoryCompte* accounts[2] = {};
    for (int n = 0; n < 2; ++n) {
        // Both share the purchases and sales journals, each its own bank.
        MemoryCompte* account = accounts[n] = Member(n == 0 ? "ProA" : "ProB", n == 0 ? "BQ1" : "BQ2", kFrais);
        Categorie ventes;
        ventes.type = kCategorieRecette;
        SetPascal(ventes.noCompte, "706000");
        AddListRecord(account->GetCategories(), kVentes, "Ventes", ventes);
        Categorie achats;
        achats.type = kCategorieDepense;
        SetPascal(achats.noCompte, "601000");
        AddListRecord(account->GetCategories(), kAchats, "Achats", achats);
        UserTiers client;
        client.type = kTiersClient;
        SetPascal(client.noCompte, "C0012");
        AddListRecord(account->GetTiers(), kClient, "Dupont", client);
        UserTiers fournisseur;
        fournisseur.type = kTiersFournisseur;
        SetPascal(fournisseur.noCompte, "F0034");
        AddListRecord(account->GetTiers(), kFournisseur, "Martin", fournisseur);
        TauxTVA tva;
        tva.taux = 20;
        tva.affectation = 1;
        SetPascal(tva.noCompte, "445710");
        AddListRecord(account->GetTVAs(), kTva, "TVA", tva);
    }
    // The euro account, gathered first, sells on the 12th and books an
    // expense without label in a category without number on the 14th.
    Operation sale = reconciled(12, 120, "Facture");
    sale.montantTva = 20;
    sale.categorie = kVentes;
    sale.tiers = kClient;
    sale.tva = kTva;
    accounts[0]->AddMemoryOperation(sale, {});
    Operation divers = reconciled(14, -30, "");
    divers.categorie = kSansNumero;
    accounts[0]->AddMemoryOperation(divers, {});
    // The dollar account sells on the 10th, each of its lines rounded to the
    // cent losing a cent from the balance, and on the 11th pays a supplier
    // an amount typed in euros, without label.
    MemoryCompte& dollars = *accounts[1];
    dollars.devise = ORVDeviseCode("USD");
    Operation foreignSale = reconciled(10, 20.06, "Vente US");
    foreignSale.montantTva = 10.03;
    foreignSale.categorie = kVentes;
    foreignSale.tiers = kClient;
    foreignSale.tva = kTva;
    dollars.AddMemoryOperation(foreignSale, {});
    Operation payment = reconciled(11, -61.73, "");
    payment.categorie = kAchats;
    payment.tiers = kFournisseur;
    payment.deviseOrigine = ORVDeviseCode("EUR");
    payment.montantOrigine = -50;
    dollars.AddMemoryOperation(payment, {});

    const fs::path report = root / "rapport.txt";
    const std::string text = ExportGroupFEC(root / "groupe-fec.txt", report);

    // The dollar account's entries first in the shared journals, in euros
    // with their dollar amounts beside them: the customer's line of the
    // sale converted whole, as its payment's, the sale's cent put back on
    // its product; the payment at the rate it was typed at.
    const char* expected[] = {
        "VE\tVE\t1\t20240310\t4110000\tClients\tC0012\tDupont\t1\t20240310\t"
        "Vente US\t16,05\t0,00\t\t\t20240310\t20,06\tUSD",
        "VE\tVE\t1\t20240310\t445710\tTVA\t\t\t1\t20240310\tVente US\t0,00\t8,02\t\t\t20240310\t10,03\tUSD",
        "VE\tVE\t1\t20240310\t706000\tVentes\t\t\t1\t20240310\tVente US\t0,00\t8,03\t\t\t20240310\t10,03\tUSD",
        "AC\tAC\t1\t20240311\t4010000\tFournisseurs\tF0034\tMartin\t1\t20240311\t"
        "Achats\t0,00\t50,00\t\t\t20240311\t61,73\tUSD",
        "AC\tAC\t1\t20240311\t601000\tAchats\t\t\t1\t20240311\tAchats\t50,00\t0,00\t\t\t20240311\t61,73\tUSD",
        "VE\tVE\t2\t20240312\t4110000\tClients\tC0012\tDupont\t2\t20240312\tFacture\t120,00\t0,00\t\t\t20240312\t\t",
        // Booked on the default account, labelled by its category.
        "AC\tAC\t2\t20240314\t6000000\tCharges \xE0 affecter\t\t\t2\t20240314\tDivers\t30,00\t0,00\t\t\t20240314\t\t",
        "BQ2\tBQ2\t2\t20240322\t512ProB\tProB\t\t\t2\t20240322\tVente US\t16,05\t0,00\t\t\t20240322\t20,06\tUSD",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << text;
    // Every sale and purchase paid in full: the third parties' accounts
    // are left at nothing.
    const std::map<std::string, long> balances = FECBalances(text);
    for (const char* tiers : {"4110000/C0012", "4010000/F0034", "4010000"})
        EXPECT_EQ(balances.at(tiers), 0) << tiers << "\n" << text;

    // The file written, the report tells what was completed.
    EXPECT_EQ(Shown(), (std::vector<std::string>{kWrittenWithRemarks}));
    const std::string saved = FileText(report);
    EXPECT_NE(
        saved.find("ProA\tCat\u00E9gorie sans no de compte, pass\u00E9e au compte par d\u00E9faut\tDivers\t6000000\t"
                   "Charges \u00E0 affecter\n"),
        std::string::npos)
        << saved;
    EXPECT_NE(
        saved.find("ProA\tOp\u00E9ration sans libell\u00E9 : libell\u00E9 donn\u00E9\t14/03/24\t-30,00\tDivers\n"),
        std::string::npos)
        << saved;
    EXPECT_NE(
        saved.find("ProB\tOp\u00E9ration sans libell\u00E9 : libell\u00E9 donn\u00E9\t11/03/24\t-61,73\tAchats\n"),
        std::string::npos)
        << saved;
}
