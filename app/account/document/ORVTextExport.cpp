// The account's operations written as rows of a formatted text stream.

#include "app/account/document/ORVTextExport.h"

#include <algorithm>

#include "app/account/document/ORVCompteRows.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVExportFile.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

// Turns operations into text records by pairing one of three record descriptions with a column
// mapping, then handing both to ORVCompteRows. ExportAsText drives a whole export: header record
// first, then the store's operations, with split lines nested under their operation when the
// mapping calls for them. ExportToFile supplies the mapping and the stream.
constexpr short kTextExportMessagesList = 353;
constexpr short kTextExportProgress = 26;  // "Exportation d'opérations..."

}  // namespace

bool ORVTextExport::WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVOpDataStructure structure(mRecords);
    return ORVCompteRows(structure, columns).Write(&op, stream);
}

void ORVTextExport::WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVSousOpDataStructure structure(mRecords);
    ORVCompteRows(structure, columns).Write(&line, stream);
}

void ORVTextExport::WriteOpComplement(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream)
{
    // The whole operation is passed here too: this description, not the caller, makes the texts
    // those of the remainder.
    const ORVOpCompDataStructure structure(mRecords);
    ORVCompteRows(structure, columns).Write(&op, stream);
}

void ORVTextExport::WriteColumnNames(const CPImExStructure& mapping, CPFormattedStream& stream)
{
    const short columns = mapping.GetNbOfRubriques();
    if (!mapping.ExportColumnNames() || columns <= 0)
        return;
    const ORVOpDataStructure structure(mRecords);
    for (short column = 1; column <= columns; ++column) {
        unsigned char name[256] = {0};
        bool selected = false;
        // Columns count from 1, so the last one, which closes the record, is the one equal to
        // `columns`.
        mapping.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned int property = 0;
        // `name` is overwritten only when the property is found, so an unknown name stays as the
        // mapping gave it.
        if (name[0] != 0 && structure.FindPropertyIndex(name, &property))
            structure.GetPropertyName(static_cast<short>(property), name);
        stream.WriteField(name, column == columns);
    }
}

void ORVTextExport::ExportAsText(const CPImExStructure& mapping, CPFormattedStream& stream)
{
    WriteColumnNames(mapping, stream);

    CPDialDialog dial(kTextExportMessagesList, kTextExportProgress, 0, 0);
    const unsigned int total = mStore.GetNbOfOperations();
    unsigned int written = 0;
    auto advance = [&] {
        ++written;
        // Split lines count in `written` too, so the ratio can pass 100: 250 rows against a total
        // of 200 give 125, shown as 100. The 64-bit factor keeps the product from overflowing, and
        // the test above avoids a division by zero.
        if (total > 0)
            dial.SetValue(static_cast<short>(std::min<unsigned int>(100, written * 100ULL / total)));
    };
    Operation op;
    unsigned int position = 0;
    for (bool found = mStore.GetFirstOperation(&op, &position); found;
         found = mStore.GetNextOperation(&op, &position)) {
        const bool withLines = WriteOperation(op, mapping, stream);
        advance();
        if (!withLines)
            continue;
        // Split lines are looked up by the operation's number, not by `position`; `linePosition`
        // is a separate cursor, so the outer walk is not disturbed.
        const auto number = static_cast<unsigned int>(op.header.dataID);
        SousOperation line;
        unsigned int linePosition = 0;
        for (bool more = mStore.GetFirstSousOperation(number, &line, &linePosition); more;
             more = mStore.GetNextSousOperation(number, &line, &linePosition)) {
            WriteSousOperation(line, mapping, stream);
            advance();
        }
    }
    // Needed for an empty account, where `advance` never runs.
    dial.SetValue(100);
}

void ORVTextExport::ExportToFile(const CPFileSpec& file)
{
    ORVOpDataStructure structure(mRecords);
    const CPImExStructure mapping(&structure, true);
    ORVWriteTextExportFile(file, [&](CPTabCrStream& text) { ExportAsText(mapping, text); });
}
