#include "framework/accounting/CPComptaExport.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/accounting/CPComptaStructures.h"
#include "framework/accounting/CPComptaTextForms.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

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

void writeFEC(const CPComptaEcriture& e, CPStream& stream)
{
    const std::string mouvement = decimal(e.mouvement);
    const std::string date = CPComptaDate(e.date, CPComptaDateForm::kAAAAMMJJ);
    const std::string_view piece = CPComptaText(e.noPiece);
    writeTabRecord(stream, kCRLF,
                   {CPComptaText(e.journal), CPComptaText(e.journal), mouvement, date, CPComptaText(e.compte.numero),
                    CPComptaToWindows(CPComptaText(e.compte.intitule)), "", "", piece.empty() ? mouvement : piece, date,
                    CPComptaToWindows(CPComptaText(e.libelle)), CPComptaMontant(e.debit), CPComptaMontant(e.credit),
                    CPComptaToWindows(CPComptaText(e.lettrage)), "", date, "", ""});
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
        case kCPExportCielPCAnalytique: writeCielPCAnalytique(ecriture, stream); break;
        case kCPExportEBP: writeEBP(ecriture, stream); break;
        case kCPExportCegidCSV:
        case kCPExportCegidAuxiliaires: writeCegid(ecriture, format == kCPExportCegidAuxiliaires, stream); break;
        case kCPExportCCMXWinner: writeCCMXWinner(ecriture, stream); break;
        case kCPExportLignes: writeLignes(ecriture, stream); break;
        case kCPExportCoala: writeCoala(ecriture, stream); break;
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

void CPComptaExportEcrituresWriteEnd(CPExportComptaFormat, CPStream&, const CPImExStructure*) {}
