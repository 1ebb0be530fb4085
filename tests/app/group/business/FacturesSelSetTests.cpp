// The group's saved invoice selections: a mask goes in as the block the
// converter makes and comes back through it; without a converter, or with a
// mask or block it cannot convert, nothing is stored or read and the caller
// hears of it; the selections' own order leaves the other lists' orders.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/business/ORVFacturesSelMask.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPSelection.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Runs a real selection set over in-memory storage with ConverterDouble installed as the
// application's converter. The tests store masks through the set, then compare the raw stored
// bytes with the block the double made last, or check what an exception left behind. The fixture
// installs the double before each test and puts the earlier converter back afterwards. The last
// two tests follow the display order instead, which is kept in the group's index records and not
// in the selections' own storage.
constexpr short kLabelCriterion = 1002;
constexpr short kReferenceCriterion = 1010;

// Writes the label and the reference as two text criteria, and reads them
// back; what it made last is kept to be compared with what was stored.
class ConverterDouble : public ORVFacturesSelConverter {
public:
    std::shared_ptr<ORVFacturesSelMask> NewMask() override { return std::make_shared<ORVFacturesSelMask>(); }
    bool MaskToSelection(const ORVFacturesSelMask& mask, const CPDataEncoding& encoding, ORVUserSetsOwner& group,
                         Handle* selection) override
    {
        // Noted before the refusal below, so a refused call still shows which group it was made
        // for.
        owners.push_back(&group);
        // Leaves before *selection is assigned, so a refusal hands no block to the caller.
        if (refuseMasks)
            return false;
        *selection = NewSelection(encoding);
        // AddText receives the handle by value, so the selection has to grow under this same
        // handle for the caller to see the criteria.
        AddText(*selection, encoding, kLabelCriterion, mask.libelle);
        AddText(*selection, encoding, kReferenceCriterion, mask.reference);
        // The raw pointer below is valid only while the block stays in place, so the handle is
        // locked until the bytes have been copied.
        CPStackHandleLock lock(*selection);
        const char* bytes = **selection;
        // Each successful conversion replaces these bytes, so a test must compare them before it
        // stores another mask.
        made.assign(bytes, bytes + CPGetHandleSize(*selection));
        return true;
    }
    bool SelectionToMask(Handle selection, const CPDataEncoding& encoding, ORVUserSetsOwner& group,
                         ORVFacturesSelMask* mask) override
    {
        owners.push_back(&group);
        // Both texts are read into local buffers before the mask is written. If the second
        // criterion is not found, the label already read is dropped and the mask keeps its values.
        // Each buffer has room for a length byte and 255 characters.
        unsigned char label[256], reference[256];
        if (!ReadText(selection, encoding, kLabelCriterion, label) ||
            !ReadText(selection, encoding, kReferenceCriterion, reference))
            return false;
        CPStrCopy(label, mask->libelle);
        // The buffer can hold up to 255 characters, so the copy into the reference is given a
        // limit, unlike the copy of the label.
        CPStrCopy(reference, mask->reference, 12);
        return true;
    }

    bool refuseMasks = false;
    std::vector<char> made;
    std::vector<ORVUserSetsOwner*> owners;

private:
    static void AddText(Handle selection, const CPDataEncoding& encoding, short property, const unsigned char* text)
    {
        // The size counts the length byte too: "REF-12" is stored as 7 bytes and an empty text as
        // 1. An empty text therefore still makes a criterion, which ReadText needs to find.
        CPStackHandle param(NewSelectionParam(kCPSelectionText, text, text[0] + 1u, encoding));
        CPStackHandle criteria(NewSelectionCriteria(kCPSelectionAnd, property, false, CPSelectionComparator(4),
                                                    param, encoding));
        AddCriteriaToSelection(selection, encoding, criteria);
    }
    static bool ReadText(Handle selection, const CPDataEncoding& encoding, short property, unsigned char* text)
    {
        CPSelectionCriteria criteria;
        int offset = 0;
        // The same offset variable goes to the search and then to the reading of the parameter, so
        // the two calls must stay in this order. A property that is not found makes the whole
        // conversion fail.
        if (!FindSelectionCriteria(selection, encoding, property, &criteria, &offset))
            return false;
        GetSelectionParamString(selection, encoding, criteria.param, text, 256, &offset);
        return true;
    }
};

