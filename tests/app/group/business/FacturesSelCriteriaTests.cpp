// Invoice selection masks as criteria: what a mask writes, which documents
// the block keeps, and what reads back, in both byte orders; a damaged block
// is refused whole.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/business/ORVFacturesSelMask.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/records/ORVFacture.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/Calendar.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Owns a block for a test.
struct Block {
    Handle h = nullptr;
    ~Block()
    {
        if (h)
            CPDisposeHandle(h);
    }
    int Count(const CPDataEncoding& encoding) const
    {
        CPSelection header;
        int offset = 0;
        return GetSelection(h, encoding, &header, &offset) ? header.count : -1;
    }
};

Handle IdList(std::vector<short> ids)
{
    CPArray_T<short> array;
    for (short id : ids)
        array.AddItem(id);
    Handle saved = nullptr;
    array.SaveToHandle(&saved, kCPArrayShortCount);
    return saved;
}

std::vector<short> IdsOf(Handle list)
{
    CPArray_T<short> array;
    if (list)
        array.LoadFromHandle(list);
    std::vector<short> ids;
    for (unsigned n = 1; n <= array.GetNumItems(); ++n) {
        short id = 0;
        array.GetArrayItem(n, &id);
        ids.push_back(id);
    }
    return ids;
}

void SetText(unsigned char* field, const char* text)
{
    CPStrCopy(PStr(text), field);
}

class FacturesSelCriteria : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        previousService = CPSetSelectionService(&service);
        SetTimeZoneForTesting("Europe/Paris");
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        CPSetSelectionService(previousService);
    }

    // The block of `mask` in `encoding`.
    std::unique_ptr<Block> BlockOf(const ORVFacturesSelMask& mask,
                                   const CPDataEncoding& encoding = CPMacPowerPCEncoding())
    {
        auto block = std::make_unique<Block>();
        EXPECT_TRUE(mask.ConvertMaskToSelection(&block->h, encoding, group.AsSetsOwner()));
        return block;
    }
    bool Selects(const ORVFacturesSelMask& mask, const FactureHeader& header)
    {
        const CPMacPowerPCEncoding encoding;
        auto block = BlockOf(mask, encoding);
        return FactureIsSelected(group.AsSetsOwner(), header, block->h, encoding);
    }
    ORVFacturesSelMask RoundTrip(const ORVFacturesSelMask& mask, const CPDataEncoding& encoding)
    {
        auto block = BlockOf(mask, encoding);
        ORVFacturesSelMask read;
        EXPECT_TRUE(read.ConvertSelectionToMask(block->h, encoding, group.AsSetsOwner()));
        return read;
    }
    short AddTiers(const char* name)
    {
        CPResourceSet& tiers = group.GetTiers();
        const short id = tiers.GetUniqueID();
        auto record = std::make_unique<UserTiers>();
        tiers.AddResource(id, PStr(name), record.get(), sizeof(UserTiers), nullptr);
        return id;
    }
    static FactureHeader Header(EtatFacture etat)
    {
        FactureHeader header;
        header.etat = etat;
        return header;
    }

    CPFormuleSelectionService service;
    CPSelectionService* previousService = nullptr;
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

TEST_F(FacturesSelCriteria, ADefaultMaskWritesNoCriterionAndAnEmptyBlockSelectsEveryDocument)
{
    const CPMacPowerPCEncoding encoding;
    auto block = BlockOf(ORVFacturesSelMask(), encoding);
    EXPECT_EQ(block->Count(encoding), 0);
    for (EtatFacture etat : {kEtatDevis, kEtatBonLivraison, kEtatFacture})
        EXPECT_TRUE(FactureIsSelected(group.AsSetsOwner(), Header(etat), block->h, encoding));
    EXPECT_FALSE(FactureIsSelected(group.AsSetsOwner(), Header(kEtatFacture), nullptr, encoding));
}

