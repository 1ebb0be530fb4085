/*
 * Exercises the account's smaller sets one by one, each built directly over an in-memory file:
 * whether names must be unique, whether a new record can be added, byte order conversion, default
 * records and sorting. Sets with different record types are driven through CPResourceSet pointers,
 * so the same steps run on each of them. The string table and the dialog recorder are installed by
 * objects that must stay in scope while the sets are used.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/account/datasets/ORVCompteFiltersSets.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVCompteResourceSets.h"
#include "tests/app/account/datasets/CompteSetsTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

TEST(CompteResourceSets, SetsOfSharedNamesKeepARepeatedNameAndTheOthersMakeItUnique)
{
    SetNamesTable names;
    SetsCompte compte;
    ORVCompteResIndexesSet hier(compte, compte.file);
    ORVComptePreferencesSet prefs(compte, compte.file);
    ORVCompteAutosSsOpsSet autoSsOps(compte, compte.file);
    ORVComptePredSsOpsSet predSsOps(compte, compte.file);
    ORVCompteEventsSet events(compte.file);
    ORVCompteOpGeneratesSet generates(compte, compte.file);
    ORVCompteDicoSet dico(compte, compte.file);
    ORVCompteFiltersSet filters(compte, compte.file);

    const unsigned char bytes[4] = {};
    // The list type is spelled out because the pointers have different types, and a bare braced
    // list could not settle on a common one.
    for (CPResourceSet* set : std::initializer_list<CPResourceSet*>{&hier, &prefs, &autoSsOps, &predSsOps, &events}) {
        SCOPED_TRACE(set->GetType());
        EXPECT_EQ(set->GetResourcesCount(), 0);
        EXPECT_FALSE(set->HasUniqueNames());
        set->AddResource(1, PStr("Loyer"), bytes, sizeof bytes, nullptr);
        set->AddResource(2, PStr("Loyer"), bytes, sizeof bytes, nullptr);
        unsigned char name[256];
        // The second record keeps the very name of the first, so in these sets a name does not
        // identify a record.
        EXPECT_EQ(Bytes(set->GetResourceName(2, name)), "Loyer");
    }
    for (CPResourceSet* set : std::initializer_list<CPResourceSet*>{&generates, &dico, &filters}) {
        SCOPED_TRACE(set->GetType());
        EXPECT_EQ(set->GetResourcesCount(), 0);
        EXPECT_TRUE(set->HasUniqueNames());
    }
    CPNullStruct word;
    dico.AddResource(1, PStr("Loyer"), word, nullptr);
    dico.AddResource(2, PStr("Loyer"), word, nullptr);
    unsigned char name[256];
    // The clash is settled by giving the second record another name, not by refusing it. The exact
    // new name is left open.
    EXPECT_NE(Bytes(dico.GetResourceName(2, name)), "Loyer");
    EXPECT_EQ(&predSsOps.GetCompte(), &compte);
}

// Adding through these sets answers false, stores nothing and shows no dialog, so a caller has
// only the return value to go by.
TEST(CompteResourceSets, SetsWithoutAnEditorAddNothingNew)
{
    SetsCompte compte;
    ORVCompteOpGeneratesSet generates(compte, compte.file);
    ORVCompteReaderCategoriesSet categories(compte.file);
    ORVCompteReaderAffectationsSet affectations(compte.file);
    ORVCompteReaderModesSet modes(compte.file);
    ORVCompteReaderTitresSet titres(compte.file);
    CPRecordingDialogs recorder;
    CPRecordingDialogs::Scope scope(recorder);
    for (CPResourceSet* set :
         std::initializer_list<CPResourceSet*>{&generates, &categories, &affectations, &modes, &titres}) {
        SCOPED_TRACE(set->GetType());
        short id = 0, position = 0;
        PStr name("Nouveau");
        EXPECT_FALSE(set->AddNewResource(&id, name, &position));
        EXPECT_EQ(set->GetResourcesCount(), 0);
    }
    EXPECT_TRUE(recorder.shown.empty());
}

TEST(CompteResourceSets, ReaderSetsConvertTheirRecords)
{
    SetsCompte compte(CPMacPowerPCEncoding{});
    ORVCompteReaderCategoriesSet categories(compte.file);
    Categorie categorie;
    categorie.type = kCategorieRecette;
    categorie.colorID = 3;
    categories.AddResource(4, PStr("Salaire"), categorie, nullptr);
    CPDataEncoding encoding;
    Categorie stored;
    // Read through the base class, which reports the encoding and leaves the bytes as stored. The
    // typed GetResource further down converts them.
    categories.CPResourceSet::GetResource(4, &encoding, &stored, sizeof stored);
    EXPECT_NE(std::memcmp(&stored, &categorie, sizeof stored), 0);  // stored big-endian
    Categorie read;
    categories.GetResource(4, &read);
    EXPECT_EQ(read.type, kCategorieRecette);
    EXPECT_EQ(read.colorID, 3);
}

TEST(CompteResourceSets, TheDictionaryDefaultWritesNothingAndSortsByName)
{
    SetNamesTable names;
    SetsCompte compte;
    ORVCompteDicoSet dico(compte, compte.file);
    CPNullStruct word;
    // A marker value: finding 0x5A again shows that asking for a default left the caller's record
    // alone.
    word.unused = 0x5A;
    dico.GetDefaultResource(1, &word);
    EXPECT_EQ(word.unused, 0x5A);
    dico.AddResource(1, PStr("Zinc"), word, nullptr);
    dico.AddResource(2, PStr("Acier"), word, nullptr);
    dico.AddResource(3, PStr("Fer"), word, nullptr);
    dico.SortResources();
    // GetNthResource turns a position counted from 1 into an ID. Acier, Fer, Zinc were added as 2,
    // 3 and 1, so that is the order expected.
    EXPECT_EQ(dico.GetNthResource(1, true), 2);
    EXPECT_EQ(dico.GetNthResource(2, true), 3);
    EXPECT_EQ(dico.GetNthResource(3, true), 1);
}

}  // namespace
