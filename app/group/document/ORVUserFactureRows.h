#pragma once
// The rows of the invoices' text export, with the export's columns matched
// to the properties of the documents and of their lines once, when the
// export starts: a row then costs its fields, not a search of every
// property's name for every field. The columns and the group must outlive
// the rows; columns whose names change need new rows.

#include <vector>

#include "app/business/records/ORVFactureDataStructure.h"

class CPFormattedStream;
class CPImExStructure;
class ORVUserInterface;
class Facture;
struct LigneFacture;

class ORVFactureRowColumns {
public:
    ORVFactureRowColumns(ORVUserInterface* group, const CPImExStructure& columns);

    // One field per column, the last ending the row: the document's
    // property of the column's name, empty for an empty name or a name no
    // property has. Answers whether a column is the count of lines
    // ("Nombre lignes"), so that the line rows follow.
    bool WriteFacture(Facture& facture, CPFormattedStream& stream) const;
    // The same row for one line of a document.
    void WriteLigneFacture(LigneFacture& ligne, CPFormattedStream& stream) const;

private:
    ORVFactureDataStructure mFactures;
    ORVLigneFactureDataStructure mLignes;
    // Per column, the property of its name in each description, 0 for none.
    std::vector<unsigned int> mFactureProperties;
    std::vector<unsigned int> mLigneProperties;
    bool mCountsLines = false;
};
