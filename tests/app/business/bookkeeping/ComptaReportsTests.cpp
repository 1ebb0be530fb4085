// The printed journals, general ledger and trial balance: the opening
// amounts (balances carried forward, earlier entries, the opening-entries
// file), the result account, the accounts read, merging and netting, the
// order and grouping of the lines and the pages drawn from their numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVANouveauxFile.h"
#include "app/business/bookkeeping/ORVUserBalance.h"
#include "app/business/bookkeeping/ORVUserJournaux.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

namespace fs = std::filesystem;

std::string ComptaText(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// Opens the accounts prepared closed when the group asks for them.
class ComptaReportsContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // Tries three sources in order: an account already open, one prepared closed by a test, then
    // the base class. An account taken from the prepared ones is opened here without reading its
    // file.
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
        // Ownership leaves the map before the entry is erased; the other way round, erasing would
        // delete the account about to be returned.
        MemoryCompte* made = found->second.release();
        closed.erase(found);
        made->ICompte(false, true, false, false);
        *compte = &made->AsDocument();
        return true;
    }
    // Keyed by the UTF-8 path of the account's file. The map owns an account until it is opened,
    // and one that no report asks for goes with the container.
    std::map<std::string, std::unique_ptr<MemoryCompte>> closed;
};

// Prepares a group, its accounts and the report settings, then lets each test run a report on
// them. Members are real accounts in memory, while their files on disk are mere placeholders.
// Tests change `infos` first and make the report from it after.
class ComptaReports : public ReportsTest {
protected:
    enum : short { kFrais = 1, kVentes, kFournitures };

