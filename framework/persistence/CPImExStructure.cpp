#include "framework/persistence/CPImExStructure.h"

#include "framework/persistence/CPDataStructure.h"

CPImExStructure::CPImExStructure(bool exportColumnNames)
    : mStructure(nullptr), mColumns(0), mExportColumnNames(exportColumnNames)
{
}

CPImExStructure::CPImExStructure(CPDataStructure* structure, bool exportColumnNames)
    : mStructure(structure),
      mColumns(structure ? structure->GetNbOfProperties() : 0),
      mExportColumnNames(exportColumnNames)
{
}

CPImExStructure::CPImExStructure(CPDataStructure* structure, short columns, bool exportColumnNames)
    : mStructure(structure), mColumns(columns), mExportColumnNames(exportColumnNames)
{
}

CPImExStructure::~CPImExStructure() = default;

bool CPImExStructure::ExportColumnNames() const
{
    return mExportColumnNames;
}

short CPImExStructure::GetNbOfRubriques() const
{
    return mColumns;
}

void CPImExStructure::GetRubrique(unsigned int column, unsigned char* name, bool* selected) const
{
    if (mStructure)
        mStructure->GetPropertyName(static_cast<short>(column), name);
    *selected = mColumns > 0 && column <= static_cast<unsigned int>(mColumns);
}

bool CPImExStructure::GetRubrique(const unsigned char* name, unsigned int* column, bool* selected) const
{
    bool found = mStructure && mStructure->FindPropertyIndex(name, column);
    *selected = mColumns > 0 && *column <= static_cast<unsigned int>(mColumns);
    return found;
}
