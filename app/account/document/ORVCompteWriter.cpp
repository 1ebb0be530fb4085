// Operations, split lines and operation complements written as rows of a
// formatted text stream, one field per column of an import/export
// description, each column's value read through the record's property
// description by the column's name.

#include "app/account/document/ORVCompte.h"
#include "app/properties/ORVOpDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

// The property that counts an operation's split lines.
constexpr unsigned int kSousOpsNbrProperty = 23;

// Writes the record's row; true when a column is the split-line count.
bool WriteRow(const CPDataStructure& structure, void* record, const CPImExStructure& columns, CPFormattedStream& stream)
{
    bool hasSousOpsNbr = false;
    const short count = columns.GetNbOfRubriques();
    for (short column = 1; column <= count; ++column) {
        unsigned char field[256] = {0};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), field, &selected);
        unsigned int property = 0;
        if (field[0] != 0 && structure.FindPropertyIndex(field, &property)) {
            structure.GetProperty(record, static_cast<short>(property), field);
            if (property == kSousOpsNbrProperty)
                hasSousOpsNbr = true;
        }
        stream.WriteField(field, column == count);
    }
    return hasSousOpsNbr;
}

}  // namespace

bool ORVCompte::WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVOpDataStructure structure(AsCompteInterface());
    return WriteRow(structure, &op, columns, stream);
}

void ORVCompte::WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVSousOpDataStructure structure(AsCompteInterface());
    WriteRow(structure, &line, columns, stream);
}

void ORVCompte::WriteOpComplement(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVOpCompDataStructure structure(AsCompteInterface());
    WriteRow(structure, &op, columns, stream);
}
