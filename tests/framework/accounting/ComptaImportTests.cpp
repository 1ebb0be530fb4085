/*
 * Feeds accounting entries held in memory to the import functions and checks the entries they
 * give, or the exact message that refuses a damaged file. ReadAll takes the bytes through header,
 * entries and end on one stream, and turns a CPException into text kept beside the entries read
 * before it. Set fills the Pascal string fields that go in, while Text and Day make the results
 * comparable. The layouts fill the same CPComptaEcriture, so a field that a record does not set
 * shows what its start entry held.
 */
#include "framework/accounting/CPComptaImport.h"

#include "framework/accounting/CPComptaTextForms.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compta_import_tests {

std::string Text(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void Set(unsigned char* field, std::size_t size, const std::string& text)
{
    unsigned char value[256];
    CPComptaSetText(field, size, CPSetPascalBytes(value, text));
}
// sizeof must see the array member itself: inside Set the parameter is a pointer and the size of
// the field is lost. SET must therefore not be given a pointer.
#define SET(field, text) Set(field, sizeof field, text)

// Numbers are not padded, so 05/03/2021 comes back as "5/3/2021" and expected dates must be
// written that way.
std::string Day(CPDate date)
{
    return std::to_string(CPGetDayOfMonth(date)) + "/" + std::to_string(CPGetMonth(date)) + "/" +
           std::to_string(CPGetYear(date));
}

class Columns : public CPImExStructure {
public:
    explicit Columns(std::vector<std::string> names) : CPImExStructure(false), mNames(std::move(names)) {}
    short GetNbOfRubriques() const override { return static_cast<short>(mNames.size()); }
    void GetRubrique(unsigned int column, unsigned char* name, bool* selected) const override
    {
        // Column numbers start at 1. at() throws on a number out of range, 0 included, since the
        // unsigned 0 - 1 wraps to the largest value.
        CPUtf8ToPString(mNames.at(column - 1), name);
        *selected = true;
    }

private:
    std::vector<std::string> mNames;
};

// The entries read before an exception stay here, so a test can check both how far the reading
// went and why it stopped.
struct Read {
    std::vector<CPComptaEcriture> ecritures;
    std::string error;
    bool header = false;
};

// The entries of the file as an import reads them, each started from
// `start`.
Read ReadAll(const std::string& bytes, CPImportComptaFormat format, const CPImExStructure* columns = nullptr,
             const CPComptaEcriture& start = CPComptaEcriture())
{
    std::string data = bytes;
    CPPtrStream stream(data.data(), static_cast<unsigned int>(data.size()));
    Read read;
    try {
        read.header = CPComptaImportEcrituresReadHeader(format, stream, columns);
        // The header check must hand the stream back at its start, or the loop would miss the
        // first record. Its answer does not stop the reading: an empty tab file answers false,
        // then ends with no entry and no error.
        EXPECT_EQ(stream.GetMarker(), 0u);
        CPComptaEcriture e = start;
        while (CPComptaImportEcrituresReadEcriture(format, stream, e, columns)) {
            read.ecritures.push_back(e);
            // Without this reset a value from one record could show up in the next and hide a
            // field that was not read.
            e = start;
        }
        CPComptaImportEcrituresReadEnd(format, stream, columns);
    } catch (const CPException& e) {
        read.error = Text(e.GetErrorStr());
    }
    return read;
}

// An empty field still gets its tab, so fourteen fields give thirteen tabs whatever they hold. An
// empty `end` makes a last line that is not ended.
std::string Join(const std::vector<std::string>& fields, const std::string& end)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    return line + end;
}

// Positions count, from 0: date, account number, account label, debit, credit, label, journal,
// then the piece at 9 and the matching code at 12. Tests replace fields by position, so moving one
// here changes what they check.
const std::vector<std::string> kRecord14 = {"05/03/2021", "411000", "Clients", "1234,50", "0,00", "Facture 12", "VE",
                                            "",           "",       "F12",     "",        "",     "AB",         ""};

std::vector<std::string> Record17(const std::string& devise)
{
    std::vector<std::string> fields = kRecord14;
    fields.insert(fields.end(), {"", "", devise});
    return fields;
}

