// The copy of a group into another: settings, password's stored form,
// preference and raw records, the lists with their user orders, the
// invoices by calendar day under their own numbers, the re-basing on
// another reference currency with the converted amounts, and one report of
// a failure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/group/interchange/ORVUserPrefsCopyMaker.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserViewPrefs.h"

namespace {

// Fills a source group held in memory, runs the copy maker into an empty target and reads the
// target back. The fixture owns both groups, their storages and a recorder of the dialogs, while
// one helper notes the order in which invoices arrive and another can throw during a copy.
// RebasedCopy adds three currencies and a few amounts, so that its tests only choose a currency
// and compare. A second successful copy in one test goes into a fresh target.
constexpr DeviseCode kEuro = ORVDeviseCode("EUR");
constexpr DeviseCode kYen = ORVDeviseCode("JPY");
constexpr DeviseCode kDollar = ORVDeviseCode("USD");

// Midnight at the start of that day of March 2024 (CPGetDate gives noon).
CPDate March(unsigned short day)
{
    // CPDate counts seconds, so a test can add the hour it needs: March(2) + 15 * 3600 is 2 March
    // at 15:00.
    return CPGetDate(day, 3, 2024) - 12 * 3600;
}

// A memory group whose invoice store takes what is added: the next number
// unless the invoice keeps its own, in the order of the adds.
class StoreGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    void AddFacture(Facture& facture, unsigned* position, bool keepId) override
    {
        // Invoice 4 added to an empty store goes under 4 when it keeps its number and under 0 + 1
        // = 1 when it does not, so the recorded number shows which way the copy asked.
        const unsigned number = keepId ? unsigned(facture.header.header.dataID) : unsigned(invoices.size() + 1);
        invoices[number] = facture;
        added.push_back(number);
        *position = number;
    }
    std::vector<unsigned> added;
};

// A maker that can fail in its lists step.
class FailingCopyMaker : public ORVUserPrefsCopyMaker {
public:
    using ORVUserPrefsCopyMaker::ORVUserPrefsCopyMaker;
    // The hook runs before the inherited step, so a throw from it leaves the lists uncopied. With
    // no hook set the maker behaves as its base class.
    void CopyResources() override
    {
        if (fail)
            fail();
        ORVUserPrefsCopyMaker::CopyResources();
    }
    std::function<void()> fail;
};

class UserPrefsCopyMaker : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        source = std::make_unique<StoreGroup>(sourceStorage);
        target = std::make_unique<StoreGroup>(targetStorage);
    }

    // The rate is the worth of `base` units in the reference currency: 0.8 with a base of 100
    // means that 100 yen are worth 0.8 euro. The reference itself goes under ID 1 with 1 and 1.
    void AddDevise(short id, const char* code, double taux, double base)
    {
        Devise devise;
        devise.taux = taux;
        devise.base = base;
        source->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    Devise DeviseOf(short id) const
    {
        Devise devise;
        target->GetDevises().GetResource(id, &devise);
        return devise;
    }

    void AddFacture(unsigned number, CPDate date, const char* label)
    {
        Facture facture;
        // The record carries the same number as its key in the store, since the target's store
        // files by dataID when an invoice keeps its own number.
        facture.header.header.dataID = number;
        facture.header.etat = kEtatFacture;
        facture.header.date = date;
        SetPascal(facture.header.libelle, label);
        source->invoices[number] = facture;
    }

    // Another empty target in the place of the first.
    void FreshTarget()
    {
        // The old group goes first, while its storage stays alive. Storages are held by pointer,
        // so the vector can grow without moving one that a group was built on.
        target.reset();
        spareStorages.push_back(std::make_unique<CPMemoryResourceStorage>());
        target = std::make_unique<StoreGroup>(*spareStorages.back());
    }

    // A devise of 0 asks for no change of reference. The maker ends with this call, so a test that
    // reads its data array must make its own.
    void Copy(DeviseCode devise, CPDialDialog* dial = nullptr)
    {
        ORVUserPrefsCopyMaker maker(*source, dial);
        maker.Copy(*target, devise, 0);
    }

    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPMemoryResourceStorage sourceStorage;
    CPMemoryResourceStorage targetStorage;
    std::vector<std::unique_ptr<CPMemoryResourceStorage>> spareStorages;
    // Declared after the storages they are built on: members are destroyed in reverse order, so
    // both groups go while their storages still exist.
    std::unique_ptr<StoreGroup> source;
    std::unique_ptr<StoreGroup> target;
};

