/*
 * Imports payment modes from tab-separated text into an account, all or nothing.
 * ORVImportModeSetFile reads a file of limited size into memory and hands the text to
 * ORVImportModeSetText, which cuts it into fields, matches the title line to mode properties and
 * applies the following lines to a scratch copy of the modes. Once the last line has passed, the
 * touched modes are carried to the account by name. A refusal before that shows an alert and
 * returns false, so the carrying loop must stay the last step.
 */
#include "app/account/settings/ORVModeSetFile.h"

#include "app/properties/ORVModeDataStructures.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr short kModeSetFileError = 3;      // "Une erreur de fichier est intervenue !"
constexpr short kModeSetBadValue = 7;       // "Impossible d'importer ^1 dans ^2 !"
constexpr short kModeSetMissingColumn = 8;  // "Vous devez obligatoirement importer la rubrique ^1 !"
// A length-prefixed string keeps its size in one byte, hence 255 characters at most and the
// 256-byte buffers below.
constexpr std::size_t kModeSetFieldLimit = 255;

using ModeSetLine = std::vector<std::string_view>;

// The lines of the text (CR, LF or CR LF), each cut at its tabs; a last
// empty line is no line.
std::vector<ModeSetLine> SplitModeSetLines(std::string_view text)
{
    // The fields are views into `text`, not copies, so the caller's text must outlive the lines
    // returned.
    std::vector<ModeSetLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        ModeSetLine fields;
        std::size_t from = 0;
        // A line gives one field more than it has tabs: "a\t" gives "a" and "", and an empty line
        // gives a single empty field, which the import relies on to recognise it.
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        lines.push_back(std::move(fields));
        start = end + 1;
        // CR LF is one line end; without this step the LF would add an empty line after each line.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}

// `field` must hold at most 255 characters and `out` 256 bytes: a longer field would wrap the
// length byte and run past the buffer.
void ToPascal(std::string_view field, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(field.size());
    for (std::size_t i = 0; i < field.size(); ++i)
        out[i + 1] = static_cast<unsigned char>(field[i]);
}

// Fills "^1 into ^2". For a line with a wrong number of fields, the caller passes the mode's name
// and the set's name instead of a value and a column.
void AlertBadValue(const unsigned char* value, const unsigned char* column)
{
    unsigned char message[256];
    CPStrGet(kCPFrameworkErrorList, kModeSetBadValue, message);
    CPStrInsertVar(message, 1, value);
    CPStrInsertVar(message, 2, column);
    CPAlertDialog(message);
}

// An integer field is digits after an optional minus, within its type's
// range; the empty field reads 0.
bool IntegerFits(std::string_view field, unsigned int type)
{
    // Other types pass here and are left to SetProperty to accept or refuse.
    const bool integer = type == kCPEnumProperty || type == kCPShortProperty || type == kCPResIDProperty ||
                         type == kCPLongProperty;
    if (!integer || field.empty())
        return true;
    // A lone minus is refused. Eleven characters are the length of "-2147483648", so the sum below
    // cannot overflow 64 bits, and the range of the type is tested afterwards: "40000" passes for
    // a long but not for a short.
    std::size_t i = field[0] == '-' ? 1 : 0;
    if (i == field.size() || field.size() > 11)
        return false;
    std::int64_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return false;
        value = value * 10 + (field[i] - '0');
    }
    if (field[0] == '-')
        value = -value;
    switch (type) {
        case kCPEnumProperty: return value >= 0 && value <= 255;
        case kCPShortProperty:
        case kCPResIDProperty:
            return value >= std::numeric_limits<std::int16_t>::min() &&
                   value <= std::numeric_limits<std::int16_t>::max();
        case kCPLongProperty:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        default: return false;
    }
}

}  // namespace

