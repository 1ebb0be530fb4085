#pragma once
// The statement readers as the reconciliation module calls them: a bank's
// statement file (unpacked when zipped) found in the detector chain and
// loaded by its layout's loader, or lines a download script delivered,
// appended to the account's downloaded-data file.
//
// A load is whole or nothing: on an error the data file is cut back to
// its former length, the module's lines are read again, the balance and
// the last import date are put back and the statement file stays.
// The layout loaders (LoadQIFData ...) are members: each runs over the module
// of the load under way (Module()).

#include <vector>

#include "app/account/reconciliation/ORVStatementLoader.h"
#include "app/banks/loading/ORVDetectorChain.h"

class CPStream;

class ORVBanqueLoader : public ORVStatementLoader {
public:
    explicit ORVBanqueLoader(const ORVDetectorChain& chain = ORVStatementDetectorChain());

    // True when a layout recognised the file and loaded it; false when it
    // was read as QIF by default or an error stopped the load (the user was
    // told). A statement file or archive entry over 64 MiB is refused.
    bool LoadBanqueFile(ORVCompteTel& module, const CPFileSpec& dataFile, const CPFileSpec& file, bool american,
                        bool ignored, bool askSolde) override;
    // The lines appended to the file (made when missing), then read back;
    // false after an error, which the user was told.
    bool LoadInternetData(ORVCompteTel& module, const CPFileSpec& dataFile,
                          const std::vector<CPComptaReleveItem>& lines) override;
    // The same on the data file already open; throws what the stream throws.
    void LoadInternetData(ORVCompteTel& module, CPStream& data, const std::vector<CPComptaReleveItem>& lines);

    // The module of the load under way.
    ORVCompteTel& Module() const;

private:
    const ORVDetectorChain& mChain;
    ORVCompteTel* mModule = nullptr;
};

// The loader the program installs.
ORVBanqueLoader& ORVGetBanqueLoader();
