/*
 * Gives the displays of a group distinct numbers, rising through the file and grouped in ranges by
 * subject. In the business part a section's head usually takes the first number and its displays
 * the ones after it, and several sections repeat one layout ten higher. The ranges have gaps, so
 * code that walks or tests a range must not assume that each number in it has a constant. The type
 * is short, like displayID in ORVDisplayState, so a new number must stay within 32767.
 */
#pragma once
// The numbers of the group's displays in a main window, as its items, its
// segment bars and the group's command routes select them. Most are named
// after the group command that selects them.

// The accounts list, in its three forms (1001 to 1003).
inline constexpr short kORVGroupeComptesDisplay = 1001;
// The upper end of the accounts list's range: a test for the list needs both bounds, as 1002
// belongs to it without a constant of its own. The next number, 1004, is already another display.
inline constexpr short kORVGroupeLastComptesDisplay = 1003;
inline constexpr short kORVGroupeEcheancierDisplay = 1004;
inline constexpr short kORVGroupeTresorGlobaleDisplay = 1005;
// Not the business budget, which is 3111.
inline constexpr short kORVGroupeBudgetDisplay = 1207;
// The first of the global filters (1301 to 1399).
inline constexpr short kORVGroupeFiltresGlobauxDisplay = 1301;
// Lies outside the filters' range, which ends at 1399.
inline constexpr short kORVGroupeDetailDisplay = 1500;
inline constexpr short kORVGroupeFindDisplay = 1501;
inline constexpr short kORVGroupeTitresGlobauxDisplay = 1600;

// The group's settings (the item 1900 heads them) and the rate update.
inline constexpr short kORVGroupeParametresDisplay = 1900;
// The settings pages run from 1901 to 1908, but 1906 has no constant here.
inline constexpr short kORVGroupePrefsDisplay = 1901;
inline constexpr short kORVGroupePrefsDevisesDisplay = 1902;
inline constexpr short kORVGroupePrefsCategoriesDisplay = 1903;
inline constexpr short kORVGroupePrefsAffectationsDisplay = 1904;
inline constexpr short kORVGroupePrefsPostesDisplay = 1905;
inline constexpr short kORVGroupePrefsModesDisplay = 1907;
inline constexpr short kORVGroupePrefsColorsDisplay = 1908;
// Follows the settings without being one, so a range test for the settings pages has to stop at
// 1908.
inline constexpr short kORVGroupeUpdateDevisesDisplay = 1909;

// Invoicing and sales.
// Each business section's bar heads it under its own number (3011 to 3130).
inline constexpr short kORVGroupeFacturesSectionDisplay = 3011;
inline constexpr short kORVGroupeFacturesDisplay = 3012;
// A different display number from the article list at 3200; the two are not interchangeable.
inline constexpr short kORVGroupeArticlesSegmentDisplay = 3013;
inline constexpr short kORVGroupeVentesSectionDisplay = 3020;
inline constexpr short kORVGroupeVentesParArticlesDisplay = 3021;
inline constexpr short kORVGroupeVentesParClientsDisplay = 3022;

// Customers, suppliers and the other third parties.
inline constexpr short kORVGroupeClientsSectionDisplay = 3030;
inline constexpr short kORVGroupeListeClientsDisplay = 3031;
inline constexpr short kORVGroupeSuiviClientsDisplay = 3032;
inline constexpr short kORVGroupeEncoursClientsDisplay = 3033;
inline constexpr short kORVGroupeCompteClientDisplay = 3034;
// Suppliers repeat the customers' layout ten higher: 3033 for customers answers to 3043 here, and
// 3034 to 3044. Keep the two runs aligned when adding to either.
inline constexpr short kORVGroupeFournisseursSectionDisplay = 3040;
inline constexpr short kORVGroupeListeFournisseursDisplay = 3041;
inline constexpr short kORVGroupeSuiviFournisseursDisplay = 3042;
inline constexpr short kORVGroupeEncoursFournisseursDisplay = 3043;
inline constexpr short kORVGroupeCompteFournisseurDisplay = 3044;
// This run starts without a head: 3050 has no constant, and neither has 3053.
inline constexpr short kORVGroupeListeTiersDisplay = 3051;
inline constexpr short kORVGroupeSuiviTiersDisplay = 3052;
inline constexpr short kORVGroupeTiersDisplay = 3054;
inline constexpr short kORVGroupeSuiviEmployesDisplay = 3055;
inline constexpr short kORVGroupeCompteCourantDisplay = 3056;
// A head in the middle of its ten, with 3058 and 3059 under it. Rounding a display's number down
// to the ten therefore does not always give its section: 3058 would give 3050.
inline constexpr short kORVGroupeAutresTiersSectionDisplay = 3057;
inline constexpr short kORVGroupeListeAutresTiersDisplay = 3058;
inline constexpr short kORVGroupeSuiviAutresTiersDisplay = 3059;

