// The rows of the invoices' text export: one row per invoice and, when the
// columns count its lines, one row per line right after it, every row with
// one field per column.

#include <cstring>

#include "app/business/records/ORVFactureDataStructure.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFactureObject.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

// The property that counts an invoice's lines ("Nombre lignes").
constexpr unsigned int kNombreLignesProperty = 61;

// One field per column, the last ending the row: the record's property of
// the column's name, empty for an empty name or a name no property has.
// Answers whether a column is the count of lines.
bool WriteRow(const CPDataStructure& structure, void* record, const CPImExStructure& columns,
              CPFormattedStream& stream)
{
    bool hasLines = false;
    const short count = columns.GetNbOfRubriques();
    for (short column = 1; column <= count; ++column) {
        unsigned char name[256] = {0};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned char field[256] = {0};
        unsigned int property = 0;
        if (name[0] != 0 && structure.FindPropertyIndex(name, &property)) {
            structure.GetProperty(record, static_cast<short>(property), field);
            if (property == kNombreLignesProperty)
                hasLines = true;
        }
        stream.WriteField(field, column == count);
    }
    return hasLines;
}

}  // namespace

bool ORVUserPreferences::WriteFacture(Facture& facture, const CPImExStructure& columns, CPFormattedStream& stream)
{
    const ORVFactureDataStructure structure(this);
    return WriteRow(structure, &facture, columns, stream);
}

void ORVUserPreferences::WriteLigneFacture(LigneFacture& ligne, const CPImExStructure& columns,
                                           CPFormattedStream& stream)
{
    const ORVLigneFactureDataStructure structure(this);
    WriteRow(structure, &ligne, columns, stream);
}