    void SetUp() override
    {
        // The expected texts depend on these: month names such as "Février 2024", and amounts such
        // as "100,00" with a comma.
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        ReportsTest::SetUp();
        // The container would delete the current group as it goes.
        gUserPrefs = nullptr;
        // The container of the base fixture goes before its replacement is made, with the current
        // group set to null meanwhile. The group is then made current again and set to listen to
        // the new container.
        container.reset();
        container = std::make_unique<ComptaReportsContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
        container->AddListener(group.get(), true);
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2025)));
        CPDialDialog::SetClockForTesting([] { return std::uint32_t(3600); });
        // The group's categories: numbers of 6 and 8 characters.
        Add(group->GetCategories(), 1, "Frais bancaires", Cat(kCategorieDepense, "627000"));
        // These two numbers have 6 and 8 characters, an average of 7, which fixes the length of
        // the result account's number in the tests below.
        Add(group->GetCategories(), 2, "Ventes", Cat(kCategorieRecette, "70600000"));
        // The base settings are the year 2024, the open accounts, and opening amounts taken from
        // operations and not from the file. A test changes only what it is about.
        infos = ORVExportComptableInfos(false);
        infos.exportSelection = 0;
        infos.exportFrom = CPGetDate(1, 1, 2024);
        infos.exportUpto = CPGetDate(31, 12, 2024);
        infos.whichComptes = 0;
        infos.aNouveaux = 0;
    }
    void TearDown() override
    {
        // Clocks are put back before the base fixture goes, the separators, time zone and locale
        // after it, so that nothing leaks into the next test.
        CPDialDialog::SetClockForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        ReportsTest::TearDown();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    ComptaReportsContainer& Container() { return static_cast<ComptaReportsContainer&>(*container); }

    // Tests fill this by position, as in {"Caisse", "530000", "BQ", true, false, 7}, so the order
    // of the fields is part of its use.
    struct MemberSpec {
        std::string name;
        const char* bank = "512000";
        const char* journal = "BQ";
        bool pro = true;
        bool closed = false;
        ORVTypeOfCompte type = 1;
    };
    // A member account with the categories booked straight to the bank,
    // its own bank journal and bank account; open unless closed.
    TypedCompte* Member(const MemberSpec& spec)
    {
        Write(root / spec.name, "account");
        CPFileSpec file(root / spec.name);
        auto made = std::make_unique<TypedCompte>(spec.name, file);
        made->type = spec.type;
        // AddCompte gives an id, whereas CheckModule wants a position in the group, hence the
        // lookup between the two.
        const short id = group->AddCompte(file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, 12, spec.pro);
        struct {
            short id;
            const char* name;
            TypeOfCategorie type;
            const char* numero;
            bool direct;
        } categories[] = {{kFrais, "Frais bancaires", kCategorieDepense, "627000", true},
                          {kVentes, "Ventes", kCategorieRecette, "706000", true},
                          {kFournitures, "Fournitures", kCategorieDepense, "606000", true}};
        for (const auto& c : categories) {
            Categorie record = Cat(c.type, c.numero);
            // Set for the three categories, so an operation books its category against the bank
            // with no customer or supplier account between them. Each operation then makes two
            // lines.
            record.dontExportTiers = c.direct;
            AddListRecord(made->GetCategories(), c.id, c.name, record);
        }
        // The member's own settings give its bank journal and bank account number. Two members
        // with the same number share a bank account in the reports.
        ORVExportComptableInfos own(false);
        SetPascal(own.journalANBanque, spec.journal);
        SetPascal(own.compteBanque.numero, spec.bank);
        made->SetPrefs(own);
        // Stays valid whichever way the account goes next: into the map of closed ones, whose
        // later release does not delete it, or straight to being open.
        TypedCompte* account = made.get();
        if (spec.closed)
            Container().closed[file.GetUtf8Path()] = std::move(made);
        else
            made.release()->ICompte(false, true, false, false);
        return account;
    }
    // A reconciled operation of that day in `categorie`.
    static void Booked(MemoryCompte& account, int day, int month, int year, double montant, CPResID categorie,
                       const std::string& label = "Operation")
    {
        Operation op;
        op.date = CPGetDate(day, month, year);
        // Reconciled on the day of the operation itself, so a report puts it on the same side of
        // the period whichever of the two dates it reads.
        op.datePointe = op.date;
        op.status = kOpPointee;
        op.montant = montant;
        op.categorie = categorie;
        SetPascal(op.libelle, label);
        account.AddMemoryOperation(op, {});
    }
    // The file's name carries the start of the period, 1 January 2024 as set in SetUp. A test that
    // moved exportFrom would need a file of another name.
    fs::path ANouveauxFile() const { return root / "Documents" / "A Nouveaux" / "AN 2024-01-01.txt"; }
    // Writes the bytes untouched, replacing any earlier file, and switches the settings to the
    // file method. It has to come before the report is made from `infos`.
    void WriteANouveaux(const std::string& bytes)
    {
        fs::create_directories(ANouveauxFile().parent_path());
        std::ofstream(ANouveauxFile(), std::ios::binary) << bytes;
        infos.aNouveaux = 1;
    }

    // A flat copy of a report's line with its account number resolved, so that lines can still be
    // compared after the report has been paginated again.
    struct Line {
        std::string compte;
        double debit, credit;
        bool aNouveau;
        std::string libelle;
    };
    // For the journals and the ledger, whose items refer to an account the report has to look up.
    // The balance's items hold their account themselves and are read directly.
    template <class Report>
    static std::vector<Line> Lines(const Report& report)
    {
        std::vector<Line> out;
        for (const ORVJournauxItem& item : report.GetItems())
            out.push_back({ComptaText(report.GetCompte(item).numero), item.debit, item.credit, item.aNouveau,
                           std::string(item.libelle)});
        return out;
    }
    // Keeps the lines marked as opening ones, in the order the report gave them, so tests may
    // check them by index.
    static std::vector<Line> Openings(const ORVEcrituresReport& report)
    {
        std::vector<Line> out = Lines(report);
        out.erase(std::remove_if(out.begin(), out.end(), [](const Line& l) { return !l.aNouveau; }), out.end());
        return out;
    }
    static std::vector<std::string> Texts(const std::vector<Page>& pages)
    {
        std::vector<std::string> all;
        for (const Page& page : pages)
            all.insert(all.end(), page.texts.begin(), page.texts.end());
        return all;
    }
    static std::size_t Count(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::size_t(std::count(texts.begin(), texts.end(), text));
    }

    // Both reports' lines follow their order, and lines that order holds
    // equal keep the order they were made in, which their labels follow.
    void ExpectReportsOrderAndTiesKeptFromLabels(std::size_t leastLines, int leastTies)
    {
        // One check for two types of report. Its assertions return from this lambda alone, so a
        // failure in the journals still lets the ledger be checked.
        const auto check = [&](const auto& report, auto compare) {
            const std::vector<ORVJournauxItem>& items = report.GetItems();
            ASSERT_GE(items.size(), leastLines);
            int ties = 0;
            for (std::size_t i = 1; i < items.size(); ++i) {
                const ORVJournauxItem& a = items[i - 1];
                const ORVJournauxItem& b = items[i];
                ASSERT_LE(compare(a, b), 0) << i;
                // Labels are made to rise with the order of booking, so two neighbours that
                // compare equal must have rising labels. Opening lines are left out, as they carry
                // no such label, and so are two lines of one operation, whose labels are equal.
                if (compare(a, b) == 0 && !a.aNouveau && !b.aNouveau && a.libelle != b.libelle) {
                    ++ties;
                    EXPECT_LT(a.libelle, b.libelle) << i;
                }
            }
            // Without enough ties the check on their order would pass having looked at nothing.
            EXPECT_GT(ties, leastTies);
        };
        ORVUserJournaux journaux(*group, infos, format);
        // Paginating is what builds and sorts the items, so it has to come before they are read.
        Paginate(journaux, kPage);
        check(journaux,
              [&journaux](const ORVJournauxItem& a, const ORVJournauxItem& b) { return journaux.CompareItems(a, b); });
        ORVUserGrandLivre livre(*group, infos, format);
        Paginate(livre, kPage);
        check(livre,
              [&livre](const ORVGrandLivreItem& a, const ORVGrandLivreItem& b) { return livre.CompareItems(a, b); });
    }

    ORVExportComptableInfos infos;
};

using ReportMaker = std::function<std::unique_ptr<ORVComptaReport>(ORVUserPreferences&,
                                                                   const ORVExportComptableInfos&, CPPrintFormat&)>;
struct ReportKind {
    const char* name;
    ReportMaker make;
};
// Lets one test run over the three reports through their common base; the name goes to
// SCOPED_TRACE to tell which one failed.
const ReportKind kComptaReportKinds[] = {
    {"journaux",
     [](ORVUserPreferences& g, const ORVExportComptableInfos& i, CPPrintFormat& f) -> std::unique_ptr<ORVComptaReport> {
         return std::make_unique<ORVUserJournaux>(g, i, f);
     }},
    {"grand livre",
     [](ORVUserPreferences& g, const ORVExportComptableInfos& i, CPPrintFormat& f) -> std::unique_ptr<ORVComptaReport> {
         return std::make_unique<ORVUserGrandLivre>(g, i, f);
     }},
    {"balance",
     [](ORVUserPreferences& g, const ORVExportComptableInfos& i, CPPrintFormat& f) -> std::unique_ptr<ORVComptaReport> {
         return std::make_unique<ORVUserBalance>(g, i, f);
     }},
};

