// The rows of the invoices' text export: one row per invoice and, when the
// columns count its lines, one row per line right after it, every row with
// one field per column.

#include "app/group/document/ORVUserFactureRows.h"

#include "app/group/document/ORVUserPreferences.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVFactureObject.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"

namespace {

// The property that counts an invoice's lines ("Nombre lignes").
constexpr unsigned int kNombreLignesProperty = 61;

// The property of each column's name in `structure`, 0 for an empty name
// or a name no property has.
std::vector<unsigned int> ColumnProperties(const CPDataStructure& structure, const CPImExStructure& columns)
{
    const short count = columns.GetNbOfRubriques();
    std::vector<unsigned int> properties(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    for (short column = 1; column <= count; ++column) {
        unsigned char name[256] = {0};
        bool selected = false;
        columns.GetRubrique(static_cast<unsigned int>(column), name, &selected);
        unsigned int property = 0;
        if (name[0] != 0 && structure.FindPropertyIndex(name, &property))
            properties[static_cast<std::size_t>(column - 1)] = property;
    }
    return properties;
}

void WriteRow(const CPDataStructure& structure, void* record, const std::vector<unsigned int>& properties,
              CPFormattedStream& stream)
{
    const std::size_t count = properties.size();
    for (std::size_t column = 0; column < count; ++column) {
        unsigned char field[256] = {0};
        if (properties[column] != 0)
            structure.GetProperty(record, static_cast<short>(properties[column]), field);
        stream.WriteField(field, column + 1 == count);
    }
}

}  // namespace

ORVFactureRowColumns::ORVFactureRowColumns(ORVUserInterface* group, const CPImExStructure& columns)
    : mFactures(group),
      mLignes(group),
      mFactureProperties(ColumnProperties(mFactures, columns)),
      mLigneProperties(ColumnProperties(mLignes, columns))
{
    for (const unsigned int property : mFactureProperties)
        if (property == kNombreLignesProperty)
            mCountsLines = true;
}

bool ORVFactureRowColumns::WriteFacture(Facture& facture, CPFormattedStream& stream) const
{
    WriteRow(mFactures, &facture, mFactureProperties, stream);
    return mCountsLines;
}

void ORVFactureRowColumns::WriteLigneFacture(LigneFacture& ligne, CPFormattedStream& stream) const
{
    WriteRow(mLignes, &ligne, mLigneProperties, stream);
}

// One row alone matches its columns for itself; an export of many rows
// keeps one ORVFactureRowColumns for all of them.

bool ORVUserPreferences::WriteFacture(Facture& facture, const CPImExStructure& columns, CPFormattedStream& stream)
{
    return ORVFactureRowColumns(&AsUserDocument(), columns).WriteFacture(facture, stream);
}

void ORVUserPreferences::WriteLigneFacture(LigneFacture& ligne, const CPImExStructure& columns,
                                           CPFormattedStream& stream)
{
    ORVFactureRowColumns(&AsUserDocument(), columns).WriteLigneFacture(ligne, stream);
}