std::vector<std::string> NamesOf(CPResourceSet& set)
{
    std::vector<std::string> names;
    unsigned char name[256];
    // Positions count from 1. Passing true gives the order the user arranged: after the second of
    // two rates is moved to position 1, the names come out as "20 %", "5,5 %".
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
    return names;
}

class FacturesSelSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        // The setter returns the converter it replaces, which is kept for TearDown.
        previous = ORVSetFacturesSelConverter(&converter);
    }
    // The double is a member of the fixture, so it must be uninstalled before the fixture goes.
    // Otherwise the application would keep a pointer to a destroyed object.
    void TearDown() override { ORVSetFacturesSelConverter(previous); }

    static ORVFacturesSelMask Mask(const char* label, const char* reference)
    {
        ORVFacturesSelMask mask;
        CPStrCopy(PStr(label), mask.libelle);
        CPStrCopy(PStr(reference), mask.reference);
        return mask;
    }
    // The stored bytes of record `id`, as the storage holds them.
    static std::vector<char> Stored(CPResourceStorage& storage, CPResourceSet& set, short id)
    {
        // Asks the storage and not the set, so no conversion takes place and the length is the one
        // really stored. The encoding received below is dropped because only the bytes are
        // compared.
        const unsigned int size = storage.GetResourceSize(set.GetSessionRef(), id);
        std::vector<char> bytes(size);
        CPDataEncoding encoding;
        storage.GetResource(set.GetSessionRef(), id, &encoding, bytes.data(), size);
        return bytes;
    }

    ConverterDouble converter;
    ORVFacturesSelConverter* previous = nullptr;
    // Declared before the group that is built on it, so the group is destroyed first.
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

TEST_F(FacturesSelSet, AMaskReadBackEqualsTheMaskAndIsStoredAsTheConvertersBlockInEitherByteOrder)
{
    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        // A new storage for each byte order, so record 4 is free again in the second pass.
        CPMemoryResourceStorage selections(encoding);
        ORVUserFacturesSelSet set(group.AsSetsOwner(), selections);
        const ORVFacturesSelMask mask = Mask("Acompte", "REF-12");
        set.AddResource(4, PStr("Acomptes"), mask, nullptr);
        EXPECT_EQ(Stored(selections, set, 4), converter.made);
        // The size asked for by id is that of the stored block, while the size asked for without
        // an id is the fixed length declared for a record. The two need not agree.
        EXPECT_EQ(set.GetResourceSize(4), converter.made.size());
        EXPECT_EQ(set.GetResourceSize(), kUserFacturesSelRecordSize);

        // Starts from the defaults, so the texts checked below can only have come out of the
        // stored block.
        ORVFacturesSelMask read;
        set.GetResource(4, &read);
        EXPECT_EQ(Bytes(read.libelle), "Acompte");
        EXPECT_EQ(Bytes(read.reference), "REF-12");

        // The new label is shorter and the reference is empty, so the replacing block has another
        // length than the first. Bytes left over from the old one would make the comparison below
        // fail.
        set.SetResource(4, Mask("Solde", ""));
        EXPECT_EQ(Stored(selections, set, 4), converter.made);
        set.GetResource(4, &read);
        EXPECT_EQ(Bytes(read.libelle), "Solde");
        // The converter works for the group that owns the set.
        for (ORVUserSetsOwner* owner : converter.owners)
            EXPECT_EQ(owner, &group.AsSetsOwner());
    }
}