// Deals and assignments.
inline constexpr short kORVGroupeAffairesSectionDisplay = 3060;
inline constexpr short kORVGroupeListeAffairesDisplay = 3061;
inline constexpr short kORVGroupeAffairesDisplay = 3062;
inline constexpr short kORVGroupeSuiviAffairesCatDisplay = 3063;
inline constexpr short kORVGroupeSuiviAffairesAffDisplay = 3064;
inline constexpr short kORVGroupeSuiviAffairesTiersDisplay = 3065;
inline constexpr short kORVGroupeDetailAffairesDisplay = 3066;
// The same layout as for deals, ten higher: list, display, follow-ups by category, by assignment
// and by third party, then detail. So 3065 pairs with 3075.
inline constexpr short kORVGroupeAffectationsSectionDisplay = 3070;
inline constexpr short kORVGroupeListeAffectationsDisplay = 3071;
inline constexpr short kORVGroupeAffectationsDisplay = 3072;
inline constexpr short kORVGroupeSuiviAffectCatDisplay = 3073;
inline constexpr short kORVGroupeSuiviAffectAffDisplay = 3074;
inline constexpr short kORVGroupeSuiviAffectTiersDisplay = 3075;
inline constexpr short kORVGroupeDetailAffectationDisplay = 3076;

// Receipts, expenses and the result.
inline constexpr short kORVGroupeRecettesSectionDisplay = 3080;
inline constexpr short kORVGroupeListeRecettesDisplay = 3081;
inline constexpr short kORVGroupeBilanRecettesDisplay = 3082;
inline constexpr short kORVGroupeSuiviRecettesAffectationsDisplay = 3083;
inline constexpr short kORVGroupeSuiviRecettesAffairesDisplay = 3084;
inline constexpr short kORVGroupeSuiviRecettesClientsDisplay = 3085;
inline constexpr short kORVGroupeEncoursRecettesDisplay = 3086;
inline constexpr short kORVGroupeDetailRecettesDisplay = 3087;
// Expenses mirror receipts ten higher, with suppliers in the place of customers: 3085 pairs with
// 3095.
inline constexpr short kORVGroupeDepensesSectionDisplay = 3090;
inline constexpr short kORVGroupeListeDepensesDisplay = 3091;
inline constexpr short kORVGroupeBilanDepensesDisplay = 3092;
inline constexpr short kORVGroupeSuiviDepensesAffectationsDisplay = 3093;
inline constexpr short kORVGroupeSuiviDepensesAffairesDisplay = 3094;
inline constexpr short kORVGroupeSuiviDepensesFournisseursDisplay = 3095;
inline constexpr short kORVGroupeEncoursDepensesDisplay = 3096;
inline constexpr short kORVGroupeDetailDepenseDisplay = 3097;
// Starts like receipts and expenses but does not keep their offsets: the detail is at 3106, not
// 3107, and no follow-up by third party stands between 3104 and 3105.
inline constexpr short kORVGroupeResultatSectionDisplay = 3100;
inline constexpr short kORVGroupeListeCategoriesDisplay = 3101;
inline constexpr short kORVGroupeBilanResultatDisplay = 3102;
inline constexpr short kORVGroupeSuiviResultatAffectationsDisplay = 3103;
inline constexpr short kORVGroupeSuiviResultatAffairesDisplay = 3104;
inline constexpr short kORVGroupeEncoursEpargneDisplay = 3105;
inline constexpr short kORVGroupeDetailCategorieDisplay = 3106;
inline constexpr short kORVGroupeTdBDisplay = 3107;

// The business budget: its bar, the budget, its categories and its items.
inline constexpr short kORVGroupeBudgetSectionDisplay = 3110;
// The group has another budget display, 1207, with a number of its own.
inline constexpr short kORVGroupeBusinessBudgetDisplay = 3111;
inline constexpr short kORVGroupeBudgetCategoriesDisplay = 3112;
inline constexpr short kORVGroupeBudgetPostesDisplay = 3113;

// VAT and bookkeeping.
inline constexpr short kORVGroupeTVAStatementDisplay = 3122;
inline constexpr short kORVGroupeTVAReportDisplay = 3123;
// The last of the section heads. The numbers after it run to 3137, skip 3138 and go on past the
// ten to 3140.
inline constexpr short kORVGroupeClotureSectionDisplay = 3130;
inline constexpr short kORVGroupePlanDisplay = 3131;
inline constexpr short kORVGroupeCategoriesReportDisplay = 3132;
inline constexpr short kORVGroupeTiersReportDisplay = 3133;
inline constexpr short kORVGroupeGrandLivreDisplay = 3134;
inline constexpr short kORVGroupeBalanceDisplay = 3135;
inline constexpr short kORVGroupeComptaDisplay = 3136;
inline constexpr short kORVGroupeJournauxDisplay = 3137;
inline constexpr short kORVGroupeImmosDisplay = 3139;
inline constexpr short kORVGroupeHonorairesReportDisplay = 3140;

// The group's web shop: its site and its administration.
inline constexpr short kORVGroupeWebShopDisplay = 3151;
inline constexpr short kORVGroupeWebShopAdminDisplay = 3152;

// Articles, the micro-enterprise's books and its return.
inline constexpr short kORVGroupeListeArticlesDisplay = 3200;
// These three sit far above the business sections, so a test for the range 3011 to 3152 leaves
// them out, along with 3200.
inline constexpr short kORVGroupeLivreRecettesDisplay = 3900;
inline constexpr short kORVGroupeLivreDepensesDisplay = 3901;
inline constexpr short kORVGroupeDeclarationWebDisplay = 3902;
