// The VAT of an amount at one of the account's rates, and the cheque
// numbering, which the account's cheque books (ORVChequeBooks) hold.

#include <algorithm>

#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDefines.h"
#include "framework/persistence/CPResourceSet.h"

// The VAT of `amount` at rate `tvaId`, at the group's decimals, with the
// sign of the amount; 0 for rate 0 or a missing rate.
double ORVCompte::CalculateTVA(double amount, short tvaId, bool amountExcludesVat)
{
    TauxTVA rate;
    if (tvaId == 0 || !GetTVAs().ReadResource(tvaId, &rate, sizeof rate))
        return 0;
    const double r = rate.GetTaux();
    const auto decimals = static_cast<unsigned short>(std::max<short>(GetDecimals(), 0));
    if (amountExcludesVat)
        return CPArrondi(amount * r / 100, decimals);
    return amount - CPArrondi(100 * amount / (100 + r), decimals);
}

bool ORVCompte::GetNextNoCheque(short modeId, short* chequierId, unsigned char* no, Point* where)
{
    return mChequeBooks->GetNextNoCheque(modeId, chequierId, no, where);
}

bool ORVCompte::GetNextNoCheque(short chequierId, unsigned char* no)
{
    return mChequeBooks->GetNextNoCheque(chequierId, no);
}

bool ORVCompte::GetNoChequeIndex(short chequierId, unsigned char* no, short* index)
{
    return mChequeBooks->GetNoChequeIndex(chequierId, no, index);
}

bool ORVCompte::NoChequeBelongsToChequier(short chequierId, unsigned char* no)
{
    return mChequeBooks->NoChequeBelongsToChequier(chequierId, no);
}

bool ORVCompte::MarkNoCheque(short chequierId, unsigned char* no, bool stayOnIt)
{
    return mChequeBooks->MarkNoCheque(chequierId, no, stayOnIt);
}

bool ORVCompte::UpdateChequier(short chequierId, unsigned char* no)
{
    return mChequeBooks->UpdateChequier(chequierId, no);
}

bool ORVCompte::NoChequeIsUsed(unsigned char* no, unsigned int* position, unsigned int exceptPosition)
{
    return mChequeBooks->NoChequeIsUsed(no, position, exceptPosition);
}
