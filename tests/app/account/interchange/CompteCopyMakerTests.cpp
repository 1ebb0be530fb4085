// The copy of an account into another: operations re-entered by calendar
// day in source order with their split lines, amounts converted through the
// group's currencies, origin amounts kept, the securities' share of the
// carried-forward value, and one report of a failure.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/interchange/ORVCompteCopyMaker.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The three codes are the ones SetUp gives the group rates for, so a conversion between any two of
// them finds its currencies there.
constexpr DeviseCode kEuro = ORVDeviseCode("EUR");
constexpr DeviseCode kFranc = ORVDeviseCode("FRF");
constexpr DeviseCode kDollar = ORVDeviseCode("USD");

// The bulk change brackets a target broadcasts.
class LoadMessages : public CPListener {
public:
    // Other messages and codes are dropped, so the list holds just the starts and ends in the
    // order they came, and a test can compare it whole.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVCompteMessage && (code == kORVCompteLoadStarts || code == kORVCompteLoadEnds))
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

// A maker that counts the split-line walks and can fail in its lists step.
class TestCopyMaker : public ORVCompteCopyMaker {
public:
    using ORVCompteCopyMaker::ORVCompteCopyMaker;
    using ORVCompteCopyMaker::GetFirstSousOperation;
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override
    {
        // Counted on the first-line call alone, so the total is the number of operations whose
        // lines were looked for, not the number of lines.
        ++lineWalks;
        return ORVCompteCopyMaker::GetFirstSousOperation(opNumber, line, linePosition);
    }
    void CopyResources() override
    {
        // An empty function tests false, so a maker copies normally unless a test sets one. The
        // call comes before the base step: when it throws, no list has been copied by this maker.
        if (fail)
            fail();
        ORVCompteCopyMaker::CopyResources();
    }
    int lineWalks = 0;
    std::function<void()> fail;
};

// Each test fills the source, runs a maker over it and reads the result back from the target. Both
// accounts are open beside a group that holds the rates, and the listener on the target records
// the bulk change brackets.
class CompteCopyMaker : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // Rates are the worth of one unit in euros: a franc is 1 / 6.55957, about 0.152449, so 100
        // francs come to 15.24 euros.
        for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1},
                                      {2, "FRF", 1 / 6.55957},
                                      {3, "USD", 0.9}}) {
            Devise devise;
            devise.taux = taux;
            group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
        }
        source = Open(MakeCompte("Courant.cpt", "Courant"));
        target = Open(MakeCompte("Copie.cpt", "Copie"));
        // Added once both accounts are open, so nothing broadcast while opening gets into the
        // recorded codes.
        target->AddListener(&loads, true);
    }

    // Gives an operation in March 2024. CPGetDate is taken as noon: twelve hours are removed to
    // reach midnight, then the hour is added. At(14, 18, ...) is therefore six hours after
    // CPGetDate(14, 3, 2024), and an hour of 12 gives that date unchanged.
    Operation At(unsigned short day, int hour, double montant, const std::string& label)
    {
        Operation op;
        op.date = CPGetDate(day, 3, 2024) - 12 * 3600 + static_cast<CPDate>(hour) * 3600;
        op.montant = montant;
        SetPascal(op.libelle, label);
        return op;
    }

    // A currency of 0 asks for a plain copy that keeps the source's currency. A test passes its
    // own maker when it needs to look at the maker afterwards; otherwise a fresh one serves for
    // the single call.
    void Copy(unsigned int devise, TestCopyMaker* maker = nullptr)
    {
        TestCopyMaker plain(*source, nullptr);
        (maker ? *maker : plain).Copy(*target, devise, 0);
    }

    // The labels come in the order the target stores its operations, so comparing them checks the
    // order of arrival as well as the content.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const auto& [position, op] : target->operations)
            labels.push_back(Bytes(op.libelle));
        return labels;
    }

    MemoryCompte* source = nullptr;
    MemoryCompte* target = nullptr;
    LoadMessages loads;
};

