/*
 * Gathers the group's preference records by value in one plain struct, so building it builds each
 * record with its own defaults. The document reaches it through its preference block object:
 * GetBlocks hands out a reference to the whole, while GetPrefs and SetPrefs deal with one record
 * at a time. A write through the non-const reference goes straight to the field and bypasses those
 * setters. The accounting export and import settings have no field here, as the document reads and
 * writes them by a separate path.
 */
#pragma once
// The group's preference blocks as the open group holds them in memory.

#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "app/records/ORVUserViewPrefs.h"

// The preference blocks held in memory between the opening and the closing,
// each at its record's defaults until a stored block is read over it.
struct ORVUserPrefsBlocks {
    ORVUserAddressPrefs address;                      // 1014
    ORVUserComptesPrefs comptes;                      // 1042
    ORVUserSoldesPrefs soldes;                        // 1003
    // One record shared by the bilan types, whereas the module registry keeps a slot for each
    // type.
    ORVCompteBilanPrefs bilan;                        // 1008
    ORVCompteAffectationsPrefs affectations;          // 1036
    ORVCompteBilanCroisePrefs bilanCroise;            // 1037
    ORVCompteFiltresPrefs filtres;                    // 1013
    ORVCompteTresorPrefs tresor;                      // 1016
    ORVCompteTitresPrefs titres;                      // 1017
    ORVUserBudgetPrefs budget;                        // 1010
    ORVEuroConverterPrefs euroConverter;              // 1025
    ORVUserSendSoldesPrefs sendSoldes;                // 1035
    ORVUserBackupPrefs backup;                        // 1040
    ORVUserEcheancierPrefs echeancier;                // 1045
    ORVGraphViewPrefs graphView;                      // 1041
    ORVUserCalculTVAPrefs calculTVA;                  // 1021
    ORVUserTiersPrefs tiers;                          // 1022
    ORVUserAffairesPrefs affaires;                    // 1023
    ORVUserPlanPrefs plan;                            // 1024
    ORVUserTdBPrefs tdb;                              // 1026
    ORVUserAchatsPrefs achats;                        // 1059
    ORVUserFacturesPrefs factures;                    // 1027
    ORVUserVentesParArticlesPrefs ventesParArticles;  // 1028
    ORVUserVentesParClientsPrefs ventesParClients;    // 1086
    ORVDossierComptableInfos dossierComptable;        // 1029
    ORVCategoriesReportInfos categoriesReport;        // 1032
    ORVTiersReportInfos tiersReport;                  // 1033
    ORVTVAReportInfos tvaReport;                      // 1034
    ORVHonorairesReportInfos honorairesReport;        // 1030
    ORVUserImmosPrefs immos;                          // 1031
    ORVUserSynchroPrefs synchro;                      // 1092
    ORVUserSiteMarchandPrefs siteMarchand;            // 1093
    // The document copies this record before replacing it when the activity lists must follow,
    // since that update needs both the old and the new values.
    ORVUserAutoEntActivitePrefs autoEntActivite;      // 1089
    ORVUserAutoEntBaremePrefs autoEntBareme;          // 1090
    ORVLivreComptesInfos livreComptes;                // 1043
};
