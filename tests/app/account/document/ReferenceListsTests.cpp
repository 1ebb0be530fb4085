// The account's reference lists over its store alone: whether an entry is
// in use, the copies of an entry between the account, another account and
// the group, and the changes and renames, stored through the account's
// storing path over the store (the merges, whose removal asks the account,
// and the copies under a former name: CompteReferencesTests.cpp).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/group/document/StandaloneGroupStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An entry added under the set's next id.
template <class T>
short NewEntry(CPResourceSet& set, const std::string& name, const T& record = T())
{
    // The id is taken before the entry is added and returned so that a test can refer to the entry
    // from other records. With no record given, a default-built T is stored, which is enough where
    // only the entry's name or id matters.
    const short id = set.GetUniqueID();
    set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
    return id;
}

// Reads an entry back from the set, so a test checks what was stored and not its own copy. A
// failed read is reported with the id but does not stop the test: the default-built record is
// returned, and later checks on it may fail too.
template <class T>
T StoredEntry(CPResourceSet& set, short id)
{
    T record;
    EXPECT_TRUE(set.ReadResource(id, &record, sizeof record)) << id;
    return record;
}

// The default date, 20 March 2025, matters only to a test that sets a lock date. The pointing date
// is 0, which stands for none.
Operation OperationLabelled(const char* libelle, CPDate date = CPGetDate(20, 3, 2025))
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = -10;
    op.date = date;
    op.datePointe = 0;
    return op;
}

// The line's operation number is left alone here, because AddWithLines fills it in when the line
// is attached. Passing 0 gives a line that names no category.
SousOperation LineNaming(short categorie)
{
    SousOperation line;
    line.montant = -5;
    line.categorie = categorie;
    return line;
}

// An account's store that counts the walks begun on it, and whose walk of
// the operations can be made to fail after a number of reads.
class WalkedStore : public MemoryCompteStore {
public:
    using MemoryCompteStore::MemoryCompteStore;

    bool GetFirstOperation(Operation* op, unsigned int* position) override
    {
        ++operationWalks;
        // The read count starts again with each walk, so failAfterReads applies to every walk and
        // not to the total over a test. Two walks in a row then fail at the same point.
        mReads = 0;
        return MemoryCompteStore::GetFirstOperation(op, position);
    }
    bool GetNextOperation(Operation* op, unsigned int* position) override
    {
        // The negative default short-circuits the test, so nothing is counted or thrown until a
        // limit is set. With a limit of 1 the first call passes (1 > 1 is false) and the second
        // throws, so a walk sees two operations: one from GetFirstOperation and one from here.
        if (failAfterReads >= 0 && ++mReads > failAfterReads)
            throw std::runtime_error("the account file cannot be read");
        return MemoryCompteStore::GetNextOperation(op, position);
    }
    bool GetFirstSousOperation(unsigned int number, SousOperation* line, unsigned int* position) override
    {
        // Counts one for each operation whose lines are opened, however many lines it has.
        ++lineWalks;
        return MemoryCompteStore::GetFirstSousOperation(number, line, position);
    }

    int operationWalks = 0;
    int lineWalks = 0;
    long failAfterReads = -1;  // GetNextOperation throws after that many reads

private:
    long mReads = 0;
};

// An account's store with the lists over it.
struct ListsOverStore {
    explicit ListsOverStore(std::string name) : store(std::move(name)) { store.BuildSets(); }