TEST_F(UserPrefsCopyMaker, TheDialShowsTheFourStepsAndWithoutOneTheCopyIsTheSame)
{
    source->SetDecimals(3);
    source->SetThousands(true);
    source->GetCategories().AddResource(7, PStr("Loyer"), Categorie(), nullptr);
    AddFacture(4, March(2), "Une");

    Copy(0);
    EXPECT_EQ(target->GetDecimals(), 3);
    EXPECT_TRUE(target->GetThousands());
    EXPECT_TRUE(target->GetCategories().ResourceExists(short(7)));
    EXPECT_EQ(target->added, std::vector<unsigned>{4});
    EXPECT_TRUE(dialogs.progress.empty());

    FreshTarget();
    {
        CPDialDialog dial(PStr("Copie"), 0, 0);
        Copy(0, &dial);
    }
    EXPECT_EQ(target->GetDecimals(), 3);
    EXPECT_TRUE(target->GetCategories().ResourceExists(short(7)));
    EXPECT_EQ(target->added, std::vector<unsigned>{4});
    ASSERT_EQ(dialogs.progress.size(), 1u);
    std::vector<short> values = dialogs.progress[0].values;
    // Zeros are dropped, so what is checked is the rise of the dial, each value once and in order,
    // and not how often it stands at its start.
    std::erase(values, short(0));
    EXPECT_EQ(values, (std::vector<short>{10, 30, 70, 100}));
    for (const auto& shown : dialogs.shown)
        EXPECT_NE(shown.kind, CPRecordingDialogs::Kind::Alert) << shown.message;
}

TEST_F(UserPrefsCopyMaker, InvoicesComeByDayInSourceOrderEachUnderItsOwnNumber)
{
    // Without invoices: the settings and lists, no invoice.
    source->SetResultsDecimals(1);
    Copy(0);
    EXPECT_EQ(target->GetResultsDecimals(), 1);
    EXPECT_TRUE(target->added.empty());

    // The second is a day earlier; the first and third share a day, the
    // third earlier in it.
    AddFacture(1, March(2) + 15 * 3600, "Premier");
    AddFacture(2, March(1) + 20 * 3600, "Deuxième");
    AddFacture(3, March(2) + 8 * 3600, "Troisième");
    FreshTarget();
    ORVUserPrefsCopyMaker maker(*source, nullptr);
    maker.Copy(*target, 0, 0);
    // By the hour the order would be 2, 3, 1, as the third is at 8:00 and the first at 15:00.
    // Within a day the position in the source decides instead.
    EXPECT_EQ(target->added, (std::vector<unsigned>{2, 1, 3}));
    for (const unsigned number : {1u, 2u, 3u})
        EXPECT_EQ(Bytes(target->invoices[number].header.libelle), Bytes(source->invoices[number].header.libelle));
    ASSERT_EQ(maker.GetDataArray().size(), 3u);
    // The array stays filled and sorted after the copy: its first item is invoice 2, of 1 March.
    EXPECT_EQ(maker.GetDataArray()[0].position, 2u);
}

