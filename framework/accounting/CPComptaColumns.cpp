/*
 * Turns one tab-separated line of text into property values of a record described by a
 * CPDataStructure. The line is split and trimmed, then each field is matched by position to a
 * column, whose name is looked up in the structure to find the property to set. Refusals travel as
 * exceptions caught field by field, so one bad field leaves the values already set in place and
 * doesn't stop those after it.
 */
#include "framework/accounting/CPComptaColumns.h"

#include <cstring>
#include <string_view>

#include "framework/accounting/CPComptaLines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

constexpr short kColumnErrorList = 258;
constexpr short kCannotImportIndex = 7;

// Raised for a field refused before it reaches the property.
struct FieldRefused {};

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that itself contains the marker
    // can't loop forever.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

void tellCannotImport(std::string_view field, const unsigned char* column)
{
    unsigned char entry[256];
    CPStrGet(kColumnErrorList, kCannotImportIndex, entry);
    std::string message(reinterpret_cast<const char*>(entry + 1), entry[0]);
    replaceAll(message, "^1", field);
    replaceAll(message, "^2", std::string_view(reinterpret_cast<const char*>(column + 1), column[0]));
    unsigned char text[256];
    CPAlertDialog(CPSetPascalBytes(text, message));
}

void setColumnField(const CPDataStructure& structure, void* record, short index, const std::string& field)
{
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
    // A Pascal string counts its characters in one byte, hence the limit of 255. A string property
    // also spends one of its bytes on that count: with a size of 32, 31 characters pass and 32 are
    // refused.
    if (field.size() > 255 || (type == kCPPStringProperty && size > 0 && field.size() > size - 1))
        throw FieldRefused();
    if (type == kCPDateProperty) {
        // Read here, whole: a part missing is never taken from today.
        CPDate date = 0;
        // An empty field is accepted and stores the date 0.
        if (!field.empty() && !CPComptaReadDate(field, &date))
            throw FieldRefused();
        structure.SetProperty(record, index, static_cast<void*>(&date));
        return;
    }
    unsigned char text[256];
    CPSetPascalBytes(text, field);
    structure.SetProperty(record, index, text);
}

}  // namespace

void CPComptaSetColumns(const CPDataStructure& structure, void* record, const std::vector<std::string>& fields,
                        const CPImExStructure& columns)
{
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned limit.
    const std::size_t count = static_cast<std::size_t>(std::max<short>(columns.GetNbOfRubriques(), 0));
    for (std::size_t i = 0; i < fields.size() && i < count; ++i) {
        unsigned char name[256] = {};
        bool selected = false;
        // Columns are numbered from 1, fields from 0.
        columns.GetRubrique(static_cast<unsigned int>(i + 1), name, &selected);
        unsigned int index = 0;
        if (name[0] == 0 || !selected || !structure.FindPropertyIndex(name, &index))
            continue;
        try {
            setColumnField(structure, record, static_cast<short>(index), fields[i]);
        } catch (const CPException& e) {
            if (e.GetError() != 0)
                CPErrorDialog(e.GetError(), e.GetErrorStr());
            else
                tellCannotImport(fields[i], name);
        } catch (...) {
            // FieldRefused arrives here, as it isn't a CPException.
            tellCannotImport(fields[i], name);
        }
    }
}

bool CPComptaReadColumnsLine(CPStream& stream, const CPDataStructure& structure, void* record,
                             const CPImExStructure* columns)
{
    CPComptaLineReader reader(stream);
    std::string line;
    if (!reader.ReadFilledLine(line))
        return false;
    // Without columns the line is still consumed and the record stays untouched, yet the result is
    // true.
    if (columns) {
        std::vector<std::string> fields = CPComptaSplit(line, '\t');
        for (std::string& field : fields)
            field = std::string(CPComptaTrim(field));
        CPComptaSetColumns(structure, record, fields, *columns);
    }
    return true;
}
