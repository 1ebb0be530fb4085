#pragma once
// The modal editor of one VAT declaration on dialog 1501: its period and
// year, the period's amounts, the rate of each taxable base and the balance
// as the user types, the overseas rows only for a group with overseas
// activity. The declaration is named after its year and period.

class ORVUserInterface;
struct DeclarationTVA;

enum ORVDeclarationTvaItem : short {
    kORVDeclarationOK = 1,
    kORVDeclarationCancel = 2,
    kORVDeclarationPeriodLabel = 4,
    kORVDeclarationPeriode = 5,
    kORVDeclarationAnnee = 7,
    kORVDeclarationVentes = 10,
    kORVDeclarationExport = 12,
    kORVDeclarationAcquisitions = 14,
    kORVDeclarationLivraisons = 16,
    kORVDeclarationPrestations = 18,
    kORVDeclarationNonImposable = 20,
    kORVDeclarationBaseN = 23,
    kORVDeclarationTauxN = 24,
    kORVDeclarationTvaN = 25,
    kORVDeclarationBaseR = 27,
    kORVDeclarationTauxR = 28,
    kORVDeclarationTvaR = 29,
    kORVDeclarationFirstDom = 30,
    kORVDeclarationBaseNDom = 32,
    kORVDeclarationTauxNDom = 33,
    kORVDeclarationTvaNDom = 34,
    kORVDeclarationBaseRDom = 36,
    kORVDeclarationTauxRDom = 37,
    kORVDeclarationTvaRDom = 38,
    kORVDeclarationAfterDom = 39,
    kORVDeclarationTvaDed = 41,
    kORVDeclarationTvaDedImmo = 43,
    kORVDeclarationCredit = 46,
    kORVDeclarationRemboursement = 48,
    kORVDeclarationBalance = 49,
};

// Edits `declaration` with the group's VAT settings, amounts as the group
// writes them; true after OK with the declaration written (its VAT on EC
// acquisitions and EC service purchases at 0) and `name` (256 bytes) set to
// "AAAA - MM"; false leaving both as they were. The dialog opens where the
// group keeps the operation dialog and stores its place back.
bool ORVDeclarationTvaDialog(ORVUserInterface& group, DeclarationTVA* declaration, unsigned char* name);
