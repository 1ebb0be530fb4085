#include "app/files/ORV3CompteList.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"

namespace {

// The operations the stored lines name, read through the account's
// position-checked reads; the last one is kept, since split and remainder
// lines follow their operation's line.
class LineChecker {
public:
    explicit LineChecker(ORVCompte& compte) : mCompte(compte) {}

    // The live operation at `position`, or null.
    const Operation* LiveOperation(unsigned int position)
    {
        if (!mChecked || position != mPosition) {
            mChecked = true;
            mPosition = position;
            mLive = position != 0 && mCompte.GetOperation(position, &mOperation) && !mOperation.header.deleted;
        }
        return mLive ? &mOperation : nullptr;
    }

    // Whether `linePosition` holds a live split line of the live operation
    // at `opPosition`.
    bool LiveSousOperation(unsigned int opPosition, unsigned int linePosition)
    {
        const Operation* op = LiveOperation(opPosition);
        if (!op || linePosition == 0)
            return false;
        SousOperation line;
        if (!mCompte.GetSousOperation(linePosition, &line) || line.header.deleted)
            return false;
        const std::uint32_t number = op->header.dataID;
        return line.operation == static_cast<std::uint16_t>(number);
    }

private:
    ORVCompte& mCompte;
    Operation mOperation;
    unsigned int mPosition = 0;
    bool mChecked = false;
    bool mLive = false;
};

}  // namespace

ORV3CompteList::ORV3CompteList(ORVCompte& compte) : ORVCompteList(compte) {}

ORV3CompteList::~ORV3CompteList()
{
    if (ORVCompteTotaux* totaux = GetCompte().GetTotaux())
        totaux->SetPreloadListArray(GetLines());
}

void ORV3CompteList::Preload()
{
    ORVCompteTotaux* totaux = GetCompte().GetTotaux();
    CPBroadcastArray_T<ListDataItem> stored{5};
    if (!totaux || !totaux->GetPreloadListArray(stored)) {
        ORVCompteList::Preload();
        return;
    }

    ExtMontantSet totals;
    totals.Clear();
    TvaMontant tva;
    std::uint64_t count = 0;
    CPBroadcastArray_T<ListDataItem>& lines = GetLines();
    {
        CPStackArrayLoad load(lines);
        lines.Clear();
        LineChecker checker(GetCompte());
        for (unsigned int index = 1; index <= stored.GetNumItems(); ++index) {
            ListDataItem item;
            stored.GetArrayItem(index, &item);
            switch (item.type) {
                case kListOperation: {
                    const Operation* op = checker.LiveOperation(item.data.op.op);
                    if (!op)
                        continue;
                    const double montant = op->montant;
                    const double montantTva = op->montantTva;
                    totals.Add(op->status, montant, montant > 0);
                    tva.Add(montant - montantTva, montantTva);
                    ++count;
                    break;
                }
                case kListSousOperation:
                    if (!checker.LiveSousOperation(item.data.sousOp.op, item.data.sousOp.sousOp))
                        continue;
                    break;
                case kListRemainder:
                    if (!checker.LiveOperation(item.data.sousOp.op))
                        continue;
                    break;
                default: break;
            }
            lines.AddItem(item);
        }
    }
    SetTotaux(totals);
    SetTvaTotaux(tva);
    SetOperationsNbr(count);
    stored.Clear();
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
}
