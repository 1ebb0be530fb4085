#pragma once
// The chart of accounts exchanged with the accountant's software: one file
// of accounts (number and label) in one of the layouts of
// CPPlanComptableFormat. The "Texte PC" layout (6) carries the columns the
// user chose among the account's two properties, "No" and "Intitulé".
//
// Export: header, one WriteCompte per account, end, on a new text file; a
// write error of the stream raises the stream's exception. Import:
// ReadHeader, and when it answers true ReadCompte until it answers false,
// then ReadEnd. A line that breaks its layout raises a CPException naming
// the line and the fault; the accounts read before it stand with the caller.

#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaExport.h"

class CPStream;
class CPImExStructure;

// The entry of list 644 that names a chart layout; 0 for a code with none.
short CPPlanComptableFormatNameIndex(CPPlanComptableFormat format);
// That name into `name` (256 bytes); empty for a code with none.
unsigned char* CPGetPlanComptableFormatName(CPPlanComptableFormat format, unsigned char* name);

// Layout 6, when `columns` asks for the column names: one line of the
// properties' names. Nothing otherwise.
void CPComptaExportPlanWriteHeader(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure* columns);
// One account; a code without a layout writes nothing, and so does layout 6
// without columns.
void CPComptaExportPlanWriteCompte(const CPComptaCompte& compte, CPPlanComptableFormat format, CPStream& stream,
                                   const CPImExStructure* columns);
// Nothing: no layout has an end.
void CPComptaExportPlanWriteEnd(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure* columns);

// From the stream's start: whether the file reads in this layout (1: the
// first record has 3 tab-separated fields; 3: 2 comma-separated fields or
// more; 4 and 6: always; any other code: never). The position is left at
// the start.
bool CPComptaImportPlanReadHeader(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure* columns);
// The next account into `compte`: true when one was read, false when the
// file holds no further account. Layout 6 sets the properties its columns
// name and tells the user through the dialog service of a field it cannot
// take, then goes on with the next.
bool CPComptaImportPlanReadCompte(CPPlanComptableFormat format, CPStream& stream, CPComptaCompte& compte,
                                  const CPImExStructure* columns);
// Nothing.
void CPComptaImportPlanReadEnd(CPPlanComptableFormat format, CPStream& stream, const CPImExStructure* columns);
