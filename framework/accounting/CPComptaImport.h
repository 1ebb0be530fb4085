#pragma once
// Journal entries read back from a text file made by an accounting program,
// one CPComptaEcriture a call, in one of the layouts of CPImportComptaFormat.
// Each call fills only the fields its layout carries; the others keep what
// the entry held. An entry refused leaves the entry as it was given.
//
// Order: ReadHeader; when it answers true, ReadEcriture until it answers
// false (no further entry), then ReadEnd. A line that breaks its layout
// raises a CPException naming the line and the fault; the entries read
// before it stand with the caller. Layout 5 instead tells the user through
// the dialog service of a field it cannot take and goes on.

#include "framework/accounting/CPComptaExport.h"
#include "framework/accounting/CPComptaRecords.h"

class CPStream;
class CPImExStructure;

// From the stream's start: whether the file reads in this layout (1: the
// first record has 11, 14 or 17 tab-separated fields; 3: one field; 2, 4 and
// 5: always; any other code: never). The position is left at the start.
bool CPComptaImportEcrituresReadHeader(CPImportComptaFormat format, CPStream& stream, const CPImExStructure* columns);
// The next entry into `ecriture`: true when one was read, false when the
// file holds no further entry. `columns` is read by layout 5 only.
bool CPComptaImportEcrituresReadEcriture(CPImportComptaFormat format, CPStream& stream, CPComptaEcriture& ecriture,
                                         const CPImExStructure* columns);
// Nothing.
void CPComptaImportEcrituresReadEnd(CPImportComptaFormat format, CPStream& stream, const CPImExStructure* columns);