TEST(ComptaImport, HeaderTellsWhetherTheFileReads)
{
    struct Case {
        CPImportComptaFormat format;
        std::string bytes;
        bool reads;
    };
    std::vector<std::string> twelve = kRecord14;
    twelve.resize(12);
    // The second file has a blank line before its eleven fields and no line end after them, and
    // must still be recognised. Twelve fields match none of the accepted counts, 11, 14 and 17.
    const Case cases[] = {
        {kCPImportTab, Join(kRecord14, "\r\n"), true},
        {kCPImportTab, "\r\n" + Join({"AC", "", "01/02/21", "", "0", "0", "", "", "", "", ""}, ""), true},
        {kCPImportTab, Join(twelve, "\r"), false},
        {kCPImportTab, "", false},
        {kCPImportLignes, "#ECG\r", true},
        {kCPImportLignes, "#ECG\tVE\r", false},
        {kCPImportCielPC, "", true},
        {kCPImportCEGI, "x", true},
        {kCPImportTexte, "x", true},
        {0, "x", false},
        {6, Join(kRecord14, "\r"), false},
    };
    for (const Case& c : cases) {
        std::string data = c.bytes;
        CPPtrStream stream(data.data(), static_cast<unsigned int>(data.size()));
        // Starting at the end of the data shows that the header function goes back to 0 itself and
        // does not merely restore the position it found.
        stream.SetMarker(static_cast<int>(data.size()), kCPFromStart);
        EXPECT_EQ(CPComptaImportEcrituresReadHeader(c.format, stream, nullptr), c.reads) << int(c.format) << c.bytes;
        EXPECT_EQ(stream.GetMarker(), 0u);
    }
}

TEST(ComptaImport, TabRecordsOfFourteenAndSeventeenFields)
{
    const Read read = ReadAll(Join(kRecord14, "\r\n") + Join(kRecord14, "\r\n"), kCPImportTab);
    EXPECT_TRUE(read.header);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.ecritures.size(), 2u);
    // The second copy is the one checked: it comes out right only if the first read stopped just
    // after its "\r\n".
    const CPComptaEcriture& e = read.ecritures[1];
    EXPECT_EQ(Day(e.date), "5/3/2021");
    EXPECT_EQ(Text(e.compte.numero), "411000");
    EXPECT_EQ(Text(e.compte.intitule), "Clients");
    EXPECT_EQ(e.debit, 1234.5);
    EXPECT_EQ(e.credit, 0);
    EXPECT_EQ(Text(e.libelle), "Facture 12");
    EXPECT_EQ(Text(e.journal), "VE");
    EXPECT_EQ(Text(e.noPiece), "F12");
    EXPECT_EQ(Text(e.lettrage), "AB");

    CPComptaEcriture start;
    SET(start.devise, "USD");
    // F gives FRF and E gives EUR, while X leaves the currency of the start entry, here USD. The
    // last record has no line end and must be read all the same.
    const std::string file = Join(Record17("F"), "\r") + Join(Record17("E"), "\r") + Join(Record17("X"), "");
    const Read devises = ReadAll(file, kCPImportTab, nullptr, start);
    ASSERT_EQ(devises.ecritures.size(), 3u) << devises.error;
    EXPECT_EQ(Text(devises.ecritures[0].devise), "FRF");
    EXPECT_EQ(Text(devises.ecritures[1].devise), "EUR");
    EXPECT_EQ(Text(devises.ecritures[2].devise), "USD");

    const Read eleven =
        ReadAll(Join({"AC", "x", "01/02/21", "Achat", "0", "12,5", "", "P7", "", "", ""}, "\n"), kCPImportTab);
    // Eleven fields come in another order: journal at 0, date at 2, credit at 5, piece at 7. The
    // ASSERT keeps the lines below from indexing an empty list.
    ASSERT_EQ(eleven.ecritures.size(), 1u) << eleven.error;
    EXPECT_EQ(Text(eleven.ecritures[0].journal), "AC");
    EXPECT_EQ(Day(eleven.ecritures[0].date), "1/2/2021");
    EXPECT_EQ(eleven.ecritures[0].credit, 12.5);
    EXPECT_EQ(Text(eleven.ecritures[0].noPiece), "P7");
}