    // Appends an operation with its split lines, counted in the operation
    // as the account file counts them; answers its position.
    unsigned int AddWithLines(Operation op, std::vector<SousOperation> lines = {})
    {
        // The count, the total and the lines' operation numbers are all derived here, so callers
        // set none of them. Two lines of -5 give a count of 2 and a total of -10; no lines give 0
        // and 0.
        op.sousOpsNbr = static_cast<short>(lines.size());
        double total = 0;
        for (SousOperation& line : lines) {
            total += line.montant;
            // This is the position the operation is about to take. Positions start at 1 and the
            // append comes last, so with an empty store the lines get 1. Appending before this
            // loop would number them one too high.
            line.operation = static_cast<unsigned short>(store.operations.size() + 1);
        }
        op.montantSousOp = total;
        return store.AddMemoryOperation(op, std::move(lines));
    }
    // Positions count from 1 and the vector from 0, hence the subtraction. A position out of range
    // throws through at() instead of reading past the end.
    const Operation& At(unsigned int position) const { return store.operations.at(position - 1).second; }
    const SousOperation& LineOf(unsigned int position, std::size_t index) const
    {
        // The operation's position is the key as it stands, with no subtraction, while index
        // counts the lines from 0.
        return store.sousOperations.at(position).at(index);
    }

    WalkedStore store;
    // Must stay declared after store: members are built in declaration order and this one is built
    // from the store.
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
    // This category is named by the automatic operation alone, and the check below expects it not
    // to be in use: such a reference does not count for a category.
    opAuto.categorie = parAuto;
    NewEntry(store.GetOpAutomatiques(), "Mensuel", opAuto);
    OpPredefinie pred;
    // A predefined operation does count for a target. No other record here names this one, so the
    // positive answer below rests on this field.
    pred.virement = target;
    NewEntry(store.GetOpPredefinies(), "Epargne", pred);
    Operation op = OperationLabelled("Courses");
    op.titre = titre;  // not a securities operation: not counted
    SousOperation line;
    line.montant = -5;
    line.categorie = parLigne;
    line.tva = tva;
    courant.AddWithLines(op, {line});

    // Room for a Pascal string of any length: one length byte and up to 255 characters.
    unsigned char where[256] = {0};
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Categories, parLigne, where));
    // The answer comes with a place: the buffer receives the name of the account the lists were
    // built over.
    EXPECT_EQ(Bytes(where), "Courant");
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Categories, parAuto, where));
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::TauxTVA, tva, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Chequiers, chequier, where));
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Targets, target, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Titres, titre, where));
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Modes, modeID, where));
    // Id 0 means no entry. Many records hold 0 in their category field, and they must not make it
    // look used.
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Categories, 0, where));

    // A securities operation names its security.
    Operation achat = OperationLabelled("Achat");
    // The security's id is the same as on the first operation. Only this flag differs, and it
    // alone turns the answer from false to true.
    achat.isATitre = 1;
    achat.titre = titre;
    courant.AddWithLines(achat);
    EXPECT_TRUE(lists.IsUsed(ORVReferenceFamily::Titres, titre, where));

    // A mode that does not ask names its chequebook in use.
    const short autreCarnet = NewEntry<Chequier>(store.GetChequiers(), "Carnet 2");
    demande.askForChequier = 0;
    demande.chequierID = autreCarnet;
    // Rewrites the same mode in place, now with the flag off and the second chequebook, so the
    // next check sees one mode under changed settings and not an additional one.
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
    // Passed to CopyIn below, where the former name is null. Any call to it fails the test.
    const auto noRename = [](short, const unsigned char*) { ADD_FAILURE() << "no former name, no rename"; };

    Mode carte;
    // The chequebook and target ids come from this account's own lists, so in another set they
    // would name nothing or a different entry. The copies are expected to hold 0 in both.
    carte.chequierID = NewEntry<Chequier>(store.GetChequiers(), "Carnet");
    carte.virementID = NewEntry<CompteTarget>(store.GetTargets(), "Epargne");
    SetPascal(carte.noCarte, "4970101234567890");
    SetPascal(carte.titulaireCarte, "M. Dupont");
    carte.expirationCarte = CPGetDate(1, 12, 2027);
    carte.debitModeType.Enabled = 1;
    // The debit mode is the field that must survive, which shows that the copy clears chosen
    // fields and does not start from an empty record.
    carte.debitModeType.ModeType = kModeTypeDiffered;
    const short id = NewEntry(store.GetModes(), "Carte", carte);

    const short copied = lists.CopyOut(ORVReferenceFamily::Modes, id, other.GetModes(), true, false);
    ASSERT_NE(copied, 0);
    const short inGroup = lists.CopyOut(ORVReferenceFamily::Modes, id, group.GetModes(), true, false);
    ASSERT_NE(inGroup, 0);
    // The cast gives both elements of the braced list the same pointer type, without which the
    // loop would not compile if the two sets are of different classes.
    for (CPResourceSet* set : {&other.GetModes(), static_cast<CPResourceSet*>(&group.GetModes())}) {
        // Ids belong to one set each, so the id must be chosen to match the set being read.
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
    // The entry is looked up by name in the receiving set, which also shows that the copy arrived
    // under the name it had in the group.
    EXPECT_EQ(StoredEntry<Mode>(livretModes, livretModes.GetResourceID(PStr("Carte").bytes)).noCarte[0], 0);

    // A mode the other account has keeps its record.
    Mode own;
    SetPascal(own.noCarte, "1111");
    const short ownID = NewEntry(other.GetModes(), "Cheque", own);
    const short source = NewEntry<Mode>(store.GetModes(), "CHEQUE");
    // "CHEQUE" meets the existing "Cheque": names match without regard to case. The call answers
    // the existing entry's id, and its card number stays 1111 where a copy would have emptied it.
    EXPECT_EQ(lists.CopyOut(ORVReferenceFamily::Modes, source, other.GetModes(), true, false), ownID);
    EXPECT_EQ(Bytes(StoredEntry<Mode>(other.GetModes(), ownID).noCarte), "1111");
}

