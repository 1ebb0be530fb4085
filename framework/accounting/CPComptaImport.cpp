/*
 * Turns accounting text files into journal entries, one entry a call. The public read function
 * picks a reader by format code; four of those readers take a line or group of lines from the
 * stream, cut it by tabs, by fixed columns or by line, and convert the pieces in a working copy of
 * the caller's entry. The copy goes back only when the whole record has been accepted, so a raised
 * error leaves the caller's entry untouched. Between calls only the stream's position carries
 * over, so each reader must consume its record to the end.
 */
#include "framework/accounting/CPComptaImport.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/accounting/CPComptaColumns.h"
#include "framework/accounting/CPComptaLines.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPStream.h"

namespace {

// Columns are counted from 0, so the last one, 137, holds the currency letter.
constexpr std::size_t kCielPCLineWidth = 138;
// The amount, the last field used, starts at column 55 and is 23 wide: 55 + 23 = 78.
constexpr std::size_t kCEGIEntryLineWidth = 78;

// Converts byte for byte and so keeps the length. It is applied to pieces already cut out, while
// the column positions are counted on the line as read.
std::string entryFromDOS(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(CPDOSToMac(static_cast<unsigned char>(c)));
    return out;
}

// The entry's fields as read, put into the entry only once the whole
// record has been read.
class EntryReading {
public:
    EntryReading(const CPComptaLineReader& reader, const CPComptaEcriture& ecriture) : mReader(reader), mEntry(ecriture)
    {
    }

    // A text longer than its field (a journal code of 4, a number or a
    // piece of 14 characters) keeps its first characters.
    template <std::size_t Size>
    void Text(unsigned char (&field)[Size], std::string_view text)
    {
        unsigned char value[256];
        // One byte of the field is kept for the Pascal length, hence Size - 1 characters at most.
        CPComptaSetText(field, CPSetPascalBytes(value, text.substr(0, Size - 1)));
    }
    void Date(std::string_view text)
    {
        if (!CPComptaReadDate(text, &mEntry.date))
            mReader.Fail("« " + std::string(text) + " » n'est pas une date jour/mois/année.");
    }
    // A date of three numbers that must be digits.
    void Date(std::string_view day, std::string_view month, std::string_view year)
    {
        // Checked before the parts are joined, so that a stray slash or blank in a fixed column is
        // refused here and cannot shift the day, month and year.
        if (!CPComptaAllDigits(day) || !CPComptaAllDigits(month) || !CPComptaAllDigits(year))
            mReader.Fail("la date « " + std::string(day) + "/" + std::string(month) + "/" + std::string(year) +
                         " » n'est pas faite de chiffres.");
        Date(std::string(day) + "/" + std::string(month) + "/" + std::string(year));
    }
    // Takes a comma or a point as decimal sign, and blanks between digit groups. The value is
    // returned and not stored because another column or line may decide whether it is a debit or a
    // credit.
    double Amount(std::string_view text)
    {
        double value = 0;
        if (!CPFileStrToNum(CPComptaTrim(text), &value, CPFileDecimalSign::either, kCPFileBlankGrouping))
            mReader.Fail("« " + std::string(text) + " » n'est pas un montant.");
        return value;
    }

    CPComptaEcriture& Entry() { return mEntry; }
    const CPComptaLineReader& Reader() const { return mReader; }

private:
    // Held by reference: the reader must outlive this object.
    const CPComptaLineReader& mReader;
    CPComptaEcriture mEntry;
};

std::string entryFieldCount(std::size_t count, std::string_view expected)
{
    return std::to_string(count) + (count > 1 ? " champs" : " champ") + " au lieu de " + std::string(expected) + ".";
}

bool readTabEntry(CPStream& stream, CPComptaEcriture& ecriture)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    const std::vector<std::string> f = CPComptaSplit(line, '\t');
    EntryReading r(reader, ecriture);
    CPComptaEcriture& e = r.Entry();
    // The field count alone tells the layouts apart, and it is settled before any index is used.
    // This shorter record carries no account, so the entry keeps the account it came with.
    if (f.size() == 11) {
        r.Text(e.journal, f[0]);
        r.Date(f[2]);
        r.Text(e.libelle, f[3]);
        e.debit = r.Amount(f[4]);
        e.credit = r.Amount(f[5]);
        r.Text(e.noPiece, f[7]);
    } else if (f.size() == 14 || f.size() == 17) {
        r.Date(f[0]);
        r.Text(e.compte.numero, f[1]);
        r.Text(e.compte.intitule, f[2]);
        e.debit = r.Amount(f[3]);
        e.credit = r.Amount(f[4]);
        r.Text(e.libelle, f[5]);
        r.Text(e.journal, f[6]);
        r.Text(e.noPiece, f[9]);
        r.Text(e.lettrage, f[12]);
        // Only the 17-field record has a currency letter; with 14 fields, or any other letter, the
        // entry keeps its currency.
        if (f.size() == 17) {
            if (f[16] == "E")
                r.Text(e.devise, "EUR");
            else if (f[16] == "F")
                r.Text(e.devise, "FRF");
        }
    } else {
        reader.Fail(entryFieldCount(f.size(), "11, 14 ou 17"));
    }
    ecriture = e;
    return true;
}