TEST(ComptaImport, CielPCReadsBackTheExportedLine)
{
    CPComptaEcriture written;
    written.date = CPGetDate(5, 3, 2021);
    written.mouvement = 42;
    SET(written.journal, "VE");
    SET(written.compte.numero, "706000");
    SET(written.compte.intitule, "Ventes \x8Et\x8E");
    SET(written.libelle, "Facture \x8Et\x8E");
    SET(written.noPiece, "F12");
    SET(written.devise, "EUR");
    written.credit = 1234.5;

    CPHandleStream out(true, true);
    CPComptaExportEcrituresWriteEcriture(written, kCPExportCielPC, out, nullptr);
    written.debit = 1.5;
    written.credit = 0;
    SET(written.devise, "FRF");
    CPComptaExportEcrituresWriteEcriture(written, kCPExportCielPC, out, nullptr);
    const Handle h = out;
    const std::string bytes(*h, static_cast<std::size_t>(CPGetHandleSize(h)));
    // Offset 137 is the last of the 138 characters of a line, so a line end right after it
    // confirms the length the import expects.
    ASSERT_EQ(bytes.substr(137, 2), "N\r");

    CPComptaEcriture start;
    // Neither line holds this currency, so the EUR and FRF found below can only come from the
    // file.
    SET(start.devise, "XXX");
    const Read read = ReadAll(bytes, kCPImportCielPC, nullptr, start);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.ecritures.size(), 2u);
    const CPComptaEcriture& e = read.ecritures[0];
    EXPECT_EQ(Text(e.journal), "VE");
    EXPECT_EQ(Day(e.date), "5/3/2021");
    EXPECT_EQ(Text(e.noPiece), "F12");
    EXPECT_EQ(Text(e.compte.numero), "706000");
    EXPECT_EQ(Text(e.libelle), "Facture \x8Et\x8E");
    EXPECT_EQ(e.credit, 1234.5);
    EXPECT_EQ(e.debit, 0);
    EXPECT_EQ(Text(e.compte.intitule), "Ventes \x8Et\x8E");
    EXPECT_EQ(Text(e.devise), "EUR");
    EXPECT_EQ(read.ecritures[1].debit, 1.5);
    EXPECT_EQ(Text(read.ecritures[1].devise), "FRF");
}

// An entry takes fifteen lines, and an empty value keeps its line because a value is known by its
// rank: the eighth is the debit, the ninth the credit. Dropping one "" would shift all that
// follow.
TEST(ComptaImport, LignesReadsOneValueALine)
{
    const std::vector<std::string> lines = {
        "#ECG", "VE\t05/03/21", "F12", "411000", "", "Facture", "", "0", "99,90", "1", "", "", "", "0", "0"};
    std::string file;
    for (const std::string& line : lines)
        file += line + "\r";
    const Read read = ReadAll(file + file, kCPImportLignes);
    EXPECT_TRUE(read.header);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.ecritures.size(), 2u);
    const CPComptaEcriture& e = read.ecritures[1];
    EXPECT_EQ(Text(e.journal), "VE");
    EXPECT_EQ(Day(e.date), "5/3/2021");
    EXPECT_EQ(Text(e.noPiece), "F12");
    EXPECT_EQ(Text(e.compte.numero), "411000");
    EXPECT_EQ(Text(e.libelle), "Facture");
    // 99.9 has no exact binary form, so the equality holds only if the import arrives at the same
    // double as the literal.
    EXPECT_EQ(e.credit, 99.9);

    // The journal alone on its line, as the one-value-a-line export writes it.
    const Read alone = ReadAll("#ECG\rVE\r05/03/21\rF12\r", kCPImportLignes);
    // The header accepts the file even though the date is missing; that shows up when the entry is
    // read. Messages count lines from 1, "#ECG" included.
    EXPECT_TRUE(alone.header);
    EXPECT_TRUE(alone.ecritures.empty());
    EXPECT_EQ(alone.error,
              "Ligne 2 : le journal et la date sont attendus sur la ligne, s\x8Epar\x8Es par une "
              "tabulation.");
}