TEST_F(UserPrefsCopyMaker, CompareItemsOrdersByCalendarDayThenPosition)
{
    // Morning and evening are twelve hours apart on one day, while the day before at 23:00 is only
    // nine hours from the morning. Elapsed time alone could not give the expected answers.
    const CPDate morning = March(2) + 8 * 3600;
    const CPDate evening = March(2) + 20 * 3600;
    const CPDate dayBefore = March(1) + 23 * 3600;
    const struct {
        UserCopyDataItem a, b;
        int expected;
    } cases[] = {
        {{evening, 1}, {morning, 2}, -1},  // same day: the position decides
        {{morning, 2}, {evening, 1}, 1},    {{morning, 5}, {evening, 5}, 0},
        {{morning, 1}, {dayBefore, 9}, 1},  // another day: the day decides
        {{dayBefore, 9}, {morning, 1}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserCopyDataItem::CompareItems(c.a, c.b), c.expected) << c.a.position << " " << c.b.position;
}

// A source kept in euros, with one record in each of four lists. Their IDs 5, 6, 8 and 9 are fixed
// because TargetAmounts looks the copies up under the same ones.
class RebasedCopy : public UserPrefsCopyMaker {
protected:
    void SetUp() override
    {
        UserPrefsCopyMaker::SetUp();
        AddDevise(1, "EUR", 1, 1);
        AddDevise(2, "JPY", 0.8, 100);
        AddDevise(3, "USD", 0.9, 1);
        Categorie categorie;
        categorie.objectif = 10;
        source->GetCategories().AddResource(5, PStr("Loisirs"), categorie, nullptr);
        Article article;
        article.pu = 10;
        article.prixAchat = 4;
        source->GetArticles().AddResource(6, PStr("Stylo"), &article, sizeof article, nullptr);
        DeclarationTVA declaration;
        declaration.tvaDue = 10;
        declaration.baseN_dom = 10;
        source->GetDeclarationsTVA().AddResource(8, PStr("Mars"), &declaration, sizeof declaration, nullptr);
        CPArray_T<BudgetItem> months;
        BudgetItem month;
        month.month = 3;
        month.year = 2024;
        month.montant = 10;
        months.AddItem(month);
        source->GetPostes().AddResource(9, PStr("Vacances"), Poste(), months, nullptr);
    }

    struct Amounts {
        double objectif, pu, prixAchat, tvaDue, baseN_dom, budget;
    };
    Amounts TargetAmounts() const
    {
        Categorie categorie;
        target->GetCategories().GetResource(5, &categorie);
        Article article;
        target->GetArticles().GetResource(6, &article, sizeof article);
        DeclarationTVA declaration;
        target->GetDeclarationsTVA().GetResource(8, &declaration, sizeof declaration);
        Poste poste;
        CPArray_T<BudgetItem> months;
        target->GetPostes().GetResource(9, &poste, months);
        BudgetItem month;
        // Items count from 1: this is the single month that SetUp added.
        months.GetArrayItem(1, &month);
        return {categorie.objectif,    article.pu,   article.prixAchat, declaration.tvaDue,
                declaration.baseN_dom, month.montant};
    }
};

TEST_F(RebasedCopy, NoCurrencyOrTheReferenceItselfConvertsNoAmount)
{
    // 0 leaves the reference alone and the euro already is the reference, so both must give the
    // same target.
    for (const DeviseCode devise : {DeviseCode(0), kEuro}) {
        SCOPED_TRACE(devise);
        FreshTarget();
        Copy(devise);
        const struct {
            short id;
            const char* name;
            double taux, base;
        } expected[] = {{1, "EUR", 1, 1}, {2, "JPY", 0.8, 100}, {3, "USD", 0.9, 1}};
        for (const auto& e : expected) {
            EXPECT_EQ(NameOf(target->GetDevises(), e.id), e.name);
            EXPECT_DOUBLE_EQ(DeviseOf(e.id).taux, e.taux) << e.name;
            EXPECT_DOUBLE_EQ(DeviseOf(e.id).base, e.base) << e.name;
        }
        const Amounts amounts = TargetAmounts();
        EXPECT_DOUBLE_EQ(amounts.objectif, 10);
        EXPECT_DOUBLE_EQ(amounts.pu, 10);
        EXPECT_DOUBLE_EQ(amounts.tvaDue, 10);
        EXPECT_DOUBLE_EQ(amounts.budget, 10);
        EXPECT_EQ(target->GetDeviseRef(), kEuro);
    }
}

TEST_F(RebasedCopy, TheChosenCurrencyBecomesTheReferenceAndTheAmountsFollow)
{
    Copy(kYen);
    // The yen is the reference, ID 1; the euro took the yen's ID.
    EXPECT_EQ(NameOf(target->GetDevises(), 1), "JPY");
    EXPECT_EQ(NameOf(target->GetDevises(), 2), "EUR");
    EXPECT_EQ(NameOf(target->GetDevises(), 3), "USD");
    EXPECT_DOUBLE_EQ(DeviseOf(1).taux, 1);
    EXPECT_DOUBLE_EQ(DeviseOf(1).base, 1);
    // One euro is 1 / 0.8 * 100 = 125 yen and one dollar 0.9 / 0.8 * 100 = 112.5 yen. The yen's
    // own base goes from 100 to 1 as it becomes the reference.
    EXPECT_DOUBLE_EQ(DeviseOf(2).taux, 125);
    EXPECT_DOUBLE_EQ(DeviseOf(2).base, 1);
    EXPECT_DOUBLE_EQ(DeviseOf(3).taux, 112.5);
    EXPECT_DOUBLE_EQ(DeviseOf(3).base, 1);
    EXPECT_EQ(target->GetDeviseRef(), kYen);

    const Amounts amounts = TargetAmounts();
    // 10 euros at 125 yen each.
    EXPECT_DOUBLE_EQ(amounts.objectif, 1250);
    EXPECT_DOUBLE_EQ(amounts.pu, 1250);
    // prixAchat here and baseN_dom below go across unconverted, unlike pu and tvaDue of the same
    // records.
    EXPECT_DOUBLE_EQ(amounts.prixAchat, 4);
    EXPECT_DOUBLE_EQ(amounts.tvaDue, 1250);
    EXPECT_DOUBLE_EQ(amounts.baseN_dom, 10);
    EXPECT_DOUBLE_EQ(amounts.budget, 1250);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UserPrefsCopyMaker, ACurrencyOfALargerBaseKeepsTheRatioOfTheBases)
{
    AddDevise(1, "EUR", 1, 1);
    AddDevise(2, "CHF", 2, 10);
    AddDevise(3, "XAU", 50, 1000);
    Copy(ORVDeviseCode("CHF"));
    EXPECT_EQ(NameOf(target->GetDevises(), 3), "XAU");
    // The rate is 50 / 2 and the base 1000 / 10. One XAU was worth 0.05 euro and one CHF 0.2, a
    // ratio of a quarter, and 25 / 100 keeps it.
    EXPECT_DOUBLE_EQ(DeviseOf(3).taux, 25);
    EXPECT_DOUBLE_EQ(DeviseOf(3).base, 100);
    // The former reference, of a smaller base: rate times the bases' ratio.
    EXPECT_EQ(NameOf(target->GetDevises(), 2), "EUR");
    // The base stays 1 instead of becoming 1 / 10, so the ratio of 10 goes into the rate: 1 / 2 *
    // 10 = 5.
    EXPECT_DOUBLE_EQ(DeviseOf(2).taux, 5);
    EXPECT_DOUBLE_EQ(DeviseOf(2).base, 1);
}

TEST_F(UserPrefsCopyMaker, ACurrencyTheCopyCannotRestOnIsRefusedBeforeAnythingIsWritten)
{
    AddDevise(1, "EUR", 1, 1);
    // A rate of 0 leaves nothing to divide the other rates by. GBP, the other refused choice, is
    // not in the source's list at all.
    AddDevise(2, "USD", 0, 1);
    source->SetDecimals(3);
    source->storedPassword = "haché";
    AddFacture(1, March(2), "Une");
    const short decimals = target->GetDecimals();
    // One target serves both passes, since a refusal must leave it as it was.
    for (const DeviseCode devise : {ORVDeviseCode("GBP"), kDollar}) {
        SCOPED_TRACE(devise);
        dialogs.shown.clear();
        try {
            Copy(devise);
            ADD_FAILURE() << "the copy went on";
        } catch (const CPException& e) {
            // The message has been shown by then, and error 0 tells the caller to stop without
            // another.
            EXPECT_EQ(e.GetError(), 0);
        }
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].message.find("copie du compte"), std::string::npos);
        EXPECT_EQ(target->GetDecimals(), decimals);
        EXPECT_EQ(target->GetDevises().GetResourcesCount(), 0);
        EXPECT_EQ(target->passwordWrites, 0);
        EXPECT_TRUE(target->added.empty());
    }
}

