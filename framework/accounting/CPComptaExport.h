#pragma once
// Journal entries written for the accountant's software. The first byte of
// an account's accounting-export settings is the format code; the formats'
// names are entries of string list 644, whose order is not the codes'.
//
// The writers are called in the order header, one call per entry, end, on
// a new text file. Each call writes straight to the stream and keeps
// nothing between calls; a write error of the stream raises the stream's
// exception to the caller.

#include <vector>

#include "framework/accounting/CPComptaEcritures.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPCollections.h"

class CPStream;
class CPImExStructure;

using CPExportComptaFormat = unsigned char;  // 0: none chosen
enum : CPExportComptaFormat {
    kCPExportCielMac = 1,
    kCPExportCielPC = 2,
    kCPExportCielPCAnalytique = 3,
    kCPExportEBP = 4,
    kCPExportCegidPRN = 5,
    kCPExportCegidCSV = 6,
    kCPExportCegidAuxiliaires = 7,
    kCPExportCCMXWinner = 8,
    kCPExportLignes = 9,  // one value a line; named as CCMX Winner
    kCPExportQuadratus = 10,
    kCPExportCEGI = 11,
    kCPExportCoala = 12,
    kCPExportPomo = 13,
    kCPExportCielLiberalMac = 14,
    kCPExportCielLiberalPC = 15,
    kCPExportTexteMac = 16,
    kCPExportTextePC = 17,
    kCPExportFEC = 18,
    kCPExportFECLiberal = 19,
};

// The layouts of a chart-of-accounts file: the first byte of the chart
// options of the accounting-import and export settings. There is no code 2;
// the "Coala" layout is written and never read.
using CPPlanComptableFormat = unsigned char;
enum : CPPlanComptableFormat {
    kCPPlanCielMac = 1,
    kCPPlanEBP = 3,
    kCPPlanCEGI = 4,
    kCPPlanCoala = 5,
    kCPPlanTextePC = 6,  // the columns chosen by the user
};

// The layouts of a journal-entry file read back: the first byte of the
// import options.
using CPImportComptaFormat = unsigned char;
enum : CPImportComptaFormat {
    kCPImportTab = 1,     // tab records of 11, 14 or 17 fields
    kCPImportCielPC = 2,  // the fixed-width line written by the Ciel PC export
    kCPImportLignes = 3,  // one value a line, each record opened by "#ECG"
    kCPImportCEGI = 4,    // fixed-width lines beginning with "E"
    kCPImportTexte = 5,   // the columns chosen by the user
};

// The entry of list 644 that names a format; 0 for a code with none.
short CPExportComptaFormatNameIndex(CPExportComptaFormat format);
// That name into `name` (256 bytes); empty for a code with none.
unsigned char* CPGetExportComptaFormatName(CPExportComptaFormat format, unsigned char* name);

// The format's header, for the formats that have one. `columns` gives the
// chosen columns of the text formats (16, 17) and may be null.
void CPComptaExportEcrituresWriteHeader(CPExportComptaFormat format, CPStream& stream, const CPImExStructure* columns);
// The record of one entry. The text formats write nothing without columns;
// the expense and receipt book formats (14, 15, 19) are written from book
// lines by the overload below; 0 and codes above 19 write nothing. The
// fixed-width formats (2, 5, 10, 11, 13) raise a CPException naming the
// format and the entry, and write nothing of it, when its amount does not
// fit its column.
void CPComptaExportEcrituresWriteEcriture(const CPComptaEcriture& ecriture, CPExportComptaFormat format,
                                          CPStream& stream, const CPImExStructure* columns);
// The lines of one record of the expense and receipt book, for the formats
// 14, 15 and 19; any other code writes nothing. `columns` is not used.
void CPComptaExportEcrituresWriteEcriture(const CPComptaDepenseRecette& recette, CPExportComptaFormat format,
                                          CPStream& stream, const CPImExStructure* columns);
// The FEC's entries, made ready before the lines are written: the lines
// of one booking in one journal on one day form an entry (JournalCode,
// EcritureNum) that balances, and each journal numbers its entries from 1
// in date order, the entries of a day in the order of their first lines
// (a line without booking counts by its own movement number); the numbers
// go into the lines' `mouvement`. The reference amounts of the lines of
// another currency are rounded to the cent, an entry's rounding
// difference put on its largest line whose reference is not fixed (else
// on its largest line) so that it still balances. The
// answer is the order to write the lines in (positions counted from 1):
// entry after entry by date, then as gathered, each entry's lines
// together and as gathered. The other formats keep the movement numbers
// and the order the lines were made with.
std::vector<unsigned int> CPComptaNumberFECEntries(CPArray_T<CPComptaEcriture>& ecritures);
std::vector<unsigned int> CPComptaNumberFECEntries(CPComptaEcritures& ecritures);
// Nothing: no format has an end.
void CPComptaExportEcrituresWriteEnd(CPExportComptaFormat format, CPStream& stream, const CPImExStructure* columns);