// Changes and renames, stored through the account's storing path over the
// store: its lock rule, its bookkeeping's messages, its writes.
class ReferenceChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
    }

    ListsOverStore courant{"Courant"};
    // The two references point into courant, so courant must be declared before them. They also
    // make the counters and the failure limit of WalkedStore reachable from the tests.
    WalkedStore& store = courant.store;
    ORVReferenceLists& lists = courant.lists;
    MemoryCompteStoring storing{courant.store};
};

TEST_F(ReferenceChanges, ThirdPartiesAndModesRenamedAreRenamedInTheSavedFilters)
{
    const short dupont = NewEntry<UserTiers>(store.GetTiers(), "Dupont");
    const short cheque = NewEntry<Mode>(store.GetModes(), "Cheque");
    ORVSelectionMask mask;
    // The filter holds ids, not names. After the renames the same ids must still be there, or the
    // saved filter would select other entries or none.
    mask.tiers.SetIds({dupont});
    mask.modes.SetIds({cheque});
    store.GetFilters().AddResource(1, PStr("Dupont").bytes, &mask, sizeof mask, nullptr);

    lists.Rename(ORVReferenceFamily::Tiers, dupont, PStr("Durand").bytes, storing);
    lists.Rename(ORVReferenceFamily::Modes, cheque, PStr("Ch\x8Fque").bytes, storing);

    ORVSelectionMask read = StoredEntry<ORVSelectionMask>(store.GetFilters(), 1);
    EXPECT_EQ(read.tiers.GetIds(), std::vector<short>{dupont});
    EXPECT_EQ(read.modes.GetIds(), std::vector<short>{cheque});
    // The list holds exactly one name, so the rename changed the entry in place and left no
    // "Dupont" beside a new "Durand".
    EXPECT_EQ(ResourceNamesIn(store.GetTiers()), std::vector<std::string>{"Durand"});
}

