/*
 * Writes and reads a chart of accounts one account per call, the format code choosing the layout
 * in each exported function. CPComptaImportPlanReadHeader tries the first filled line and rewinds,
 * so that the ReadCompte calls start from the first account. Each of the line readers here makes a
 * new CPComptaLineReader, which works because the position lives in the stream. EBP texts are
 * converted to and from Windows characters and CEGI labels to and from DOS ones, while accounts in
 * memory stay in Mac Roman. Coala is written but not read.
 */
#include "framework/accounting/CPComptaPlan.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "framework/accounting/CPComptaColumns.h"
#include "framework/accounting/CPComptaLines.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/accounting/CPComptaTextForms.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPException.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

constexpr int kPlanFormatNameList = 644;
constexpr bool kPlanCROnly = true;
constexpr bool kPlanCRLF = false;
// The first byte of the array is the length, so the text may fill one byte less than its size.
constexpr std::size_t kNumeroMax = sizeof(CPComptaCompte::numero) - 1;
constexpr std::size_t kIntituleMax = sizeof(CPComptaCompte::intitule) - 1;
// 2 for "P ", 8 for the number, 1 for a space and 24 for the label.
constexpr std::size_t kCEGIPlanLineWidth = 35;

std::string planFromWindows(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(CPWinToMac(static_cast<unsigned char>(c)));
    return text;
}

std::string planFromDOS(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(CPDOSToMac(static_cast<unsigned char>(c)));
    return text;
}

void writePlanTabRecord(CPStream& stream, bool crOnly, const std::vector<std::string>& fields)
{
    CPTabCrStream tab(&stream, crOnly);
    // The flag is true on the last field, which closes the record.
    for (std::size_t i = 0; i < fields.size(); ++i)
        tab.WriteField(std::string_view(fields[i]), i + 1 == fields.size());
}

void writeEBPPlan(const CPComptaCompte& compte, CPStream& stream)
{
    CPCSVStream csv(&stream, ',', false);
    csv.WriteField(std::string_view(CPComptaToWindows(CPComptaText(compte.numero))), false);
    csv.WriteField(std::string_view(CPComptaToWindows(CPComptaText(compte.intitule))), false);
    // Eight empty fields follow the number and the label, which makes ten in the record; the
    // eighth closes it.
    for (int i = 1; i <= 8; ++i)
        csv.WriteField(std::string_view(), i == 8);
}

void writeCEGIPlan(const CPComptaCompte& compte, CPStream& stream)
{
    std::string numero(CPComptaText(compte.numero, 31));
    // A short number is filled with zeros on the right, "411" becoming "41100000", and one beyond
    // 8 characters is cut below. readCEGIPlan does not take the zeros off again, so "411" comes
    // back as "41100000".
    numero.resize(std::max<std::size_t>(numero.size(), 8), '0');
    std::string intitule(CPComptaText(compte.intitule, 31));
    // The label is filled to at least 24 characters before the conversion and cut to 24 after it,
    // so the width is counted in DOS bytes.
    intitule.resize(std::max<std::size_t>(intitule.size(), 24), ' ');
    std::string line = "P " + numero.substr(0, 8) + " " + CPComptaToDOS(intitule).substr(0, 24);
    // A line end inside a text would end the line early.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    // Added after the replacement above, which would otherwise turn this line end into spaces too.
    line += "\r\n";
    stream.WriteData(line.data(), static_cast<unsigned int>(line.size()));
}

// One field per column: the text of the property the column names, empty
// for a column that names none.
void writePlanColumns(const CPComptaCompte& compte, const CPImExStructure& columns, CPStream& stream, bool names)
{
    const CPComptaCompteStructure structure;
    std::vector<std::string> fields;
    for (short column = 1; column <= columns.GetNbOfRubriques(); ++column) {
        unsigned char name[256] = {};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned int index = 0;
        unsigned char text[256] = {};
        // The link between a column and a property is the name alone: the index is looked up in
        // the account's structure at each call.
        if (name[0] != 0 && structure.FindPropertyIndex(name, &index)) {
            // Names and values come from the same walk over the columns, which keeps the heading
            // line aligned with the account lines.
            if (names)
                structure.GetPropertyName(static_cast<short>(index), text);
            else
                structure.GetProperty(const_cast<CPComptaCompte*>(&compte), static_cast<short>(index), text);
        }
        // A field is added even when nothing was found, so that the columns after it keep their
        // places.
        fields.emplace_back(CPComptaText(text));
    }
    if (!fields.empty())
        writePlanTabRecord(stream, kPlanCROnly, fields);
}