TEST_F(CompteCopyMaker, OperationsComeByDayInSourceOrderEachFollowedByItsSplitLines)
{
    // Added before the 9 o'clock operation of the same day. If the copy sorted by time of day,
    // "Matin" would come ahead of "Soir".
    Operation evening = At(14, 18, -30, "Soir");
    // Both lines start as copies of the operation and then get their own label and amount; -10 and
    // -20 add up to its -30.
    SousOperation a(evening), b(evening);
    SetPascal(a.libelle, "A");
    SetPascal(b.libelle, "B");
    a.montant = -10;
    b.montant = -20;
    evening.sousOpsNbr = 2;
    source->AddMemoryOperation(evening, {a, b});
    source->AddMemoryOperation(At(14, 9, -5, "Matin"));
    source->AddMemoryOperation(At(2, 12, -1, "Avant"));
    // A stored count of 0: its lines are not looked for.
    Operation none = At(20, 12, -2, "Sans");
    source->AddMemoryOperation(none, {SousOperation(none)});

    TestCopyMaker maker(*source, nullptr);
    Copy(0, &maker);
    // Day 2 was added third but comes first. The two operations of day 14 keep the order they were
    // added in, and day 20 ends the list.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Avant", "Soir", "Matin", "Sans"}));
    // Four operations, one walk: "Soir" is the only one whose stored count is not 0.
    EXPECT_EQ(maker.lineWalks, 1);
    const Operation& soir = target->operations[1].second;
    EXPECT_EQ(short{soir.sousOpsNbr}, 2);
    // The target keeps split lines under the number of their operation, so the number must be read
    // from the copied operation, not from the source's.
    const auto& lines = target->sousOperations[static_cast<unsigned int>(soir.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Bytes(lines[0].libelle), "A");
    // Lines are numbered from 1 within their operation.
    EXPECT_EQ(static_cast<unsigned int>(lines[0].header.dataID), 1u);
    EXPECT_EQ(Bytes(lines[1].libelle), "B");
    EXPECT_EQ(static_cast<unsigned int>(lines[1].header.dataID), 2u);
    // Four operations and the two lines of "Soir". The line stored under "Sans" would make it
    // seven.
    EXPECT_EQ(maker.GetDataArray().size(), 6u);
    // One bracket surrounds the whole copy, not one for each operation.
    EXPECT_EQ(loads.codes, (std::vector<unsigned int>{kORVCompteLoadStarts, kORVCompteLoadEnds}));
}

TEST_F(CompteCopyMaker, AnAccountWithoutOperationsStillBracketsTheTarget)
{
    TestCopyMaker maker(*source, nullptr);
    Copy(0, &maker);
    EXPECT_TRUE(maker.GetDataArray().empty());
    EXPECT_TRUE(target->operations.empty());
    EXPECT_EQ(loads.codes, (std::vector<unsigned int>{kORVCompteLoadStarts, kORVCompteLoadEnds}));
}

TEST_F(CompteCopyMaker, APlainCopyKeepsAmountsCurrencyAndOriginAmounts)
{
    // Differs from what a currency of 0 might be mistaken for: the target must end up in francs
    // because the source is.
    source->devise = kFranc;
    CPFileSpec linked(root / "Livret.cpt");
    source->SetReportLink(true, linked);
    Operation op = At(5, 12, 100, "Salaire");
    // The origin pair is independent of the amount: 100 in the account's francs, recorded as 110
    // dollars at the origin. Both must arrive as they are.
    op.deviseOrigine = kDollar;
    op.montantOrigine = 110;
    source->AddMemoryOperation(op);
    Copy(0);
    EXPECT_EQ(target->GetCompteDevise(), kFranc);
    CPFileSpec link;
    EXPECT_TRUE(target->GetReportLink(&link));
    EXPECT_TRUE(CPEqualFileSpec(link, linked));
    ASSERT_EQ(target->operations.size(), 1u);
    const Operation& copied = target->operations.front().second;
    EXPECT_EQ(double{copied.montant}, 100);
    EXPECT_EQ(DeviseCode{copied.deviseOrigine}, kDollar);
    EXPECT_EQ(double{copied.montantOrigine}, 110);
}

TEST_F(CompteCopyMaker, AConversionGoesThroughTheGroupAndGivesARecordWithoutOriginItsOwn)
{
    source->devise = kFranc;
    // The three values are prevu, engage and pointe. Divided by 6.55957, 655.957 gives 100 and
    // 1311.91 gives 199.9994, which reads 200 once rounded to cents.
    MontantSet report(655.957, 0, 1311.91);
    source->SetReportValues(report);
    // With no origin currency set, the operation and its line must receive one from the
    // conversion, or the franc amount would be lost.
    Operation plain = At(5, 12, 100, "Sans origine");
    SousOperation line(plain);
    line.montant = 100;
    plain.sousOpsNbr = 1;
    source->AddMemoryOperation(plain, {line});
    Operation foreign = At(6, 12, 100, "En dollars");
    foreign.deviseOrigine = kDollar;
    foreign.montantOrigine = 120;
    source->AddMemoryOperation(foreign);
    Copy(kEuro);

    EXPECT_EQ(target->GetCompteDevise(), kEuro);
    ASSERT_EQ(target->operations.size(), 2u);
    const Operation& converted = target->operations[0].second;
    // 100 / 6.55957 is 15.2449, rounded to two decimals. The unrounded quotient would fail this
    // comparison.
    EXPECT_DOUBLE_EQ(double{converted.montant}, 15.24);
    // The amount before conversion becomes the origin: 100 francs.
    EXPECT_EQ(DeviseCode{converted.deviseOrigine}, kFranc);
    EXPECT_EQ(double{converted.montantOrigine}, 100);
    const auto& lines = target->sousOperations[static_cast<unsigned int>(converted.header.dataID)];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(double{lines[0].montant}, 15.24);
    EXPECT_EQ(DeviseCode{lines[0].deviseOrigine}, kFranc);
    // An origin already present wins: it stays 120 dollars and is not replaced by the 100 francs
    // of the source.
    const Operation& kept = target->operations[1].second;
    EXPECT_EQ(DeviseCode{kept.deviseOrigine}, kDollar);
    EXPECT_EQ(double{kept.montantOrigine}, 120);
    MontantSet read;
    target->GetReportValues(&read);
    EXPECT_DOUBLE_EQ(double{read.prevu}, 100);
    EXPECT_DOUBLE_EQ(double{read.pointe}, 200);
}

TEST_F(CompteCopyMaker, TheSecuritiesInitialBalancesAreNotCountedTwiceInTheReconciledCarriedForwardValue)
{
    // The securities set moves the reconciled carried-forward value by
    // each security's initial balance as it comes, in the source as in the
    // target; the copy takes back what the target's securities added to
    // the value it had already copied.
    for (auto [id, solde] : {std::pair<short, double>{1, 200}, {2, 300}}) {
        Titre titre;
        titre.initialSolde = solde;
        source->GetTitres().AddResource(id, PStr("Titre " + std::to_string(id)).bytes, &titre, sizeof titre, nullptr);
    }
    // Set after the securities are added, because their arrival has already moved the value; this
    // call replaces it, and the source stands at 1000 exactly.
    source->SetReportValues(MontantSet(10, 20, 1000));
    TestCopyMaker maker(*source, nullptr);
    maker.Copy(*target, 0, 0);
    MontantSet read;
    target->GetReportValues(&read);
    EXPECT_EQ(double{read.prevu}, 10);
    EXPECT_EQ(double{read.engage}, 20);
    // The copied 1000 grows by 200 and 300 as the target receives the securities, then loses the
    // same 500. Without the last step the target would show 1500.
    EXPECT_EQ(double{read.pointe}, 1000);

    // The step alone: 1000 less 200 and 300.
    target->SetReportValues(MontantSet(10, 20, 1000));
    // The step takes no target, so it works on the one given to the Copy above and has to follow
    // it on the same maker.
    maker.SetUpReportValues();
    target->GetReportValues(&read);
    EXPECT_EQ(double{read.prevu}, 10);
    EXPECT_EQ(double{read.engage}, 20);
    EXPECT_EQ(double{read.pointe}, 500);
}

TEST_F(CompteCopyMaker, AFailureIsToldOnceAndEndsAsTheSilentCancellation)
{
    const std::string problem = "Probl\x8Fme rencontr\x8E lors de la copie du compte";
    // Each case throws from the lists step. The thrown type matters as much as the value: C++
    // matches a handler for short with a short only, so the int 42 counts as something else and
    // shows no number.
    struct Case {
        const char* what;
        std::function<void()> fail;
        std::size_t dialogs;
        std::string code;  // in the error alert's text; empty: the plain alert
    } cases[] = {
        {"framework error 7", [] { throw CPException(short(7)); }, 1, "7"},
        {"a cancellation", [] { throw CPException(short(0)); }, 0, ""},
        {"a bare code 5", [] { throw short(5); }, 1, "5"},
        {"a bare code 0", [] { throw short(0); }, 0, ""},
        {"anything else", [] { throw std::runtime_error("disque plein"); }, 1, ""},
        {"not even an exception", [] { throw 42; }, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialogs accumulate in the fixture, so they are emptied before each case to make the
        // count its own.
        dialogs.shown.clear();
        TestCopyMaker maker(*source, nullptr);
        maker.fail = c.fail;
        try {
            maker.Copy(*target, 0, 0);
            ADD_FAILURE() << "the copy went on";
        } catch (const CPException& e) {
            // Whatever was thrown, the caller sees a CPException with error 0, the same as a
            // cancellation, so it has nothing left to report.
            EXPECT_EQ(e.GetError(), 0);
        }
        ASSERT_EQ(dialogs.shown.size(), c.dialogs);
        // A silent case has no dialog, and reading the first one below would go past the end of an
        // empty list.
        if (c.dialogs == 0)
            continue;
        const std::string& message = dialogs.shown[0].message;
        EXPECT_NE(message.find(problem), std::string::npos) << message;
        // The plain alert starts with the sentence itself, at position 0. The error alert puts the
        // code first: rfind, limited to the sentence's position, accepts only a code that stands
        // ahead of it.
        if (c.code.empty())
            EXPECT_EQ(message.rfind(problem, 0), 0u) << "the plain alert: " << message;
        else
            EXPECT_NE(message.rfind(c.code, message.find(problem)), std::string::npos) << message;
    }

    // A target that refuses an operation (its lock date) stops the copy,
    // and its bulk change still ends.
    source->AddMemoryOperation(At(2, 12, -1, "Verrouill\x8E"));
    source->AddMemoryOperation(At(3, 12, -1, "Suivante"));
    // The source's lock date, which the copy gives the target first.
    source->SetLockDate(CPGetDate(2, 3, 2024) + 86400);
    // The cases above copied into this same target, so their codes must go before this copy's are
    // compared.
    loads.codes.clear();
    dialogs.shown.clear();
    EXPECT_THROW(Copy(0), CPException);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(target->operations.empty());
    EXPECT_EQ(loads.codes, (std::vector<unsigned int>{kORVCompteLoadStarts, kORVCompteLoadEnds}));
}

// The ratio as the copy writes it: five decimals, the system's separator.
std::string Divisor(double ratio)
{
    // Room for the longest Pascal string: one length byte and 255 characters.
    unsigned char text[256];
    MacNumToStr(ratio, text, 5, false);
    return Bytes(text);
}

TEST_F(CompteCopyMaker, AConversionConvertsObjectivesAndSecurityValuesAndDividesTheAmountFormulas)
{
    source->devise = kFranc;
    Categorie categorie;
    // 655.957 francs make exactly 100 euros, and the unit prices below, a tenth of that, make 10.
    categorie.objectif = 655.957;
    AddListRecord(source->GetCategories(), 4, "Loyer", categorie);
    Titre titre;
    // A quantity is not money: it must stay 10 through either conversion.
    titre.initialQuantity = 10;
    titre.initialSolde = 655.957;
    titre.coursAchat = 65.5957;
    titre.coursVente = 65.5957;
    titre.initialPAMP = 65.5957;
    AddListRecord(source->GetTitres(), 5, "Action", titre);
    OperationAuto automatique;
    SetPascal(automatique.montant, "120");
    AddListRecord(source->GetOpAutomatiques(), 6, "Loyer mensuel", automatique);
    // An empty formula is wrapped too, which gives "()/" and the divisor.
    AddListRecord(source->GetOpAutomatiques(), 7, "Vide", OperationAuto());
    OpPredefinie asked;
    // When the amount is asked for, the formula is left as it is: "50" stays "50". The second
    // record differs only in this flag and becomes "(50)/" and the divisor.
    asked.askForMontant = 1;
    SetPascal(asked.montant, "50");
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows;
    // the final e would otherwise be read as part of it.
    AddListRecord(source->GetOpPredefinies(), 8, "Demand\x8E" "e", asked);
    OpPredefinie given = asked;
    given.askForMontant = 0;
    AddListRecord(source->GetOpPredefinies(), 9, "Donn\x8E" "e", given);

    // Into the euro, and into the source's own currency, whose ratio is 1
    // but whose formulas are rewritten all the same.
    struct Case {
        const char* file;
        DeviseCode devise;
        double ratio, value;
    } cases[] = {{"Euros.cpt", kEuro, 6.55957, 100}, {"Francs.cpt", kFranc, 1, 655.957}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case copies into an account of its own, so the second does not find the records the
        // first has converted.
        MemoryCompte* into = Open(MakeCompte(c.file, c.file));
        TestCopyMaker maker(*source, nullptr);
        maker.Copy(*into, c.devise, 0);
        EXPECT_DOUBLE_EQ(double{ReadListRecord<Categorie>(into->GetCategories(), 4).objectif}, c.value);
        const Titre converted = ReadListRecord<Titre>(into->GetTitres(), 5);
        EXPECT_DOUBLE_EQ(double{converted.initialSolde}, c.value);
        EXPECT_DOUBLE_EQ(double{converted.coursAchat}, c.value / 10);
        EXPECT_DOUBLE_EQ(double{converted.coursVente}, c.value / 10);
        EXPECT_DOUBLE_EQ(double{converted.initialPAMP}, c.value / 10);
        EXPECT_EQ(double{converted.initialQuantity}, 10);
        // The expected text goes through the same number routine as a real ratio, so the
        // comparison does not depend on which decimal separator the system uses.
        const std::string divisor = Divisor(c.ratio);
        EXPECT_EQ(Bytes(ReadListRecord<OperationAuto>(into->GetOpAutomatiques(), 6).montant), "(120)/" + divisor);
        EXPECT_EQ(Bytes(ReadListRecord<OperationAuto>(into->GetOpAutomatiques(), 7).montant), "()/" + divisor);
        EXPECT_EQ(Bytes(ReadListRecord<OpPredefinie>(into->GetOpPredefinies(), 8).montant), "50");
        EXPECT_EQ(Bytes(ReadListRecord<OpPredefinie>(into->GetOpPredefinies(), 9).montant), "(50)/" + divisor);
    }
}

TEST_F(CompteCopyMaker, AFormulaThatWouldPassTwoHundredAndFiftyFiveCharactersStopsTheCopy)
{
    source->devise = kFranc;
    OperationAuto automatique;
    // The wrapping adds three characters, "(" and ")/", which makes 253. The divisor, 6.55957,
    // needs seven more: 260 is past the 255 a Pascal string can hold.
    SetPascal(automatique.montant, std::string(250, '1'));
    AddListRecord(source->GetOpAutomatiques(), 6, "Longue", automatique);
    dialogs.shown.clear();
    EXPECT_THROW(Copy(kEuro), CPException);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The alert names the record at fault, so the user can find the formula to shorten.
    EXPECT_NE(dialogs.shown[0].message.find("Longue"), std::string::npos) << dialogs.shown[0].message;
    // Nothing cut: the target's formula is still the source's.
    EXPECT_EQ(Bytes(ReadListRecord<OperationAuto>(target->GetOpAutomatiques(), 6).montant), std::string(250, '1'));
}

// A maker noting where its progress dial stands as each step starts.
class StepsCopyMaker : public ORVCompteCopyMaker {
public:
    // The dial goes to the base class, which moves it, and a reference is kept here to read it; it
    // must outlive the maker.
    StepsCopyMaker(ORVCompte& source, CPDialDialog& dial) : ORVCompteCopyMaker(source, &dial), mDial(dial) {}
    void CopyPrefs() override { Note([this] { ORVCompteCopyMaker::CopyPrefs(); }); }
    void CopyInfos() override { Note([this] { ORVCompteCopyMaker::CopyInfos(); }); }
    void CopyResources() override { Note([this] { ORVCompteCopyMaker::CopyResources(); }); }
    void CopyData() override { Note([this] { ORVCompteCopyMaker::CopyData(); }); }
    void SetUpReportValues() override { Note([this] { ORVCompteCopyMaker::SetUpReportValues(); }); }
    std::vector<short> values;

private:
    // The value is read before the step runs, so each entry shows where the steps before it left
    // the dial.
    void Note(const std::function<void()>& step)
    {
        values.push_back(mDial.GetValue());
        step();
    }
    CPDialDialog& mDial;
};

TEST_F(CompteCopyMaker, TheDialMovesToTenThirtySeventyAndAHundredAsTheStepsEnd)
{
    source->AddMemoryOperation(At(2, 12, -1, "Une"));
    CPDialDialog dial(PStr("Traitement en cours...").bytes, 0, 0);
    StepsCopyMaker maker(*source, dial);
    maker.Copy(*target, 0, 0);
    // Five steps are noted. The first starts at 0 and the last at 100, so the last step does not
    // move the dial any further.
    EXPECT_EQ(maker.values, (std::vector<short>{0, 10, 30, 70, 100}));
    EXPECT_EQ(dial.GetValue(), 100);
}

// The settings of an open register: tests/app/files/CompteCopyRegisterTests.cpp.
TEST_F(CompteCopyMaker, TheStoredRegisterSettingsGoAndItsColumnsOnlyWhenTheSourceHasThem)
{
    // The number under which the preferences of an account hold the columns; source and target use
    // the same one.
    constexpr short kColumns = 10000;
    ORVCompteListPrefs stored;
    stored.classement1 = 2;
    source->SetPrefs(stored);
    const std::string columns = "colonnes du compte";
    // The size is passed without a terminating zero, and the reads below fill a buffer of exactly
    // that length.
    target->GetPreferences().WriteResource(kColumns, PStr("Liste des op\x8Erations (colonnes)").bytes,
                                           columns.data(), static_cast<unsigned int>(columns.size()));

    // Closed: the stored settings; no columns in the source: the target's stay.
    Copy(0);
    ORVCompteListPrefs copied;
    target->GetPrefs(&copied);
    EXPECT_EQ(short{copied.classement1}, 2);
    std::string kept(columns.size(), '\0');
    ASSERT_TRUE(target->GetPreferences().ReadResource(kColumns, kept.data(), static_cast<unsigned int>(kept.size())));
    EXPECT_EQ(kept, columns);

    // Other stored settings: those; the source's columns replace the target's.
    ORVCompteListPrefs shown = stored;
    shown.classement1 = 4;
    shown.showTotaux = 1;
    source->SetPrefs(shown);
    const std::string own = "colonnes source";
    source->GetPreferences().WriteResource(kColumns, PStr("Liste des op\x8Erations (colonnes)").bytes, own.data(),
                                           static_cast<unsigned int>(own.size()));
    Copy(0);
    target->GetPrefs(&copied);
    EXPECT_EQ(short{copied.classement1}, 4);
    EXPECT_EQ(int{copied.showTotaux}, 1);
    // The new columns are 15 bytes against the 18 they replace. Checking the size shows that no
    // tail of the old ones remains.
    EXPECT_EQ(target->GetPreferences().GetResourceSize(kColumns), own.size());
    std::string replaced(own.size(), '\0');
    ASSERT_TRUE(target->GetPreferences().ReadResource(kColumns, replaced.data(), static_cast<unsigned int>(own.size())));
    EXPECT_EQ(replaced, own);
}

TEST_F(CompteCopyMaker, EverySetIsCopiedAndAReorderedSetKeepsTheUsersOrder)
{
    for (auto [id, name] : {std::pair<short, const char*>{1, "Alimentation"}, {2, "Banque"}, {3, "Chauffage"}})
        AddListRecord(source->GetCategories(), id, name, Categorie());
    CPResourceSetIndex* index = source->GetCategories().GetIndex();
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(index->CanMove());
    // The order goes from 1, 2, 3 to 3, 1, 2. The numbers of the records do not change, only their
    // places, so the copy has to carry the order separately.
    index->MoveTo(3, 1);
    // Confirms the source really is reordered; otherwise the comparison after the copy could fail
    // for the wrong reason.
    ASSERT_EQ(source->GetCategories().GetNthResource(1, true), 3);
    AddListRecord(source->GetPlacementsEmprunts(), 7, "Pr\x8Et auto", PlacementEmprunt());
    CPWindowPos position{};
    AddListRecord(source->GetWindowPos(), 8, "Registre", position);

    Copy(0);
    // Places count from 1, up to and including the number of records.
    auto order = [this] {
        std::vector<short> ids;
        for (short n = 1; n <= target->GetCategories().GetResourcesCount(); ++n)
            ids.push_back(target->GetCategories().GetNthResource(n, true));
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<short>{3, 1, 2}));
    EXPECT_TRUE(target->GetPlacementsEmprunts().ResourceExists(short{7}));
    EXPECT_TRUE(target->GetWindowPos().ResourceExists(short{8}));
}

}  // namespace
