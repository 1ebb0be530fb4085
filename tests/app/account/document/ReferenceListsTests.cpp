// The account's reference lists over its store alone: whether an entry is
// in use, and the copies of an entry between the account, another account
// and the group (the changes and renames, which the account stores:
// CompteReferencesTests.cpp).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVReferenceLists.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An entry added under the set's next id.
template <class T>
short NewEntry(CPResourceSet& set, const std::string& name, const T& record = T())
{
    const short id = set.GetUniqueID();
    set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
    return id;
}

template <class T>
T StoredEntry(CPResourceSet& set, short id)
{
    T record;
    EXPECT_TRUE(set.ReadResource(id, &record, sizeof record)) << id;
    return record;
}

Operation OperationLabelled(const char* libelle)
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = -10;
    op.date = CPGetDate(20, 3, 2025);
    op.datePointe = 0;
    return op;
}

// An account's store with the lists over it.
struct ListsOverStore {
    explicit ListsOverStore(std::string name) : store(std::move(name)) { store.BuildSets(); }

    // Appends an operation with its split lines, counted in the operation
    // as the account file counts them; answers its position.
    unsigned int AddWithLines(Operation op, std::vector<SousOperation> lines = {})
    {
        op.sousOpsNbr = static_cast<short>(lines.size());
        double total = 0;
        for (SousOperation& line : lines) {
            total += line.montant;
            line.operation = static_cast<unsigned short>(store.operations.size() + 1);
        }
        op.montantSousOp = total;
        return store.AddMemoryOperation(op, std::move(lines));
    }

    MemoryCompteStore store;
    ORVReferenceLists lists{store};
};

class ReferenceLists : public ::testing::Test {
protected:
    ListsOverStore courant{"Courant"};
};

TEST_F(ReferenceLists, EachFamilyIsUsedWhereItIsReferredTo)
{
    MemoryCompteStore& store = courant.store;
    ORVReferenceLists& lists = courant.lists;
    CPResourceSet& categories = store.GetCategories();
    const short parLigne = NewEntry<Categorie>(categories, "Par ligne");
    const short parAuto = NewEntry<Categorie>(categories, "Par echeance");
    const short chequier = NewEntry<Chequier>(store.GetChequiers(), "Carnet");
    const short target = NewEntry<CompteTarget>(store.GetTargets(), "Epargne");
    const short titre = NewEntry<Titre>(store.GetTitres(), "Action");
    const short tva = NewEntry<TauxTVA>(store.GetTVAs(), "20 %");
    Mode demande;  // a mode that asks names no chequebook in use
    demande.askForChequier = 1;
    demande.chequierID = chequier;
    const short modeID = NewEntry(store.GetModes(), "Cheque", demande);
    OperationAuto opAuto;
    opAuto.categorie = parAuto;
    NewEntry(store.GetOpAutomatiques(), "Mensuel", opAuto);
    OpPredefinie pred;
    pred.virement = target;
    NewEntry(store.GetOpPredefinies(), "Epargne", pred);
    Operation op = OperationLabelled("Courses");
    op.titre = titre;  // not a securities operation: not counted
    SousOperation line;
    line.montant = -5;
    line.categorie = parLigne;
    line.tva = tva;
    courant.AddWithLines(op, {line});

    unsigned char where[256] = {0};
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Categories, parLigne, where));
    EXPECT_EQ(Bytes(where), "Courant");
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Categories, parAuto, where));
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::TauxTVA, tva, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Chequiers, chequier, where));
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Targets, target, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Titres, titre, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Modes, modeID, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Categories, 0, where));

    // A securities operation names its security.
    Operation achat = OperationLabelled("Achat");
    achat.isATitre = 1;
    achat.titre = titre;
    courant.AddWithLines(achat);
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Titres, titre, where));

    // A mode that does not ask names its chequebook in use.
    const short autreCarnet = NewEntry<Chequier>(store.GetChequiers(), "Carnet 2");
    demande.askForChequier = 0;
    demande.chequierID = autreCarnet;
    store.GetModes().SetResource(modeID, &demande, sizeof demande);
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Chequiers, autreCarnet, where));
}

TEST_F(ReferenceLists, ACopiedModeHasNoChequebookTargetOrCard)
{
    ORVInstallApplicationStringTable();
    StandaloneGroupStore group;
    ListsOverStore epargne("Epargne");
    MemoryCompteStore& store = courant.store;
    ORVReferenceLists& lists = courant.lists;
    MemoryCompteStore& other = epargne.store;
    const auto noRename = [](short, const unsigned char*) { ADD_FAILURE() << "no former name, no rename"; };

    Mode carte;
    carte.chequierID = NewEntry<Chequier>(store.GetChequiers(), "Carnet");
    carte.virementID = NewEntry<CompteTarget>(store.GetTargets(), "Epargne");
    SetPascal(carte.noCarte, "4970101234567890");
    SetPascal(carte.titulaireCarte, "M. Dupont");
    carte.expirationCarte = CPGetDate(1, 12, 2027);
    carte.debitModeType.Enabled = 1;
    carte.debitModeType.ModeType = kModeTypeDiffered;
    const short id = NewEntry(store.GetModes(), "Carte", carte);

    const short copied = lists.CopyOut(ORVReferenceFamily::Modes, id, other.GetModes(), true, false);
    ASSERT_NE(copied, 0);
    const short inGroup = lists.CopyOut(ORVReferenceFamily::Modes, id, group.GetModes(), true, false);
    ASSERT_NE(inGroup, 0);
    for (CPResourceSet* set : {&other.GetModes(), static_cast<CPResourceSet*>(&group.GetModes())}) {
        const Mode mode = StoredEntry<Mode>(*set, set == &other.GetModes() ? copied : inGroup);
        EXPECT_EQ(mode.chequierID, 0);
        EXPECT_EQ(mode.virementID, 0);
        EXPECT_EQ(mode.noCarte[0], 0);
        EXPECT_EQ(mode.titulaireCarte[0], 0);
        EXPECT_EQ(CPDate(mode.expirationCarte), 0u);
        EXPECT_EQ(mode.debitModeType.ModeType, kModeTypeDiffered);
    }
    // The copy in the other direction as well, into an account without the
    // mode (a store alone cannot remove one: that asks its account).
    ListsOverStore livret("Livret");
    CPResourceSet& livretModes = livret.store.GetModes();
    EXPECT_NE(livret.lists.CopyIn(ORVReferenceFamily::Modes, group.GetModes(), inGroup, nullptr, true, false, noRename),
              0);
    EXPECT_EQ(StoredEntry<Mode>(livretModes, livretModes.GetResourceID(PStr("Carte").bytes)).noCarte[0], 0);

    // A mode the other account has keeps its record.
    Mode own;
    SetPascal(own.noCarte, "1111");
    const short ownID = NewEntry(other.GetModes(), "Cheque", own);
    const short source = NewEntry<Mode>(store.GetModes(), "CHEQUE");
    EXPECT_EQ(lists.CopyOut(ORVReferenceFamily::Modes, source, other.GetModes(), true, false), ownID);
    EXPECT_EQ(Bytes(StoredEntry<Mode>(other.GetModes(), ownID).noCarte), "1111");
}

}  // namespace
