#include "framework/accounting/CPComptaExport.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/accounting/CPComptaStructures.h"
#include "framework/accounting/CPComptaTextForms.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "system/MacRoman.h"

namespace {

constexpr int kFormatNameList = 644;
constexpr bool kCROnly = true;
constexpr bool kCRLF = false;

// Entry of list 644 by code.
constexpr short kFormatNameIndex[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 9, 11, 10, 13, 12, 15, 14, 17, 16, 18, 19};

// The French names of the FEC columns, in order; the book-keeping form of
// the liberal professions adds four.
constexpr std::string_view kFECColumns[] = {
    "JournalCode", "JournalLib",  "EcritureNum", "EcritureDate", "CompteNum",     "CompteLib",
    "CompAuxNum",  "CompAuxLib",  "PieceRef",    "PieceDate",    "EcritureLib",   "Debit",
    "Credit",      "EcritureLet", "DateLet",     "ValidDate",    "Montantdevise", "Idevise",
};
constexpr std::string_view kFECLiberalColumns[] = {"DateRglt", "ModeRglt", "NatOp", "IdClient"};

// Mac Roman column names of the expense and receipt book (Mac) and of the
// tab format with eight columns.
constexpr std::string_view kLiberalMacColumns[] = {
    "Type d'\x8E"
    "criture",
    "Code ligne",
    "Date de l'\x8E"
    "criture",
    "Libell\x8E de l'\x8E"
    "criture",
    "Mode de paiement",
    "R\x8E"
    "f\x8E"
    "rence",
    "Code du poste",
    "Intitul\x8E du poste",
    "Montant",
    "Code TVA",
    "Montant de la TVA",
    "Pourcentage prof.",
    "Montant HT pro",
    "Code analytique",
    "Nombre de titres",
};
constexpr std::string_view kCoalaColumns[] = {
    "Date",
    "Journal",
    "Compte",
    "Pi\x8F"
    "ce",
    "Libell\x8E",
    "D\x8E"
    "bit",
    "Cr\x8E"
    "dit",
    "Devise",
};

template <class Stream, class Fields>
void writeRecord(Stream& stream, const Fields& fields)
{
    const std::size_t count = std::size(fields);
    std::size_t i = 0;
    for (const auto& field : fields)
        stream.WriteField(std::string_view(field), ++i == count);
}

void writeTabRecord(CPStream& stream, bool crOnly, std::initializer_list<std::string_view> fields)
{
    CPTabCrStream tab(&stream, crOnly);
    writeRecord(tab, fields);
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

std::string frenchDate(CPDate date)
{
    return CPComptaDate(date, CPComptaDateForm::kJJMMAA);
}

std::string_view creditOrDebit(const CPComptaEcriture& e)
{
    return e.credit != 0 ? "C" : "D";
}

// A value between double quotes, the whole field in Windows characters.
std::string quotedWindows(std::string_view mac)
{
    std::string field = "\"";
    field += mac;
    field += '"';
    return CPComptaToWindows(field);
}

// A value between the writer's own double quotes, an inner quote doubled.
std::string ownQuotes(std::string_view value)
{
    std::string field = "\"";
    for (char c : value) {
        field += c;
        if (c == '"')
            field += '"';
    }
    field += '"';
    return field;
}

void writeCielMac(const CPComptaEcriture& e, CPStream& stream)
{
    writeTabRecord(stream, kCROnly,
                   {frenchDate(e.date), CPComptaText(e.compte.numero), CPComptaText(e.compte.intitule, 32),
                    CPComptaMontant(e.debit), CPComptaMontant(e.credit), CPComptaText(e.libelle, 32),
                    CPComptaText(e.journal), "", "", CPComptaText(e.noPiece), "", "", ""});
}

void writeCielPCAnalytique(const CPComptaEcriture& e, CPStream& stream)
{
    CPTabCrStream tab(&stream, kCRLF);
    const bool analytique = e.analytique.numero[0] != 0;
    const std::string fields[] = {
        quotedWindows(decimal(e.mouvement)),
        quotedWindows(CPComptaText(e.journal)),
        quotedWindows(frenchDate(e.date)),
        quotedWindows(CPComptaText(e.compte.numero)),
        quotedWindows(CPComptaText(e.compte.intitule)),
        quotedWindows(CPComptaMontant(e.debit + e.credit)),
        std::string(creditOrDebit(e)),
        "B",
        quotedWindows(CPComptaText(e.libelle)),
        quotedWindows(CPComptaText(e.noPiece)),
        quotedWindows("10"),
    };
    for (const std::string& field : fields)
        tab.WriteField(std::string_view(field), !analytique && &field == &fields[std::size(fields) - 1]);
    if (analytique)
        writeRecord(tab,
                    std::initializer_list<std::string_view>{"", "", quotedWindows(CPComptaText(e.analytique.numero)),
                                                            quotedWindows(CPComptaText(e.analytique.intitule))});
}

void writeEBP(const CPComptaEcriture& e, CPStream& stream)
{
    CPCSVStream csv(&stream, ',', false);
    csv.WriteField(decimal(e.mouvement), false);
    csv.WriteField(CPComptaDate(e.date, CPComptaDateForm::kJJMMAAAA), false);
    csv.WriteField(CPComptaText(e.journal, 4), false);
    csv.WriteField(CPComptaText(e.compte.numero, 15), false);
    csv.WriteField(std::string_view(), false);
    csv.WriteFieldAsIs(ownQuotes(CPComptaToWindows(CPComptaText(e.libelle, 38))), false);
    csv.WriteFieldAsIs(ownQuotes(CPComptaText(e.noPiece, 8)), false);
    csv.WriteField(CPComptaMontant(e.debit + e.credit, '.'), false);
    csv.WriteField(e.debit != 0 ? "D" : "C", false);
    writeRecord(csv, std::initializer_list<std::string_view>{"", "", ""});
}

void writeCegid(const CPComptaEcriture& e, bool auxiliaires, CPStream& stream)
{
    CPCSVStream csv(&stream, ';', true);
    const std::string amount = CPComptaMontant(e.debit + e.credit);
    const std::string libelle = CPComptaToWindows(CPComptaText(e.libelle));
    if (auxiliaires)
        writeRecord(csv, std::initializer_list<std::string_view>{
                             CPComptaDate(e.date, CPComptaDateForm::kJJ_MM_AAAA), CPComptaText(e.journal),
                             CPComptaText(e.centralisateur.numero), CPComptaText(e.auxiliaire.numero), creditOrDebit(e),
                             amount, libelle});
    else
        writeRecord(csv, std::initializer_list<std::string_view>{CPComptaDate(e.date, CPComptaDateForm::kJJMMAAAA),
                                                                 CPComptaText(e.journal), CPComptaText(e.compte.numero),
                                                                 "", creditOrDebit(e), amount, libelle});
}

void writeCCMXWinner(const CPComptaEcriture& e, CPStream& stream)
{
    CPCSVStream csv(&stream, ';', true);
    const std::string debit = e.debit != 0 ? CPComptaMontant(e.debit) : std::string();
    const std::string credit = e.credit != 0 ? CPComptaMontant(e.credit) : std::string();
    writeRecord(csv, std::initializer_list<std::string_view>{
                         CPComptaText(e.journal), frenchDate(e.date), CPComptaText(e.compte.numero), "", "", debit,
                         credit, e.IsEnEuros() ? "EUR" : "FRF", debit, credit, CPComptaText(e.noPiece),
                         CPComptaToWindows(CPComptaText(e.libelle)), "", "", "", "", ""});
}

void writeLignes(const CPComptaEcriture& e, CPStream& stream)
{
    CPTabCrStream tab(&stream, kCROnly);
    const std::string lines[] = {
        "#ECG",
        std::string(CPComptaText(e.journal)),
        frenchDate(e.date),
        std::string(CPComptaText(e.noPiece)),
        std::string(CPComptaText(e.compte.numero)),
        "",
        std::string(CPComptaText(e.libelle)),
        "",
        "0",
        CPComptaMontant(e.debit + e.credit),
        e.credit != 0 ? "1" : "0",
        "",
        "",
        "",
        "0",
        "0",
    };
    for (const std::string& line : lines)
        tab.WriteField(std::string_view(line), true);
}

void writeCoala(const CPComptaEcriture& e, CPStream& stream)
{
    const std::string_view devise = CPComptaText(e.devise);
    writeTabRecord(stream, kCRLF,
                   {frenchDate(e.date), CPComptaText(e.journal), CPComptaText(e.compte.numero), CPComptaText(e.noPiece),
                    CPComptaText(e.libelle, 40), CPComptaMontant(e.debit), CPComptaMontant(e.credit),
                    devise.empty() ? std::string_view("E") : devise.substr(0, 1)});
}

// Whether the line is a third party's with an account of its own: booked
// on the collective account, the third party's account its auxiliary one.
bool hasOwnAuxiliary(const CPComptaEcriture& e)
{
    return e.auxiliaire.numero[0] != 0 && e.centralisateur.numero[0] != 0 &&
           !CPStrEqual(e.auxiliaire.numero, e.centralisateur.numero, true, true);
}

// The journal code names the journal: the settings keep no other label.
// A third party's line goes on the collective account (a number of the
// chart, whatever the third party's own number looks like), the third
// party in CompAuxNum and CompAuxLib. The lines hold no matching date, and
// a matching code without its date is refused: EcritureLet and DateLet
// stay empty together. The file is kept in the group's reference
// currency: a line of another currency has its reference amount on its
// side, its own amount and currency code in Montantdevise and Idevise.
void writeFEC(const CPComptaEcriture& e, CPStream& stream)
{
    const std::string mouvement = decimal(e.mouvement);
    const std::string date = CPComptaDate(e.date, CPComptaDateForm::kAAAAMMJJ);
    const std::string_view piece = CPComptaText(e.noPiece);
    const bool auxiliary = hasOwnAuxiliary(e);
    const CPComptaCompte& general = auxiliary ? e.centralisateur : e.compte;
    const bool debitSide = e.debit != 0;
    const double debit = e.enDevise ? (debitSide ? e.montantReference : 0) : e.debit;
    const double credit = e.enDevise ? (debitSide ? 0 : e.montantReference) : e.credit;
    writeTabRecord(
        stream, kCRLF,
        {CPComptaText(e.journal), CPComptaText(e.journal), mouvement, date, CPComptaText(general.numero),
         CPComptaToWindows(CPComptaText(general.intitule)),
         auxiliary ? CPComptaText(e.auxiliaire.numero) : std::string_view(),
         auxiliary ? CPComptaToWindows(CPComptaText(e.auxiliaire.intitule)) : std::string(),
         piece.empty() ? mouvement : piece, date, CPComptaToWindows(CPComptaText(e.libelle)), CPComptaMontant(debit),
         CPComptaMontant(credit), "", "", date, e.enDevise ? CPComptaMontant(e.debit + e.credit) : std::string(),
         e.enDevise ? CPComptaText(e.devise) : std::string_view()});
}

// ---------------------------------------------------------------------------
// Fixed-width lines. Each line is built whole, then written at once, so that
// an entry refused for its amount leaves nothing behind.

// A left-aligned text is first cut to this many characters.
constexpr std::size_t kLeftAlignedCut = 31;

constexpr std::size_t kCielPCWidth = 138;
constexpr std::size_t kCegidPRNWidth = 111;
constexpr std::size_t kQuadratusWidth = 181;
constexpr std::size_t kCEGIWidth = 67;

// The first `width` characters of `text`, followed by `pad` up to `width`.
void appendLeft(std::string& line, std::string_view text, std::size_t width, char pad = ' ')
{
    text = text.substr(0, width);
    line += text;
    line.append(width - text.size(), pad);
}

// A left-aligned text: cut to 31 characters, then brought to `width`.
void appendLeftAligned(std::string& line, std::string_view text, std::size_t width)
{
    appendLeft(line, text.substr(0, kLeftAlignedCut), width);
}

// `text` preceded by `pad` up to `width`; the callers make sure it fits.
void appendRight(std::string& line, std::string_view text, std::size_t width, char pad = ' ')
{
    text = text.substr(0, width);
    line.append(width - text.size(), pad);
    line += text;
}

void appendSpaces(std::string& line, std::size_t count)
{
    line.append(count, ' ');
}

// The digits of the amount's text: the absolute amount in cents.
std::string centsDigits(double value)
{
    std::string digits = CPComptaMontant(value);
    std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
    return digits;
}

// The piece number, " - " when there is one, and the label, within 31
// characters.
std::string pieceAndLabel(const CPComptaEcriture& e)
{
    static constexpr unsigned char kDash[] = "\003 - ";
    unsigned char text[256] = {};
    CPStrConcat(text, e.noPiece, kLeftAlignedCut);
    if (e.noPiece[0] != 0)
        CPStrConcat(text, kDash, kLeftAlignedCut);
    CPStrConcat(text, e.libelle, kLeftAlignedCut);
    return std::string(CPComptaText(text));
}

std::string withoutSlashes(std::string text)
{
    std::erase(text, '/');
    return text;
}

// Cutting an amount to its column would write another amount: the entry is
// refused with the format's name, its movement number and its label.
[[noreturn]] void throwAmountDoesNotFit(std::string_view format, const CPComptaEcriture& e)
{
    std::string text = Utf8ToMacRoman("Le montant de l'écriture n° " + decimal(e.mouvement) + " « ");
    text += CPComptaText(e.libelle, 120);
    text += Utf8ToMacRoman(" » ne tient pas dans sa colonne du format " + std::string(format) + ".");
    unsigned char message[256];
    message[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    throw CPException(message);
}

// The text of an amount, refused when it is not a number or is longer than
// its column.
const std::string& fitting(const std::string& amount, std::size_t width, double value, std::string_view format,
                           const CPComptaEcriture& e)
{
    if (!std::isfinite(value) || amount.size() > width)
        throwAmountDoesNotFit(format, e);
    return amount;
}

// A line end inside a text would end the line early: it is written as a
// space, which keeps every column in place.
void writeFixedLine(CPStream& stream, std::string& line, [[maybe_unused]] std::size_t width, std::string_view end)
{
    assert(line.size() == width);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line += end;
    stream.WriteData(line.data(), static_cast<unsigned int>(line.size()));
}

void writeCielPC(const CPComptaEcriture& e, CPStream& stream)
{
    const double value = e.debit + e.credit;
    std::string amount = centsDigits(value);
    if (amount.size() >= 3)
        amount.insert(amount.size() - 2, 1, '.');
    fitting(amount, 13, value, "Ciel PC", e);
    const std::string mouvement = decimal(e.mouvement);

    std::string line;
    line.reserve(kCielPCWidth + 2);
    appendRight(line, std::string_view(mouvement).substr(mouvement.size() - std::min<std::size_t>(mouvement.size(), 5)),
                5);
    appendLeftAligned(line, CPComptaText(e.journal), 2);
    appendLeft(line, CPComptaDate(e.date, CPComptaDateForm::kAAAAMMJJ), 8);
    appendSpaces(line, 8);
    appendLeftAligned(line, CPComptaText(e.noPiece), 12);
    appendLeftAligned(line, CPComptaText(e.compte.numero), 11);
    appendLeftAligned(line, CPComptaToDOS(CPComptaText(e.libelle, kLeftAlignedCut)), 25);
    appendRight(line, amount, 13);
    line += creditOrDebit(e);
    appendSpaces(line, 18);
    appendLeft(line, CPComptaToDOS(CPComptaText(e.compte.intitule, 34)), 34);
    line += e.IsEnEuros() ? 'N' : 'O';
    writeFixedLine(stream, line, kCielPCWidth, "\r\n");
}

void writeCegidPRN(const CPComptaEcriture& e, CPStream& stream)
{
    const double value = e.debit + e.credit;
    const std::string amount = CPComptaMontant(value);
    fitting(amount, 12, value, "CEGID (PRN)", e);
    const std::string_view numero = CPComptaText(e.compte.numero);

    std::string line;
    line.reserve(kCegidPRNWidth + 1);
    line += numero.starts_with('6') ? "d " : numero.starts_with('7') ? "c " : "dc";
    line += ' ';
    appendLeftAligned(line, CPComptaText(e.journal), 3);
    line += ' ';
    appendLeft(line, frenchDate(e.date), 8);
    line += ' ';
    appendLeftAligned(line, numero, 9);
    line += ' ';
    appendLeft(line, CPComptaText(e.compte.intitule), 24);
    line += ' ';
    appendLeft(line, CPComptaToWindows(pieceAndLabel(e)), 25);
    line += ' ';
    appendLeft(line, decimal(e.mouvement), 5);
    appendSpaces(line, 4);
    appendRight(line, e.debit != 0 ? std::string_view(amount) : std::string_view(), 12);
    line += ' ';
    appendRight(line, e.credit != 0 ? std::string_view(amount) : std::string_view(), 12);
    writeFixedLine(stream, line, kCegidPRNWidth, "\r");
}

void writeQuadratus(const CPComptaEcriture& e, CPStream& stream)
{
    const double value = e.debit + e.credit;
    const std::string cents = centsDigits(value);
    fitting(cents, 12, value, "Quadratus", e);
    const std::string_view journal = CPComptaText(e.journal);
    const std::string_view piece = CPComptaText(e.noPiece);
    const std::string libelle = CPComptaToDOS(CPComptaText(e.libelle, 30));

    std::string line;
    line.reserve(kQuadratusWidth + 1);
    line += 'M';
    appendLeft(line, CPComptaText(e.compte.numero), 8, '0');
    appendLeft(line, journal.size() <= 2 ? journal : std::string_view(), 2);
    line += "000";
    appendLeft(line, withoutSlashes(frenchDate(e.date)), 6);
    line += ' ';
    appendLeft(line, libelle, 20);
    line += creditOrDebit(e);
    line += '+';
    appendRight(line, cents, 12, '0');
    appendSpaces(line, 8);
    line += "000000";
    appendSpaces(line, 5);
    appendLeft(line, piece, 5);
    appendSpaces(line, 20);
    appendLeft(line, piece, 8);
    appendLeft(line, CPComptaText(e.devise, 3), 3);
    appendLeft(line, journal.substr(0, 3), 3);
    appendSpaces(line, 3);
    appendLeft(line, libelle, 30);
    appendSpaces(line, 2);
    appendLeft(line, piece, 8);
    appendSpaces(line, 25);
    writeFixedLine(stream, line, kQuadratusWidth, "\r");
}

void writeCEGI(const CPComptaEcriture& e, CPStream& stream)
{
    const double value = e.debit + e.credit;
    const std::string cents = centsDigits(value);
    fitting(cents, 12, value, "CEGI", e);
    const std::string date = CPComptaDate(e.date, CPComptaDateForm::kAAAAMMJJ);
    const auto part = [&date](std::size_t position) {
        return date.empty() ? std::string_view() : std::string_view(date).substr(position, 2);
    };

    std::string line;
    line.reserve(kCEGIWidth + 2);
    line += "E ";
    appendLeft(line, part(2), 2);
    appendLeft(line, part(4), 2);
    appendLeftAligned(line, CPComptaText(e.journal), 3);
    appendLeft(line, part(6), 2);
    line += ' ';
    appendLeft(line, CPComptaText(e.compte.numero), 8, '0');
    appendSpaces(line, 11);
    appendLeft(line, CPComptaToDOS(pieceAndLabel(e)), 23);
    line += creditOrDebit(e);
    appendRight(line, cents, 12, '0');
    writeFixedLine(stream, line, kCEGIWidth, "\r\n");
}

// The separated record of Pomo, each field brought to its width first. A
// field is written as it stands, never quoted, so that every field keeps its
// width; a separator or a line end inside a text is written as a space.
class PomoStream : public CPCSVStream {
public:
    explicit PomoStream(CPStream* stream) : CPCSVStream(stream, ';', false) {}

    using CPCSVStream::WriteField;
    void WriteField(const unsigned char* text, bool endOfRecord) override
    {
        WriteFieldAsIs(CPComptaText(text), endOfRecord);
    }

    void WriteFixed(std::string_view text, short width, bool left, bool endOfRecord = false)
    {
        unsigned char field[256];
        field[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
        std::memcpy(field + 1, text.data(), field[0]);
        std::replace_if(
            field + 1, field + 1 + field[0], [](unsigned char c) { return c == ';' || c == '\r' || c == '\n'; }, ' ');
        WriteFixWidthField(field, endOfRecord, width, left, ' ');
    }
};

void writePomo(const CPComptaEcriture& e, CPStream& stream)
{
    const std::string debit = e.debit != 0 ? CPComptaMontant(e.debit, '.') : std::string();
    const std::string credit = e.credit != 0 ? CPComptaMontant(e.credit, '.') : std::string();
    fitting(debit, 15, e.debit, "Pomo", e);
    fitting(credit, 15, e.credit, "Pomo", e);

    PomoStream pomo(&stream);
    pomo.WriteFixed(CPComptaText(e.journal), 2, true);
    pomo.WriteFixed(CPComptaText(e.compte.numero), 7, true);
    pomo.WriteFixed("", 6, true);
    pomo.WriteFixed(CPComptaToWindows(pieceAndLabel(e)), 16, true);
    pomo.WriteFixed(CPComptaToWindows(CPComptaText(e.compte.intitule)), 16, true);
    pomo.WriteFixed(CPComptaDate(e.date, CPComptaDateForm::kJJ_MM_AAAA), 10, true);
    pomo.WriteFixed(debit, 15, false);
    pomo.WriteFixed(credit, 15, false, true);
}

// ---------------------------------------------------------------------------
// The expense and receipt book

void writeCielLiberalMac(const CPComptaDepenseRecette& r, CPStream& stream)
{
    // The entry type: 3 for a line whose category has no account, else 2
    // for a receipt and 1 for an expense.
    const bool numbered = r.compte.numero[0] != 0;
    const std::string_view type = !numbered ? "3" : r.montant > 0.0001 ? "2" : "1";
    const std::string gross = CPComptaMontant(std::fabs(r.montant));
    const short share = r.pourcentage;

    writeTabRecord(
        stream, kCROnly,
        {type, "0", frenchDate(r.date), CPComptaText(r.libelle), CPComptaText(r.modePaiement), CPComptaText(r.noPiece),
         CPComptaText(r.banque.numero), CPComptaText(r.banque.intitule), gross, "", "", "", "", "", ""});
    if (numbered && share > 0) {
        const double net = r.montant - r.montantTva;
        writeTabRecord(stream, kCROnly,
                       {type, "1", "", "", "", "", CPComptaText(r.compte.numero), CPComptaText(r.compte.intitule),
                        gross, CPComptaText(r.codeTva), CPComptaMontant(std::fabs(r.montantTva)), std::to_string(share),
                        CPComptaMontant(std::fabs(net * share / 100)), "", ""});
    }
    if (numbered && share < 100)
        writeTabRecord(stream, kCROnly,
                       {type, share <= 0 ? "1" : "2", "", "", "", "", CPComptaText(r.compte.numero),
                        CPComptaText(r.compte.intitule), CPComptaMontant(std::fabs(r.montant * (100 - share) / 100)),
                        "", "", std::to_string(100 - share), "", "", ""});
    if (r.tiers.numero[0] != 0)
        writeTabRecord(stream, kCROnly,
                       {type, "101", "", "", "", "", CPComptaText(r.tiers.numero), CPComptaText(r.tiers.intitule),
                        gross, "", "", "", "", "", ""});
}

void writeCielLiberalPC(const CPComptaDepenseRecette& r, CPStream& stream)
{
    const bool vat = std::fabs(r.montantTva) >= 0.0001;
    writeTabRecord(
        stream, kCROnly,
        {decimal(r.mouvement), r.montant < 0 ? "D" : "R", CPComptaDate(r.date, CPComptaDateForm::kAAAAMMJJ),
         CPComptaText(r.compte.numero), CPComptaToWindows(CPComptaText(r.libelle, 32)),
         vat ? CPComptaToWindows(CPComptaText(r.codeTva, 8)) : std::string(),
         vat ? CPComptaMontant(r.tauxTva, '.') : std::string(),
         CPComptaMontant(std::fabs(r.montant - r.montantTva), '.'), CPComptaMontant(std::fabs(r.montantTva), '.'),
         CPComptaMontant(std::fabs(r.montant), '.'), CPComptaMontant(r.pourcentage, '.'), "",
         CPComptaText(r.banque.numero), CPComptaToWindows(CPComptaText(r.modePaiement, 8)), CPComptaText(r.noPiece, 12),
         CPComptaText(r.tiers.numero), "", r.pointe ? "T" : "F", ""});
}

void writeFECLiberal(const CPComptaDepenseRecette& r, CPStream& stream)
{
    const std::string mouvement = decimal(r.mouvement);
    const std::string date = CPComptaDate(r.date, CPComptaDateForm::kAAAAMMJJ);
    // Settled on the reconciliation date when there is one.
    const std::string reglement =
        CPComptaDate(r.pointe && r.datePointe != 0 ? r.datePointe : r.date, CPComptaDateForm::kAAAAMMJJ);
    const std::string_view piece = CPComptaText(r.noPiece);
    writeTabRecord(stream, kCRLF,
                   {CPComptaText(r.journal),
                    CPComptaText(r.journal),
                    mouvement,
                    date,
                    CPComptaText(r.compte.numero),
                    CPComptaToWindows(CPComptaText(r.compte.intitule)),
                    "",
                    "",
                    piece.empty() ? mouvement : piece,
                    date,
                    CPComptaToWindows(CPComptaText(r.libelle)),
                    CPComptaMontant(r.montant < 0 ? -r.montant : 0),
                    CPComptaMontant(r.montant > 0 ? r.montant : 0),
                    "",
                    "",
                    date,
                    "",
                    "",
                    reglement,
                    "",
                    "",
                    CPComptaToWindows(CPComptaText(r.nomTiers))});
}

std::string propertyText(const CPComptaEcritureStructure& structure, const CPComptaEcriture& e, short index)
{
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&e) + offset;
    if (type == kCPDateProperty) {
        CPDate date;
        std::memcpy(&date, bytes, sizeof date);
        return frenchDate(date);
    }
    if (type == kCPNumProperty) {
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return CPComptaMontant(value);
    }
    unsigned char text[256] = {};
    structure.GetProperty(const_cast<CPComptaEcriture*>(&e), index, text);
    return std::string(CPComptaText(text));
}

// One field per chosen column: `text` of the property the column names,
// empty for a column that names none; nothing at all without a column.
template <class Text>
void writeColumns(const CPImExStructure& columns, bool windows, CPStream& stream, Text text)
{
    const CPComptaEcritureStructure structure;
    std::vector<std::string> fields;
    for (short column = 1; column <= columns.GetNbOfRubriques(); ++column) {
        unsigned char name[256] = {};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned int index = 0;
        std::string value;
        if (name[0] != 0 && structure.FindPropertyIndex(name, &index))
            value = text(structure, static_cast<short>(index));
        fields.emplace_back(windows ? CPComptaToWindows(value) : value);
    }
    if (fields.empty())
        return;
    CPTabCrStream tab(&stream, !windows);
    writeRecord(tab, fields);
}

}  // namespace

short CPExportComptaFormatNameIndex(CPExportComptaFormat format)
{
    return format < std::size(kFormatNameIndex) ? kFormatNameIndex[format] : 0;
}

unsigned char* CPGetExportComptaFormatName(CPExportComptaFormat format, unsigned char* name)
{
    if (const short index = CPExportComptaFormatNameIndex(format))
        return CPStrGet(kFormatNameList, index, name);
    return CPStrClear(name);
}

void CPComptaExportEcrituresWriteHeader(CPExportComptaFormat format, CPStream& stream, const CPImExStructure* columns)
{
    switch (format) {
        case kCPExportCielPCAnalytique:
            writeTabRecord(stream, kCRLF, {"##Transfert"});
            writeTabRecord(stream, kCRLF, {"##Section", "Mvt"});
            break;
        case kCPExportLignes: writeTabRecord(stream, kCROnly, {"#VER 2"}); break;
        case kCPExportCoala: {
            CPTabCrStream tab(&stream, kCRLF);
            writeRecord(tab, kCoalaColumns);
            break;
        }
        case kCPExportCielLiberalMac: {
            CPTabCrStream tab(&stream, kCROnly);
            writeRecord(tab, kLiberalMacColumns);
            break;
        }
        case kCPExportTexteMac:
        case kCPExportTextePC:
            if (columns && columns->ExportColumnNames())
                writeColumns(*columns, format == kCPExportTextePC, stream,
                             [](const CPComptaEcritureStructure& structure, short index) {
                                 unsigned char name[256] = {};
                                 return std::string(CPComptaText(structure.GetPropertyName(index, name)));
                             });
            break;
        case kCPExportFEC:
        case kCPExportFECLiberal: {
            CPTabCrStream tab(&stream, kCRLF);
            const bool liberal = format == kCPExportFECLiberal;
            for (std::string_view name : kFECColumns)
                tab.WriteField(name, !liberal && name == kFECColumns[std::size(kFECColumns) - 1]);
            if (liberal)
                writeRecord(tab, kFECLiberalColumns);
            break;
        }
        default: break;
    }
}

void CPComptaExportEcrituresWriteEcriture(const CPComptaEcriture& ecriture, CPExportComptaFormat format,
                                          CPStream& stream, const CPImExStructure* columns)
{
    switch (format) {
        case kCPExportCielMac: writeCielMac(ecriture, stream); break;
        case kCPExportCielPC: writeCielPC(ecriture, stream); break;
        case kCPExportCielPCAnalytique: writeCielPCAnalytique(ecriture, stream); break;
        case kCPExportEBP: writeEBP(ecriture, stream); break;
        case kCPExportCegidPRN: writeCegidPRN(ecriture, stream); break;
        case kCPExportCegidCSV:
        case kCPExportCegidAuxiliaires: writeCegid(ecriture, format == kCPExportCegidAuxiliaires, stream); break;
        case kCPExportCCMXWinner: writeCCMXWinner(ecriture, stream); break;
        case kCPExportLignes: writeLignes(ecriture, stream); break;
        case kCPExportQuadratus: writeQuadratus(ecriture, stream); break;
        case kCPExportCEGI: writeCEGI(ecriture, stream); break;
        case kCPExportCoala: writeCoala(ecriture, stream); break;
        case kCPExportPomo: writePomo(ecriture, stream); break;
        case kCPExportTexteMac:
        case kCPExportTextePC:
            if (columns)
                writeColumns(*columns, format == kCPExportTextePC, stream,
                             [&ecriture](const CPComptaEcritureStructure& structure, short index) {
                                 return propertyText(structure, ecriture, index);
                             });
            break;
        case kCPExportFEC: writeFEC(ecriture, stream); break;
        default: break;
    }
}

void CPComptaExportEcrituresWriteEcriture(const CPComptaDepenseRecette& recette, CPExportComptaFormat format,
                                          CPStream& stream, const CPImExStructure*)
{
    switch (format) {
        case kCPExportCielLiberalMac: writeCielLiberalMac(recette, stream); break;
        case kCPExportCielLiberalPC: writeCielLiberalPC(recette, stream); break;
        case kCPExportFECLiberal: writeFECLiberal(recette, stream); break;
        default: break;
    }
}

namespace {

// The side of a line: a debit unless its debit is nothing.
bool isDebitLine(double debit)
{
    return debit != 0;
}

// An amount in whole cents, rounded half away from zero on its decimals.
long long toCents(double amount)
{
    return std::llround(CPArrondi(amount, 2) * 100);
}

// The FEC's entries of `count` lines. `lineAt(n)` gives the nth line's
// booking, movement, journal, date, sides and reference amount (a
// CPComptaEcriture or a held head); `number(n, m)` puts its entry's
// number, `reference(n, a)` its reference amount rounded to the cent. An
// entry is keyed by its booking (or movement), its journal's characters
// and its local day, all held in numbers; the lines of an entry mostly
// follow one another, so a line of the entry before is placed without a
// look-up. The answer is the order of the lines to write.
template <class LineAt, class Number, class Reference>
std::vector<unsigned int> numberFECEntries(unsigned int count, LineAt lineAt, Number number, Reference reference)
{
    struct EntryKey {
        std::uint64_t journal;  // the code's length, then its characters
        std::uint32_t id;       // the booking, or without one the movement
        bool booked;
        long day;  // the local day; kNoDay for a line without date

        bool operator<(const EntryKey& other) const
        {
            return std::tie(booked, id, journal, day) < std::tie(other.booked, other.id, other.journal, other.day);
        }
        bool operator==(const EntryKey& other) const
        {
            return booked == other.booked && id == other.id && journal == other.journal && day == other.day;
        }
    };
    struct Entry {
        std::uint64_t journal;
        long day;
        unsigned int lines = 0;
    };
    constexpr long kNoDay = std::numeric_limits<long>::min();
    std::map<EntryKey, std::uint32_t> found;
    // The entries in the order of their first lines.
    std::vector<Entry> entries;
    std::vector<std::uint32_t> entryOf(count);
    std::optional<EntryKey> previous;
    std::uint32_t previousEntry = 0;
    CPDate previousDate = 0;
    long previousDay = kNoDay;
    for (unsigned int n = 1; n <= count; ++n) {
        const auto& line = lineAt(n);
        // A journal code holds at most 4 characters.
        std::uint64_t journal = line.journal[0];
        for (unsigned int at = 1; at <= std::min<unsigned int>(line.journal[0], 4); ++at)
            journal = journal << 8 | line.journal[at];
        journal = journal << 8 * (4 - std::min<unsigned int>(line.journal[0], 4));
        if (line.date != previousDate || n == 1) {
            previousDate = line.date;
            previousDay = line.date == 0 ? kNoDay : CPGetDayNumber(line.date);
        }
        const EntryKey key{journal, line.booking != 0 ? line.booking : line.mouvement, line.booking != 0, previousDay};
        if (!previous || !(*previous == key)) {
            auto at = found.find(key);
            if (at == found.end()) {
                at = found.emplace(key, static_cast<std::uint32_t>(entries.size())).first;
                entries.push_back(Entry{journal, previousDay});
            }
            previous = key;
            previousEntry = at->second;
        }
        entryOf[n - 1] = previousEntry;
        ++entries[previousEntry].lines;
    }

    // The entries by day, those of one day in the order of their first
    // lines; each journal counts its own from 1 in that order.
    std::vector<std::uint32_t> byDay(entries.size());
    std::iota(byDay.begin(), byDay.end(), 0u);
    std::stable_sort(byDay.begin(), byDay.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries[a].day < entries[b].day; });
    std::map<std::uint64_t, std::uint32_t> lastOfJournal;
    std::vector<std::uint32_t> numberOf(entries.size());
    std::vector<unsigned int> startOf(entries.size());
    unsigned int start = 0;
    for (std::uint32_t entry : byDay) {
        numberOf[entry] = ++lastOfJournal[entries[entry].journal];
        startOf[entry] = start;
        start += entries[entry].lines;
    }
    std::vector<unsigned int> order(count);
    for (unsigned int n = 1; n <= count; ++n) {
        const std::uint32_t entry = entryOf[n - 1];
        order[startOf[entry]++] = n;
        number(n, numberOf[entry]);
    }

    // The reference amounts of an entry of another currency: each line's
    // rounded to the cent, and what the rounding took from the balance put
    // back on the entry's largest line whose amount is not fixed (a charge,
    // product or VAT line; on a tie the later, the charge or product after
    // its VAT), so that a third party's and the bank's lines keep their own
    // amounts and a paid invoice leaves its third party at nothing. Only
    // an entry of fixed lines alone puts it on its largest line. A line of
    // the entry in the reference currency (one that takes a conversion's
    // cent) counts at its own amount and takes nothing.
    std::vector<long long> cents;
    for (unsigned int first = 0; first < count;) {
        const unsigned int end = first + entries[entryOf[order[first] - 1]].lines;
        cents.assign(end - first, 0);
        long long balance = 0;
        std::optional<unsigned int> largest;
        std::optional<unsigned int> largestFree;
        for (unsigned int at = first; at < end; ++at) {
            const auto& line = lineAt(order[at]);
            if (!line.enDevise)
                continue;
            long long& amount = cents[at - first] = toCents(line.montantReference);
            balance += isDebitLine(line.debit) ? amount : -amount;
            if (!largest || amount > cents[*largest - first])
                largest = at;
            if (!line.referenceFixed && (!largestFree || amount >= cents[*largestFree - first]))
                largestFree = at;
        }
        if (largestFree)
            largest = largestFree;
        if (largest) {
            for (unsigned int at = first; at < end; ++at)
                if (const auto& line = lineAt(order[at]); !line.enDevise) {
                    const long long own = toCents(line.debit + line.credit);
                    balance += isDebitLine(line.debit) ? own : -own;
                }
            if (balance != 0)
                cents[*largest - first] -= isDebitLine(lineAt(order[*largest]).debit) ? balance : -balance;
            for (unsigned int at = first; at < end; ++at)
                if (lineAt(order[at]).enDevise)
                    reference(order[at], static_cast<double>(cents[at - first]) / 100);
        }
        first = end;
    }
    return order;
}

}  // namespace

std::vector<unsigned int> CPComptaNumberFECEntries(CPArray_T<CPComptaEcriture>& ecritures)
{
    CPComptaEcriture line;
    return numberFECEntries(
        ecritures.GetNumItems(),
        [&](unsigned int n) -> const CPComptaEcriture& {
            ecritures.GetArrayItem(n, &line);
            return line;
        },
        [&](unsigned int n, std::uint32_t number) {
            ecritures.GetArrayItem(n, &line);
            line.mouvement = number;
            ecritures.SetArrayItem(n, line);
        },
        [&](unsigned int n, double amount) {
            ecritures.GetArrayItem(n, &line);
            line.montantReference = amount;
            ecritures.SetArrayItem(n, line);
        });
}

std::vector<unsigned int> CPComptaNumberFECEntries(CPComptaEcritures& ecritures)
{
    return numberFECEntries(
        ecritures.GetNumItems(), [&](unsigned int n) -> const CPComptaEcritures::Head& { return ecritures.GetHead(n); },
        [&](unsigned int n, std::uint32_t number) { ecritures.SetMouvement(n, number); },
        [&](unsigned int n, double amount) { ecritures.SetMontantReference(n, amount); });
}

void CPComptaExportEcrituresWriteEnd(CPExportComptaFormat, CPStream&, const CPImExStructure*) {}
