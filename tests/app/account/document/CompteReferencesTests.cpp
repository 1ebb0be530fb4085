// The account's reference lists through the account: the merges of one
// entry into another, whose removal asks the account, an entry to be
// deleted, the copy of a group entry under its former name, and the merge
// of transfer targets leading to one account file (whether an entry is in
// use, the copies of modes and the other changes and renames, over the
// store alone: ReferenceListsTests.cpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/persistence/CPAliasResource.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

Operation LabelledOperation(const char* libelle, CPDate date = CPGetDate(20, 3, 2025))
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = -10;
    op.date = date;
    op.datePointe = 0;
    return op;
}

// Half of the -10 that LabelledOperation gives, so two such lines add up to their operation.
SousOperation LineOfCategorie(short categorie)
{
    SousOperation line;
    line.montant = -5;
    line.categorie = categorie;
    return line;
}

template <class T>
T ReadRecord(CPResourceSet& set, short id)
{
    T record;
    // A failed read is reported with the id and the test goes on with a default record. An ASSERT
    // cannot stand here, because it returns no value and this function must return one.
    EXPECT_TRUE(set.ReadResource(id, &record, sizeof record)) << id;
    return record;
}

// Without a record the caller must name T, as in Add<Categorie>: a default argument does not let
// the compiler deduce it. With a record, T follows from it.
template <class T>
short Add(CPResourceSet& set, const std::string& name, const T& record = T())
{
    const short id = set.GetUniqueID();
    set.AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
    return id;
}

class CompteReferences : public CompteFixture {
protected:
    void SetUp() override
    {
        // The base comes first: making the account writes its file under root and hands the
        // account to the fixture.
        CompteFixture::SetUp();
        compte = MakeReferencesCompte("Courant.cpt", "Courant");
    }

    ReferencesCompte* MakeReferencesCompte(const std::string& file, const std::string& name)
    {
        Write(root / file, "account");
        auto made = std::make_unique<ReferencesCompte>(name, CPFileSpec(root / file));
        // Taken before the move, which empties made. The pointer does not own the account and is
        // good only as long as the owner behind Open keeps it.
        ReferencesCompte* raw = made.get();
        Open(std::move(made));
        return raw;
    }

    ORVCompteDefaultValues Defaults()
    {
        ORVCompteDefaultValues values;
        compte->GetDefaultValues(&values);
        return values;
    }

    ReferencesCompte* compte = nullptr;
};

// Renames and merges

