#pragma once
// What the category description asks of the current account group: the
// budget item and the family of a category are not kept in the category
// record but by the group, keyed by the category's name in the group's own
// categories. The group document implements it above this folder and
// installs it at start-up; tests install a double.

class CPResourceSet;

class ORVCategorieGroup {
public:
    virtual ~ORVCategorieGroup() = default;

    // The budget item (or family) of the group's category of that name;
    // false when the group has no such category or it has none.
    virtual bool GetCategoriePoste(const unsigned char* categorie, short* poste) = 0;
    virtual bool GetCategorieFamily(const unsigned char* categorie, short* family) = 0;
    // Gives the group's category of that name the budget item (or family)
    // of that name, made when `create` is set and there is none; an empty
    // name gives none. False when the group has no such category.
    virtual bool SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create) = 0;
    virtual bool SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create) = 0;
    // The sets that name the IDs above; null when the group has none open.
    virtual CPResourceSet* GetPostes() = 0;
    virtual CPResourceSet* GetCatFamilies() = 0;
};

// Installs the current group's access (not owned; null removes it) and
// returns the previous one. Without one, categories have no budget item and
// no family, and writing either changes nothing.
ORVCategorieGroup* ORVSetCategorieGroup(ORVCategorieGroup* group);
ORVCategorieGroup* ORVGetCategorieGroup();
