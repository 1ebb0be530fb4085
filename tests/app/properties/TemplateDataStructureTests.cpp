/*
 * Tests the text properties of the records that serve as templates: scheduled and predefined
 * operations, split lines, simulations and bank labels. Each structure is laid over a set in
 * memory, written through a property number, and then checked both by reading the text back and by
 * looking at the stored record. References are held as IDs and shown as names, looked up in the
 * account's sets. Split lines take one step more: the record holds the ID of a list, and that
 * list, kept in a set of its own, holds the IDs of the lines.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/properties/ORVTemplateDataStructures.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/properties/ResourceStructureTestSupport.h"

namespace {

class TemplateStructuresTest : public PropertiesTest {
protected:
    void SetUp() override
    {
        PropertiesTest::SetUp();
        // No ID is used twice among these records, so a reference looked up in the wrong set
        // cannot pass by chance.
        PropertiesCompte::Add(compte.categories, 30, "Loyer");
        PropertiesCompte::Add(compte.modes, 31, "Virement");
        PropertiesCompte::Add(compte.targets, 32, "Livret");
        PropertiesCompte::Add(compte.tvas, 33, "Normal");
        PropertiesCompte::Add(compte.tiers, 34, "Agence");
        PropertiesCompte::Add(compte.affaires, 35, "Chantier");
        PropertiesCompte::Add(compte.affectations, 36, "Maison");
        PropertiesCompte::Add(sousOps, 60, "Lot A");
        PropertiesCompte::Add(sousOps, 61, "Lot B");

        // The constructor argument is the ID of the split line list, not that of the record, which
        // is stored as 7.
        OperationAuto loyer(70);
        // Bit 0 is January, so the two shifts give 4 + 2048 = 2052.
        loyer.monthFilter = (1 << 2) | (1 << 11);  // March and December
        loyer.categorie = 30;
        loyer.mode = 31;
        loyer.virement = 32;
        loyer.tiers = 34;
        PStr name("Loyer mensuel");
        autos.AddResource(7, name.bytes, loyer, nullptr);
        SaveList(70, {60, 61});
    }

    void SaveList(short listID, const std::vector<short>& ids)
    {
        CPArray_T<short> array;
        for (short id : ids)
            array.AddItem(id);
        PStr name("liste");
        lists.SaveArray(listID, name.bytes, array);
    }
    std::vector<short> SavedList(short listID)
    {
        CPArray_T<short> array;
        lists.LoadArray(listID, array);
        std::vector<short> ids;
        // Items count from 1, so the loop takes in the item count itself.
        for (unsigned int n = 1; n <= array.GetNumItems(); ++n) {
            short id = 0;
            array.GetArrayItem(n, &id);
            ids.push_back(id);
        }
        return ids;
    }
    ORVTemplateSets Sets()
    {
        return {&lists,          &sousOps,     &compte.categories, &compte.affectations, &compte.modes,
                &compte.targets, &compte.tvas, &compte.tiers,      &compte.affaires};
    }

    CPMemoryResourceStorage storage;
    CPResourceSet lists{storage, 'AUSO', kCPVariableSize};
    CPResourceSet_T<SousOpPredefinie> sousOps{storage, 'SPDF'};
    CPResourceSet_T<OperationAuto> autos{storage, 'AUTO'};
    // Has to stay below the sets, because its initializer takes their addresses.
    ORVOpAutoDataStructure structure{&autos, Sets()};
};

TEST_F(TemplateStructuresTest, MonthFiltersAreTwelveLetters)
{
    EXPECT_EQ(Read(structure, 7, 6), "NNONNNNNNNNO");
    Write(structure, 7, 6, "");
    // The low twelve bits stand for the months; the mask keeps the higher ones out of the
    // comparison.
    EXPECT_EQ(Val(Stored(autos, 7).monthFilter) & 0xFFF, 0);
    Write(structure, 7, 6, "NNONNNNNNNNO");
    EXPECT_EQ(Val(Stored(autos, 7).monthFilter) & 0xFFF, (1 << 2) | (1 << 11));
    Write(structure, 7, 6, "NNNNNxNNNNNN");  // any letter but "N" allows its month
    EXPECT_EQ(Read(structure, 7, 6), "NNNNNONNNNNN");
    Write(structure, 7, 6, "OO");  // the months past the text are not allowed
    EXPECT_EQ(Read(structure, 7, 6), "OONNNNNNNNNN");
}

TEST_F(TemplateStructuresTest, SplitLineListsReadAndWriteNames)
{
    EXPECT_EQ(Read(structure, 7, 26), "Lot A,Lot B");
    // The unknown name is dropped and the repeated one kept: four names leave three IDs, in the
    // order of the text.
    Write(structure, 7, 26, "Lot B,Inconnue,Lot A,Lot B");
    EXPECT_EQ(SavedList(70), (std::vector<short>{61, 60, 61}));
    EXPECT_EQ(Val(Stored(autos, 7).sousOpsID), 70);

    // A deleted first line leaves the comma before the next name.
    sousOps.RemoveResource(61);
    // The list is 61, 60, 61. The first gives nothing, the second a comma and its name, and the
    // last neither a name nor a comma.
    EXPECT_EQ(Read(structure, 7, 26), ",Lot A");

    // Empty text empties the list but keeps its resource, so the ID held in the operation still
    // leads to a list.
    Write(structure, 7, 26, "");
    EXPECT_EQ(SavedList(70), std::vector<short>{});
    EXPECT_TRUE(lists.ResourceExists(short(70)));
}

TEST_F(TemplateStructuresTest, ARecordWithoutAListGetsOneOfItsOwn)
{
    // List ID 0 means that the record has no list yet.
    OperationAuto bare(0);
    PStr name("Sans liste");
    autos.AddResource(8, name.bytes, bare, nullptr);

    Write(structure, 8, 26, "");  // nothing to keep: nothing written
    EXPECT_EQ(Val(Stored(autos, 8).sousOpsID), 0);
    EXPECT_FALSE(lists.ResourceExists(short(0)));

    // The first name that resolves makes the list. It gets a fresh ID, which goes into the record,
    // and takes the record's name. Sharing list 70 would let one operation change the split lines
    // of another.
    Write(structure, 8, 26, "Lot A");
    const short listID = Stored(autos, 8).sousOpsID;
    EXPECT_NE(listID, 0);
    EXPECT_NE(listID, 70);  // not another record's list
    EXPECT_EQ(SavedList(listID), std::vector<short>{60});
    EXPECT_EQ(SavedList(70), (std::vector<short>{60, 61}));
    PStr listName;
    EXPECT_EQ(Bytes(lists.GetResourceName(listID, listName.bytes)), "Sans liste");
    EXPECT_EQ(Read(structure, 8, 26), "Lot A");
}

TEST_F(TemplateStructuresTest, ReferencesNeverCreateRecords)
{
    EXPECT_EQ(Read(structure, 7, 21), "Virement");
    EXPECT_EQ(Read(structure, 7, 22), "Livret");
    EXPECT_EQ(Read(structure, 7, 23), "Loyer");
    EXPECT_EQ(Read(structure, 7, 28), "Agence");
    const short targetCount = compte.targets.GetResourcesCount();

    // An unknown name sets the reference to 0 and adds no record, so a misspelling cannot fill the
    // account's sets.
    Write(structure, 7, 22, "Compte inconnu");
    EXPECT_EQ(Val(Stored(autos, 7).virement), 0);
    EXPECT_EQ(compte.targets.GetResourcesCount(), targetCount);

    Write(structure, 7, 24, "Maison");
    EXPECT_EQ(Val(Stored(autos, 7).affectation), 36);
    // A reference whose record is gone reads as empty text, not as an error.
    compte.affectations.RemoveResource(36);
    EXPECT_EQ(Read(structure, 7, 24), "");

    // "Demande de confirmation" is named but undefined.
    EXPECT_EQ(Read(structure, 7, 15), "");
    // Whole records are compared byte by byte, so a change in an unexpected field shows too.
    const OperationAuto before = Stored(autos, 7);
    Write(structure, 7, 15, "Oui");
    const OperationAuto after = Stored(autos, 7);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(TemplateStructuresTest, ScheduledTableAndRoundTrips)
{
    // The rows leave out 1, the name, and 15, which has no definition. Text properties are given
    // as 256 bytes whatever their field holds: the references at 560 to 566 lie two bytes apart.
    // The month filter is number 6; 'mois', number 25, is a separate short.
    ExpectInfos(structure, 29, {{2, 'next', kCPDateProperty, 0, 4},         {3, 'nday', kCPShortProperty, 4, 2},
                                {4, 'dlay', kCPShortProperty, 6, 2},        {5, 'dlau', kCPEnumProperty, 8, 1},
                                {6, 'filt', kCPPStringProperty, 10, 256},   {7, 'lin?', kCPBoolProperty, 14, 1},
                                {8, 'limd', kCPDateProperty, 16, 4},        {9, 'lid?', kCPBoolProperty, 20, 1},
                                {10, 'limn', kCPShortProperty, 22, 2},      {11, 'bef?', kCPBoolProperty, 26, 1},
                                {12, 'befo', kCPShortProperty, 28, 2},      {13, 'befu', kCPEnumProperty, 30, 1},
                                {14, 'np2e', kCPBoolProperty, 568, 1},      {16, 'nth ', kCPShortProperty, 24, 2},
                                {17, 'libl', kCPPStringProperty, 32, 256},  {18, 'type', kCPEnumProperty, 288, 1},
                                {19, 'mont', kCPPStringProperty, 290, 256}, {20, 'fict', kCPBoolProperty, 558, 1},
                                {21, 'mode', kCPPStringProperty, 548, 256}, {22, 'vire', kCPPStringProperty, 564, 256},
                                {23, 'cate', kCPPStringProperty, 550, 256}, {24, 'affe', kCPPStringProperty, 566, 256},
                                {25, 'mois', kCPShortProperty, 552, 2},     {26, 'ssop', kCPPStringProperty, 554, 256},
                                {27, 'tva ', kCPPStringProperty, 546, 256}, {28, 'tier', kCPPStringProperty, 560, 256},
                                {29, 'affa', kCPPStringProperty, 562, 256}});
    ExpectEveryPropertyRoundTrips(structure, 7);
}

TEST_F(TemplateStructuresTest, PredefinedOperationsAndSplitLines)
{
    CPResourceSet_T<OpPredefinie> preds(storage, 'PDEF');
    OpPredefinie pred(80);
    pred.status = 2;
    pred.mode = 31;
    PStr name("Courses");
    preds.AddResource(4, name.bytes, pred, nullptr);
    ORVOpPredDataStructure predStructure(&preds, Sets());

    EXPECT_EQ(Read(predStructure, 4, 9), "2");  // a number, not a status name
    Write(predStructure, 4, 9, "0");
    EXPECT_EQ(Val(Stored(preds, 4).status), 0);
    EXPECT_EQ(Read(predStructure, 4, 10), "Virement");
    // The record already names list 80, but nothing has been saved under it. The write makes the
    // list under that ID, where a record with ID 0 would get a new one.
    Write(predStructure, 4, 15, "Lot A,Lot B");
    EXPECT_EQ(SavedList(80), (std::vector<short>{60, 61}));
    EXPECT_EQ(Read(predStructure, 4, 15), "Lot A,Lot B");
    EXPECT_EQ(predStructure.GetNbOfProperties(), 18);
    ExpectEveryPropertyRoundTrips(predStructure, 4);

    ORVSousOpPredDataStructure sousStructure(&sousOps, Sets());
    Write(sousStructure, 60, 7, "Loyer");
    Write(sousStructure, 60, 12, "Agence");
    EXPECT_EQ(Val(Stored(sousOps, 60).categorie), 30);
    EXPECT_EQ(Val(Stored(sousOps, 60).tiers), 34);
    // The unknown name takes the field from 34 to 0, and the set keeps its single record.
    Write(sousStructure, 60, 12, "Personne");
    EXPECT_EQ(Val(Stored(sousOps, 60).tiers), 0);
    EXPECT_EQ(compte.tiers.GetResourcesCount(), 1);
    EXPECT_EQ(sousStructure.GetNbOfProperties(), 14);
    ExpectEveryPropertyRoundTrips(sousStructure, 60);
}

TEST_F(TemplateStructuresTest, SimulationsKeepTheirLinkAndFilter)
{
    CPResourceSet_T<Simulation> simulations(storage, 'SIMU');
    Simulation simulation;
    // This test stores nothing under 300. The link is shown and written as a plain number, so it
    // is kept without being resolved.
    simulation.resID = 300;
    simulation.monthFilter = 1;
    PStr name("Emprunt");
    simulations.AddResource(2, name.bytes, simulation, nullptr);
    ORVSimulationDataStructure simulationStructure(&simulations);

    EXPECT_EQ(Read(simulationStructure, 2, 4), "300");
    Write(simulationStructure, 2, 4, "300");
    EXPECT_EQ(Val(Stored(simulations, 2).resID), 300);
    EXPECT_EQ(Read(simulationStructure, 2, 9), "ONNNNNNNNNNN");
    // The second letter sets bit 1, value 2, and the "N" before it clears the bit that was set.
    Write(simulationStructure, 2, 9, "NO");
    EXPECT_EQ(Val(Stored(simulations, 2).monthFilter) & 0xFFF, 2);
    unsigned int identifier = 0, type = 0, size = 0;
    int offset = 0;
    // In the scheduled operations 'lid?' is property 9, so a number cannot be carried from one
    // structure to the other.
    simulationStructure.GetPropertyInfos(10, &identifier, &type, &offset, &size);
    EXPECT_EQ(identifier, 'lid?');  // the reverse of the scheduled operations
    EXPECT_EQ(offset, 18);
    ExpectEveryPropertyRoundTrips(simulationStructure, 2);
}

TEST_F(TemplateStructuresTest, BankLabelsKeepNinetyNineCharacters)
{
    CPResourceSet_T<LibelleTelematique> libelles(storage, 'LIBM');
    LibelleTelematique libelle;
    // Longer than the property gives out: reading stops at 99 characters, and writing that text
    // back leaves 99 in the record.
    SetPascal(libelle.libelle, std::string(150, 'L'));
    libelle.tva = 33;
    PStr name("PRLV");
    libelles.AddResource(3, name.bytes, libelle, nullptr);
    ORVLibelleTelDataStructure libelleStructure(&libelles, Sets());

    EXPECT_EQ(Read(libelleStructure, 3, 2), std::string(99, 'L'));
    Write(libelleStructure, 3, 2, Read(libelleStructure, 3, 2));
    EXPECT_EQ(Bytes(Stored(libelles, 3).libelle), std::string(99, 'L'));
    EXPECT_EQ(Read(libelleStructure, 3, 8), "Normal");
    Write(libelleStructure, 3, 3, "Virement");
    EXPECT_EQ(Val(Stored(libelles, 3).mode), 31);
    EXPECT_EQ(libelleStructure.GetNbOfProperties(), 10);
    ExpectEveryPropertyRoundTrips(libelleStructure, 3);
}

}  // namespace
