#include "app/account/interchange/ORVCompteCopyMaker.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/application/ORVCopySteps.h"
#include "app/account/document/ORVCompte.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr short kCopyMessages = 351;
constexpr short kCopyProblem = 31;
constexpr DeviseCode kEuro = ORVDeviseCode("EUR");

// Units of `code` per euro; false when the code has no fixed euro rate.
bool EuroRate(DeviseCode code, double* rate)
{
    if (code == kEuro) {
        *rate = 1;
        return true;
    }
    return CPIsDeviseZoneEuro(code, rate);
}

}  // namespace

ORVCompteCopyMaker::ORVCompteCopyMaker(ORVCompte& source, CPDialDialog* progress) : mSource(source), mProgress(progress)
{
}

ORVCompteCopyMaker::~ORVCompteCopyMaker() = default;

void ORVCompteCopyMaker::Progress(short value)
{
    if (mProgress)
        mProgress->SetValue(value);
}

void ORVCompteCopyMaker::Copy(ORVCompte& target, unsigned int devise, unsigned int)
{
    mTarget = &target;
    mDevise = devise;
    ORVRunCopySteps([&] {
        // An unknown rate is refused before anything is written.
        ConvertToDevise(0);
        CopyPrefs();
        CopyInfos();
        Progress(10);
        CopyResources();
        Progress(30);
        CopyOperations();
        Progress(100);
    });
}

double ORVCompteCopyMaker::ConvertToDevise(double amount) const
{
    const DeviseCode from = mSource.GetCompteDevise();
    if (mDevise == 0 || mDevise == from)
        return amount;
    double fromRate = 0;
    double toRate = 0;
    if (!EuroRate(from, &fromRate) || !EuroRate(mDevise, &toRate))
        throw CPException(kCopyMessages, kCopyProblem);
    return amount / fromRate * toRate;
}

void ORVCompteCopyMaker::CopyPrefs()
{
    CPResourceSetCopyResources(mSource.GetPreferences(), mTarget->GetPreferences(), false);
}

void ORVCompteCopyMaker::CopyInfos()
{
    mTarget->SetType(mSource.GetType());
    mTarget->SetCompteDevise(mDevise != 0 ? mDevise : mSource.GetCompteDevise());
    mTarget->SetHasTVA(mSource.HasTVA());
    mTarget->SetHasNoPiece(mSource.HasNoPiece());
    mTarget->SetHasTitres(mSource.HasTitres(), false);
    mTarget->SetLockDate(mSource.GetLockDate());
}

void ORVCompteCopyMaker::CopyResources()
{
    CPResourceSet* (*const lists[])(ORVCompte&) = {
        [](ORVCompte& c) { return &c.GetCategories(); }, [](ORVCompte& c) { return &c.GetAffectations(); },
        [](ORVCompte& c) { return &c.GetModes(); },      [](ORVCompte& c) { return &c.GetTitres(); },
        [](ORVCompte& c) { return &c.GetTVAs(); },       [](ORVCompte& c) { return &c.GetTiers(); },
        [](ORVCompte& c) { return &c.GetAffaires(); },
    };
    for (auto list : lists)
        CPResourceSetCopyResources(*list(mSource), *list(*mTarget), false);
}

void ORVCompteCopyMaker::CopyOperations()
{
    struct Entry {
        CPDate date;
        unsigned int position;
    };
    std::vector<Entry> entries;
    Operation op;
    unsigned int position = 0;
    for (bool more = GetFirstOperation(&op, &position); more; more = GetNextOperation(&op, &position))
        entries.push_back({op.date, position});
    // Same dates keep the file order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });

    std::size_t done = 0;
    for (const Entry& entry : entries) {
        if (!GetOperation(entry.position, &op))
            throw CPException(kCopyMessages, kCopyProblem);
        const unsigned int number = op.header.dataID;
        op.montant = ConvertToDevise(op.montant);
        op.montantTva = ConvertToDevise(op.montantTva);
        op.montantTvaSousOp = ConvertToDevise(op.montantTvaSousOp);
        unsigned int added = 0;
        AddOperation(op, &added);

        SousOperation line;
        unsigned int linePosition = 0;
        for (bool more = GetFirstSousOperation(number, &line, &linePosition); more;
             more = GetNextSousOperation(number, &line, &linePosition)) {
            line.montant = ConvertToDevise(line.montant);
            line.montantTva = ConvertToDevise(line.montantTva);
            unsigned int lineAdded = 0;
            mTarget->AddSousOperation(added, line, &lineAdded);
        }
        ++done;
        Progress(static_cast<short>(30 + done * 70 / entries.size()));
    }
}

bool ORVCompteCopyMaker::GetFirstOperation(Operation* op, unsigned int* position)
{
    return mSource.GetFirstOperation(op, position);
}

bool ORVCompteCopyMaker::GetNextOperation(Operation* op, unsigned int* position)
{
    return mSource.GetNextOperation(op, position);
}

bool ORVCompteCopyMaker::GetFirstSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mSource.GetFirstSousOperation(opNumber, line, linePosition);
}

bool ORVCompteCopyMaker::GetNextSousOperation(unsigned int opNumber, SousOperation* line, unsigned int* linePosition)
{
    return mSource.GetNextSousOperation(opNumber, line, linePosition);
}

bool ORVCompteCopyMaker::GetOperation(unsigned int position, Operation* op)
{
    return mSource.GetOperation(position, op);
}

bool ORVCompteCopyMaker::GetSousOperation(unsigned int linePosition, SousOperation* line)
{
    return mSource.GetSousOperation(linePosition, line);
}

void ORVCompteCopyMaker::AddOperation(Operation& op, unsigned int* position)
{
    mTarget->AddOperation(op, position, true);
}