TEST_F(ComptaReports, WithoutEntryNorOpeningLineNoReportHasAPage)
{
    TypedCompte* compte = Member({"Pro"});
    // -20 and 20 in one category cancel out on the bank and on the result account alike, so
    // neither has an amount left to open with.
    Booked(*compte, 10, 3, 2023, -20, kFrais);  // before the period, netted away below
    Booked(*compte, 11, 3, 2023, 20, kFrais);
    for (const ReportKind& kind : kComptaReportKinds) {
        SCOPED_TRACE(kind.name);
        auto report = kind.make(*group, infos, format);
        EXPECT_EQ(Paginate(*report, kPage), 0);
    }
}

TEST_F(ComptaReports, ABalanceCarriedForwardOpensTheBankAndTheResultAccountOnceNetted)
{
    TypedCompte* a = Member({"ProA"});
    // A negative balance carried forward credits the bank with 150, and the result account takes
    // the same 150 as a debit, so the opening lines balance.
    a->reports = MontantSet(0, 0, -150);
    ORVUserJournaux journaux(*group, infos, format);
    Paginate(journaux, kPage);
    const std::vector<Line> lines = Openings(journaux);
    ASSERT_EQ(lines.size(), 2u);
    const std::string result = ComptaText(journaux.GetResultCompte().numero);
    // The result account's number starts with 12, which puts it ahead of the bank's 512000.
    EXPECT_EQ(lines[0].compte, result);
    EXPECT_DOUBLE_EQ(lines[0].debit, 150);
    EXPECT_EQ(lines[1].compte, "512000");
    EXPECT_DOUBLE_EQ(lines[1].credit, 150);
    EXPECT_EQ(lines[0].libelle, "A nouveau");
    EXPECT_EQ(lines[1].libelle, "A nouveau");

    // Below 0.0001 nothing; two accounts of one bank number share a line.
    a->reports = MontantSet(0, 0, 0.00005);
    // The same report is paginated again after the account changed: the lines are built anew, and
    // the 150 of the first pass must be gone.
    Paginate(journaux, kPage);
    EXPECT_TRUE(Openings(journaux).empty());
    // 100 and 30 on the same bank number give one line of 130 on the debit side, with the result
    // account's 130 on the other.
    a->reports = MontantSet(0, 0, 100);
    TypedCompte* b = Member({"ProB"});
    b->reports = MontantSet(0, 0, 30);
    Paginate(journaux, kPage);
    const std::vector<Line> merged = Openings(journaux);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].compte, result);
    EXPECT_DOUBLE_EQ(merged[0].credit, 130);
    EXPECT_EQ(merged[1].compte, "512000");
    EXPECT_DOUBLE_EQ(merged[1].debit, 130);
}

TEST_F(ComptaReports, TheResultAccountTakesTheCategoriesAverageLength)
{
    // "12" is filled with zeros up to the average length of the categories' numbers: (6 + 8) / 2 =
    // 7 characters.
    EXPECT_EQ(ComptaText(ORVComptaReport::MakeResultCompte(*group).numero), "1200000");
    EXPECT_EQ(ComptaText(ORVComptaReport::MakeResultCompte(*group).intitule), "R\216sultat en exercice");
    Add(group->GetCategories(), 3, "Long", Cat(kCategorieDepense, "6060000000000"));
    // The third number has 13 characters, so the average is (6 + 8 + 13) / 3 = 9.
    EXPECT_EQ(ComptaText(ORVComptaReport::MakeResultCompte(*group).numero), "120000000");
    for (short id : {1, 2, 3})
        group->GetCategories().RemoveResource(id);
    EXPECT_EQ(ComptaText(ORVComptaReport::MakeResultCompte(*group).numero), "120000000") << "no category";
}