TEST_F(CompteReferences, RenamingACategoryOntoAnotherMovesEveryReferenceAndRemovesIt)
{
    CPResourceSet& categories = compte->GetCategories();
    const short loyer = Add<Categorie>(categories, "Loyer");
    const short logement = Add<Categorie>(categories, "Logement");
    const short autre = Add<Categorie>(categories, "Autre");
    Operation op = LabelledOperation("Bail");
    op.categorie = loyer;
    const unsigned int first = compte->AddWithLines(op);
    op.categorie = autre;
    // The operation itself names another category and only its second line names loyer, so the
    // merge has to look into the lines even where the operation needs no change.
    const unsigned int split = compte->AddWithLines(op, {LineOfCategorie(autre), LineOfCategorie(loyer)});
    ORVCompteDefaultValues defaults;
    defaults.categorie = loyer;
    compte->SetDefaultValues(defaults);
    OpPredefinie pred;
    pred.categorie = loyer;
    const short predID = Add(compte->GetOpPredefinies(), "Bail", pred);
    SousOpPredefinie sousPred;
    sousPred.categorie = loyer;
    const short sousPredID = Add(compte->GetSousOpPredefinies(), "Part", sousPred);
    OperationAuto opAuto;
    opAuto.categorie = loyer;
    const short autoID = Add(compte->GetOpAutomatiques(), "Loyer mensuel", opAuto);
    LibelleTelematique libelle;
    libelle.categorie = loyer;
    const short libelleID = Add(compte->GetLibelles(), "PRLV BAIL", libelle);
    ORVSelectionMask mask;
    // Two ids, one to be replaced and one to be kept, stored below in both the filters and the
    // selections.
    mask.categories.SetIds({loyer, autre});
    compte->GetFilters().AddResource(1, PStr("Fixes").bytes, &mask, sizeof mask, nullptr);
    compte->GetSelections().AddResource(2, PStr("Fixes").bytes, &mask, sizeof mask, nullptr);
    CompteMessages messages;
    // Listening starts after the records are in place, so the counts below cover the rename alone.
    compte->AddListener(&messages, true);

    // The new name already belongs to another entry, which turns the rename into a merge:
    // references to loyer go to logement and loyer leaves the list.
    compte->RenameCategorie(loyer, PStr("Logement").bytes);

    EXPECT_FALSE(categories.ResourceExists(loyer));
    EXPECT_EQ(compte->At(first).categorie, logement);
    EXPECT_EQ(compte->At(split).categorie, autre);
    EXPECT_EQ(compte->LineOf(split, 0).categorie, autre);
    EXPECT_EQ(compte->LineOf(split, 1).categorie, logement);
    EXPECT_EQ(Defaults().categorie, logement);
    EXPECT_EQ(ReadRecord<OpPredefinie>(compte->GetOpPredefinies(), predID).categorie, logement);
    EXPECT_EQ(ReadRecord<SousOpPredefinie>(compte->GetSousOpPredefinies(), sousPredID).categorie, logement);
    EXPECT_EQ(ReadRecord<OperationAuto>(compte->GetOpAutomatiques(), autoID).categorie, logement);
    EXPECT_EQ(ReadRecord<LibelleTelematique>(compte->GetLibelles(), libelleID).categorie, logement);
    for (CPResourceSet* set : {&compte->GetFilters(), &compte->GetSelections()}) {
        const short id = set == &compte->GetFilters() ? 1 : 2;
        ORVSelectionMask read = ReadRecord<ORVSelectionMask>(*set, id);
        // The id is replaced where it stood: {loyer, autre} reads back as {logement, autre}, in
        // the same order.
        EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{logement, autre}));
    }
    // Each changed record was stored once, and told.
    EXPECT_EQ(std::count(messages.codes.begin(), messages.codes.end(), kORVCompteOperationModified), 1);
    // Of the two lines of the split operation, only the one that named loyer changed, hence one
    // message.
    EXPECT_EQ(std::count(messages.codes.begin(), messages.codes.end(), kORVCompteSousOpModified), 1);
    // The listener is a local of this test while the account belongs to the fixture, so it must be
    // taken off before it goes out of scope.
    compte->RemoveListener(&messages);

    // The entry's own name changes nothing; another spelling respells it.
    const int writes = compte->writes;
    compte->RenameCategorie(logement, PStr("Logement").bytes);
    // Compares the store's write counter before and after: giving an entry the name it already has
    // must not store anything.
    EXPECT_EQ(compte->writes, writes);
    EXPECT_EQ(ResourceNamesIn(categories), (std::vector<std::string>{"Logement", "Autre"}));
    compte->RenameCategorie(logement, PStr("LOGEMENT").bytes);
    // The name found is the entry's own in another case, so the entry keeps its id and its place
    // instead of being merged into itself and removed.
    EXPECT_EQ(ResourceNamesIn(categories), (std::vector<std::string>{"LOGEMENT", "Autre"}));
    EXPECT_EQ(compte->At(first).categorie, logement);
}

TEST_F(CompteReferences, MergingAssignmentsTouchesNoCategory)
{
    const short cat1 = Add<Categorie>(compte->GetCategories(), "Travaux");
    // Carries the same name as the assignment that takes the merge, so a search by name in the
    // wrong list would show up here.
    const short cat2 = Add<Categorie>(compte->GetCategories(), "Maison");
    const short maison = Add<Affectation>(compte->GetAffectations(), "Maison");
    const short jardin = Add<Affectation>(compte->GetAffectations(), "Jardin");
    Operation op = LabelledOperation("Tondeuse");
    op.categorie = cat1;
    op.affectation = jardin;
    // The line has a category different from its operation's, so the checks at the end can tell
    // the two apart if either is touched.
    SousOperation line = LineOfCategorie(cat2);
    line.affectation = jardin;
    const unsigned int position = compte->AddWithLines(op, {line});

    compte->RenameAffectation(jardin, PStr("Maison").bytes);

    EXPECT_EQ(ResourceNamesIn(compte->GetAffectations()), std::vector<std::string>{"Maison"});
    EXPECT_EQ(ResourceNamesIn(compte->GetCategories()), (std::vector<std::string>{"Travaux", "Maison"}));
    EXPECT_EQ(compte->At(position).affectation, maison);
    EXPECT_EQ(compte->At(position).categorie, cat1);
    EXPECT_EQ(compte->LineOf(position, 0).affectation, maison);
    EXPECT_EQ(compte->LineOf(position, 0).categorie, cat2);
}

