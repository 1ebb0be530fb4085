// The printed lists in the running program: the sample group and its
// account "Courant" hold a dozen of each kind of record, named and labelled
// with texts of 30 to 40 characters. Each list the user prints through
// "Fichier > Imprimer…" (the details of the account and of the group, the
// accounts list, the categories, third parties and articles of the group,
// the account's categories, third parties and scheduled operations, the
// deals, the VAT rates in their window of their own, the invoices and the
// downloaded lines of the reconciliation), chosen the user's way and
// printed into a file, prints every text and
// every figure its lines hold whole on one page, a text too long for its
// column wrapped over the rows of its line, and its column titles whole;
// no word is drawn over another and no mark stands for a figure.

#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVUserComptes.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/PrintedPagesSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The file's own names stand in a namespace of their own: the program's
// tests compile in batches.
namespace printed_lists {

// A dozen texts of each kind, each of 30 to 40 characters: more than a
// printed column gives it beside the others.
const char* const kNames[] = {
    "Alimentation et produits ménagers",      "Honoraires de conseil et expertise",
    "Travaux d'entretien et réparations",     "Acomptes reçus sur les commandes",
    "Formation professionnelle des salariés", "Documentation et abonnements divers",
    "Frais de déplacement et de transport",   "Cotisations sociales de l'exploitant",
    "Loyers et charges locatives du bureau",  "Petit équipement et fournitures",
    "Entretien et réparation des véhicules",  "Ventes de marchandises et produits",
};
const char* const kLabels[] = {
    "Courses alimentaires de la semaine",   "Mission conseil auprès de la mairie",
    "Gros montant réglé pour la toiture",   "Aujourd'hui acompte sur la commande",
    "Formation professionnelle continue",   "Abonnement annuel au journal local",
    "Remboursement des frais de transport", "Cotisation trimestrielle à l'URSSAF",
    "Loyer du bureau de la rue Lafayette",  "Achat de fournitures pour l'atelier",
    "Réparation du véhicule utilitaire",    "Vente de la collection printemps été",
};
// A party's name holds 31 characters at most.
const char* const kParties[] = {
    "Boulangerie artisanale du port",  "Cabinet comptable Martin Frères", "Entreprise générale de toiture",
    "Association des commerçants Est", "Organisme de formation continue", "Société éditrice du journal Est",
    "Transports de la vallée du Rhin", "Union de recouvrement des Alpes", "Agence immobilière de Lafayette",
    "Quincaillerie outils du marché",  "Garage des deux vallées et fils", "Boutique de mode des Halles Est",
};
// Downloaded lines: a statement's names hold 32 characters at most.
const char* const kStatementNames[] = {
    "PRLV SEPA ASSURANCE HABITATION",  "CB SUPERMARCHE DU CENTRE VILLE",  "VIR SEPA SALAIRE ENTREPRISE ABC",
    "PRLV SEPA FOURNISSEUR D'ENERGIE", "CB STATION SERVICE AUTOROUTE A7", "CHQ REMISE CLIENT MAGASIN NORD",
    "PRLV SEPA OPERATEUR TELEPHONIE",  "CB LIBRAIRIE PAPETERIE CENTRALE", "VIR SEPA REMBOURSEMENT MUTUELLE",
    "PRLV SEPA ABONNEMENT TRANSPORT",  "CB RESTAURANT DU MARCHE COUVERT", "VIR SEPA LOYER APPARTEMENT RUE",
};
constexpr int kCount = static_cast<int>(std::size(kNames));
static_assert(std::size(kLabels) == kCount && std::size(kParties) == kCount && std::size(kStatementNames) == kCount);

std::string Statement()
{
    std::string transactions;
    for (int n = 0; n < kCount; ++n)
        transactions += "<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>202401" + std::string(n < 9 ? "0" : "") +
                        std::to_string(n + 1) + "\r\n<TRNAMT>" + (n % 2 ? "" : "-") + std::to_string(1234 * (n + 1)) +
                        ".56\r\n<FITID>F" + std::to_string(n + 1) + "\r\n<NAME>" + kStatementNames[n] +
                        "\r\n</STMTTRN>\r\n";
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n"
           "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n</STATUS>\r\n<DTSERVER>20240201\r\n"
           "<LANGUAGE>FRA\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n"
           "<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<BANKID>30004\r\n<ACCTID>\r\n<ACCTTYPE>CHECKING\r\n"
           "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20240101\r\n<DTEND>20240131\r\n" +
           transactions +
           "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>10\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
           "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

// The record of that name in the account's set, the group's own record
// added first when `group` is given; the account's id.
template <class Record>
short AddRecord(CPResourceSet* group, CPResourceSet& compte, const char* name, const Record& record)
{
    unsigned char text[256];
    CPUtf8ToPString(name, text);
    if (group)
        group->AddResource(group->GetUniqueID(), text, &record, sizeof record, nullptr);
    // The group's lists reach an account made in it; a name it lacks is
    // refused with a bare code.
    short id = 0;
    try {
        id = compte.GetResourceID(text);
    } catch (...) {
    }
    if (id == 0) {
        id = compte.GetUniqueID();
        compte.AddResource(id, text, &record, sizeof record, nullptr);
    }
    return id;
}

// Each record of the account (and the group) the lists show, a dozen of a
// kind.
bool FillWithLongTexts(ORVCompte& compte, ORVUserPreferences& group)
{
    const unsigned short year = CPGetCurrentYear();
    for (int n = 0; n < kCount; ++n) {
        Categorie categorie;
        categorie.type = n % 2 ? kCategorieRecette : kCategorieDepense;
        categorie.objectif = 1500.25 * (n + 1);
        const short categorieID = AddRecord(&group.GetCategories(), compte.GetCategories(), kNames[n], categorie);
        auto party = std::make_unique<UserTiers>();
        party->type = n % 2 ? kTiersFournisseur : kTiersClient;
        SetPascal(party->nom, Utf8ToMacRoman(kParties[n]));
        const short tiersID = AddRecord(&group.GetTiers(), compte.GetTiers(), kParties[n], *party);
        UserAffaire deal;
        deal.objectif = 2500.5 * (n + 1);
        const short affaireID = AddRecord(&group.GetAffaires(), compte.GetAffaires(), kLabels[n], deal);
        TauxTVA taux;
        taux.taux = 2.5 * (n + 1);
        AddRecord(&group.GetTVAs(), compte.GetTVAs(), kNames[n], taux);
        Article article;
        article.pu = 19.99 * (n + 1);
        unsigned char name[256];
        group.GetArticles().AddResource(group.GetArticles().GetUniqueID(), CPUtf8ToPString(kLabels[n], name), &article,
                                        sizeof article, nullptr);

        Operation op;
        op.date = CPGetDate(static_cast<unsigned short>(2 + n), 3, year);
        op.mois = 3;
        op.montant = (n % 2 ? 987.65 : -1234.56) * (n + 1);
        op.status = kOpEngagee;
        op.categorie = categorieID;
        op.tiers = tiersID;
        op.affaire = affaireID;
        SetPascal(op.libelle, Utf8ToMacRoman(kLabels[n]));
        unsigned int index = 0;
        compte.AddOperation(op, &index, false);

        OperationAuto scheduled;
        scheduled.next = CPGetDate(static_cast<unsigned short>(2 + n), 4, year);
        SetPascal(scheduled.libelle, Utf8ToMacRoman(kLabels[n]));
        SetPascal(scheduled.montant, std::to_string(4321 * (n + 1)) + ",75");
        scheduled.categorie = categorieID;
        scheduled.tiers = tiersID;
        AddRecord(nullptr, compte.GetOpAutomatiques(), kLabels[n], scheduled);

        Facture facture;
        FactureHeader& h = facture.header;
        h.etat = kEtatFacture;
        h.date = CPGetDate(static_cast<unsigned short>(2 + n), 3, year);
        SetPascal(h.libelle, Utf8ToMacRoman(kLabels[n]));
        h.client = group.GetTiers().GetNthResource(static_cast<short>(n + 1), true);
        h.total_ht = 10000.5 * (n + 1);
        h.total_tva = 2000.1 * (n + 1);
        h.total_ttc = h.solde = h.total_ht + h.total_tva;
        unsigned int position = 0;
        group.AddFacture(facture, &position, false);
        if (position == 0)
            return false;
    }
    group.CheckModule(1, kORVUserAffairesModule, true);
    return true;
}

class PrintedListsProgram;

struct PrintedList;
void PrintTo(const PrintedList& list, std::ostream* out);

// One printed list: how the user shows it from the main window, the group
// and its account chosen there; the list shown, null when a step fails.
struct PrintedList {
    const char* name;
    // The group holds the dozen accounts of long names, each empty.
    bool accounts;
    std::function<CPListWithHeaderView*(PrintedListsProgram&, ORVMainWindow&)> show;
    // The columns whose cells draw a picture for their text.
    std::vector<CPListHeaderColumnID> pictures = {};
};

void PrintTo(const PrintedList& list, std::ostream* out)
{
    *out << list.name;
}

class PrintedListsProgram : public GroupProgramTest, public ::testing::WithParamInterface<PrintedList> {
public:
    // The entry of that text in the displays column, of the group or of its
    // account, clicked.
    static bool ChooseGroupEntry(ORVMainWindow& window, const char* entry)
    {
        return window.SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true) &&
               (DeliverQueuedEvents(), ClickColumnRow(*window.GetDisplayView(), QString::fromUtf8(entry)));
    }
    static bool ChooseCompteEntry(ORVMainWindow& window, const char* entry)
    {
        return window.SelectDocumentItem(ORVMainWindow::kFirstMember, false, true) &&
               (DeliverQueuedEvents(), ClickColumnRow(*window.GetDisplayView(), QString::fromUtf8(entry)));
    }
    static bool Choose(std::initializer_list<const char*> path) { return ChooseMenuPath(path); }
    // "Fichier > Imprimer…" of the window that shows the list: the main
    // window's bar, or that of the list's window of its own.
    bool ChoosePrint()
    {
        if (!ownWindow)
            return ChooseMenuPath({"Fichier", "Imprimer…"});
        QAction* item = MenuPathItem(ownWindow->findChild<QMenuBar*>(), {"Fichier", "Imprimer…"});
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        DeliverQueuedEvents();
        return true;
    }
    // The list's window of its own, when it has one.
    QPointer<QWidget> ownWindow;
    // The menu bar's item whose text starts with `text`, chosen.
    static bool ChooseItem(const char* text) { return ChooseMenuBarItem(QString::fromUtf8(text), Qt::NoModifier); }
    std::filesystem::path Root() const { return root; }

protected:
    ORVMainWindow* OpenGroup(bool accounts)
    {
        InstallRows({"ORVSetWindowFactory",
                     "CPSetLocalMenuItemSource",
                     "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider",
                     "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable",
                     "ORVSetRecordDialogs",
                     "ORVSetUserCommandServices",
                     "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group",
                     "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 1902-1909 3071 3101 3112 3113",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902",
                     "ORVMainWindowRegistry::RegisterDisplays 3012",
                     "ORVSetUserServices",
                     "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500",
                     "ORVSetStatementLoader",
                     "ORVInstallPrintPreviewMaker"});
        ORVRegisterCompteDisplays(registry);
        // A dozen accounts named as long, each empty.
        if (accounts)
            return OpenSampleGroupsAccounts({
                "Compte courant de l'association sportive",
                "Livret d'épargne des enfants de la famille",
                "Compte joint des dépenses de la maison",
                "Compte professionnel de l'atelier bois",
                "Plan d'épargne logement pour les travaux",
                "Compte titres du portefeuille boursier",
                "Caisse des menues dépenses du bureau",
                "Compte de la société civile immobilière",
                "Livret de développement durable solidaire",
                "Compte d'attente des remises de chèques",
                "Compte en devises pour les voyages d'été",
                "Épargne de précaution pour les imprévus",
            });
        return OpenSampleGroupsAccounts({"Courant"},
                                        [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
                                            auto* compte = ORVCompteOf(&made);
                                            return compte && FillWithLongTexts(*compte, group);
                                        });
    }
};

// The list a display of the main window prints.
CPListWithHeaderView* PrintedListOf(ORVMainWindowDisplay* display)
{
    if (auto* viewer = dynamic_cast<CPDataViewer*>(display))
        return viewer->GetListView();
    if (auto* detail = dynamic_cast<ORVDetail*>(display))
        return detail->GetListView();
    if (auto* comptes = dynamic_cast<ORVUserComptes*>(display))
        return comptes->GetListView();
    if (auto* factures = dynamic_cast<ORVUserFactures*>(display))
        return dynamic_cast<CPListWithHeaderView*>(factures->GetListView());
    if (auto* tel = dynamic_cast<ORVCompteTel*>(display))
        return dynamic_cast<CPListWithHeaderView*>(tel->GetDataListView());
    return nullptr;
}

// A text as it reads, whatever the characters a font draws it with (a
// ligature read back as one character).
QString Reading(const QString& text)
{
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

// Whether a cell's text is one a page prints as text: a check mark is
// drawn as a picture, a data viewer's position by its own drawing.
bool PrintedAsText(CPListHeaderColumnID column, const QString& text, const std::vector<CPListHeaderColumnID>& pictures)
{
    return column != kCPPositionColumnID && std::find(pictures.begin(), pictures.end(), column) == pictures.end() &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// What a list's lines and titles hold, each text with the number of its
// cells.
std::map<QString, int> HeldTexts(CPListWithHeaderView& list, const std::vector<CPListHeaderColumnID>& pictures)
{
    std::map<QString, int> held;
    CPListHeader& header = *list.GetHeader();
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        CPListHeaderItem item;
        if (!header.GetColumn(position, &item) || !item.visible)
            continue;
        if ((item.style & kCPColumnImageTitle) == 0) {
            unsigned char title[256] = {0};
            CPListHeaderDisplayName(item.title, true, title);
            if (title[0] != 0)
                held[Reading(QString::fromStdString(CPPStringToUtf8(title)))] = 1;
        }
        for (long line = 1; line <= static_cast<long>(list.GetNbOfLines()); ++line) {
            unsigned char text[256] = {0};
            list.BeforeDrawingLine(line);
            list.GetLineString(line, item.columnId, text);
            const QString shown = Reading(QString::fromStdString(CPPStringToUtf8(text)));
            if (PrintedAsText(item.columnId, shown, pictures))
                ++held[shown];
        }
    }
    return held;
}

TEST_P(PrintedListsProgram, EveryTextAndFigureOfThePrintedListPrintsWholeOnOnePage)
{
    const PrintedList& printedList = GetParam();
    const std::filesystem::path printed = root / "liste.pdf";
    std::map<QString, int> held;
    long lines = 0;
    std::vector<std::string> asked;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroup(printedList.accounts);
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        CPListWithHeaderView* list = printedList.show(*this, *window);
        ASSERT_NE(list, nullptr) << "the list is shown";
        DeliverQueuedEvents();
        lines = static_cast<long>(list->GetNbOfLines());
        held = HeldTexts(*list, printedList.pictures);
        asked = PrintThroughPanel(printed, [this] { return ChoosePrint(); });
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_GE(lines, kCount);
    int longTexts = 0;
    for (const auto& [text, cells] : held)
        longTexts += text.size() >= 30 ? 1 : 0;
    ASSERT_GE(longTexts, kCount) << "the list shows the long texts";
    ASSERT_TRUE(std::filesystem::exists(printed)) << ::testing::PrintToString(asked);
    std::filesystem::copy_file(printed, TestOutputPath(std::string("printed_") + printedList.name + ".pdf"),
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::vector<PrintedWord>> pages = PrintedWords(printed);
    ASSERT_FALSE(pages.empty()) << "pdftotext reads the file";
    std::vector<std::vector<std::vector<PrintedWord>>> rows;
    QStringList words;
    for (std::vector<PrintedWord> page : pages) {
        for (PrintedWord& word : page)
            word.text = Reading(word.text);
        rows.push_back(PrintedRows(page));
        for (const PrintedWord& word : page)
            words.push_back(word.text);
        EXPECT_EQ(OverlappingWords(page), std::vector<std::string>{}) << "words drawn over one another";
    }
    // Each text as many times whole as the list's cells hold it.
    std::vector<std::string> notWhole;
    for (const auto& [text, cells] : held) {
        int times = 0;
        for (const auto& page : rows)
            times += TimesPrintedWhole(page, text);
        if (times < cells)
            notWhole.push_back(text.toStdString() + " (" + std::to_string(times) + " of " + std::to_string(cells) +
                               ")");
    }
    EXPECT_EQ(notWhole, std::vector<std::string>{}) << "printed: " << words.join(' ').toStdString();
    EXPECT_FALSE(words.join(' ').contains(QLatin1Char('#'))) << words.join(' ').toStdString();
}

// The list of the display the main window shows, once `shown` holds.
CPListWithHeaderView* Shown(ORVMainWindow& window, bool shown)
{
    DeliverQueuedEvents();
    return shown ? PrintedListOf(window.GetCurrentDisplay()) : nullptr;
}

const PrintedList kPrintedLists[] = {
    // The details ask which operations to show: as offered.
    {"account_detail", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         ConfirmingModalDialogs confirming;
         return Shown(w, PrintedListsProgram::ChooseCompteEntry(w, "Détail"));
     }},
    {"account_categories", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseCompteEntry(w, "Catégories"));
     }},
    {"account_parties", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseCompteEntry(w, "Tiers"));
     }},
    {"account_scheduled", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseCompteEntry(w, "Opérations automatiques"));
     }},
    {"account_downloaded_lines", false,
     [](PrintedListsProgram& test, ORVMainWindow& w) {
         if (!PrintedListsProgram::ChooseCompteEntry(w, "Rapprochement Internet"))
             return Shown(w, false);
         const std::filesystem::path statement = test.Root() / "releve.ofx";
         std::ofstream(statement, std::ios::binary) << Statement();
         FilePanelAnswer answer(statement);
         const bool read = PrintedListsProgram::ChooseItem("Lecture du relevé Internet");
         return Shown(w, read && answer.Seen());
     }},
    {"group_detail", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         ConfirmingModalDialogs confirming;
         return Shown(w, PrintedListsProgram::ChooseGroupEntry(w, "Détail"));
     }},
    {"group_accounts", true,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseGroupEntry(w, "Liste des comptes"));
     }},
    {"group_categories", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseGroupEntry(w, "Catégories"));
     }},
    {"group_parties", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseGroupEntry(w, "Tiers"));
     }},
    {"group_articles", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, PrintedListsProgram::ChooseGroupEntry(w, "Articles"));
     }},
    {"group_deals", false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         return Shown(w, w.SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true) &&
                             PrintedListsProgram::Choose({"Groupe", "Affaires", "Liste des affaires"}));
     }},
    // The rates open in a window of their own, which prints them.
    {"group_vat_rates", false,
     [](PrintedListsProgram& test, ORVMainWindow& w) -> CPListWithHeaderView* {
         if (!w.SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
             return nullptr;
         DeliverQueuedEvents();
         const TopLevelWindows before;
         if (!PrintedListsProgram::Choose({"Comptabilité", "Taux de TVA"}))
             return nullptr;
         for (QWidget* top : QApplication::topLevelWidgets()) {
             QtWindowHost* host = before.contains(top) || !top->isVisible() ? nullptr : QtWindowHost::OfWidget(top);
             CPWindow* window = host ? host->Window() : nullptr;
             if (auto* viewer = window ? dynamic_cast<CPDataViewer*>(window->GetWindowOwner()) : nullptr) {
                 test.ownWindow = top;
                 return viewer->GetListView();
             }
         }
         return nullptr;
     }},
    {"group_invoices",
     false,
     [](PrintedListsProgram&, ORVMainWindow& w) {
         auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
         return Shown(w, group && w.SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true) &&
                             ShowFacturesDisplay(w, *group) != nullptr);
     },
     {kFacturesColumnSoldee}},
};

INSTANTIATE_TEST_SUITE_P(Lists, PrintedListsProgram, ::testing::ValuesIn(kPrintedLists),
                         [](const ::testing::TestParamInfo<PrintedList>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace printed_lists