TEST_F(UserPrefsCopyMaker, ThePasswordArrivesInItsStoredForm)
{
    Copy(0);
    EXPECT_TRUE(target->storedPassword.empty());

    // Compared as it is stored, together with its version: a copy that hashed it once more would
    // give another string.
    source->storedPassword = "\x01salted-hash";
    source->storedPasswordVersion = 2;
    FreshTarget();
    Copy(0);
    EXPECT_EQ(target->storedPassword, "\x01salted-hash");
    EXPECT_EQ(target->storedPasswordVersion, 2);
}

TEST_F(UserPrefsCopyMaker, PreferenceRecordsRawRecordsAndUserOrdersGoAcross)
{
    ORVUserBudgetPrefs budget;
    source->GetPrefs(&budget);
    budget.devise = kYen;
    source->SetPrefs(budget);
    ORVUserImmosPrefs immos;
    source->GetPrefs(&immos);
    immos.devise = kYen;
    source->SetPrefs(immos);

    const std::uint8_t layout[] = {1, 2, 3, 4};
    source->GetPreferences().WriteResource(1046, PStr("Catégories").bytes, layout, sizeof layout);

    for (const auto& [id, name] : {std::pair<short, const char*>{11, "Loyer"}, {12, "Courses"}, {13, "Salaire"}})
        source->GetCategories().AddResource(id, PStr(name), Categorie(), nullptr);
    // Positions count from 1, so the first entry goes last: 11, 12, 13 becomes 12, 13, 11. Neither
    // the IDs nor the names sort that way, so only a copied user order can match.
    source->GetCategories().MoveResourceTo(1, 3);
    const std::vector<short> order = Order(source->GetCategories());

    Copy(0);
    target->GetPrefs(&budget);
    EXPECT_EQ(budget.devise, kYen);
    target->GetPrefs(&immos);
    EXPECT_EQ(immos.devise, kYen) << "the fixed-asset settings go across as they are";
    ASSERT_TRUE(target->GetPreferences().ResourceExists(short(1046)));
    EXPECT_EQ(NameOf(target->GetPreferences(), 1046), "Catégories");
    // The source has no record 1047, so the copy must not make one.
    EXPECT_FALSE(target->GetPreferences().ResourceExists(short(1047)));
    EXPECT_EQ(Order(target->GetCategories()), order);
    EXPECT_EQ(order, (std::vector<short>{12, 13, 11}));
}