// The fields of one line under the CSV rules: a field between double quotes
// may hold the separator, and a doubled quote inside it stands for one.
std::vector<std::string> splitSeparatedLine(const CPComptaLineReader& reader, std::string_view line, char separator)
{
    std::vector<std::string> fields(1);
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::string& field = fields.back();
        // A quote opens a quoted field only as its first character; further on in a bare field it
        // is kept as plain text.
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= line.size())
                    reader.Fail("un guillemet n'est pas fermé.");
                if (line[pos] == '"') {
                    // In "a""b" the two inner quotes add one quote and the field goes on, giving
                    // a"b; a quote followed by anything else closes the field.
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += line[pos++];
            }
            // Only a separator or the end of the line may follow the closing quote, so "ab"c is a
            // fault.
            if (pos < line.size() && line[pos] != separator)
                reader.Fail("du texte suit un guillemet fermant.");
        } else {
            while (pos < line.size() && line[pos] != separator)
                field += line[pos++];
        }
        if (pos >= line.size())
            break;
        ++pos;  // the separator
        // A separator opens a new field even at the end of the line: a,b, gives three fields, the
        // last one empty.
        fields.emplace_back();
    }
    return fields;
}

// A number or a label longer than its field keeps its first characters,
// as the chart formats read them.
void setPlanNumero(CPComptaCompte& compte, std::string_view numero)
{
    unsigned char text[256];
    compte.SetNumero(CPSetPascalBytes(text, numero.substr(0, kNumeroMax)));
}

void setPlanIntitule(CPComptaCompte& compte, std::string_view intitule)
{
    unsigned char text[256];
    compte.SetIntitule(CPSetPascalBytes(text, intitule.substr(0, kIntituleMax)));
}

std::string planFieldCount(std::size_t count, std::string_view expected)
{
    return std::to_string(count) + (count > 1 ? " champs" : " champ") + " au lieu de " + std::string(expected) + ".";
}

bool readCielMacPlan(CPStream& stream, CPComptaCompte& compte)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    const std::vector<std::string> fields = CPComptaSplit(line, '\t');
    // Exactly three fields are asked for, and the first is ignored; the export leaves it empty.
    if (fields.size() != 3)
        reader.Fail(planFieldCount(fields.size(), "3"));
    setPlanNumero(compte, fields[1]);
    setPlanIntitule(compte, fields[2]);
    return true;
}

bool readEBPPlan(CPStream& stream, CPComptaCompte& compte)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    const std::vector<std::string> fields = splitSeparatedLine(reader, line, ',');
    // Fields after the second are ignored, such as the eight empty ones that writeEBPPlan adds.
    if (fields.size() < 2)
        reader.Fail(planFieldCount(fields.size(), "2 au moins"));
    setPlanNumero(compte, planFromWindows(fields[0]));
    setPlanIntitule(compte, planFromWindows(fields[1]));
    return true;
}

bool readCEGIPlan(CPStream& stream, CPComptaCompte& compte)
{
    CPComptaLineReader reader(stream);
    std::string line;
    // Filled lines that do not begin with 'P' are passed over, so a file without such a line gives
    // no account and no fault.
    while (reader.ReadFilledLine(line)) {
        if (line[0] != 'P')
            continue;
        // Checked before the columns are cut out: the label ends at byte 34, counted from 0. A
        // longer line is accepted and its excess ignored.
        if (line.size() < kCEGIPlanLineWidth)
            reader.Fail("la ligne « P » a " + std::to_string(line.size()) + " caractères au lieu de " +
                        std::to_string(kCEGIPlanLineWidth) + ".");
        setPlanNumero(compte, CPComptaTrimEnd(std::string_view(line).substr(2, 8)));
        // The label starts at byte 11, after the space at byte 10. The spaces that filled its
        // column are taken off the end; leading ones stay.
        setPlanIntitule(compte, planFromDOS(std::string(CPComptaTrimEnd(std::string_view(line).substr(11, 24)))));
        return true;
    }
    return false;
}