// Removal

TEST_F(CompteReferences, AnEntryToBeDeletedLeavesNoReferenceAndStaysInPlace)
{
    const short loyer = Add<Categorie>(compte->GetCategories(), "Loyer");
    OperationAuto opAuto;
    opAuto.categorie = loyer;
    const short autoID = Add(compte->GetOpAutomatiques(), "Loyer mensuel", opAuto);

    compte->CategorieToBeDeleted(loyer);
    // Zero stands for no category. The reference is cleared although the entry itself is still in
    // the list.
    EXPECT_EQ(ReadRecord<OperationAuto>(compte->GetOpAutomatiques(), autoID).categorie, 0);
    EXPECT_TRUE(compte->GetCategories().ResourceExists(loyer));

    // The set asks the account: an entry an operation names cannot go; one
    // only a scheduled operation names goes, and takes the reference along.
    Operation op = LabelledOperation("Bail");
    op.categorie = loyer;
    compte->AddWithLines(op);
    EXPECT_FALSE(compte->GetCategories().CanRemoveResource(loyer));
    const short eau = Add<Categorie>(compte->GetCategories(), "Eau");
    opAuto.categorie = eau;
    // The same scheduled operation now points to eau, which no operation names; that is the
    // difference from loyer just above.
    compte->GetOpAutomatiques().SetResource(autoID, &opAuto, sizeof opAuto);
    // Stops the test on refusal, since the removal below is meaningful only for an entry that may
    // go.
    ASSERT_TRUE(compte->GetCategories().CanRemoveResource(eau));
    compte->GetCategories().RemoveResource(eau);
    // No call to CategorieToBeDeleted was made for eau: removing it from the set was enough to
    // clear the reference.
    EXPECT_EQ(ReadRecord<OperationAuto>(compte->GetOpAutomatiques(), autoID).categorie, 0);
}

// Copies

class CompteReferencesCopies : public CompteReferences {};

