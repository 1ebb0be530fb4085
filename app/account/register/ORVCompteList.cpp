#include "app/account/register/ORVCompteList.h"

#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDialogs.h"

namespace {

// Mac Roman.
constexpr unsigned char kHiddenOperationQuestion[] =
    "\x48L'op\x8Eration est masqu\x8E"
    "e, souhaitez-vous afficher toutes les op\x8Erations ?";
static_assert(sizeof kHiddenOperationQuestion == 0x48 + 2);

}  // namespace

ORVCompteList::ORVCompteList(ORVCompte& compte) : ORVCompteModule(compte, kModuleID), mCompte(&compte)
{
    mCompte->SetView(ORVCompteViewSlot::List, this, this);
    mCompte->SetOperationView(this);
}

ORVCompteList::~ORVCompteList()
{
    if (mCompte->GetCompteList() == this)
        mCompte->SetView(ORVCompteViewSlot::List, nullptr, nullptr);
    if (mCompte->GetOperationView() == this)
        mCompte->SetOperationView(nullptr);
}

void ORVCompteList::Preload()
{
    ExtMontantSet totals;
    totals.Clear();
    TvaMontant tva;
    std::uint64_t count = 0;
    {
        CPStackArrayLoad load(mLines);
        mLines.Clear();
        mSelectedLine = 0;
        Operation op;
        unsigned int position = 0;
        for (bool more = mCompte->GetFirstOperation(&op, &position); more;
             more = mCompte->GetNextOperation(&op, &position)) {
            totals.Add(op.status, op.montant, op.montant > 0);
            tva.Add(op.montant - op.montantTva, op.montantTva);
            ++count;

            ListDataItem line;
            line.type = kListOperation;
            line.data.op.op = position;
            const std::size_t opIndex = mLines.GetNumItems() + 1;
            mLines.AddItem(line);
            if (op.sousOpsNbr <= 0)
                continue;
            bool anyLine = false;
            SousOperation sousOp;
            unsigned int sousPosition = 0;
            for (bool next = mCompte->GetFirstSousOperation(op, &sousOp, &sousPosition); next;
                 next = mCompte->GetNextSousOperation(op, &sousOp, &sousPosition)) {
                ListDataItem sousLine;
                sousLine.type = kListSousOperation;
                sousLine.data.sousOp.sousOp = sousPosition;
                sousLine.data.sousOp.op = position;
                mLines.AddItem(sousLine);
                anyLine = true;
            }
            if (anyLine) {
                line.data.op.extended = 1;
                mLines.SetArrayItem(static_cast<unsigned int>(opIndex), line);
            }
        }
    }
    SetTotaux(totals);
    SetTvaTotaux(tva);
    SetOperationsNbr(count);
    RefreshView();
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
}

void ORVCompteList::SetOperationsNbr(std::uint64_t count)
{
    mAllShown = count == mCompte->GetNbOfOperations();
    ORVCompteModule::SetOperationsNbr(count);
}

void ORVCompteList::SetTvaTotaux(const TvaMontant& totals)
{
    mTvaTotaux = totals;
}

TvaMontant* ORVCompteList::GetTvaTotaux(TvaMontant* out) const
{
    *out = mTvaTotaux;
    return out;
}

void ORVCompteList::SetReglementLines(const CPArray_T<ListDataItem>& lines)
{
    mReglementLines = lines;
}

unsigned int ORVCompteList::FindOperationLine(unsigned int position) const
{
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem line;
        mLines.GetArrayItem(index, &line);
        if (line.type == kListOperation && line.data.op.op == position)
            return index;
    }
    return 0;
}

bool ORVCompteList::ShowOperation(unsigned int position, bool)
{
    unsigned int index = FindOperationLine(position);
    if (index == 0) {
        // Only an operation that is stored can be hidden; asking about any
        // other would show everything for nothing.
        Operation op;
        if (mAllShown || !mCompte->GetOperation(position, &op) || !CPYesOrNotDialog(kHiddenOperationQuestion))
            return false;
        Preload();
        index = FindOperationLine(position);
        if (index == 0)
            return false;
    }
    mSelectedLine = index;
    ScrollToLine(index);
    return true;
}