bool readCielPCEntry(CPStream& stream, CPComptaEcriture& ecriture)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    // The width must match exactly, which also makes every substr and index below stay inside the
    // line.
    if (line.size() != kCielPCLineWidth)
        reader.Fail("la ligne a " + std::to_string(line.size()) + " caractères au lieu de " +
                    std::to_string(kCielPCLineWidth) + ".");
    const std::string_view l(line);
    EntryReading r(reader, ecriture);
    CPComptaEcriture& e = r.Entry();
    r.Text(e.journal, CPComptaTrimEnd(l.substr(5, 2)));
    // The file holds year, month, day: "20240315" from column 7 gives 15, 03, 2024 and is read as
    // 15/03/2024.
    r.Date(l.substr(13, 2), l.substr(11, 2), l.substr(7, 4));
    r.Text(e.noPiece, CPComptaTrim(l.substr(23, 12)));
    r.Text(e.compte.numero, CPComptaTrim(l.substr(35, 11)));
    r.Text(e.libelle, entryFromDOS(CPComptaTrim(l.substr(46, 25))));
    const double amount = r.Amount(l.substr(71, 13));
    // Only "C" means credit; any other letter makes a debit. The opposite side is set to 0 so that
    // no amount already in the entry survives there.
    if (l[84] == 'C') {
        e.credit = amount;
        e.debit = 0;
    } else {
        e.debit = amount;
        e.credit = 0;
    }
    r.Text(e.compte.intitule, entryFromDOS(CPComptaTrim(l.substr(103, 34))));
    r.Text(e.devise, l[137] == 'O' ? "FRF" : "EUR");
    ecriture = e;
    return true;
}

// The records of one value a line: the next line, refused when the file
// ends before it or when it holds more than one value.
std::string nextLineValue(CPComptaLineReader& reader, std::string& line)
{
    // ReadLine and not ReadFilledLine: values are known by their position in the record, and
    // skipping a line would shift all those after it.
    if (!reader.ReadLine(line))
        reader.Fail("l'écriture s'arrête avant sa fin.");
    if (line.find('\t') != std::string::npos)
        reader.Fail("une seule valeur est attendue sur la ligne.");
    return line;
}

bool readLignesEntry(CPStream& stream, CPComptaEcriture& ecriture)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    if (line != "#ECG")
        reader.Fail("« #ECG » est attendu seul sur la ligne.");
    EntryReading r(reader, ecriture);
    CPComptaEcriture& e = r.Entry();
    if (!reader.ReadLine(line))
        reader.Fail("l'écriture s'arrête avant sa fin.");
    const std::vector<std::string> journalDate = CPComptaSplit(line, '\t');
    if (journalDate.size() != 2)
        reader.Fail("le journal et la date sont attendus sur la ligne, séparés par une tabulation.");
    r.Text(e.journal, journalDate[0]);
    r.Date(journalDate[1]);
    r.Text(e.noPiece, nextLineValue(reader, line));
    r.Text(e.compte.numero, nextLineValue(reader, line));
    // A value dropped, which the label may follow on the same line.
    if (!reader.ReadLine(line))
        reader.Fail("l'écriture s'arrête avant sa fin.");
    const std::vector<std::string> dropped = CPComptaSplit(line, '\t');
    if (dropped.size() > 2)
        reader.Fail(entryFieldCount(dropped.size(), "2 au plus"));
    // With two values on the line the second is the label and no further line is read for it, so a
    // record takes 14 lines instead of 15.
    r.Text(e.libelle, dropped.size() == 2 ? dropped[1] : nextLineValue(reader, line));
    // Two values not kept, read only to reach the amount.
    nextLineValue(reader, line);
    nextLineValue(reader, line);
    const double amount = r.Amount(nextLineValue(reader, line));
    if (nextLineValue(reader, line) == "1") {
        e.credit = amount;
        e.debit = 0;
    } else {
        e.debit = amount;
        e.credit = 0;
    }
    // The five closing lines must be consumed, or the next call would find one of them where it
    // expects "#ECG". A file ending among them refuses the entry, although its fields are already
    // read.
    for (int i = 0; i < 5; ++i)
        nextLineValue(reader, line);
    ecriture = e;
    return true;
}