TEST_F(ReferenceChanges, AChangeOfSecurityLeavesTheOthersStrayFieldAndAChequebookOneRewritesTheModesThatAsk)
{
    const short chequier = NewEntry<Chequier>(store.GetChequiers(), "Carnet");
    const short titre = NewEntry<Titre>(store.GetTitres(), "Action");
    Mode demande;
    demande.askForChequier = 1;
    demande.chequierID = chequier;
    const short modeID = NewEntry(store.GetModes(), "Cheque", demande);
    Operation op = OperationLabelled("Courses");
    op.titre = titre;  // not a securities operation
    courant.AddWithLines(op, {LineNaming(0)});

    // A securities operation names its security; a change leaves the
    // others' stray field alone.
    const short autreTitre = NewEntry<Titre>(store.GetTitres(), "Obligation");
    Operation achat = OperationLabelled("Achat");
    achat.isATitre = 1;
    achat.titre = titre;
    const unsigned int achatAt = courant.AddWithLines(achat);
    lists.Change(ORVReferenceFamily::Titres, titre, autreTitre, storing);
    EXPECT_EQ(courant.At(achatAt).titre, autreTitre);
    // The first operation keeps the old id in its field because its securities flag is not set.
    // Change follows the same condition as IsUsed here.
    EXPECT_EQ(courant.At(1).titre, titre);

    // The change of a chequebook still rewrites the modes that ask.
    const short autreCarnet = NewEntry<Chequier>(store.GetChequiers(), "Carnet 2");
    lists.Change(ORVReferenceFamily::Chequiers, chequier, autreCarnet, storing);
    // Change reaches further than IsUsed for chequebooks: a mode that asks is not counted as a
    // use, yet its id is still replaced, so it does not go on naming the old chequebook.
    EXPECT_EQ(StoredEntry<Mode>(store.GetModes(), modeID).chequierID, autreCarnet);
}

TEST_F(ReferenceChanges, AChangeWalksTheOperationsOnceAndEachOperationsLinesOnce)
{
    const short a = NewEntry<Categorie>(store.GetCategories(), "A");
    const short b = NewEntry<Categorie>(store.GetCategories(), "B");
    Operation op = OperationLabelled("Op");
    op.categorie = a;
    // Five operations with two lines each and, after the loop, one without lines. Every operation
    // names the old category, as does one line in each pair, so both levels have something to
    // rewrite.
    for (int i = 0; i < 5; ++i)
        courant.AddWithLines(op, {LineNaming(a), LineNaming(b)});
    courant.AddWithLines(op);

    store.operationWalks = store.lineWalks = 0;
    lists.Change(ORVReferenceFamily::Categories, a, b, storing);
    EXPECT_EQ(store.operationWalks, 1);
    // Five and not six: the operation without lines is never asked for them. Five and not ten:
    // both lines of an operation are handled in one walk.
    EXPECT_EQ(store.lineWalks, 5);
    unsigned char where[256];
    store.operationWalks = store.lineWalks = 0;
    // Nothing names the old category any more, so the search cannot stop early and has to read
    // everything. The counts that follow are therefore those of a full search.
    EXPECT_FALSE(lists.IsUsed(ORVReferenceFamily::Categories, a, where));
    EXPECT_EQ(store.operationWalks, 1);
    EXPECT_EQ(store.lineWalks, 5);
}