TEST_F(FacturesSelSet, WithoutAConverterNothingIsStoredOrReadAndTheCallerIsTold)
{
    CPMemoryResourceStorage selections;
    ORVUserFacturesSelSet set(group.AsSetsOwner(), selections);
    set.AddResource(1, PStr("Tout"), Mask("Tout", ""), nullptr);

    // Record 1 was stored while a converter was present, so the failed read below comes from the
    // missing converter and not from missing data.
    ORVSetFacturesSelConverter(nullptr);
    EXPECT_THROW(set.AddResource(2, PStr("Autre"), Mask("Autre", ""), nullptr), CPException);
    EXPECT_EQ(set.GetResourcesCount(), 1);
    ORVFacturesSelMask read = Mask("Garde", "");
    EXPECT_THROW(set.GetResource(1, &read), CPException);
    EXPECT_EQ(Bytes(read.libelle), "Garde");  // untouched
    EXPECT_THROW(set.SetResource(1, Mask("Change", "")), CPException);

    // With the converter back, record 1 still reads "Tout", which also shows that the refused
    // change did not reach the storage.
    ORVSetFacturesSelConverter(&converter);
    set.GetResource(1, &read);
    EXPECT_EQ(Bytes(read.libelle), "Tout");
}

TEST_F(FacturesSelSet, AMaskOrABlockThatCannotBeConvertedIsRefusedAndLeavesEverythingAsItWas)
{
    CPMemoryResourceStorage selections;
    ORVUserFacturesSelSet set(group.AsSetsOwner(), selections);
    set.AddResource(1, PStr("Tout"), Mask("Tout", ""), nullptr);
    const std::vector<char> stored = Stored(selections, set, 1);

    // Only the conversion from mask to block is refused from here on. The double can still read
    // blocks.
    converter.refuseMasks = true;
    EXPECT_THROW(set.AddResource(2, PStr("Autre"), Mask("Autre", ""), nullptr), CPException);
    EXPECT_THROW(set.SetResource(1, Mask("Change", "")), CPException);
    EXPECT_EQ(set.GetResourcesCount(), 1);
    // Compares with the bytes taken before the refusals, so even a partly written record would
    // show.
    EXPECT_EQ(Stored(selections, set, 1), stored);

    // A stored block cut short is not a selection: the mask stays.
    selections.SetResource(set.GetSessionRef(), 1, CPDataEncoding(), stored.data(),
                           static_cast<unsigned>(stored.size() - 1));
    // The label differs from the stored "Tout", so it tells whether the failed read wrote anything
    // into the mask.
    ORVFacturesSelMask read = Mask("Avant", "");
    EXPECT_THROW(set.GetResource(1, &read), CPException);
    EXPECT_EQ(Bytes(read.libelle), "Avant");
}

TEST_F(FacturesSelSet, ACopyOfTheSetMovesEachStoredBlockWhole)
{
    CPMemoryResourceStorage from, to;
    ORVUserFacturesSelSet source(group.AsSetsOwner(), from);
    // Shorter than the length a mask declares: copied as it is, not padded.
    const std::string label(250, 'x');
    source.AddResource(1, PStr("Longue"), Mask(label.c_str(), "REF"), nullptr);
    // The copy below can reveal padding only if the block is shorter than the declared record
    // length, so this is required first.
    ASSERT_LT(converter.made.size(), kUserFacturesSelRecordSize);
    ORVUserFacturesSelSet target(group.AsSetsOwner(), to);
    CPResourceSetCopyResources(source, target, false);
    // Both lengths come from the storages, so a padded copy would differ in size as well as in
    // content.
    EXPECT_EQ(Stored(to, target, 1), Stored(from, source, 1));
    ORVFacturesSelMask read;
    target.GetResource(1, &read);
    EXPECT_EQ(Bytes(read.libelle), label);
}