bool readCEGIEntry(CPStream& stream, CPComptaEcriture& ecriture)
{
    CPComptaLineReader reader(stream);
    std::string line;
    while (reader.ReadFilledLine(line)) {
        // Lines of other kinds are passed over, so one call may read several lines before it finds
        // an entry.
        if (line[0] != 'E')
            continue;
        // A minimum here, unlike the Ciel PC line: anything beyond column 77 is ignored.
        if (line.size() < kCEGIEntryLineWidth)
            reader.Fail("la ligne « E » a " + std::to_string(line.size()) + " caractères au lieu de " +
                        std::to_string(kCEGIEntryLineWidth) + ".");
        const std::string_view l(line);
        EntryReading r(reader, ecriture);
        CPComptaEcriture& e = r.Entry();
        r.Text(e.journal, CPComptaTrimEnd(l.substr(6, 3)));
        // The date is split around the journal code: year in columns 2-3, month in 4-5, day in
        // 9-10. "2403" and "15" give 15/03/24, the year staying at two digits.
        r.Date(l.substr(9, 2), l.substr(4, 2), l.substr(2, 2));
        std::string_view numero = CPComptaTrimEnd(l.substr(12, 8));
        // Drops the leading zeros: "00411000" becomes "411000". For a number all zeros or blank,
        // find_first_not_of answers npos, which min brings down to the size, leaving an empty
        // number.
        numero.remove_prefix(std::min(numero.find_first_not_of('0'), numero.size()));
        r.Text(e.compte.numero, numero);
        r.Text(e.libelle, entryFromDOS(CPComptaTrim(l.substr(31, 23))));
        const double amount = r.Amount(l.substr(55, 23));
        if (l[54] == 'C') {
            e.credit = amount;
            e.debit = 0;
        } else {
            e.debit = amount;
            e.credit = 0;
        }
        ecriture = e;
        return true;
    }
    return false;
}

// Looks at the first record without consuming it: the stream is put back at its start, so the
// first entry is read again by the entry reader. An empty file counts 0 fields, which neither
// layout 1 nor layout 3 accepts.
std::size_t firstEntryFieldCount(CPStream& stream)
{
    stream.SetMarker(0, kCPFromStart);
    CPComptaLineReader reader(stream);
    std::string line;
    const std::size_t count = reader.ReadFilledLine(line) ? CPComptaSplit(line, '\t').size() : 0;
    stream.SetMarker(0, kCPFromStart);
    return count;
}

}  // namespace

bool CPComptaImportEcrituresReadHeader(CPImportComptaFormat format, CPStream& stream, const CPImExStructure*)
{
    stream.SetMarker(0, kCPFromStart);
    switch (format) {
        case kCPImportTab: {
            const std::size_t count = firstEntryFieldCount(stream);
            return count == 11 || count == 14 || count == 17;
        }
        // Only the absence of a tab is tested; the "#ECG" mark itself is checked when the entry is
        // read.
        case kCPImportLignes: return firstEntryFieldCount(stream) == 1;
        case kCPImportCielPC:
        case kCPImportCEGI:
        // Accepted without looking at the content; a line that does not fit shows up only when
        // entries are read.
        case kCPImportTexte: return true;
        default: return false;
    }
}

bool CPComptaImportEcrituresReadEcriture(CPImportComptaFormat format, CPStream& stream, CPComptaEcriture& ecriture,
                                         const CPImExStructure* columns)
{
    switch (format) {
        case kCPImportTab: return readTabEntry(stream, ecriture);
        case kCPImportCielPC: return readCielPCEntry(stream, ecriture);
        case kCPImportLignes: return readLignesEntry(stream, ecriture);
        case kCPImportCEGI: return readCEGIEntry(stream, ecriture);
        // This layout does without EntryReading: the caller's entry goes straight to the column
        // reader.
        case kCPImportTexte: return CPComptaReadColumnsLine(stream, CPComptaEcritureStructure(), &ecriture, columns);
        default: return false;
    }
}

void CPComptaImportEcrituresReadEnd(CPImportComptaFormat, CPStream&, const CPImExStructure*) {}