TEST_F(ReferenceChanges, AVATRateChangeMeetingALockedOperationChangesNothing)
{
    const short normal = NewEntry<TauxTVA>(store.GetTVAs(), "20 %");
    const short reduit = NewEntry<TauxTVA>(store.GetTVAs(), "5,5 %");
    const short categorie = NewEntry<Categorie>(store.GetCategories(), "Achats");
    // The two dates lie on either side of this one: 10 April is open, 10 March is locked.
    storing.lockDate = CPGetDate(31, 3, 2025);
    Operation open = OperationLabelled("Ouverte", CPGetDate(10, 4, 2025));
    open.tva = normal;
    open.categorie = categorie;
    // The open operation is added before the locked one. A change that wrote as it walked would
    // already have altered it when the refusal came, and the checks below would show it.
    const unsigned int openAt = courant.AddWithLines(open, {LineNaming(categorie)});
    Operation locked = OperationLabelled("Verrouillee", CPGetDate(10, 3, 2025));
    locked.tva = normal;
    locked.categorie = categorie;
    const unsigned int lockedAt = courant.AddWithLines(locked);
    ORVCompteDefaultValues defaults;
    defaults.tvaDep = normal;
    defaults.tvaRec = normal;
    storing.SetDefaultValues(defaults);
    OpPredefinie pred;
    pred.tva = normal;
    const short predID = NewEntry(store.GetOpPredefinies(), "Achat", pred);
    OperationAuto opAuto;
    opAuto.tva = normal;
    const short autoID = NewEntry(store.GetOpAutomatiques(), "Abonnement", opAuto);
    LibelleTelematique libelle;
    libelle.tva = normal;
    const short libelleID = NewEntry(store.GetLibelles(), "CB", libelle);
    // Noted after the setup, so that whatever SetDefaultValues or the other preparations add to
    // the count is left out of the comparison.
    const int writes = storing.writes;

    try {
        lists.Change(ORVReferenceFamily::TauxTVA, normal, reduit, storing);
        ADD_FAILURE() << "the change went through";
    } catch (const CPException& error) {
        // The message names the refused operation by its label. The literal is split after the
        // last \x8E because the next letter, e, is also a hexadecimal digit and would be read as
        // part of the escape.
        EXPECT_EQ(Bytes(error.GetErrorStr()),
                  "Impossible de modifier l'op\x8Eration Verrouillee car verrouill\x8E"
                  "e.");
    }
    EXPECT_EQ(storing.writes, writes);
    EXPECT_EQ(courant.At(openAt).tva, normal);
    EXPECT_EQ(courant.At(lockedAt).tva, normal);
    // The defaults, the predefined and automatic operations and the label entry also name the
    // rate. They must be untouched too, so the refusal has to come before any of them is written.
    EXPECT_EQ(storing.defaults.tvaDep, normal);
    EXPECT_EQ(storing.defaults.tvaRec, normal);
    EXPECT_EQ(StoredEntry<OpPredefinie>(store.GetOpPredefinies(), predID).tva, normal);
    EXPECT_EQ(StoredEntry<OperationAuto>(store.GetOpAutomatiques(), autoID).tva, normal);
    EXPECT_EQ(StoredEntry<LibelleTelematique>(store.GetLibelles(), libelleID).tva, normal);

    // A category may change on a locked operation.
    const short autre = NewEntry<Categorie>(store.GetCategories(), "Divers");
    lists.Change(ORVReferenceFamily::Categories, categorie, autre, storing);
    EXPECT_EQ(courant.At(lockedAt).categorie, autre);
    // The category change reaches split lines as well as the operations themselves.
    EXPECT_EQ(courant.LineOf(openAt, 0).categorie, autre);
}

TEST_F(ReferenceChanges, AStorageErrorInTheWalkReachesTheCallerAndNothingIsChanged)
{
    const short a = NewEntry<Categorie>(store.GetCategories(), "A");
    const short b = NewEntry<Categorie>(store.GetCategories(), "B");
    Operation op = OperationLabelled("Op");
    op.categorie = a;
    const unsigned int first = courant.AddWithLines(op);
    courant.AddWithLines(op);
    courant.AddWithLines(op);
    // The first two operations are read and the walk fails on reaching the third, so the error
    // comes after matching operations have already been seen.
    store.failAfterReads = 1;

    unsigned char where[256];
    EXPECT_THROW(lists.Change(ORVReferenceFamily::Categories, a, b, storing), std::runtime_error);
    EXPECT_EQ(courant.At(first).categorie, a);
    // No operation names this category, since the change did not happen. The search must therefore
    // read on into the failure, and must let the error out and not answer that the entry is
    // unused.
    EXPECT_THROW(lists.IsUsed(ORVReferenceFamily::Categories, b, where), std::runtime_error);
}

}  // namespace
