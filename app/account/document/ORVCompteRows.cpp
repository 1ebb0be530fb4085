// Rows of a formatted text stream, one field per column of an import/export
// description, each column's value read through the record's property
// description by the column's name; the account's rows are its text
// export's (ORVTextExport).

#include "app/account/document/ORVCompteRows.h"

#include <cstring>

#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

// The property that counts an operation's split lines.
constexpr unsigned int kSousOpsNbrProperty = 23;

}  // namespace

ORVCompteRows::ORVCompteRows(const CPDataStructure& structure, const CPImExStructure& columns)
    : mStructure(&structure)
{
    const short count = columns.GetNbOfRubriques();
    for (short column = 1; column <= count; ++column) {
        Column resolved;
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), resolved.name, &selected);
        unsigned int property = 0;
        if (resolved.name[0] != 0 && structure.FindPropertyIndex(resolved.name, &property)) {
            resolved.property = static_cast<short>(property);
            resolved.found = true;
            if (property == kSousOpsNbrProperty)
                mHasSousOpsNbr = true;
        }
        mColumns.push_back(resolved);
    }
}

bool ORVCompteRows::Write(void* record, CPFormattedStream& stream) const
{
    for (std::size_t n = 0; n < mColumns.size(); ++n) {
        const Column& column = mColumns[n];
        unsigned char field[256];
        std::memcpy(field, column.name, sizeof field);
        if (column.found)
            mStructure->GetProperty(record, column.property, field);
        stream.WriteField(field, n + 1 == mColumns.size());
    }
    return mHasSousOpsNbr;
}
