// The compact holder of an export's accounting lines: every field and text
// of a line read back as appended, texts of every length, accounts with or
// without numbers, and nothing of a text's field past its length.

#include "framework/accounting/CPComptaEcritures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/framework/core/StringTestSupport.h"

namespace {

// Takes as many bytes as the length byte says and converts nothing, so texts compare byte for byte
// and leftovers past the text do not count.
std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

void ExpectSameCompte(const CPComptaCompte& got, const CPComptaCompte& want)
{
    EXPECT_EQ(Text(got.numero), Text(want.numero));
    EXPECT_EQ(got.pad, want.pad);
    EXPECT_EQ(Text(got.intitule), Text(want.intitule));
}

// The labels are compared as texts, but journal, devise, noPiece and lettrage as whole fields, so
// their bytes past the text must come back too.
void ExpectSameLine(const CPComptaEcriture& got, const CPComptaEcriture& want)
{
    EXPECT_EQ(got.creation, want.creation);
    EXPECT_EQ(got.mouvement, want.mouvement);
    EXPECT_EQ(got.date, want.date);
    EXPECT_EQ(std::memcmp(got.journal, want.journal, sizeof got.journal), 0);
    ExpectSameCompte(got.compte, want.compte);
    EXPECT_EQ(Text(got.libelle), Text(want.libelle));
    EXPECT_EQ(got.debit, want.debit);
    EXPECT_EQ(got.credit, want.credit);
    EXPECT_EQ(std::memcmp(got.devise, want.devise, sizeof got.devise), 0);
    EXPECT_EQ(got.montantEuro, want.montantEuro);
    EXPECT_EQ(std::memcmp(got.noPiece, want.noPiece, sizeof got.noPiece), 0);
    EXPECT_EQ(std::memcmp(got.lettrage, want.lettrage, sizeof got.lettrage), 0);
    ExpectSameCompte(got.centralisateur, want.centralisateur);
    ExpectSameCompte(got.auxiliaire, want.auxiliaire);
    ExpectSameCompte(got.analytique, want.analytique);
    EXPECT_EQ(got.booking, want.booking);
    EXPECT_EQ(got.enDevise, want.enDevise);
    EXPECT_EQ(got.referenceFixed, want.referenceFixed);
    EXPECT_EQ(got.montantReference, want.montantReference);
}

// Whether every byte of the field past its text is clear.
template <std::size_t Size>
bool ClearPastText(const unsigned char (&field)[Size])
{
    // A text of 3 is checked from byte 4 on; one of 255 in a 256-byte field leaves nothing to
    // check, and the result is true.
    for (std::size_t n = 1u + field[0]; n < Size; ++n)
        if (field[n] != 0)
            return false;
    return true;
}

TEST(ComptaEcritures, EachLineReadsBackAsAppendedWhateverTheLengthsOfItsTexts)
{
    const std::string longest(255, '\xE9');
    const std::string number(14, '7');
    const struct {
        std::string libelle, numero, intitule;
        bool withAccounts;  // the collective, third party and section accounts
    } cases[] = {
        {"", "", "", false},
        {"A", "4", "B", true},
        {longest, number, longest, true},
        {"Facture 12", "", "Sans num\xE9ro", true},
        {longest, "706000", "", false},
    };
    CPComptaEcritures held;
    std::vector<CPComptaEcriture> appended;
    std::uint32_t n = 0;
    for (const auto& c : cases) {
        CPComptaEcriture line;
        // A default account may leave bytes past its texts: they are not
        // the line's.
        std::memset(line.compte.intitule, 'x', sizeof line.compte.intitule);
        std::memset(line.libelle, 'y', sizeof line.libelle);
        // The values below are derived from n, which starts at 1, so that a field taken from
        // another line shows; n also serves as the day of the month.
        ++n;
        line.creation = CPGetDate(1, 2, 2020) + n;
        line.mouvement = 100 + n;
        line.date = CPGetDate(static_cast<unsigned short>(n), 3, 2021);
        line.booking = n * 3;
        SetPascal(line.journal, n % 2 ? "VE" : "BQ");
        SetPascal(line.compte.numero, c.numero);
        SetPascal(line.compte.intitule, c.intitule);
        SetPascal(line.libelle, c.libelle);
        line.debit = n % 2 ? 12.5 * n : 0;
        line.credit = n % 2 ? 0 : 0.01 * n;
        SetPascal(line.devise, "EUR");
        line.montantEuro = -1234.56 * n;
        line.enDevise = n % 2 == 0;
        line.referenceFixed = n % 4 == 2;
        line.montantReference = line.enDevise ? 0.8 * n : 0;
        SetPascal(line.noPiece, number);
        SetPascal(line.lettrage, "AB");
        line.compte.pad = static_cast<unsigned char>(n);
        if (c.withAccounts) {
            line.centralisateur = CPComptaCompte(PStr("411000").bytes, PStr("Clients").bytes);
            line.auxiliaire = CPComptaCompte(PStr(number).bytes, PStr(longest).bytes);
            line.analytique = CPComptaCompte(PStr("A1").bytes, PStr("").bytes);
            line.analytique.pad = 9;
        }
        held.Append(line);
        appended.push_back(line);
    }
    ASSERT_EQ(held.GetNumItems(), std::size(cases));
    // Read back in another order, into a line holding another line's bytes.
    CPComptaEcriture got;
    for (unsigned int k = held.GetNumItems(); k >= 1; --k) {
        SCOPED_TRACE(k);
        held.GetLine(k, got);
        ExpectSameLine(got, appended[k - 1]);
        // The 'x' and 'y' bytes put past the texts before appending must not come back either.
        EXPECT_TRUE(ClearPastText(got.compte.intitule));
        EXPECT_TRUE(ClearPastText(got.libelle));
        EXPECT_TRUE(ClearPastText(got.auxiliaire.intitule));
        EXPECT_EQ(held.GetHead(k).booking, appended[k - 1].booking);
    }

    held.SetMouvement(2, 7);
    held.GetLine(2, got);
    EXPECT_EQ(got.mouvement, 7u);
    held.GetLine(3, got);
    EXPECT_EQ(got.mouvement, appended[2].mouvement);

    held.Clear();
    EXPECT_TRUE(held.IsEmpty());
    // After Clear the positions start again at 1. The vector's copy still has its first movement,
    // 102, not the 7 set in the holder.
    held.Append(appended[1]);
    held.GetLine(1, got);
    ExpectSameLine(got, appended[1]);
}

// Enough lines of long texts to fill several blocks of heads and of texts:
// each line reads back whole, its texts never split between two blocks.
TEST(ComptaEcritures, LinesOverManyBlocksReadBackWhole)
{
    CPComptaEcritures held;
    // Recomputes a line's text from its number, so that nothing has to be kept for the comparison:
    // 300 gives 44 times 'o', 256 an empty text and 255 the longest one.
    const auto label = [](unsigned int n) { return std::string(n % 256, static_cast<char>('a' + n % 26)); };
    constexpr unsigned int kLines = 9000;
    for (unsigned int n = 1; n <= kLines; ++n) {
        CPComptaEcriture line;
        line.mouvement = n;
        SetPascal(line.libelle, label(n));
        SetPascal(line.compte.intitule, label(n + 7));
        SetPascal(line.auxiliaire.intitule, label(n * 3));
        SetPascal(line.analytique.numero, std::to_string(n));
        held.Append(line);
    }
    ASSERT_EQ(held.GetNumItems(), kLines);
    CPComptaEcriture got;
    for (unsigned int n = 1; n <= kLines; ++n) {
        held.GetLine(n, got);
        // ASSERT stops at the first wrong line; with EXPECT one shifted block could report
        // thousands.
        ASSERT_EQ(got.mouvement, n);
        ASSERT_EQ(Text(got.libelle), label(n)) << n;
        ASSERT_EQ(Text(got.compte.intitule), label(n + 7)) << n;
        ASSERT_EQ(Text(got.auxiliaire.intitule), label(n * 3)) << n;
        ASSERT_EQ(Text(got.analytique.numero), std::to_string(n)) << n;
        ASSERT_EQ(held.GetHead(n).mouvement, n);
    }
}

}  // namespace
