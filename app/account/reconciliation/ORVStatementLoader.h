#pragma once
// The statement readers, as the reconciliation module asks them to load a
// bank statement into an account's downloaded data. The readers live above
// this folder and install themselves at start-up; tests install a double.
// While they load, they call back into the module through its public
// operations: the card numbers, BeforeLoadingEncoursCarte and
// CanLoadEncoursCarte for card lines, DoUserSetSolde for the bank balance,
// SaveData / ReadData / LoadData around the lines they append.

#include <vector>

#include "framework/accounting/CPComptaRecords.h"

class CPFileSpec;
class ORVCompteTel;

class ORVStatementLoader {
public:
    virtual ~ORVStatementLoader() = default;

    // Reads the statement `file` (whatever its format; a zip file is
    // unpacked first) and appends its lines to `dataFile`, the module's
    // downloaded-data file. `american`: month-first dates for a file that
    // no reader recognises and that is read as QIF; `askSolde`: the readers
    // may ask for the bank balance. True when the lines were loaded; false
    // when the file could not be read, after the reader told the user why.
    virtual bool LoadBanqueFile(ORVCompteTel& module, const CPFileSpec& dataFile, const CPFileSpec& file, bool american,
                                bool ignored, bool askSolde) = 0;
    // Appends lines already read (a download script's) to `dataFile`; the
    // same answer.
    virtual bool LoadInternetData(ORVCompteTel& module, const CPFileSpec& dataFile,
                                  const std::vector<CPComptaReleveItem>& lines) = 0;
};

// Installs `loader` (not owned; null removes it) and returns the previous one.
ORVStatementLoader* ORVSetStatementLoader(ORVStatementLoader* loader);
// The installed loader, or null.
ORVStatementLoader* ORVGetStatementLoader();
