#pragma once
// The reader of a closed account file ('CPT3'), opened for reading only:
// the header's currency, opening balance and sums, the operations and split
// lines of its history and live areas up to the end block, and six of its
// reference lists, read over the file's own resource fork.

#include <memory>

#include "app/account/interchange/ORVCompteReader.h"
#include "app/files/ORV3CompteBlocWalk.h"
#include "platform/services/MacFileStream.h"
#include "platform/services/MacResourceStorage.h"

class ORV3CompteReader : public ORVCompteReader, public MacResourceStorage {
public:
    // Opens the data fork, and the resource fork when there is one, for
    // reading and makes the sets; a missing or unreadable file throws the
    // stream's error.
    explicit ORV3CompteReader(CPFileSpec& file);
    // The sets go, then the file closes.
    ~ORV3CompteReader() override;
    ORV3CompteReader(const ORV3CompteReader&) = delete;
    ORV3CompteReader& operator=(const ORV3CompteReader&) = delete;

    // Each reads the header block again and checks it (marker, type,
    // version): 351/8 or 351/11 otherwise.
    DeviseCode GetDevise() override;
    void GetReportValues(MontantSet* values) override;
    void GetSumValues(MontantSet* values) override;

    // The first reads the data fork; the others walk what it read.
    bool GetFirstOperation(Operation* op, unsigned int* position) override;
    bool GetNextOperation(Operation* op, unsigned int* position) override;
    bool GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override;
    bool GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition) override;

    CPResourceSet& GetCategories() override;
    CPResourceSet& GetAffectations() override;
    CPResourceSet& GetModes() override;
    CPResourceSet& GetTitres() override;
    CPResourceSet& GetAffaires() override;
    CPResourceSet& GetTiers() override;

private:
    ORV3CompteInfos ReadInfos();

    CMacFileStream mStream;
    ORV3CompteBlocWalk mWalk;
    bool mLoaded = false;
    struct Sets;
    std::unique_ptr<Sets> mSets;
};