// UserToCompteCategorie takes the group, the entry's id there, a former name or null, whether to
// create a missing entry and whether to copy the record. It answers the id in the account, or 0.
// CompteToUserCategorie goes the other way and has no former name.
TEST_F(CompteReferencesCopies, AGroupCategoryComesInByNameOrFormerName)
{
    Categorie record;
    // Differs from the 0 of the account's own entry, so the checks on objectif show whether the
    // record was copied or just the name.
    record.objectif = 250;
    const short groupLoyer = Add(group->GetCategories(), "Loyer", record);
    const short own = Add<Categorie>(compte->GetCategories(), "Logement");
    Operation op = LabelledOperation("Bail");
    op.categorie = own;
    const unsigned int position = compte->AddWithLines(op);

    // Not there, not created.
    EXPECT_EQ(compte->UserToCompteCategorie(*group, groupLoyer, nullptr, false, true), 0);
    EXPECT_EQ(ResourceNamesIn(compte->GetCategories()), std::vector<std::string>{"Logement"});
    // Id 0 names no entry, so the answer is 0 even with creation allowed.
    EXPECT_EQ(compte->UserToCompteCategorie(*group, 0, nullptr, true, true), 0);

    // Under its former name: the account's entry takes the group's name and
    // keeps its id and references.
    EXPECT_EQ(compte->UserToCompteCategorie(*group, groupLoyer, PStr("logement").bytes, false, false), own);
    // The former name was given as "logement" and still found "Logement": the search ignores case.
    EXPECT_EQ(ResourceNamesIn(compte->GetCategories()), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(compte->At(position).categorie, own);
    const double objectif = ReadRecord<Categorie>(compte->GetCategories(), own).objectif;
    // The last argument was false, so the group's 250 did not come along with its name.
    EXPECT_EQ(objectif, 0.0);

    // By name, the record copied only when asked.
    EXPECT_EQ(compte->UserToCompteCategorie(*group, groupLoyer, nullptr, false, true), own);
    const double copied = ReadRecord<Categorie>(compte->GetCategories(), own).objectif;
    EXPECT_EQ(copied, 250.0);

    // Created, under an id of the account's set.
    const short groupEau = Add<Categorie>(group->GetCategories(), "Eau");
    const short eau = compte->UserToCompteCategorie(*group, groupEau, nullptr, true, false);
    // Stops here on 0, because the name is read under this id next.
    ASSERT_NE(eau, 0);
    PStr name;
    compte->GetCategories().GetResourceName(eau, name.bytes);
    EXPECT_EQ(name.Text(), "Eau");

    // Back into the group: found by name, or created when asked.
    const short own2 = Add<Categorie>(compte->GetCategories(), "Impots");
    // Starts from the account's id and ends at the group's: the two sets number their entries on
    // their own, and the name links them.
    EXPECT_EQ(compte->CompteToUserCategorie(*group, eau, false, false), groupEau);
    EXPECT_EQ(compte->CompteToUserCategorie(*group, own2, false, false), 0);
    const short groupImpots = compte->CompteToUserCategorie(*group, own2, true, false);
    ASSERT_NE(groupImpots, 0);
    EXPECT_TRUE(group->GetCategories().ResourceExists(PStr("Impots").bytes));
}

// Transfer targets

TEST_F(CompteReferences, TargetsLeadingToOneAccountCollapseIntoTheFirst)
{
    // The files must exist before the targets are made, since each target holds an alias to one of
    // them.
    Write(root / "Epargne.cpt", "account");
    Write(root / "Livret.cpt", "account");
    auto target = [&](const char* name, const char* file) {
        CompteTarget record;
        short alias = 0;
        // A lambda that returns an id can use EXPECT but not ASSERT, which returns without a
        // value.
        EXPECT_TRUE(compte->MakeAlias(CPFileSpec(root / file), &alias));
        record.aliasID = alias;
        return Add(compte->GetTargets(), name, record);
    };
    const short first = target("Epargne", "Epargne.cpt");
    const short livret = target("Livret", "Livret.cpt");
    // Three targets lead to Epargne.cpt under three names, so they can be matched by the file they
    // lead to and not by name.
    const short second = target("Epargne 2", "Epargne.cpt");
    const short third = target("Epargne 3", "Epargne.cpt");
    Operation op = LabelledOperation("Virement");
    // The references are spread over the duplicates: the operation names the second, the mode and
    // the scheduled operation the third.
    op.virementId = second;
    const unsigned int position = compte->AddWithLines(op);
    Mode mode;
    mode.virementID = third;
    const short modeID = Add(compte->GetModes(), "Virement", mode);
    OperationAuto opAuto;
    opAuto.virement = third;
    const short autoID = Add(compte->GetOpAutomatiques(), "Epargne", opAuto);
    OpPredefinie pred;
    // The control case: Livret leads to a file of its own, so this reference must come through
    // unchanged.
    pred.virement = livret;
    const short predID = Add(compte->GetOpPredefinies(), "Livret", pred);

    compte->RepairDuplicatedTargets();

    // The earliest of the three stays under its own name, and Livret keeps its place after it.
    EXPECT_EQ(ResourceNamesIn(compte->GetTargets()), (std::vector<std::string>{"Epargne", "Livret"}));
    EXPECT_EQ(compte->At(position).virementId, first);
    EXPECT_EQ(ReadRecord<Mode>(compte->GetModes(), modeID).virementID, first);
    EXPECT_EQ(ReadRecord<OperationAuto>(compte->GetOpAutomatiques(), autoID).virement, first);
    EXPECT_EQ(ReadRecord<OpPredefinie>(compte->GetOpPredefinies(), predID).virement, livret);
    CPFileSpec file;
    // The target that is left must still lead to its file after the others are gone; file is
    // compared below, so a failure stops the test here.
    ASSERT_TRUE(compte->CompteTargetToCompteID(first, &file, false));
    EXPECT_TRUE(CPEqualFileSpec(file, CPFileSpec(root / "Epargne.cpt")));
}

}  // namespace
