/*
 * Pins the sizes and selected field offsets of the account, category, security, loan and budget
 * records. The test fills a table with sizeof and offsetof results and passes it to ExpectLayout,
 * which compares each row with its literal. No record is built, so no fixture is needed.
 */
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVTitre.h"
#include "tests/app/records/CompteRecordsTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>

// The stored sizes and the offsets other code and stored files rely on.
TEST(CompteRecordsLayout, SizesAndKeyOffsets)
{
    // The numbers fit together, which helps when a row fails. Three contacts of 96 bytes starting
    // at 336 end at 624, where bic begins. In Titre, the 64 bytes from 72 to the end at 136 have
    // room for eight TitreSplit of 8 bytes. Odd sizes such as 657 are possible only because the
    // records are packed, so losing the packing changes them. A field that grows moves the offsets
    // after it, and the first wrong offset shows where to look.
    const LayoutCase cases[] = {
        {"CompteInfos", sizeof(CompteInfos), 382},
        {"CompteInfos::passWord", offsetof(CompteInfos, passWord), 22},
        {"CompteInfos::autoIncrement", offsetof(CompteInfos, autoIncrement), 342},
        {"CompteInfos::historiqueOffset", offsetof(CompteInfos, historiqueOffset), 356},
        {"CompteInfos::devise", offsetof(CompteInfos, devise), 360},
        {"CompteInfos::lockDate", offsetof(CompteInfos, lockDate), 376},
        {"ORVCompteBanqueContact", sizeof(ORVCompteBanqueContact), 96},
        {"ORVCompteBanqueInfos", sizeof(ORVCompteBanqueInfos), 657},
        {"ORVCompteBanqueInfos::oldCB1", offsetof(ORVCompteBanqueInfos, oldCB1), 296},
        {"ORVCompteBanqueInfos::contacts", offsetof(ORVCompteBanqueInfos, contacts), 336},
        {"ORVCompteBanqueInfos::bic", offsetof(ORVCompteBanqueInfos, bic), 624},
        {"ORVCompteBanqueInfos::noEmetteur", offsetof(ORVCompteBanqueInfos, noEmetteur), 642},
        {"TauxTVA", sizeof(TauxTVA), 30},
        {"TauxTVA::noCompte", offsetof(TauxTVA, noCompte), 14},
        {"ModeTypeInfo", sizeof(ModeTypeInfo), 6},
        {"Mode", sizeof(Mode), 98},
        {"Mode::creditModeType", offsetof(Mode, creditModeType), 16},
        {"Mode::noCarte", offsetof(Mode, noCarte), 24},
        {"Mode::expirationCarte", offsetof(Mode, expirationCarte), 46},
        {"Mode::noAppelCarte", offsetof(Mode, noAppelCarte), 82},
        {"Chequier", sizeof(Chequier), 16},
        {"Chequier::first", offsetof(Chequier, first), 8},
        {"CompteTarget", sizeof(CompteTarget), 2},
        {"RemiseInfos", sizeof(RemiseInfos), 12},
        {"PointageInfos", sizeof(PointageInfos), 12},
        {"PointageInfos::releve", offsetof(PointageInfos, releve), 6},
        {"Categorie", sizeof(Categorie), 40},
        {"Categorie::noCompte", offsetof(Categorie, noCompte), 20},
        {"Categorie::iconID", offsetof(Categorie, iconID), 38},
        {"Affectation", sizeof(Affectation), 10},
        {"ORVCompteAffectationsPrefs", sizeof(ORVCompteAffectationsPrefs), 22},
        {"ORVCompteBilanCroisePrefs", sizeof(ORVCompteBilanCroisePrefs), 22},
        {"ORVCompteBilanCroisePrefs::period", offsetof(ORVCompteBilanCroisePrefs, period), 12},
        {"TitreSplit", sizeof(TitreSplit), 8},
        {"Titre", sizeof(Titre), 136},
        {"Titre::nbOfSplits", offsetof(Titre, nbOfSplits), 70},
        {"Titre::splits", offsetof(Titre, splits), 72},
        {"TitreFiscData", sizeof(TitreFiscData), 20},
        {"PlacementEmprunt", sizeof(PlacementEmprunt), 54},
        {"PlacementEmprunt::duree", offsetof(PlacementEmprunt, duree), 22},
        {"PlacementEmprunt::resultat", offsetof(PlacementEmprunt, resultat), 46},
        {"Poste", sizeof(Poste), 22},
        {"BudgetItem", sizeof(BudgetItem), 12},
        {"PosteExtra", sizeof(PosteExtra), 20},
        {"PosteExtraItem", sizeof(PosteExtraItem), 84},
        {"PosteExtraItem::formula", offsetof(PosteExtraItem, formula), 20},
    };
    // The array is passed by reference, so its length is deduced and a new row needs no count. The
    // comparison does not stop at a mismatch, so one run names all the rows that moved.
    ExpectLayout(cases);
}