TEST_F(FacturesSelCriteria, StatesWriteTheMissingOneAsDifferentAndNoneSelectsNothing)
{
    const CPMacPowerPCEncoding encoding;
    ORVFacturesSelMask mask;
    mask.etats[1] = false;  // quotes and invoices
    auto block = BlockOf(mask, encoding);
    CPSelectionCriteria criteria;
    int offset = 0;
    ASSERT_TRUE(FindSelectionCriteria(block->h, encoding, kORVFacSelEtat, &criteria, &offset));
    EXPECT_EQ(criteria.negate, 1);
    unsigned char value = 0;
    GetSelectionParamContent(block->h, encoding, criteria.param, criteria.param.type, &value, 1, &offset);
    EXPECT_EQ(value, kEtatBonLivraison);
    EXPECT_TRUE(Selects(mask, Header(kEtatDevis)));
    EXPECT_FALSE(Selects(mask, Header(kEtatBonLivraison)));
    ORVFacturesSelMask read = RoundTrip(mask, encoding);
    EXPECT_TRUE(read.etats[0] && !read.etats[1] && read.etats[2]);

    mask.etats[0] = mask.etats[2] = false;
    for (EtatFacture etat : {kEtatDevis, kEtatBonLivraison, kEtatFacture})
        EXPECT_FALSE(Selects(mask, Header(etat))) << int(etat);
    read = RoundTrip(mask, encoding);
    EXPECT_FALSE(read.etats[0] || read.etats[1] || read.etats[2]);
}

TEST_F(FacturesSelCriteria, TwoWordsJoinedByTheNotSignKeepEitherOrBoth)
{
    struct Case {
        CPSelectionListOperator op;
        const char* libelle;
        bool selected;
    } cases[] = {
        {kCPSelectionListAny, "Pose de parquet", true}, {kCPSelectionListAny, "Vente de carrelage", true},
        {kCPSelectionListAny, "Peinture", false},       {kCPSelectionListAll, "Pose de parquet", false},
        {kCPSelectionListAll, "Parquet et carrelage", true},
    };
    for (const Case& c : cases) {
        ORVFacturesSelMask mask;
        SetText(mask.libelle, "parquet\xC2" "carrelage");
        mask.libelleOperator = c.op;
        FactureHeader header;
        SetText(header.libelle, c.libelle);
        EXPECT_EQ(Selects(mask, header), c.selected) << c.libelle << " " << int(c.op);
    }
}

TEST_F(FacturesSelCriteria, ADueDateKeepsDocumentsDueByThenAndAFormulaIsEvaluatedAtEachTest)
{
    ORVFacturesSelMask mask;
    mask.echeance.mode = 7;
    SetText(mask.echeance.first, "10/03/2024");
    FactureHeader due;
    due.echeance = CPGetDate(10, 3, 2024);
    EXPECT_TRUE(Selects(mask, due));
    due.echeance = CPGetDate(11, 3, 2024);
    EXPECT_FALSE(Selects(mask, due));

    // "Yesterday", one block tested on two days.
    SetText(mask.echeance.first, "Date()-1");
    const CPMacPowerPCEncoding encoding;
    auto block = BlockOf(mask, encoding);
    due.echeance = CPGetDate(5, 3, 2024);
    SetClockForTesting(1709632800);  // 5 March 2024, 11:00 in Paris
    EXPECT_FALSE(FactureIsSelected(group.AsSetsOwner(), due, block->h, encoding));
    SetClockForTesting(1709719200);  // 6 March 2024
    EXPECT_TRUE(FactureIsSelected(group.AsSetsOwner(), due, block->h, encoding));
}

