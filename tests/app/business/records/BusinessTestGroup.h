/*
 * Stands in for the application's current group: the getters hand out resource sets that all live
 * in one in-memory storage, and the remaining overrides give fixed answers or read public fields.
 * A test fills the sets through Add or directly, then runs the code under test against the base
 * interface and inspects the same sets afterwards. Nothing outlives the object, so each instance
 * starts with its own storage and the field defaults below.
 */
#pragma once
// An account group for the business descriptions' tests: each of its lists
// a typed set of the real record in one memory storage, so that what a
// description stores is what the group's files would hold.

#include <map>
#include <string>
#include <utility>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

class BusinessTestGroup : public ORVUserInterface {
public:
    short GetDecimals() const override { return decimals; }
    bool GetThousands() const override { return false; }
    short GetArticlesPUDecimals() const override { return puDecimals; }
    void GetUserAddress(ORVUserAddress* out) const override { *out = ORVUserAddress{}; }
    // Both invoice walks end at once, so code that loops over invoices sees a group without any;
    // the out parameters are left untouched.
    bool GetFirstFacture(FactureHeader*, unsigned*) override { return false; }
    bool GetNextFacture(FactureHeader*, unsigned*) override { return false; }

    // The getters are const but return a modifiable set, which is why the sets and their storage
    // are declared mutable.
    CPResourceSet& GetTiers() const override { return tiers; }
    CPResourceSet& GetModes() const override { return modes; }
    CPResourceSet& GetComptes() const override { return comptes; }
    CPResourceSet& GetAffaires() const override { return affaires; }
    CPResourceSet& GetAffectations() const override { return affectations; }
    CPResourceSet& GetDevises() const override { return devises; }
    CPResourceSet& GetArticles() const override { return articles; }
    CPResourceSet& GetTVAs() const override { return tvas; }
    CPResourceSet& GetCategories() const override { return categories; }
    CPResourceSet& GetExternLinks() const override { return externLinks; }
    ORVExternIDResourceSet& GetExternIDs() const override { return externIDs; }
    // An unknown ID returns false and writes nothing. Either out pointer may be null when the
    // caller wants only the other value; a non-null name must have room for 256 bytes.
    bool GetColor(short id, RGBColor* color, unsigned char* name) override
    {
        const auto found = colors.find(id);
        if (found == colors.end())
            return false;
        if (color)
            *color = found->second.first;
        if (name)
            SetPascal(name, 256, found->second.second);
        return true;
    }

    // Adds `record` under `id` and `name`.
    template <class T>
    static void Add(CPResourceSet_T<T>& set, short id, const std::string& name, const T& record = T{})
    {
        PStr text(name);
        // The record goes in as its raw bytes, sizeof record of them.
        set.AddResource(id, text.bytes, &record, sizeof record, nullptr);
    }

    short decimals = 2;
    // The group's colours: value and name (Mac Roman) by ID.
    std::map<short, std::pair<RGBColor, std::string>> colors;
    short puDecimals = 3;

private:
    // Must stay declared above the sets: members are built in declaration order and each set takes
    // the storage in its constructor. Destruction runs backwards, so the sets go first.
    mutable CPMemoryResourceStorage mStorage;

public:
    mutable CPResourceSet_T<UserTiers> tiers{mStorage, 'CLFO'};
    mutable CPResourceSet_T<Mode> modes{mStorage, 'MODE'};
    mutable CPResourceSet comptes{mStorage, 'CPTE', 2};
    mutable CPResourceSet_T<UserAffaire> affaires{mStorage, 'AFFA'};
    mutable CPResourceSet_T<Affectation> affectations{mStorage, 'AFFE'};
    mutable CPResourceSet devises{mStorage, 'DEVI', 2};
    mutable CPResourceSet_T<Article> articles{mStorage, 'ARTI'};
    // The trailing space belongs to the type, which is a four-character code.
    mutable CPResourceSet_T<TauxTVA> tvas{mStorage, 'TVA '};
    mutable CPResourceSet_T<ORVExternLink> externLinks{mStorage, 'EXTL'};
    mutable ORVExternIDResourceSet externIDs{mStorage, 'EXID'};
    mutable CPResourceSet_T<Categorie> categories{mStorage, 'CATE'};
    // This set and the two after it have no getter here; tests reach them as members.
    mutable CPResourceSet_T<UserCatFamily> families{mStorage, 'FCAT'};
    mutable CPResourceSet_T<DeclarationTVA> declarations{mStorage, 'DTVA'};
    mutable CPResourceSet_T<Immobilisation> immobilisations{mStorage, 'IMMO'};
};
