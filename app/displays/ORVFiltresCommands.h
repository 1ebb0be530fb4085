#pragma once
// The commands of a filters view, the account's and the group's: the
// sheets pop-up, the filters and the sheets.

enum : unsigned long {
    kFiltresMenuSelectCommand = 3600,  // a choice in the sheets pop-up
    kFiltresNewFilterCommand = 3601,
    kFiltresEditFilterCommand = 3602,
    kFiltresDuplicateFilterCommand = 3603,
    kFiltresRenameFilterCommand = 3604,
    kFiltresDuplicateToCommand = 3605,
    kFiltresAffectToCommand = 3606,
    kFiltresActionsCommand = 3607,
    kFiltresNewSetCommand = 3608,
    kFiltresRenameSetCommand = 3609,
    kFiltresDeleteSetCommand = 3610,
    kFiltresNewAffectationSetCommand = 3611,
    kFiltresDeleteFilterCommand = 3612,
    kFiltresMoveUpCommand = 3613,
    kFiltresMoveDownCommand = 3614,
    kFiltresNewCategorieSetCommand = 3615,
    kFiltresAverageCommand = 9107,
};

// The filter buttons of a filters view's strip, in their order: image,
// help text, command.
struct ORVFiltresButton {
    const char* image;
    const char* help;
    unsigned long command;
};
inline constexpr ORVFiltresButton kORVFiltresButtons[] = {
    {"vtb_add.tiff", "Ajouter un filtre à la feuille courante", kFiltresNewFilterCommand},
    {"vtb_remove.tiff", "Supprimer le filtre sélectionné", kFiltresDeleteFilterCommand},
    {"vtb_edit.tiff", "Modifier le filtre sélectionné", kFiltresEditFilterCommand},
    {"vtb_arrow_up.tiff", "Déplacer le filtre sélectionné vers le haut", kFiltresMoveUpCommand},
    {"vtb_arrow_down.tiff", "Déplacer le filtre sélectionné vers le bas", kFiltresMoveDownCommand},
};