bool ORVImportModeSetText(std::string_view text, CPResourceSet& modes, CPResourceSet& chequiers,
                          CPResourceSet& targets)
{
    const std::vector<ModeSetLine> lines = SplitModeSetLines(text);

    // The modes are made on a copy of the account's: a damaged line leaves
    // the account's untouched.
    CPMemoryResourceStorage storage;
    CPResourceSet_T<Mode> scratch(storage, 'MODE');
    CPResourceSetCopyResources(modes, scratch, false);
    // Bound to the scratch set, so SetProperty below writes to the copy and not to the account.
    ORVModeDataStructure structure(&scratch, &chequiers, &targets);

    // Property 1 is the mode's name; its title is fetched here for the missing-column alert.
    unsigned char nameColumn[256];
    structure.GetPropertyName(1, nameColumn);
    // Each column's property (0: a column of no property, passed over).
    std::vector<unsigned int> properties;
    std::size_t nameIndex = std::string_view::npos;
    if (!lines.empty()) {
        for (std::size_t c = 0; c < lines[0].size(); ++c) {
            unsigned char title[256];
            // Leaving the loop early makes `properties` shorter than the title line, which the
            // test after the loop turns into a refusal.
            if (lines[0][c].size() > kModeSetFieldLimit)
                break;
            ToPascal(lines[0][c], title);
            unsigned int property = 0;
            if (!structure.FindPropertyIndex(title, &property))
                property = 0;
            // The first name column counts; a second one is passed over with the unknown columns.
            if (property == 1 && nameIndex == std::string_view::npos)
                nameIndex = c;
            properties.push_back(property);
        }
    }
    if (nameIndex == std::string_view::npos || properties.size() != (lines.empty() ? 0 : lines[0].size())) {
        unsigned char message[256];
        CPStrGet(kCPFrameworkErrorList, kModeSetMissingColumn, message);
        CPStrInsertVar(message, 1, nameColumn);
        CPAlertDialog(message);
        return false;
    }

    // Scratch identifiers of the modes the text names, once each and in order of first appearance.
    // Modes it does not name are never written back.
    std::vector<short> touched;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const ModeSetLine& line = lines[l];
        if (line.size() == 1 && line[0].empty())
            continue;  // an empty line
        unsigned char name[256];
        ToPascal(line.size() > nameIndex && line[nameIndex].size() <= kModeSetFieldLimit ? line[nameIndex]
                                                                                        : std::string_view(),
                 name);
        // With three titles, a line of two fields stops the import. The equal counts also make
        // properties[c] valid in the loop below.
        if (line.size() != properties.size()) {
            unsigned char setName[256];
            AlertBadValue(name, modes.GetResourceSetName(setName));
            return false;
        }
        if (name[0] == 0)
            continue;  // a line without a name makes no mode
        short id = 0;
        // A name already in the set, or met on an earlier line, is updated in place and keeps the
        // values of columns the text lacks. A new mode starts from a zeroed record.
        if (scratch.ResourceExists(name)) {
            id = scratch.GetResourceID(name);
        } else {
            id = scratch.GetUniqueID();
            const Mode blank{};
            scratch.AddResource(id, name, blank, nullptr);
        }
        for (std::size_t c = 0; c < line.size(); ++c) {
            const unsigned int property = properties[c];
            if (property == 0 || property == 1)
                continue;
            unsigned char column[256];
            structure.GetPropertyName(static_cast<short>(property), column);
            unsigned char value[256];
            // The value is cut only so that the alert can show it; the import still stops.
            if (line[c].size() > kModeSetFieldLimit) {
                ToPascal(line[c].substr(0, kModeSetFieldLimit), value);
                AlertBadValue(value, column);
                return false;
            }
            ToPascal(line[c], value);
            unsigned int identifier = 0;
            unsigned int type = 0;
            int offset = 0;
            unsigned int size = 0;
            structure.GetPropertyInfos(static_cast<short>(property), &identifier, &type, &offset, &size);
            bool good = IntegerFits(line[c], type);
            if (good) {
                // An exception from SetProperty means the column refused the value. It ends in the
                // same alert as a bad integer, and the half-filled scratch set is simply dropped.
                try {
                    if (type == kCPDateProperty && line[c].empty()) {
                        // No date, as a record without one writes it.
                        CPDate none = 0;
                        structure.SetProperty(static_cast<void*>(&id), static_cast<short>(property), &none);
                    } else {
                        structure.SetProperty(static_cast<void*>(&id), static_cast<short>(property), value);
                    }
                } catch (...) {
                    good = false;
                }
            }
            if (!good) {
                AlertBadValue(value, column);
                return false;
            }
        }
        if (std::find(touched.begin(), touched.end(), id) == touched.end())
            touched.push_back(id);
    }

    // The whole file read: its modes go to the account, through the set's
    // own operations, which keep its order and tell its listeners.
    for (short id : touched) {
        Mode mode;
        unsigned char name[256];
        scratch.GetResource(id, &mode);
        scratch.GetResourceName(id, name);
        // Matched by name, since a new mode's identifier was unique in the scratch set only; the
        // account gives its own.
        if (modes.ResourceExists(name))
            modes.SetResource(modes.GetResourceID(name), &mode, sizeof mode);
        else
            modes.AddResource(modes.GetUniqueID(), name, &mode, sizeof mode, nullptr);
    }
    return true;
}

bool ORVImportModeSetFile(const CPFileSpec& file, CPResourceSet& modes, CPResourceSet& chequiers,
                          CPResourceSet& targets)
{
    // Binary mode keeps the line ends as they are and makes the measured size equal to the number
    // of bytes read.
    std::ifstream in(file.GetPath(), std::ios::binary);
    std::string text;
    if (in) {
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        // Tested before the buffer is sized, so a huge file is never loaded; a failed tellg gives
        // -1 and is refused too.
        if (size >= 0 && static_cast<unsigned long>(size) <= kORVModeSetFileLimit) {
            text.resize(static_cast<std::size_t>(size));
            in.seekg(0, std::ios::beg);
            // A read that comes up short sets the stream's fail state, so a partial text never
            // reaches the import.
            in.read(text.data(), size);
        } else {
            // Sends the refused size through the same alert as a file that would not open.
            in.setstate(std::ios::failbit);
        }
    }
    if (!in) {
        CPAlertDialog(kCPFrameworkErrorList, kModeSetFileError);
        return false;
    }
    return ORVImportModeSetText(text, modes, chequiers, targets);
}