TEST_F(ComptaReports, TheOpeningEntriesFileAddsUpItsLinesAndRefusesANumberThatIsNot)
{
    Member({"Pro"});
    WriteANouveaux("Compte\tLibell\216\tD\216bit\tCr\216dit\r411000\tClients\t100\t40\r");
    {
        ORVUserBalance balance(*group, infos, format);
        Paginate(balance, kPage);
        // The member has no operation and no balance carried forward, so the only item comes from
        // the file. Its 100 and 40 are netted to a debit of 60.
        ASSERT_EQ(balance.GetItems().size(), 1u);
        EXPECT_EQ(ComptaText(balance.GetItems()[0].compte.intitule), "Clients");
        EXPECT_DOUBLE_EQ(balance.GetItems()[0].debitInitial, 60);
        EXPECT_DOUBLE_EQ(balance.GetItems()[0].creditInitial, 0);
    }
    // A second line of the number adds to the first.
    WriteANouveaux("Compte\tLibell\216\tD\216bit\tCr\216dit\n411000\tClients\t100\t40\n\n411000\tClients\t10\t\n");
    {
        ORVUserBalance balance(*group, infos, format);
        Paginate(balance, kPage);
        ASSERT_EQ(balance.GetItems().size(), 1u);
        // 100 + 10 on the debit side less 40 on the credit side. The empty credit of the second
        // line counts as zero, and the empty line between the two is passed over.
        EXPECT_DOUBLE_EQ(balance.GetItems()[0].debitInitial, 70);
    }
    // The file's amounts are netted as they stand, never rounded.
    WriteANouveaux(
        "Compte\tLibell\216\tD\216bit\tCr\216dit\r401000\tFournisseurs\t0,004\t10\r"
        "512000\tBanque\t10,005\t\r");
    {
        ORVUserBalance balance(*group, infos, format);
        Paginate(balance, kPage);
        ASSERT_EQ(balance.GetItems().size(), 2u);
        // 10 less 0.004 is 9.996. Rounding the debit to cents first would give 10, and the 10.005
        // below would change too.
        EXPECT_DOUBLE_EQ(balance.GetItems()[0].creditInitial, 10 - 0.004);
        EXPECT_DOUBLE_EQ(balance.GetItems()[0].debitInitial, 0);
        EXPECT_DOUBLE_EQ(balance.GetItems()[1].debitInitial, 10.005);
    }
    // A debit that is not a number: the error names its line, no page.
    WriteANouveaux("Compte\tLibell\216\tD\216bit\tCr\216dit\r\n411000\tClients\t1O0\t40\r\n");
    // The debit is written with a letter O between its digits. All three reports read the file, so
    // all three must stop on it.
    for (const ReportKind& kind : kComptaReportKinds) {
        SCOPED_TRACE(kind.name);
        auto report = kind.make(*group, infos, format);
        short across = 0, down = 0;
        bool order = false;
        try {
            report->Paginate(kPage, &across, &down, &order);
            ADD_FAILURE() << "no error";
        } catch (const CPException& e) {
            // The exception gives its message as a Pascal string through a conversion that needs a
            // non-const object, hence the cast.
            const std::string message = ComptaText(const_cast<CPException&>(e));
            EXPECT_NE(message.find("AN 2024-01-01.txt"), std::string::npos) << message;
            EXPECT_NE(message.find("le d\216bit de la ligne 2 "), std::string::npos) << message;
        }
        // The page count is left as it was, so a caller has no page to print.
        EXPECT_EQ(down, 0);
    }
}

