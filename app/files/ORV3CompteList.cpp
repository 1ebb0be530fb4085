#include "app/files/ORV3CompteList.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/register/ORVCompteLineChecker.h"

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
        ORVCompteLineChecker checker(GetCompte());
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