TEST_F(FacturesSelCriteria, NumbersArePaidFlagsAndThirdPartiesChooseTheirDocuments)
{
    ORVFacturesSelMask numbers;
    numbers.noFacture.mode = 2;
    // A bound that says it holds 13 characters is stored cut to 12.
    numbers.noFacture.first[0] = 13;
    std::memcpy(numbers.noFacture.first + 1, "F2024-000123", 12);
    EXPECT_EQ(Bytes(RoundTrip(numbers, CPMacPowerPCEncoding()).noFacture.first), "F2024-000123");

    ORVFacturesSelMask unpaid;
    unpaid.soldee[0] = false;
    FactureHeader header;
    header.soldee = 0;
    EXPECT_TRUE(Selects(unpaid, header));
    header.soldee = 1;
    EXPECT_FALSE(Selects(unpaid, header));

    const short dupont = AddTiers("Dupont");
    const short martin = AddTiers("Martin");
    ORVFacturesSelMask parties;
    parties.tiers = IdList({0, dupont});
    auto block = BlockOf(parties);
    const CPMacPowerPCEncoding encoding;
    for (auto [client, selected] : {std::pair{short(0), true}, std::pair{dupont, true}, std::pair{martin, false}}) {
        header.client = client;
        EXPECT_EQ(FactureIsSelected(group.AsSetsOwner(), header, block->h, encoding), selected) << client;
    }
    group.GetTiers().SetResourceName(dupont, PStr("Durand"));
    header.client = dupont;
    EXPECT_FALSE(FactureIsSelected(group.AsSetsOwner(), header, block->h, encoding));
}

TEST_F(FacturesSelCriteria, UnpaidInvoicesPastDueAndThoseNeverReminded)
{
    SetClockForTesting(1709719200);  // 6 March 2024
    ORVFacturesSelMask mask;
    mask.etats[0] = mask.etats[1] = false;
    mask.soldee[0] = false;
    mask.echeance.mode = 7;
    SetText(mask.echeance.first, "Date()-1");
    struct Case {
        EtatFacture etat;
        bool soldee;
        CPDate echeance;
        short relances;
        bool pastDue;
        bool neverReminded;
    } cases[] = {
        {kEtatFacture, false, CPGetDate(1, 3, 2024), 0, true, true},
        {kEtatFacture, false, CPGetDate(1, 3, 2024), 2, true, false},
        {kEtatFacture, true, CPGetDate(1, 3, 2024), 0, false, false},
        {kEtatFacture, false, CPGetDate(6, 3, 2024), 0, false, false},
        {kEtatDevis, false, CPGetDate(1, 3, 2024), 0, false, false},
    };
    ORVFacturesSelMask neverReminded = mask;
    neverReminded.relances.mode = 2;
    neverReminded.relances.minimum = 0;
    for (const Case& c : cases) {
        FactureHeader header = Header(c.etat);
        header.soldee = c.soldee;
        header.echeance = c.echeance;
        header.relances = c.relances;
        EXPECT_EQ(Selects(mask, header), c.pastDue) << c.relances << " " << c.soldee;
        EXPECT_EQ(Selects(neverReminded, header), c.neverReminded) << c.relances << " " << c.soldee;
    }
}