// The fields of the first record that holds any; 0 for an empty file.
template <class Split>
std::size_t firstPlanFieldCount(CPStream& stream, Split split)
{
    // Rewound before and after the trial, so the answer does not depend on where the stream stood
    // and the line tried is read again as data.
    stream.SetMarker(0, kCPFromStart);
    CPComptaLineReader reader(stream);
    std::string line;
    std::size_t count = 0;
    try {
        if (reader.ReadFilledLine(line))
            count = split(reader, line).size();
    } catch (const CPException&) {
        // A fault here, such as an unclosed quote, means that the file is not in this layout. It
        // becomes a count of 0, which both callers refuse, instead of an exception.
        count = 0;
    }
    stream.SetMarker(0, kCPFromStart);
    return count;
}

}  // namespace

short CPPlanComptableFormatNameIndex(CPPlanComptableFormat format)
{
    switch (format) {
        case kCPPlanCielMac: return 1;
        case kCPPlanEBP: return 4;
        case kCPPlanCEGI: return 10;
        case kCPPlanCoala: return 13;
        case kCPPlanTextePC: return 16;
        default: return 0;
    }
}

unsigned char* CPGetPlanComptableFormatName(CPPlanComptableFormat format, unsigned char* name)
{
    // Index 0 marks a code without a name, for which the list is not consulted.
    if (const short index = CPPlanComptableFormatNameIndex(format))
        return CPStrGet(kPlanFormatNameList, index, name);
    return CPStrClear(name);
}

void CPComptaExportPlanWriteHeader(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure* columns)
{
    // A default account is enough, since with `names` true only property names are written.
    if (format == kCPPlanTextePC && columns && columns->ExportColumnNames())
        writePlanColumns(CPComptaCompte(), *columns, stream, true);
}

void CPComptaExportPlanWriteCompte(const CPComptaCompte& compte, CPPlanComptableFormat format, CPStream& stream,
                                   const CPImExStructure* columns)
{
    switch (format) {
        case kCPPlanCielMac:
            // The empty first field puts the number and the label second and third, where
            // readCielMacPlan takes them.
            writePlanTabRecord(
                stream, kPlanCROnly,
                {std::string(), std::string(CPComptaText(compte.numero)), std::string(CPComptaText(compte.intitule))});
            break;
        case kCPPlanEBP: writeEBPPlan(compte, stream); break;
        case kCPPlanCEGI: writeCEGIPlan(compte, stream); break;
        case kCPPlanCoala:
            writePlanTabRecord(
                stream, kPlanCRLF,
                {std::string(CPComptaText(compte.numero)), std::string(CPComptaText(compte.intitule, 40))});
            break;
        case kCPPlanTextePC:
            if (columns)
                writePlanColumns(compte, *columns, stream, false);
            break;
        default: break;
    }
}

void CPComptaExportPlanWriteEnd(CPPlanComptableFormat, CPStream&, const CPImExStructure*) {}

bool CPComptaImportPlanReadHeader(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure*)
{
    // Needed for the layouts accepted without a trial as well, since firstPlanFieldCount does not
    // run for them.
    stream.SetMarker(0, kCPFromStart);
    switch (format) {
        case kCPPlanCielMac:
            return firstPlanFieldCount(stream, [](const CPComptaLineReader&, const std::string& line) {
                       return CPComptaSplit(line, '\t');
                   }) == 3;
        case kCPPlanEBP:
            return firstPlanFieldCount(stream, [](const CPComptaLineReader& reader, const std::string& line) {
                       return splitSeparatedLine(reader, line, ',');
                   }) >= 2;
        case kCPPlanCEGI:
        // Accepted without looking at the content; a badly formed "P" line comes to light in
        // CPComptaImportPlanReadCompte.
        case kCPPlanTextePC: return true;
        // Coala ends here, having no reader.
        default: return false;
    }
}

bool CPComptaImportPlanReadCompte(CPPlanComptableFormat format, CPStream& stream, CPComptaCompte& compte,
                                  const CPImExStructure* columns)
{
    switch (format) {
        case kCPPlanCielMac: return readCielMacPlan(stream, compte);
        case kCPPlanEBP: return readEBPPlan(stream, compte);
        case kCPPlanCEGI: return readCEGIPlan(stream, compte);
        case kCPPlanTextePC: return CPComptaReadColumnsLine(stream, CPComptaCompteStructure(), &compte, columns);
        default: return false;
    }
}

void CPComptaImportPlanReadEnd(CPPlanComptableFormat, CPStream&, const CPImExStructure*) {}
