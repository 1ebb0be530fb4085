#pragma once
// The modal editors of the group's business reference records, each with
// its colour: a deal (dialog 1503), an article of the catalogue (1505), a
// family of categories (1103) and a fixed asset (1507). Each writes its
// record and the record's name (at most 255 characters) only after OK and
// answers whether it did; `position` is where the colour chooser opens.

#include "framework/core/CPGeometry.h"

class ORVUserInterface;
struct Article;
struct Immobilisation;
struct UserAffaire;
struct UserCatFamily;

enum ORVAffaireDialogItem : short {
    kORVAffaireName = 4,
    kORVAffaireObjectif = 6,
    kORVAffaireColorBox = 7,
    kORVAffaireColorName = 8,
};

enum ORVArticleDialogItem : short {
    kORVArticleName = 4,
    kORVArticleReference = 6,
    kORVArticleCodeBarre = 8,
    kORVArticlePU = 10,
    kORVArticleTVA = 12,
    kORVArticlePrixAchat = 15,
    kORVArticleCategorie = 17,
    kORVArticleEcoParticipation = 20,
    kORVArticleDecimalesQte = 22,
    kORVArticleColorBox = 23,
    kORVArticleColorName = 24,
    kORVArticleCatalogue = 25,
};

enum ORVCatFamilyDialogItem : short {
    kORVCatFamilyName = 4,
    kORVCatFamilyColorBox = 5,
    kORVCatFamilyColorName = 6,
    kORVCatFamilyNoCompte = 8,
};

enum ORVImmobilisationDialogItem : short {
    kORVImmobilisationName = 4,
    kORVImmobilisationDateAchat = 6,
    kORVImmobilisationMontantAchat = 8,
    kORVImmobilisationType = 10,
    kORVImmobilisationYears = 12,
    kORVImmobilisationMonths = 14,
    kORVImmobilisationPourcentagePro = 17,
    kORVImmobilisationCalcul360 = 19,
    kORVImmobilisationCalcul365 = 20,
    kORVImmobilisationSortie = 21,
    kORVImmobilisationDateSortie = 22,
    kORVImmobilisationMontantCession = 24,
    kORVImmobilisationColorBox = 25,
    kORVImmobilisationColorName = 26,
};

// The objective is written without decimals (`decimals` is not used).
bool ORVAffaireDialog(unsigned char* name, UserAffaire* affaire, short decimals, bool thousands, Point* position);
// Prices with `decimals` (the group's for unit prices); OK needs a
// category. The VAT rate is not shown and keeps its value.
bool ORVArticleDialog(ORVUserInterface& group, unsigned char* name, Article* article, short decimals, bool thousands,
                      Point* position);
// `selectNoCompte` selects the accounting number at opening, else the name.
bool ORVUserCatFamilyDialog(unsigned char* name, UserCatFamily* family, bool selectNoCompte, Point* position);
// The duration shows as years and months and is stored in months.
bool ORVImmobilisationDialog(ORVUserInterface& group, unsigned char* name, Immobilisation* immobilisation,
                             short decimals, bool thousands, Point* position);
