// The numbers of the group's business documents and the voucher numbers of
// purchase operations: the group document's names, each handed to its
// numbering (ORVDocumentNumbering.h).

#include "app/group/document/ORVDocumentNumbering.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVFacture.h"

unsigned char* ORVUserPreferences::GetNextNoDevis(long* counter, CPDate date, unsigned char* number, bool take)
{
    return mNumbering->NextDocumentNumber(kEtatDevis, counter, date, number, take);
}

unsigned char* ORVUserPreferences::GetNextNoBL(long* counter, CPDate date, unsigned char* number, bool take)
{
    return mNumbering->NextDocumentNumber(kEtatBonLivraison, counter, date, number, take);
}

unsigned char* ORVUserPreferences::GetNextNoFacture(long* counter, CPDate date, unsigned char* number, bool take)
{
    return mNumbering->NextDocumentNumber(kEtatFacture, counter, date, number, take);
}

bool ORVUserPreferences::GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const
{
    return mNumbering->GetNextNoPiece(text, date, result);
}

bool ORVUserPreferences::ValidateNextNoPiece(const unsigned char* noPiece, CPDate date)
{
    return mNumbering->ValidateNextNoPiece(noPiece, date);
}