// The selections' order is written by the group's closing, under the
// set's own name; a set deleted without it writes none.
TEST_F(FacturesSelSet, TheOrderIsWrittenByTheClosingAndNeverByTheDestructor)
{
    CPResourceSet& orders = group.GetResourcesIndexes();
    ASSERT_FALSE(orders.ResourceExists(kUserFacSelectionsOrderID));
    // The deleted set has to come first. Both passes use the same group, and the record written by
    // the closed pass stays there, so the other way round the deleted pass would find an order it
    // did not write.
    for (const bool closed : {false, true}) {
        CPMemoryResourceStorage selections;
        // Held by pointer so that the destructor runs at the reset below, while the storage and
        // the group still exist.
        auto set = std::make_unique<ORVUserFacturesSelSet>(group.AsSetsOwner(), selections);
        set->AddResource(1, PStr("Devis"), Mask("Devis", ""), nullptr);
        set->AddResource(2, PStr("Factures"), Mask("Factures", ""), nullptr);
        // Makes the order differ from the one in which the records were added, so there is
        // something to write.
        set->MoveResourceTo(2, 1);
        if (closed)
            set->SaveOrder();
        set.reset();
        EXPECT_EQ(orders.ResourceExists(kUserFacSelectionsOrderID), closed) << (closed ? "closed" : "deleted");
    }
    unsigned char name[256];
    EXPECT_EQ(Bytes(orders.GetResourceName(kUserFacSelectionsOrderID, name)), "S\x8Election");
}

TEST_F(FacturesSelSet, ReorderingTheSelectionsLeavesTheOrderOfEveryOtherList)
{
    // The group hands out its lists under a more general type. The cast is valid only because the
    // object behind this accessor is of the type named here.
    auto& rates = static_cast<ORVUserTauxTVASet&>(group.GetTVAs());
    rates.AddResource(1, PStr("5,5 %"), TauxTVA(), nullptr);
    rates.AddResource(2, PStr("20 %"), TauxTVA(), nullptr);
    // The rates are moved while the affaires keep the order of their adding, so both a changed and
    // an unchanged order are watched.
    rates.MoveResourceTo(2, 1);
    auto& affaires = static_cast<ORVUserAffairesSet&>(group.GetAffaires());
    affaires.AddResource(1, PStr("Chantier"), UserAffaire(), nullptr);
    affaires.AddResource(2, PStr("Atelier"), UserAffaire(), nullptr);
    // Both orders must be saved before the snapshot below, which sees only what the index records
    // hold.
    rates.SaveIndex();
    affaires.SaveIndex();
    const std::vector<std::string> rateOrder = {"20 %", "5,5 %"};
    ASSERT_EQ(NamesOf(rates), rateOrder);

    // Every order record but the selections' own, as stored now.
    CPResourceSet& orders = group.GetResourcesIndexes();
    const auto ordersNow = [&] {
        std::vector<std::pair<short, std::vector<char>>> records;
        for (short n = 1; n <= orders.GetResourcesCount(); ++n) {
            const short id = orders.GetNthResource(n, false);
            // The selections' own record is left out because it is expected to appear between the
            // two snapshots, and would make them differ.
            if (id != kUserFacSelectionsOrderID)
                records.emplace_back(id, Stored(storage, orders, id));
        }
        return records;
    };
    const auto before = ordersNow();

    auto& selections = static_cast<ORVUserFacturesSelSet&>(group.GetFacSelections());
    selections.AddResource(1, PStr("Devis"), Mask("Devis", ""), nullptr);
    selections.AddResource(2, PStr("Factures"), Mask("Factures", ""), nullptr);
    // The same ids and the same move as for the rates, so only the identity of the list keeps the
    // two orders apart.
    selections.MoveResourceTo(2, 1);
    selections.SaveIndex();

    EXPECT_TRUE(orders.ResourceExists(kUserFacSelectionsOrderID));
    EXPECT_EQ(ordersNow(), before);
    // Reads the orders again from their records, so the names below reflect what was stored and
    // not what the sets still held in memory.
    rates.LoadIndex();
    affaires.LoadIndex();
    EXPECT_EQ(NamesOf(rates), rateOrder);
    EXPECT_EQ(NamesOf(affaires), (std::vector<std::string>{"Chantier", "Atelier"}));
    selections.LoadIndex();
    EXPECT_EQ(NamesOf(selections), (std::vector<std::string>{"Factures", "Devis"}));
    unsigned char name[256];
    EXPECT_EQ(Bytes(selections.GetResourceSetName(name)), "S\x8Election");
}

}  // namespace