TEST_F(FacturesSelCriteria, EveryGroupReadsBackInBothByteOrdersAndACutBlockIsRefused)
{
    const short dupont = AddTiers("Dupont");
    // Dates typed as dates read back as the short date texts.
    ORVFacturesSelMask mask;
    mask.dateDocument = {4, {}, {}};
    SetText(mask.dateDocument.first, "01/01/24");
    SetText(mask.dateDocument.second, "31/12/24");
    mask.noDocument.mode = 6;
    SetText(mask.noDocument.first, "F24");
    mask.libelleOperator = kCPSelectionListAll;
    SetText(mask.libelle, "pose\xC2" "parquet");
    mask.etatsDevis[2] = false;
    mask.dateDevis.mode = 6;
    SetText(mask.dateDevis.first, "DebM()");
    mask.noDevis.mode = 3;
    SetText(mask.noDevis.first, "D1");
    mask.dateBL.mode = 2;
    SetText(mask.dateBL.first, "15/06/24");
    mask.noBL.mode = 7;
    SetText(mask.noBL.first, "9");
    mask.dateFacture.mode = 5;
    SetText(mask.dateFacture.first, "01/02/24");
    SetText(mask.dateFacture.second, "29/02/24");
    mask.noFacture.mode = 4;
    SetText(mask.noFacture.first, "A");
    SetText(mask.noFacture.second, "B");
    SetText(mask.reference, "CMD");
    mask.totalHT = {4, 10.5, 99.25};
    mask.totalTTC = {6, 12, 0};
    mask.solde = {7, 5, 0};
    mask.soldee[1] = false;
    mask.relances = {4, 1, 3};
    mask.mois[0] = mask.mois[6] = false;
    mask.tiers = IdList({0, dupont});

    for (const CPDataEncoding& encoding : {CPDataEncoding(CPMacPowerPCEncoding()), CPDataEncoding(CPMacIntelEncoding())}) {
        const ORVFacturesSelMask read = RoundTrip(mask, encoding);
        for (auto [got, want] : {std::pair{&read.dateDocument, &mask.dateDocument}, {&read.dateDevis, &mask.dateDevis},
                                 {&read.dateBL, &mask.dateBL}, {&read.dateFacture, &mask.dateFacture}}) {
            EXPECT_EQ(got->mode, want->mode);
            EXPECT_EQ(Bytes(got->first), Bytes(want->first));
        }
        EXPECT_EQ(Bytes(read.dateDocument.second), "31/12/24");
        EXPECT_EQ(Bytes(read.dateFacture.second), "29/02/24");
        for (auto [got, want] : {std::pair{&read.noDocument, &mask.noDocument}, {&read.noDevis, &mask.noDevis},
                                 {&read.noBL, &mask.noBL}, {&read.noFacture, &mask.noFacture}}) {
            EXPECT_EQ(got->mode, want->mode);
            EXPECT_EQ(Bytes(got->first), Bytes(want->first));
            EXPECT_EQ(Bytes(got->second), Bytes(want->second));
        }
        EXPECT_EQ(Bytes(read.libelle), Bytes(mask.libelle));
        EXPECT_EQ(read.libelleOperator, kCPSelectionListAll);
        EXPECT_EQ(Bytes(read.reference), "CMD");
        EXPECT_TRUE(read.etatsDevis[0] && read.etatsDevis[1] && !read.etatsDevis[2]);
        for (auto [got, want] : {std::pair{&read.totalHT, &mask.totalHT}, {&read.totalTTC, &mask.totalTTC},
                                 {&read.solde, &mask.solde}}) {
            EXPECT_EQ(got->mode, want->mode);
            EXPECT_DOUBLE_EQ(got->minimum, want->minimum);
        }
        EXPECT_DOUBLE_EQ(read.totalHT.maximum, 99.25);
        EXPECT_TRUE(read.soldee[0] && !read.soldee[1]);
        EXPECT_EQ(read.relances.mode, 4);
        EXPECT_EQ(read.relances.minimum, 1);
        EXPECT_EQ(read.relances.maximum, 3);
        EXPECT_EQ(std::vector<bool>(read.mois, read.mois + 12), std::vector<bool>(mask.mois, mask.mois + 12));
        EXPECT_EQ(IdsOf(read.tiers), (std::vector<short>{0, dupont}));
        EXPECT_EQ(read.affaires, nullptr);

        // One byte short: refused, the mask as it was.
        auto block = BlockOf(mask, encoding);
        CPSetHandleSize(block->h, CPGetHandleSize(block->h) - 1);
        ORVFacturesSelMask untouched;
        SetText(untouched.libelle, "avant");
        EXPECT_FALSE(untouched.ConvertSelectionToMask(block->h, encoding, group.AsSetsOwner()));
        EXPECT_EQ(Bytes(untouched.libelle), "avant");
        EXPECT_FALSE(FactureIsSelected(group.AsSetsOwner(), FactureHeader(), block->h, encoding));
    }
}

TEST_F(FacturesSelCriteria, TheProgramsConverterStoresASavedSelectionAsItsBlock)
{
    ORVFacturesSelConverter* previous = ORVSetFacturesSelConverter(&ORVTheFacturesSelConverter());
    auto& selections = static_cast<ORVUserFacturesSelSet&>(group.GetFacSelections());
    ORVFacturesSelMask mask;
    mask.soldee[0] = false;
    SetText(mask.libelle, "acompte");
    selections.AddResource(3, PStr("Acomptes dus"), mask, nullptr);
    ORVFacturesSelMask read;
    selections.GetResource(3, &read);
    EXPECT_EQ(Bytes(read.libelle), "acompte");
    EXPECT_FALSE(read.soldee[0]);
    EXPECT_TRUE(read.soldee[1]);
    ORVSetFacturesSelConverter(previous);
}

}  // namespace
