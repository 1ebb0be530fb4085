/*
 * Connects category lookups and edits to whichever group is current, without tying the caller to a
 * particular document. A single stateless object serves all callers and fetches the current group
 * anew on each call before forwarding to it. It can therefore be kept while groups open and close,
 * unlike the set pointers it returns, which belong to the group that was current.
 */
#include "app/group/document/ORVUserCategorieGroup.h"

#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserInterface.h"

namespace {

// Asks whichever group is current at each call.
class CurrentGroupCategories final : public ORVCategorieGroup {
public:
    bool GetCategoriePoste(const unsigned char* categorie, short* poste) override
    {
        ORVUserPreferences* group = Group();
        // Without a group the && stops before the call, so the result is false and the caller's
        // output variable is left untouched.
        return group && group->GetCategoriePoste(categorie, poste);
    }
    bool GetCategorieFamily(const unsigned char* categorie, short* family) override
    {
        ORVUserPreferences* group = Group();
        return group && group->GetCategorieFamily(categorie, family);
    }
    bool SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create) override
    {
        ORVUserPreferences* group = Group();
        return group && group->SetCategoriePoste(categorie, poste, create);
    }
    bool SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create) override
    {
        ORVUserPreferences* group = Group();
        return group && group->SetCategorieFamily(categorie, family, create);
    }
    CPResourceSet* GetPostes() override
    {
        ORVUserPreferences* group = Group();
        // The absence of a group shows as a null pointer, which callers have to test before using
        // the set.
        return group ? &group->GetPostes() : nullptr;
    }
    CPResourceSet* GetCatFamilies() override
    {
        ORVUserPreferences* group = Group();
        return group ? &group->GetCatFamilies() : nullptr;
    }

private:
    static ORVUserPreferences* Group() { return ORVCurrentGroup(); }
};

}  // namespace

ORVCategorieGroup& ORVCurrentGroupCategories()
{
    // Created on the first call and kept until the program ends, so the returned reference can be
    // stored.
    static CurrentGroupCategories categories;
    return categories;
}