TEST(ComptaImport, CEGIReadsItsELines)
{
    // E, a space, year, month, journal, day, a space, the account, 11
    // skipped, the label, the side and the amount.
    const std::string line = "E 2103VE 05 00411000" + std::string(11, ' ') + "Facture" + std::string(16, ' ') + "C" +
                             std::string(18, ' ') + "12,50";
    // The widths are 2 + 4 + 2 + 1 + 2 + 1 + 8 + 11 + 23 + 1 + 23 = 78, the label and the amount
    // taking 23 each. One space too many or too few would move the fields after it.
    ASSERT_EQ(line.size(), 78u);
    // The H line is passed over, and so is what follows the 78th character of an E line.
    const Read read = ReadAll("H header\r\n" + line + "\r\n" + line + " trailing", kCPImportCEGI);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.ecritures.size(), 2u);
    const CPComptaEcriture& e = read.ecritures[0];
    EXPECT_EQ(Text(e.compte.numero), "411000");
    EXPECT_EQ(Text(e.journal), "VE");
    EXPECT_EQ(Day(e.date), "5/3/2021");
    EXPECT_EQ(Text(e.libelle), "Facture");
    EXPECT_EQ(e.credit, 12.5);
}

TEST(ComptaImport, TexteSetsTheColumnsAndTellsOfAFieldItCannotTake)
{
    // In this layout a field that cannot be taken is told in a dialog and the import goes on. The
    // recorder is declared before its scope, so it is destroyed after it.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    const Columns columns({"Date", "Compte", "D\u00E9bit", "Libell\u00E9"});
    CPComptaEcriture start;
    start.date = CPGetDate(1, 1, 2020);
    const Read read =
        ReadAll(" 05/03/2021 \t411000\t12,5\tLoyer\r05/03\t512\tdouze\tBanque\r", kCPImportTexte, &columns, start);
    EXPECT_EQ(read.error, "");
    ASSERT_EQ(read.ecritures.size(), 2u);
    EXPECT_EQ(Day(read.ecritures[0].date), "5/3/2021");
    EXPECT_EQ(Text(read.ecritures[0].compte.numero), "411000");
    EXPECT_EQ(read.ecritures[0].debit, 12.5);
    EXPECT_EQ(Text(read.ecritures[0].libelle), "Loyer");
    // The date without its year and the amount in words are told and left.
    EXPECT_EQ(Day(read.ecritures[1].date), "1/1/2020");
    EXPECT_EQ(read.ecritures[1].debit, 0);
    EXPECT_EQ(Text(read.ecritures[1].libelle), "Banque");
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST(ComptaImport, TextsLongerThanTheirFieldsKeepTheirFirstCharacters)
{
    std::vector<std::string> record = kRecord14;
    record[1] = "4110000000000009";     // account number: 14
    // A length byte cannot hold 300, which would wrap to 44, so the text has to be cut to 255
    // before its length is stored.
    record[2] = std::string(300, 'C');  // account label: 255
    record[5] = std::string(300, 'F');  // label: 255
    record[6] = "VENTES";               // journal: 4
    record[9] = "F-2021-0000000123";    // piece: 14
    record[12] = "ABCD";                // matching code: 3
    const Read tab = ReadAll(Join(record, "\r\n"), kCPImportTab);
    EXPECT_EQ(tab.error, "");
    ASSERT_EQ(tab.ecritures.size(), 1u);
    const CPComptaEcriture& e = tab.ecritures[0];
    EXPECT_EQ(Text(e.compte.numero), "41100000000000");
    EXPECT_EQ(Text(e.compte.intitule), std::string(255, 'C'));
    EXPECT_EQ(Text(e.libelle), std::string(255, 'F'));
    EXPECT_EQ(Text(e.journal), "VENT");
    EXPECT_EQ(Text(e.noPiece), "F-2021-0000000");
    EXPECT_EQ(Text(e.lettrage), "ABC");

    std::string file;
    for (const char* line : {"#ECG", "VENTES\t05/03/21", "F-2021-0000000123", "4110000000000009", "", "Facture", "",
                             "0", "12,50", "0", "", "", "", "0", "0"})
        file += std::string(line) + "\r";
    const Read lignes = ReadAll(file, kCPImportLignes);
    EXPECT_EQ(lignes.error, "");
    ASSERT_EQ(lignes.ecritures.size(), 1u);
    EXPECT_EQ(Text(lignes.ecritures[0].journal), "VENT");
    EXPECT_EQ(Text(lignes.ecritures[0].noPiece), "F-2021-0000000");
    EXPECT_EQ(Text(lignes.ecritures[0].compte.numero), "41100000000000");
}

TEST(ComptaImport, DamagedFilesAreRefusedClearly)
{
    std::vector<std::string> badDate = kRecord14;
    badDate[0] = "31/02/2021";
    std::vector<std::string> noYear = kRecord14;
    noYear[0] = "05/03";
    std::vector<std::string> badAmount = kRecord14;
    badAmount[3] = "12,5x";
    std::string cielPC(138, ' ');
    // Offset 7 holds year, month and day, so 20A10305 is told as 05/03/20A1. The line has its full
    // 138 characters, or the length check would refuse it first.
    cielPC.replace(7, 8, "20A10305");
    struct Case {
        CPImportComptaFormat format;
        std::string bytes;
        std::size_t ecritures;
        std::string error;
    };
    // An empty file gives neither entry nor error, and a file cut short keeps the entries before
    // the cut. Literals such as "\x8E" "e." are split because a hex escape takes in the hex digits
    // that follow it, and e is one.
    const Case cases[] = {
        {kCPImportTab, "", 0, ""},
        {kCPImportTab, Join(kRecord14, "\r\n") + "05/03/2021\t411", 1, "Ligne 2 : 2 champs au lieu de 11, 14 ou 17."},
        {kCPImportTab, Join(badDate, "\r"), 0,
         "Ligne 1 : \xC7 31/02/2021 \xC8 n'est pas une date jour/mois/ann\x8E"
         "e."},
        {kCPImportTab, Join(noYear, "\r"), 0,
         "Ligne 1 : \xC7 05/03 \xC8 n'est pas une date jour/mois/ann\x8E"
         "e."},
        {kCPImportTab, Join(badAmount, "\r"), 0, "Ligne 1 : \xC7 12,5x \xC8 n'est pas un montant."},
        {kCPImportCielPC, "", 0, ""},
        {kCPImportCielPC, cielPC.substr(0, 60), 0, "Ligne 1 : la ligne a 60 caract\x8Fres au lieu de 138."},
        {kCPImportCielPC, cielPC + "\r\n", 0, "Ligne 1 : la date \xC7 05/03/20A1 \xC8 n'est pas faite de chiffres."},
        {kCPImportLignes, "", 0, ""},
        {kCPImportLignes, "#ECG\rVE\t05/03/21\rF12\r", 0,
         "Ligne 4 : l'\x8E"
         "criture s'arr\x90te avant sa fin."},
        {kCPImportLignes, "#ECG\rVE\t31/02/21\r", 0,
         "Ligne 2 : \xC7 31/02/21 \xC8 n'est pas une date jour/mois/ann\x8E"
         "e."},
        {kCPImportCEGI, "", 0, ""},
        {kCPImportCEGI, "E 2103VE 05", 0, "Ligne 1 : la ligne \xC7 E \xC8 a 11 caract\x8Fres au lieu de 78."},
        {kCPImportTexte, "", 0, ""},
        {6, Join(kRecord14, "\r"), 0, ""},
    };
    for (const Case& c : cases) {
        const Read read = ReadAll(c.bytes, c.format);
        EXPECT_EQ(read.ecritures.size(), c.ecritures) << int(c.format) << " " << c.bytes;
        EXPECT_EQ(read.error, c.error) << int(c.format) << " " << c.bytes;
    }
}

}  // namespace compta_import_tests