TEST(ANouveauxFile, LinesEndAnyWayEmptyOnesAreSkippedAndAFaultNamesItsLine)
{
    struct Case {
        const char* bytes;
        std::size_t lines;
        ORVANouveauxFault fault;
        std::size_t faultLine;
    } cases[] = {
        {"C\tL\tD\tC\r1\tA\t1\t2\r2\tB\t3,5\t0\r", 2, ORVANouveauxFault::none, 0},
        {"C\tL\tD\tC\n1\tA\t1\t2\n\n2\tB\t3.50\t\n", 2, ORVANouveauxFault::none, 0},
        {"C\tL\tD\tC\r\n1\tA\t1\t2\textra\r\n2\tB\t1 000,25\t0", 2, ORVANouveauxFault::none, 0},
        {"\r\nC\tL\tD\tC\r\n1\tA\t1\r\n", 0, ORVANouveauxFault::fields, 3},
        {"C\tL\tD\tC\r1\tA\t1\t2\r2\tB\tx\t0\r", 1, ORVANouveauxFault::debit, 3},
        {"C\tL\tD\tC\r1\tA\t1\t2a\r", 0, ORVANouveauxFault::credit, 2},
        {"", 0, ORVANouveauxFault::none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const ORVANouveauxContent content = ORVReadANouveauxFile(c.bytes);
        EXPECT_EQ(content.lines.size(), c.lines);
        EXPECT_EQ(content.fault, c.fault);
        EXPECT_EQ(content.faultLine, c.faultLine);
    }
    // The number may group by a blank and use a comma: "1 000,25" reads as 1000.25.
    const ORVANouveauxContent read = ORVReadANouveauxFile("C\tL\tD\tC\r2\tB\t1 000,25\t0,5\r");
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(read.lines[0].debit, 1000.25);
    EXPECT_DOUBLE_EQ(read.lines[0].credit, 0.5);
    EXPECT_EQ(ComptaText(read.lines[0].compte.intitule), "B");
}

TEST_F(ComptaReports, JournalsGoByMonthOnNewPagesAndByJournalIgnoringCase)
{
    // Two accounts whose journal codes differ by case alone, each booking in January, so a
    // comparison that minds case would print two journal sections.
    TypedCompte* a = Member({"ProA", "512000", "ac"});
    TypedCompte* b = Member({"ProB", "512100", "AC"});
    Booked(*a, 10, 1, 2024, -20, kFrais, "Frais A");
    Booked(*b, 12, 1, 2024, -30, kFrais, "Frais B");
    Booked(*a, 3, 2, 2024, 40, kVentes, "Vente");
    ORVUserJournaux journaux(*group, infos, format);
    ASSERT_EQ(Paginate(journaux, kPage), 2) << "February on a page of its own";
    const std::vector<Page> pages = DrawAll(journaux, kPage);
    EXPECT_TRUE(pages[0].Has("Janvier 2024"));
    EXPECT_TRUE(pages[1].Has("Février 2024"));
    // The two spellings are counted together because which of them heads the shared section is
    // left open; what matters is that there is one total.
    EXPECT_EQ(Count(pages[0].texts, "Total journal AC") + Count(pages[0].texts, "Total journal ac"), 1u)
        << "one section for ac and AC";
    EXPECT_TRUE(pages[0].Has("Total Janvier 2024"));
    EXPECT_TRUE(pages[1].Has("Total général"));
    EXPECT_TRUE(pages[0].Has("Journaux du 01/01/24 au 31/12/24"));
}

TEST_F(ComptaReports, ALineLeavesAZeroBlankWhileTheTotalsPrintIt)
{
    Member({"Pro"});
    WriteANouveaux("Compte\tLibell\216\tD\216bit\tCr\216dit\r411000\tClients\t100\t\r");
    ORVUserJournaux journaux(*group, infos, format);
    // The file's entry stands alone, with no line added to balance it. That is why the totals have
    // a zero side to print at all.
    ASSERT_EQ(Paginate(journaux, kPage), 1);
    const Page page = DrawAll(journaux, kPage)[0];
    // The line's debit alone; the journal, month and grand totals each
    // print both sides.
    EXPECT_EQ(Count(page.texts, "100,00"), 4u) << ::testing::PrintToString(page.texts);
    EXPECT_EQ(Count(page.texts, "0,00"), 3u);
    EXPECT_TRUE(page.Has("Clients")) << "the file's label is the line's";
}

TEST_F(ComptaReports, TheAccountsReadFollowTheSettingsAndANonBankAccountGivesNoBankLine)
{
    TypedCompte* pro = Member({"Pro", "512000"});
    TypedCompte* perso = Member({"Perso", "512900", "BQ", false});
    TypedCompte* closed = Member({"Ferme", "512800", "BQ", true, true});
    // Open and professional, but of another type of account, so its bank number 530000 must appear
    // in none of the lists although it has an operation like the others.
    TypedCompte* caisse = Member({"Caisse", "530000", "BQ", true, false, 7});
    for (TypedCompte* c : {pro, perso, closed, caisse})
        Booked(*c, 10, 1, 2024, -20, kFrais);
    // The order of the cases counts: the second one opens Ferme, which would then be among the
    // open accounts if the first case ran after it.
    struct Case {
        ReportWhichComptes which;
        std::vector<std::string> banks;
    } cases[] = {// The open ones; then the professional ones, opened; then all of them.
                 {0, {"512000", "512900"}},
                 {1, {"512000", "512800"}},
                 {2, {"512000", "512800", "512900"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.which));
        infos.whichComptes = c.which;
        ORVUserJournaux journaux(*group, infos, format);
        Paginate(journaux, kPage);
        std::vector<std::string> banks;
        // Keeps the lines whose number starts with 5, the banks' side of the entries, and leaves
        // out the 627000 side that all the accounts share.
        for (const Line& line : Lines(journaux))
            if (line.compte.rfind("5", 0) == 0)
                banks.push_back(line.compte);
        // Sorted because the test is about which accounts were read, not about the order of their
        // lines.
        std::sort(banks.begin(), banks.end());
        EXPECT_EQ(banks, c.banks);
    }
}

TEST_F(ComptaReports, TheLedgerRunsEachAccountsBalanceFromItsOpeningLine)
{
    TypedCompte* a = Member({"Pro"});
    a->reports = MontantSet(0, 0, 100);
    // Booked first but dated ten days after the sale, so the running balance below is right only
    // if lines go by date.
    Booked(*a, 20, 1, 2024, -30, kFrais, "Frais");  // the bank's credit, dated later
    Booked(*a, 10, 1, 2024, 50, kVentes, "Vente");
    ORVUserGrandLivre livre(*group, infos, format);
    // Classes 1 (the result account), 5, 6 and 7, each on its page.
    ASSERT_EQ(Paginate(livre, kPage), 4);
    const std::vector<Page> pages = DrawAll(livre, kPage);
    const Page& bank = pages[1];
    EXPECT_TRUE(bank.Has("Comptes de classe 5"));
    EXPECT_TRUE(bank.Has("Compte 512000 - Pro"));
    const std::vector<std::string>& t = bank.texts;
    const auto at = [&](const std::string& text) { return std::find(t.begin(), t.end(), text) - t.begin(); };
    // The opening line, then 50 and 30: balances 100, 150, 120.
    EXPECT_LT(at("A nouveau"), at("Vente"));
    EXPECT_LT(at("100,00"), at("150,00"));
    EXPECT_LT(at("150,00"), at("120,00"));
    const auto total = std::find(t.begin(), t.end(), "Total compte 512000");
    ASSERT_NE(total, t.end());
    // The opening 100 counts in the debit total: 100 + 50 = 150, less 30 on the credit side,
    // leaves 120.
    EXPECT_EQ(std::vector<std::string>(total + 1, total + 4), (std::vector<std::string>{"150,00", "30,00", "120,00"}));
    // Only credits: a blank debit total and a negative balance.
    const Page& produits = pages[3];
    const auto ventes = std::find(produits.texts.begin(), produits.texts.end(), "Total compte 706000");
    ASSERT_NE(ventes, produits.texts.end());
    // A blank amount draws no text, so the credit follows the title directly, and the balance is 0
    // - 50.
    EXPECT_EQ(std::vector<std::string>(ventes + 1, ventes + 3), (std::vector<std::string>{"50,00", "-50,00"}));
}

// The journals' and the ledger's lines follow each report's order, and
// lines that order holds equal keep the order they were made in, member
// after member: many tie, three members booking on the same accounts and
// journal, on few days, with the same movement numbers.
TEST_F(ComptaReports, TheLinesFollowTheReportsOrderAndEqualOnesTheOrderTheyWereMadeIn)
{
    // A fixed seed makes the same book at each run, so a failure can be run again.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 99);
    for (int m = 0; m < 3; ++m) {
        TypedCompte* member = Member({"Pro" + std::to_string(m)});
        member->reports = MontantSet(0, 0, 100 + m);
        for (int n = 0; n < 40; ++n) {
            // Starting at 100 keeps three digits throughout, and the member's number goes in
            // front: labels run from "0-100" to "2-139" and their text order is the order of
            // booking.
            std::string label = std::to_string(100 + n);
            label = std::to_string(m) + "-" + label;
            // Taking off 49.5 means an amount is never zero, from -49.5 to 49.5, so no operation
            // can drop out of the count expected below.
            Booked(*member, 1 + pick(random) % 3, 1 + pick(random) % 2, 2024, pick(random) - 49.5,
                   CPResID(kFrais + pick(random) % 3), label);
        }
    }
    // 3 members of 40 operations with two lines each give 240 lines, and the opening lines bring
    // the count past that.
    ExpectReportsOrderAndTiesKeptFromLabels(241, 5);
}

// Keys that need more than a word: dates over a century and more, movement
// numbers over 2^31 apart and 130 more account numbers.
TEST_F(ComptaReports, LinesWhoseKeysSpanDatesMovementsAndAccountsWideFollowTheOrderToo)
{
    std::mt19937 random(11);
    TypedCompte* member = Member({"Pro"});
    for (short id = 10; id < 140; ++id) {
        // 37 and 1000 share no factor, so the 130 ids give 130 different numbers. Id 10 gives
        // 10000 + 370 and so "710370"; odd ids are expenses starting with 6.
        Categorie record = Cat(id % 2 ? kCategorieDepense : kCategorieRecette,
                               (std::string(id % 2 ? "6" : "7") + std::to_string(10000 + id * 37 % 1000)).c_str());
        record.dontExportTiers = true;
        AddListRecord(member->GetCategories(), id, "Categorie " + std::to_string(id), record);
    }
    // The period is widened to take in both groups of years below, or the entries would become
    // opening amounts or be left out.
    infos.exportFrom = CPGetDate(1, 1, 1905);
    infos.exportUpto = CPGetDate(31, 12, 2030);
    for (int n = 0; n < 400; ++n) {
        // Odd operations fall in 1905 to 1907 and even ones in 2028 to 2030, which leaves more
        // than a century between neighbours in the book.
        const int year = n % 2 ? 1905 + int(random() % 3) : 2028 + int(random() % 3);
        char label[16];
        // Five digits with leading zeros, so that the labels sort as text in the order of booking.
        std::snprintf(label, sizeof label, "%05d", n);
        Booked(*member, 1 + int(random() % 3), 1 + int(random() % 12), year, double(int(random() % 100)) - 49.5,
               CPResID(n % 4 == 0 ? kFrais : 10 + int(random() % 130)), label);
        // The movement is the operation's number: a few numbers, far apart.
        const unsigned int number = n % 3 == 0 ? 7u : (n % 3 == 1 ? 4000000000u : 2000000000u + unsigned(n % 5));
        // The sub-operations are keyed by the operation's number, so the entry goes while the old
        // number is still known. The new number is then written in both places that hold it, the
        // list's key and the record's header.
        member->sousOperations.erase(member->operations.back().first);
        member->operations.back().first = number;
        member->operations.back().second.header.dataID = number;
    }
    // 400 operations of two lines each make the 800. One operation in four uses the same category,
    // which helps to make ties.
    ExpectReportsOrderAndTiesKeptFromLabels(800, 20);
}

TEST_F(ComptaReports, TheTrialBalanceSendsEarlierChargesToTheResultAndNetsOpenings)
{
    TypedCompte* a = Member({"Pro"});
    Booked(*a, 10, 6, 2023, -40, kFournitures);  // before: on the result account
    Booked(*a, 10, 6, 2024, -25, kFournitures);  // inside: on its own
    ORVUserBalance balance(*group, infos, format);
    ASSERT_EQ(Paginate(balance, kPage), 1);
    std::map<std::string, ORVBalanceItem> items;
    // Indexed by account number so the checks below do not depend on the order of the items.
    for (const ORVBalanceItem& item : balance.GetItems())
        items[ComptaText(item.compte.numero)] = item;
    const std::string result = ComptaText(balance.GetResultCompte().numero);
    ASSERT_EQ(items.count(result), 1u);
    // An expense from before the period opens the result account and not its own: 40 is on the
    // result here, and 606000 opens at zero.
    EXPECT_DOUBLE_EQ(items[result].debitInitial, 40);
    ASSERT_EQ(items.count("606000"), 1u);
    EXPECT_DOUBLE_EQ(items["606000"].debitInitial, 0);
    EXPECT_DOUBLE_EQ(items["606000"].debit, 25);
    // The bank, unlike the expense, keeps its own earlier movement: 40 credited before the period
    // and 25 inside it stay in separate columns.
    EXPECT_DOUBLE_EQ(items["512000"].creditInitial, 40);
    EXPECT_DOUBLE_EQ(items["512000"].credit, 25);
    const Page page = DrawAll(balance, kPage)[0];
    EXPECT_TRUE(page.Has("Balance du 01/01/24 au 31/12/24"));
    EXPECT_TRUE(page.Has("Total sous classe 60"));
    // The grand total's second line: total debit 40 + 25 + 0, credit 40 + 25.
    const auto total = std::find(page.texts.begin(), page.texts.end(), "Total général");
    ASSERT_NE(total, page.texts.end());
    EXPECT_EQ(std::vector<std::string>(total + 1, total + 9),
              (std::vector<std::string>{"40,00", "40,00", "25,00", "25,00", "0,00", "65,00", "65,00", "0,00"}));
}

TEST_F(ComptaReports, AnItemOnTheCustomersCollectiveAccountCarriesItsLabel)
{
    TypedCompte* a = Member({"Pro"});
    Categorie ventes = Cat(kCategorieRecette, "706100");
    AddListRecord(a->GetCategories(), 9, "Ventes client", ventes);
    // The customer is given the collective account's own number, so its entries and the collective
    // account meet in one item. That item must take the collective account's label and not "Client
    // Martin".
    UserTiers client = Tiers(kTiersClient, ComptaText(infos.compteClient.numero).c_str());
    AddListRecord(a->GetTiers(), 1, "Client Martin", client);
    // Built by hand because Booked has no way to name a customer.
    Operation op;
    op.date = op.datePointe = CPGetDate(5, 2, 2024);
    op.status = kOpPointee;
    op.montant = 80;
    op.categorie = 9;
    op.tiers = 1;
    SetPascal(op.libelle, "Facture");
    a->AddMemoryOperation(op, {});
    ORVUserBalance balance(*group, infos, format);
    Paginate(balance, kPage);
    bool found = false;
    for (const ORVBalanceItem& item : balance.GetItems())
        if (ComptaText(item.compte.numero) == ComptaText(infos.compteClient.numero)) {
            found = true;
            EXPECT_EQ(ComptaText(item.compte.intitule), ComptaText(infos.compteClient.intitule));
            // The sale debits the customer and its payment credits the same account, so 80 stands
            // on both sides.
            EXPECT_DOUBLE_EQ(item.debit, 80);
            EXPECT_DOUBLE_EQ(item.credit, 80);
        }
    EXPECT_TRUE(found);
}

TEST_F(ComptaReports, EqualOpeningAmountsGoWithoutMovementAndAreZeroedWithOne)
{
    TypedCompte* a = Member({"Pro"});
    Booked(*a, 10, 6, 2024, -25, kFrais);
    WriteANouveaux("Compte\tLibell\216\tD\216bit\tCr\216dit\r627000\tFrais\t20\t20\r411000\tClients\t5\t5\r");
    ORVUserBalance balance(*group, infos, format);
    Paginate(balance, kPage);
    std::map<std::string, ORVBalanceItem> items;
    for (const ORVBalanceItem& item : balance.GetItems())
        items[ComptaText(item.compte.numero)] = item;
    // 5 against 5 nets to nothing and the account has no movement, so it gets no item.
    EXPECT_EQ(items.count("411000"), 0u);
    ASSERT_EQ(items.count("627000"), 1u);
    // This account keeps its item because of the 25 booked in the period, but its 20 against 20
    // shows as zero on both sides and not as two equal amounts.
    EXPECT_DOUBLE_EQ(items["627000"].debitInitial, 0);
    EXPECT_DOUBLE_EQ(items["627000"].creditInitial, 0);
    EXPECT_DOUBLE_EQ(items["627000"].debit, 25);
}

TEST_F(ComptaReports, AnomaliesOfTheEntriesAreOfferedOnceAndTheLinesStillPrinted)
{
    TypedCompte* a = Member({"ProA"});
    TypedCompte* b = Member({"ProB", "512100"});
    Categorie divers = Cat(kCategorieDepense);  // no accounting number
    divers.dontExportTiers = true;
    // Each account has one entry with a missing number and one sound entry, so the report has
    // something to complain of twice and something to print twice.
    for (TypedCompte* c : {a, b}) {
        AddListRecord(c->GetCategories(), 9, "Divers", divers);
        Booked(*c, 10, 1, 2024, -20, 9, "Sans compte");
        Booked(*c, 11, 1, 2024, -30, kFrais, "Frais");
    }
    // No to the question, so nothing is saved on this first pass.
    dialogs.answers = {false};
    ORVUserGrandLivre livre(*group, infos, format);
    EXPECT_GE(Paginate(livre, kPage), 1);
    std::vector<std::string> asked;
    for (const auto& shown : dialogs.shown)
        if (shown.kind == CPRecordingDialogs::Kind::Alert || shown.kind == CPRecordingDialogs::Kind::Ask)
            asked.push_back(CPPStringToUtf8(CPString(shown.message.c_str())));
    EXPECT_EQ(asked, std::vector<std::string>{"Il y a des erreurs d'écritures, voulez-vous enregistrer le rapport ?"});
    std::size_t frais = 0;
    for (const Line& line : Lines(livre))
        frais += line.compte == "627000";
    EXPECT_EQ(frais, 2u) << "both accounts' lines are kept";

    // Yes: the report of both accounts saved whole, then opened.
    CPRecordingFilePanels panels;
    // The recording panels answer in place of the save dialog until the test ends.
    CPRecordingFilePanels::Scope panelsScope{panels};
    std::vector<std::string> opened;
    SetDesktopOpenerForTesting([&](const fs::path& item) {
        opened.push_back(item.filename().string());
        return true;
    });
    const fs::path saved = root / "rapport.txt";
    panels.answers.push_back(CPFileSpec(saved));
    // The same report asks again when it is paginated again; this time the answer is yes, and the
    // file goes to the path queued just above.
    dialogs.answers = {true};
    Paginate(livre, kPage);
    // Put back before the assertions: the opener refers to a local list, and an assertion that
    // returned early would leave it behind.
    SetDesktopOpenerForTesting(nullptr);
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(CPPStringToUtf8(CPString(panels.shown[0].defaultName.c_str())), "Rapport Groupe");
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A text file of the desktop's: a record a line ended by LF, in UTF-8.
    EXPECT_EQ(text.rfind("ProA\tCat\u00E9gorie sans no de compte", 0), 0u) << text;
    EXPECT_NE(text.find("\nProB\t"), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(opened, std::vector<std::string>{"rapport.txt"});
}

TEST_F(ComptaReports, APageDrawnAloneIsThePageDrawnInOrderAndPageOneRestartsTheTotals)
{
    TypedCompte* a = Member({"Pro"});
    a->reports = MontantSet(0, 0, 10);
    for (int n = 1; n <= 60; ++n)
        Booked(*a, 1 + n % 28, 1, 2024, n % 2 ? -n : n, n % 3 ? kFrais : kVentes, "Op " + std::to_string(n));
    // Small enough for the sixty operations to take at least three pages in each of the reports.
    constexpr Rect kSmall{0, 0, 160, 600};
    for (const ReportKind& kind : kComptaReportKinds) {
        SCOPED_TRACE(kind.name);
        auto report = kind.make(*group, infos, format);
        const short count = Paginate(*report, kSmall);
        ASSERT_GE(count, 3);
        const std::vector<Page> inOrder = Draw(*report, kSmall, {1, 2, 3});
        // Page 2 depends on what page 1 summed up. Drawn alone it must find those amounts without
        // page 1 having been drawn first.
        const std::vector<Page> alone = Draw(*report, kSmall, {2});
        EXPECT_EQ(alone[0].texts, inOrder[1].texts);
        // Going back to page 1 after page 2 must start the sums from zero, or the third drawing
        // would carry the amounts of the first two.
        const std::vector<Page> again = Draw(*report, kSmall, {1, 2, 1});
        EXPECT_EQ(again[2].texts, inOrder[0].texts);
    }
}

// A report paginated again, once its book has grown, taken movement
// numbers far apart and shrunk, draws what a new report of that book
// draws: what it keeps from one pagination to the next leaves nothing of
// the last one behind.
TEST_F(ComptaReports, AReportPaginatedAgainDrawsWhatANewReportOfTheBookDraws)
{
    TypedCompte* member = Member({"Pro"});
    member->reports = MontantSet(0, 0, 100);
    std::mt19937 random(5);
    // Each call goes on with the same random sequence, and labels take the size of the book, so
    // what is added differs from what is there. Amounts end in .5 and cannot be zero.
    const auto book = [&](int count) {
        for (int n = 0; n < count; ++n)
            Booked(*member, 1 + int(random() % 28), 1 + int(random() % 12), 2024, double(int(random() % 200)) - 99.5,
                   CPResID(1 + random() % 3), "Ligne " + std::to_string(member->operations.size()));
    };
    // Made once, while the book is still empty, and kept through all the steps; the reports they
    // are compared with are made anew at each step.
    std::vector<std::unique_ptr<ORVComptaReport>> kept;
    for (const ReportKind& kind : kComptaReportKinds)
        kept.push_back(kind.make(*group, infos, format));
    const auto expectAsNew = [&](const char* step) {
        SCOPED_TRACE(step);
        for (std::size_t k = 0; k < kept.size(); ++k) {
            SCOPED_TRACE(kComptaReportKinds[k].name);
            const std::vector<Page> again = DrawAll(*kept[k], kPage);
            const auto fresh = kComptaReportKinds[k].make(*group, infos, format);
            const std::vector<Page> made = DrawAll(*fresh, kPage);
            // Two reports without pages would be equal as well, so an empty result is refused
            // before comparing.
            ASSERT_FALSE(made.empty());
            ASSERT_EQ(again.size(), made.size());
            // Compares the whole log of drawing and not just the texts, so a line drawn in another
            // place counts as a difference.
            for (std::size_t p = 0; p < made.size(); ++p)
                EXPECT_EQ(again[p].log, made[p].log) << "page " << p + 1;
        }
    };
    book(40);
    expectAsNew("first");
    book(300);
    expectAsNew("grown");
    // One operation in seven gets a number from 3000000000 up, and the others keep theirs, so the
    // book mixes numbers far apart. As before, the sub-operations go before their key changes.
    for (std::size_t n = 0; n < member->operations.size(); n += 7) {
        const unsigned int number = 3000000000u + unsigned(n);
        member->sousOperations.erase(member->operations[n].first);
        member->operations[n].first = number;
        member->operations[n].second.header.dataID = number;
    }
    expectAsNew("movements far apart");
    // Sub-operations are erased while the operations that hold their keys are still in the list;
    // after the resize those keys would be lost and the entries would stay behind.
    for (std::size_t n = 25; n < member->operations.size(); ++n)
        member->sousOperations.erase(member->operations[n].first);
    member->operations.resize(25);
    expectAsNew("shrunk");
}

}  // namespace
