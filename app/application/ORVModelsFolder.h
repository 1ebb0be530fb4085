#pragma once
// The kinds of document models shipped with the application: each kind is
// one sub-folder of the models folder (and of a group's own models folder).
// The documents import their default records from it here, without the
// whole application object.

class CPResourceSet;
class CPResourceStructure;

enum ModelsFolder : int {
    kModelsDevises = 1,
    kModelsCategories = 2,
    kModelsFamilles = 3,
    kModelsAffectations = 4,
    kModelsModes = 5,
    kModelsOperationsAutomatiques = 6,
    kModelsOperationsPredefinies = 7,
    kModelsRemises = 8,
    kModelsComptes = 9,
    kModelsComptesDeDepart = 10,
    kModelsComptesDeDepartLiberal = 11,
    kModelsCourriers = 12,
    kModelsDocuments = 13,
    kModelsRIBs = 14,
    kModelsTauxTVA = 15,
    kModelsTiers = 16,
    kModelsArticles = 17,
    kModelsDevis = 18,
    kModelsBonsDeLivraison = 19,
    kModelsFactures = 20,
    kModelsRelances = 21,
};

// Imports into `set` the records of the model text file "<name>.txt" of the
// models folder of `kind` (tab-separated fields, lines ended by a return,
// columns named in the first line after `structure`'s properties). False,
// nothing imported, when there is no container, no such folder or no file.
bool ORVImportModelData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                        CPResourceStructure& structure);
