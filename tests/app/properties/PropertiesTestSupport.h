#pragma once
// An account whose reference lists hold records of their real types, and a
// fixture with the French calendar and separators and the application's
// string lists, for the record description tests.

#include <cstring>
#include <memory>
#include <string>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

class PropertiesCompte : public ORVCompteInterface {
public:
    void GetName(unsigned char* name) const override { SetPascal(name, 256, "Compte"); }
    void GetDefaultValues(ORVCompteDefaultValues* values) const override { *values = ORVCompteDefaultValues{}; }

    CPResourceSet& GetCategories() const override { return categories; }
    CPResourceSet& GetModes() const override { return modes; }
    CPResourceSet& GetTVAs() const override { return tvas; }
    CPResourceSet& GetTargets() const override { return targets; }
    CPResourceSet& GetTiers() const override { return tiers; }
    CPResourceSet& GetAffaires() const override { return affaires; }
    CPResourceSet& GetAffectations() const override { return affectations; }
    CPResourceSet& GetTitres() const override { return titres; }

    // Adds a record of default values under `name` to `set`.
    template <class T>
    static void Add(CPResourceSet_T<T>& set, short id, const std::string& name)
    {
        PStr text(name);
        T record{};
        set.AddResource(id, text.bytes, &record, sizeof record, nullptr);
    }

private:
    mutable CPMemoryResourceStorage mStorage;

public:
    mutable CPResourceSet_T<Categorie> categories{mStorage, 'CATE'};
    mutable CPResourceSet_T<Mode> modes{mStorage, 'MODE'};
    mutable CPResourceSet_T<TauxTVA> tvas{mStorage, 'TVA '};
    mutable CPResourceSet_T<CompteTarget> targets{mStorage, 'DEST'};
    mutable CPResourceSet_T<UserTiers> tiers{mStorage, 'TIER'};
    mutable CPResourceSet_T<UserAffaire> affaires{mStorage, 'AFFA'};
    mutable CPResourceSet_T<Affectation> affectations{mStorage, 'AFFE'};
    mutable CPResourceSet_T<Titre> titres{mStorage, 'TITR'};
};

// French calendar and separators ("," for decimals); today 14 March 2024.
class PropertiesTest : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        ORVInstallApplicationStringTable();
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
        SetToday(14, 3, 2024);
    }
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        CalendarFixture::TearDown();
    }

    PropertiesCompte compte;
};

// The text a description reads, as bytes.
inline std::string GetText(const CPDataStructure& structure, void* record, short index)
{
    PStr text;
    return Bytes(structure.GetProperty(record, index, text.bytes));
}

// Writes a text (Mac Roman bytes) and gives the text as the writer left it.
inline std::string SetText(const CPDataStructure& structure, void* record, short index, const std::string& text)
{
    PStr buffer(text);
    structure.SetProperty(record, index, buffer.bytes);
    return buffer.Text();
}

// A field of a packed record, by value (a reference to it may be misaligned).
template <class T>
T Val(T value)
{
    return value;
}

// The bare short a call throws; -1 when it throws nothing, -2 for anything else.
template <class Call>
short BareCodeOf(Call call)
{
    try {
        call();
    } catch (short code) {
        return code;
    } catch (...) {
        return -2;
    }
    return -1;
}
