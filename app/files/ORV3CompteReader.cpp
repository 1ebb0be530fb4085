/*
 * Reads an account file without opening it as a document. The constructor opens the forks and
 * builds the reference lists over this object's own resource storage. Header values are read
 * afresh at each request, whereas operations and split lines come from a walk loaded once and then
 * followed in memory. A walk starts with one of the First methods; the Next methods give false
 * until something has been loaded.
 */
#include "app/files/ORV3CompteReader.h"

#include "app/account/datasets/ORVCompteResourceSets.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/records/ORVUserTiers.h"

// All six sets keep to one storage, the reader itself, so they must go before it does.
struct ORV3CompteReader::Sets {
    explicit Sets(CPResourceStorage& storage)
        : categories(storage),
          affectations(storage),
          modes(storage),
          titres(storage),
          affaires(storage),
          tiers(storage)
    {
    }
    ORVCompteReaderCategoriesSet categories;
    ORVCompteReaderAffectationsSet affectations;
    ORVCompteReaderModesSet modes;
    ORVCompteReaderTitresSet titres;
    ORVCompteReaderAffairesSet affaires;
    ORVCompteReaderTiersSet tiers;
};

ORV3CompteReader::ORV3CompteReader(CPFileSpec& file) : mStream(file)
{
    mStream.Open(kCPReadAccess);
    try {
        // A file kept without its resource fork still gives its header and
        // operations; its lists then fail when they are read.
        if (mStream.HasResources(true))
            SetResRefnum(mStream.OpenResources(kCPReadAccess));
        // Built after the resource number is set, so that the sets start on an open fork when
        // there is one.
        mSets = std::make_unique<Sets>(*this);
    } catch (...) {
        // The stream closes what it opened as it goes.
        SetResRefnum(kNoResourceFile);
        throw;
    }
}

ORV3CompteReader::~ORV3CompteReader()
{
    // The sets go first, while the storage still has its resource number.
    mSets.reset();
    // The stream closes both forks after; nothing was written to lose.
    SetResRefnum(kNoResourceFile);
}

ORV3CompteInfos ORV3CompteReader::ReadInfos()
{
    const ORV3CompteInfos infos = ORV3ReadHeaderBloc(mStream);
    // Throws before any caller assigns its result, so a refused header leaves the caller's values
    // as they were.
    ORV3CheckCompteInfos(infos);
    return infos;
}

DeviseCode ORV3CompteReader::GetDevise()
{
    return ReadInfos().devise;
}

void ORV3CompteReader::GetReportValues(MontantSet* values)
{
    *values = ReadInfos().report;
}

void ORV3CompteReader::GetSumValues(MontantSet* values)
{
    *values = ReadInfos().total;
}

bool ORV3CompteReader::GetFirstOperation(Operation* op, unsigned int* position)
{
    // Loads again at each call, so starting over rereads the file.
    mWalk.Load(mStream);
    mLoaded = true;
    return mWalk.FirstOperation(op, position);
}

bool ORV3CompteReader::GetNextOperation(Operation* op, unsigned int* position)
{
    return mLoaded && mWalk.NextOperation(op, position);
}

bool ORV3CompteReader::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    // Loads only when needed: asking for split lines during a walk of the operations does not
    // reload the file.
    if (!mLoaded) {
        mWalk.Load(mStream);
        mLoaded = true;
    }
    return mWalk.FirstSousOperation(opNumber, line, linePosition);
}

bool ORV3CompteReader::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mLoaded && mWalk.NextSousOperation(opNumber, line, linePosition);
}

CPResourceSet& ORV3CompteReader::GetCategories()
{
    // The reference is good only as long as the reader lives; the same holds for the other lists.
    return mSets->categories;
}
CPResourceSet& ORV3CompteReader::GetAffectations()
{
    return mSets->affectations;
}
CPResourceSet& ORV3CompteReader::GetModes()
{
    return mSets->modes;
}
CPResourceSet& ORV3CompteReader::GetTitres()
{
    return mSets->titres;
}
CPResourceSet& ORV3CompteReader::GetAffaires()
{
    return mSets->affaires;
}
CPResourceSet& ORV3CompteReader::GetTiers()
{
    return mSets->tiers;
}
