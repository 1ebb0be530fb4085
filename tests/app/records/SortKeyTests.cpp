/*
 * Checks that sort keys put operations, split lines and invoices in the same order as the records'
 * own comparison functions. The tests fill records at random from small pools of awkward values,
 * build one key per record for each sorting criterion and compare the signs of both methods over
 * all pairs. The last test chains several criteria in one key and holds ORVSortedOrder against a
 * stable sort. The fixture provides the two accounts, the names behind the ids and the random
 * choices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVSortKey.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/records/CompteRecordsTestSupport.h"
#include "tests/app/records/FakeCompte.h"
#include "tests/app/records/FakeUser.h"
#include "tests/system/CalendarTestSupport.h"

namespace {

// Stores raw Mac Roman bytes (zero bytes included) into a text field.
template <std::size_t Size>
void SetBytes(unsigned char (&field)[Size], const std::string& bytes)
{
    // The length is a single byte and the field's size is not checked here, so callers cut longer
    // texts to Size - 1 first. Bytes behind the new text keep their old content.
    field[0] = static_cast<unsigned char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), field + 1);
}

// Texts that tie, differ only by case or accent, begin one another or hold
// a zero byte, so that every way two keys can meet is met.
const std::vector<std::string> kTexts = {
    "",
    "a",
    "a ",
    std::string("a\0", 2),
    std::string("a\0b", 3),
    "ab",
    "abc",
    "abd",
    "B",
    "\x8E"
    "clair",
    "Eclair",
    "ECLAIR",
    "z\x8F"
    "bre",
    "Zebre",
    "42",
    "1234",
    "7",
};

// Days around the 2024 clock changes of Paris at hours that repeat or do
// not exist, and the same day at other hours.
std::vector<CPDate> MakeDates()
{
    std::vector<CPDate> dates;
    // In Paris the clock jumped from 2:00 to 3:00 on 31 March 2024, so 2:30 did not exist that
    // day.
    for (int day : {30, 31})
        for (int hour : {0, 1, 2, 3, 23})
            dates.push_back(LocalInstant(2024, 3, day, hour, 30, 0));
    // On 27 October 2024 the clock went back from 3:00 to 2:00, so 2:30 came twice.
    for (int day : {26, 27})
        for (int hour : {0, 1, 2, 3, 23})
            dates.push_back(LocalInstant(2024, 10, day, hour, 30, 0));
    // This instant and the next are one second apart, yet they differ in day, month and year.
    dates.push_back(LocalInstant(1999, 12, 31, 23, 59, 59));
    dates.push_back(LocalInstant(2000, 1, 1, 0, 0, 0));
    return dates;
}

// -0.0 and 0 are equal as numbers although their bytes differ, so a key made from the raw bytes
// would separate what should tie.
const std::vector<double> kAmounts = {-10, -2.5, -1, -0.0, 0, 1, 2.5, 10, 1e-9, -1e12};

// Two accounts whose lists name the same ids differently, some ids missing.
class SortKeyFixture : public CalendarFixture {
protected:
    SortKeyFixture()
    {
        // In the first account ids 2 and 3 share a name, so different ids can tie, and id 1
        // differs between the accounts only by case. Ids 0 and 4 are left without a name.
        for (FakeCompte* compte : {&alpha, &beta}) {
            const bool first = compte == &alpha;
            for (CPResourceSet* set :
                 {&compte->GetCategories(), &compte->GetModes(), &compte->GetTVAs(), &compte->GetTargets(),
                  &compte->GetTiers(), &compte->GetAffaires(), &compte->GetAffectations(), &compte->GetTitres()}) {
                FakeCompte::AddNamed(*set, 1, first ? "Voyages" : "voyages");
                // The second name is école in Mac Roman. The literal is split because c is a
                // hexadecimal digit and would otherwise be read as part of the escape.
                FakeCompte::AddNamed(*set, 2,
                                     first ? "Alimentation"
                                           : "\x8E"
                                             "cole");
                FakeCompte::AddNamed(*set, 3, first ? "Alimentation" : "Z");
            }
        }
    }

    FakeCompte alpha{"Alpha"};
    FakeCompte beta{"Beta"};
    // The seed is fixed and each test gets its own fixture, so a failure repeats with the same
    // records.
    std::mt19937 random{121};

    template <class T>
    const T& Pick(const std::vector<T>& values)
    {
        // Both bounds are included, hence size() - 1; an empty pool would wrap around to a huge
        // index.
        return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    }
    // Gives 0 to 4, of which only 1 to 3 were named by the fixture.
    short PickId() { return static_cast<short>(std::uniform_int_distribution<int>(0, 4)(random)); }
    // The maximum is included, so PickSmall(1) is an even choice between 0 and 1.
    int PickSmall(int max) { return std::uniform_int_distribution<int>(0, max)(random); }
};

// An operation, or one of its split lines, in one of the two accounts.
struct Entry {
    // Not owned; points to one of the fixture's accounts, which outlive the entries of a test.
    const FakeCompte* compte;
    Operation op;
    bool isLine = false;
    // Used only when isLine is set; op is then the operation the line belongs to.
    SousOperation line;
};

// Picks the overload for the four pairings of operation and line. The order of a and b is kept in
// each, because exchanging them would turn the sign round.
long CompareEntries(const Entry& a, const Entry& b, Classement key)
{
    if (a.isLine && b.isLine)
        return SousOperation::sCompare(*a.compte, a.op, a.line, *b.compte, b.op, b.line, key);
    if (a.isLine)
        return SousOperation::sCompare(*a.compte, a.op, a.line, *b.compte, b.op, key);
    if (b.isLine)
        return SousOperation::sCompare(*a.compte, a.op, *b.compte, b.op, b.line, key);
    return Operation::sCompare(*a.compte, a.op, *b.compte, b.op, key);
}

std::string KeyOf(const Entry& e, Classement key)
{
    // Starts empty for each call, so the bytes stand for one criterion alone.
    ORVSortKey out;
    if (e.isLine)
        SousOperation::sAddSortKey(*e.compte, e.op, e.line, key, out);
    else
        Operation::sAddSortKey(*e.compte, e.op, key, out);
    return out.Bytes();
}

}  // namespace

TEST_F(SortKeyFixture, OperationAndSplitLineKeysOrderAsTheirComparison)
{
    const std::vector<CPDate> dates = MakeDates();
    std::vector<Entry> entries(70);
    for (Entry& e : entries) {
        // About one entry in four belongs to the second account, so pairs within an account and
        // across both occur.
        e.compte = PickSmall(3) == 0 ? &beta : &alpha;
        Operation& op = e.op;
        op.date = Pick(dates);
        op.datePointe = PickSmall(1) ? Pick(dates) : 0;
        op.header.creation = Pick(dates);
        op.header.modification = Pick(dates);
        // One byte of the field is taken by the length, hence the size less one.
        SetBytes(op.noCheque, Pick(kTexts).substr(0, sizeof(NoCheque) - 1));
        SetBytes(op.releve, Pick(kTexts).substr(0, sizeof(Releve) - 1));
        SetBytes(op.libelle, Pick(kTexts));
        SetBytes(op.noPiece, Pick(kTexts).substr(0, sizeof(NumeroPiece) - 1));
        op.categorie = PickId();
        op.mode = PickId();
        op.tva = PickId();
        op.virementId = PickId();
        op.tiers = PickId();
        op.affaire = PickId();
        op.affectation = PickId();
        op.titre = PickId();
        op.status = static_cast<OpStatus>(PickSmall(2));
        op.mois = static_cast<CPMonth>(1 + PickSmall(11));
        op.montant = Pick(kAmounts);
        const double montant = op.montant;
        // Equal to the amount about half the time, so that both the equal and the differing case
        // come up.
        op.montantTva = PickSmall(1) ? Pick(kAmounts) : montant;
        op.isATitre = static_cast<Boolean>(PickSmall(1));
        op.quantity = Pick(kAmounts);
        op.note = static_cast<CPResID>(PickSmall(1) * 4);
        op.pj = static_cast<CPResID>(PickSmall(1) * 2);
        e.isLine = PickSmall(2) == 0;
        if (e.isLine) {
            // The line is first built from its operation and then given values of its own; the
            // other way round they would be overwritten.
            e.line = SousOperation(op);
            SetBytes(e.line.libelle, Pick(kTexts));
            e.line.categorie = PickId();
            e.line.tva = PickId();
            e.line.tiers = PickId();
            e.line.affaire = PickId();
            e.line.affectation = PickId();
            e.line.mois = static_cast<CPMonth>(1 + PickSmall(11));
            e.line.montant = Pick(kAmounts);
            e.line.montantTva = Pick(kAmounts);
        }
    }
    for (int key = 0; key <= 28; ++key) {
        // The loop's last step stands for 255, the far end of the range, so an unknown key is
        // tried both next to the known ones and well away from them.
        const Classement k = static_cast<Classement>(key == 28 ? 255 : key);
        std::vector<std::string> keys;
        for (const Entry& e : entries)
            keys.push_back(KeyOf(e, k));
        int differing = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = 0; j < entries.size(); ++j) {
                // Only the sign counts, not the size of the result. Each pair is met in both
                // orders and each entry also meets itself, so a one-sided answer cannot pass.
                const int expected = Sign(CompareEntries(entries[i], entries[j], k));
                differing += expected != 0;
                ASSERT_EQ(Sign(CPCompareSortKeys(keys[i], keys[j])), expected)
                    << "key " << key << ", entries " << i << " and " << j;
            }
        // Keys past 26 order nothing; every other key tells some entries apart.
        EXPECT_EQ(differing == 0, key >= 27) << "key " << key;
    }
}

TEST_F(SortKeyFixture, InvoiceKeysOrderAsTheirComparison)
{
    FakeUser group;
    for (CPResourceSet* set : {&group.GetTiers(), &group.GetModes(), &group.GetComptes(), &group.GetAffaires()}) {
        // Ids 1 and 2 differ only by case, and the third name starts with an accented capital.
        FakeUser::AddNamed(*set, 1, "Dupont");
        FakeUser::AddNamed(*set, 2, "dupont");
        FakeUser::AddNamed(*set, 3,
                           "\x83"
                           "tienne");
    }
    FakeUser::AddNamed(group.GetDevises(), 1, "EUR");
    FakeUser::AddNamed(group.GetDevises(), 2, "USD");
    // Zero and the last code have no entry in the group's list, which knows only EUR and USD.
    const std::vector<DeviseCode> currencies = {0, 'EUR ', 'USD ', 'XYZ '};
    const std::vector<CPDate> dates = MakeDates();
    std::vector<FactureHeader> headers(70);
    for (FactureHeader& h : headers) {
        h.etat = static_cast<EtatFacture>(PickSmall(3));
        h.etatDevis = static_cast<EtatDevis>(1 + PickSmall(2));
        h.date = Pick(dates);
        h.date_devis = Pick(dates);
        h.date_bl = Pick(dates);
        SetBytes(h.numero, Pick(kTexts).substr(0, sizeof h.numero - 1));
        SetBytes(h.no_devis, Pick(kTexts).substr(0, sizeof h.no_devis - 1));
        SetBytes(h.no_bl, Pick(kTexts).substr(0, sizeof h.no_bl - 1));
        SetBytes(h.libelle, Pick(kTexts));
        SetBytes(h.reference, Pick(kTexts).substr(0, sizeof h.reference - 1));
        h.client = PickId();
        h.mode = PickId();
        h.compte = PickId();
        h.affaire = PickId();
        h.devise = Pick(currencies);
        h.header.creation = Pick(dates);
        h.header.modification = Pick(dates);
        h.echeance = Pick(dates);
        h.solde = Pick(kAmounts);
        h.soldee = static_cast<Boolean>(PickSmall(1));
        h.relances = static_cast<short>(PickSmall(3));
        // Drawn apart from the number of reminders, so a header may count reminders without having
        // a date for them.
        h.relance1 = PickSmall(1) ? Pick(dates) : 0;
        h.relance3 = PickSmall(1) ? Pick(dates) : 0;
        h.mois = static_cast<CPMonth>(1 + PickSmall(11));
        h.note = static_cast<CPResID>(PickSmall(1));
        h.pj = static_cast<CPResID>(PickSmall(1));
        h.total_ht = Pick(kAmounts);
        h.total_tva = Pick(kAmounts);
        h.total_ttc = Pick(kAmounts);
    }
    for (int key = 0; key <= 30; ++key) {
        std::vector<std::string> keys;
        for (const FactureHeader& h : headers) {
            ORVSortKey out;
            FactureHeader::sAddSortKey(group, h, static_cast<ClassementFactures>(key), out);
            keys.push_back(out.Bytes());
        }
        int differing = 0;
        for (std::size_t i = 0; i < headers.size(); ++i)
            for (std::size_t j = 0; j < headers.size(); ++j) {
                const int expected = Sign(FactureHeader::sCompare(group, headers[i], group, headers[j],
                                                                  static_cast<ClassementFactures>(key)));
                differing += expected != 0;
                ASSERT_EQ(Sign(CPCompareSortKeys(keys[i], keys[j])), expected)
                    << "key " << key << ", headers " << i << " and " << j;
            }
        // Without this check, a key that is always empty would agree with a comparison that always
        // answers zero. Keys 1 to 29 must each tell some headers apart; 0 and 30 must not.
        EXPECT_EQ(differing == 0, key == 0 || key == 30) << "key " << key;
    }
}

TEST_F(SortKeyFixture, SortedOrderChainsKeysAndKeepsTies)
{
    // Date, then amount, then label: the order a chained comparison gives,
    // and records equal on every key stay in their first order.
    const std::vector<CPDate> dates = MakeDates();
    std::vector<Operation> ops(300);
    for (Operation& op : ops) {
        op.date = Pick(dates);
        op.montant = Pick(kAmounts);
        // Cut to two bytes to get more ties: ab, abc and abd all become ab.
        SetBytes(op.libelle, Pick(kTexts).substr(0, 2));
    }
    const Classement chain[] = {0, 14, 3};
    // Each criterion is appended to the same key, so an earlier one outweighs those after it.
    const std::vector<std::size_t> order = ORVSortedOrder(ops.size(), [&](std::size_t i, ORVSortKey& key) {
        for (Classement k : chain)
            Operation::sAddSortKey(alpha, ops[i], k, key);
    });
    std::vector<std::size_t> expected(ops.size());
    // Starting from rising indices, the stable sort leaves full ties in rising order, which is
    // what ORVSortedOrder has to match.
    std::iota(expected.begin(), expected.end(), std::size_t{0});
    std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
        for (Classement k : chain)
            if (const long result = Operation::sCompare(alpha, ops[a], alpha, ops[b], k); result != 0)
                return result < 0;
        // Equal on all criteria: neither comes before the other, as a sort's comparison must
        // answer for ties.
        return false;
    });
    EXPECT_EQ(order, expected);
}
