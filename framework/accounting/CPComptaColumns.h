#pragma once
// The column formats of the accountant's files read back: the fields of one
// line set the record's properties that the user's columns name.

#include <string>
#include <vector>

class CPDataStructure;
class CPImExStructure;
class CPStream;

// Field i sets the property that column i names, when the column is chosen
// and names a property of `structure`. A field the property cannot take (a
// date that is not a whole day/month/year, a number that does not read, a
// text longer than the property holds) is left out after telling the user:
// a CPException with a code through the error dialog, anything else
// through the alert "Impossible d'importer ^1 dans ^2 !" (list 258, entry
// 7); the next field is read.
void CPComptaSetColumns(const CPDataStructure& structure, void* record, const std::vector<std::string>& fields,
                        const CPImExStructure& columns);

// Reads the next line that is not empty from `stream` and, given the
// user's columns, sets `record` from its tab-separated fields as above.
// False at the end of the data.
bool CPComptaReadColumnsLine(CPStream& stream, const CPDataStructure& structure, void* record,
                             const CPImExStructure* columns);