TEST_F(UserPrefsCopyMaker, AFailureIsToldOnceAndEndsAsTheSilentCancellation)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        // How many messages the user sees: none when the code is already 0, otherwise one.
        std::size_t dialogs;
        std::string shows;  // part of the message
    } cases[] = {
        {"framework error 9", [] { throw CPException(short(9)); }, 1, "9"},
        {"a cancellation", [] { throw CPException(short(0)); }, 0, ""},
        {"a bare code 0", [] { throw short(0); }, 0, ""},
        {"a bare code 5", [] { throw short(5); }, 1, "5"},
        {"anything else", [] { throw std::runtime_error("disque plein"); }, 1, "copie du compte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        FailingCopyMaker maker(*source, nullptr);
        maker.fail = c.fail;
        bool cancelled = false;
        // Code 0 counts in either form, as an exception object or as a bare short. If Copy
        // returns, the flag stays false; if it lets the runtime_error through, no handler here
        // takes it and the test fails.
        try {
            maker.Copy(*target, 0, 0);
        } catch (const CPException& e) {
            cancelled = e.GetError() == 0;
        } catch (short code) {
            cancelled = code == 0;
        }
        EXPECT_TRUE(cancelled);
        ASSERT_EQ(dialogs.shown.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_NE(dialogs.shown[0].message.find(c.shows), std::string::npos) << dialogs.shown[0].message;
        }
    }
}

}  // namespace
