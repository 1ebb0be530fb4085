// The register of an account file over a real data fork: the lines it
// hands to the totals when it goes come back at the next opening, in their
// order and kinds, with the totals of their operations as the file holds
// them now; a stored line that no longer names what the file holds is
// dropped with the lines that depend on it, and an operation the lines
// leave out gets its line in its sorted place.

#include "tests/app/files/CompteFileTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteList.h"
#include "system/Calendar.h"

namespace {

constexpr unsigned int kStart = 512;  // the first block of the live area
constexpr unsigned int kBloc = 256;

struct PreloadedOp {
    unsigned int number;
    double montant;
    OpStatus status = kOpEngagee;
    double montantTva = 0;
    short sousOpsNbr = 0;
    double montantSousOp = 0;
    bool deleted = false;
};

Fork PreloadedOpBytes(const PreloadedOp& wanted)
{
    Operation op;
    op.header = ORV3CompteDataHeader(2);
    op.header.dataID = wanted.number;
    op.header.deleted = wanted.deleted;
    op.montant = wanted.montant;
    op.montantTva = wanted.montantTva;
    op.status = wanted.status;
    op.sousOpsNbr = wanted.sousOpsNbr;
    op.montantSousOp = wanted.montantSousOp;
    return OperationBlockBytes(op);
}

ListDataItem OpLine(unsigned int position)
{
    ListDataItem item;
    item.type = kListOperation;
    item.data.op.op = position;
    return item;
}

ListDataItem SubLine(ListDataType type, unsigned int opPosition, unsigned int linePosition)
{
    ListDataItem item;
    item.type = type;
    item.data.sousOp.op = opPosition;
    item.data.sousOp.sousOp = linePosition;
    return item;
}

// A line as kind and its two references, for comparisons.
std::vector<std::vector<unsigned int>> Lines(const CPArray_T<ListDataItem, CPBroadcastArray>& lines)
{
    std::vector<std::vector<unsigned int>> out;
    for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
        ListDataItem item;
        lines.GetArrayItem(i, &item);
        if (item.type == kListOperation || item.type == kListGroup)
            out.push_back({item.type, item.data.op.op});
        else
            out.push_back({item.type, item.data.sousOp.op, item.data.sousOp.sousOp});
    }
    return out;
}

// The 'CMOD' codes of a module.
class ModuleMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVCompteModuleMessage)
            codes.push_back(code);
    }
};

// The file: A (split in A1 and A2), B and C, at these positions.
constexpr unsigned int kA = kStart, kA1 = kStart + kBloc, kA2 = kStart + 2 * kBloc, kB = kStart + 3 * kBloc,
                       kC = kStart + 4 * kBloc;

class CompteListPreload : public CompteFileFixture {
protected:
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        SetClockForTesting(CPDateToUnixSeconds(kNow));
        file = MakeCompteFile("Compte");
        WriteFile({{1, 100, kOpEngagee, 10, 2, 100}, {2, -30, kOpPointee, -5}, {3, -20.5, kOpPrevue}});
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        CompteFileFixture::TearDown();
    }

    // The data fork: the header agreeing with `ops` (A, B, C), A's two
    // split lines after A.
    void WriteFile(const std::vector<PreloadedOp>& ops)
    {
        ORV3CompteInfos infos;
        infos.lastReloadDate = kNow - kDay;
        for (const PreloadedOp& op : ops) {
            if (op.deleted)
                continue;
            ++infos.nbOfOperations;
            (op.status == 0   ? infos.total.prevu
             : op.status == 1 ? infos.total.engage
                              : infos.total.pointe) += op.montant;
        }
        infos.autoIncrement = 4;
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        Fork data(BlocBytes(header), BlocBytes(header) + sizeof header);
        for (const Fork& part : {PreloadedOpBytes(ops[0]), LineBytes(1, 1, 60), LineBytes(1, 2, 40),
                                 PreloadedOpBytes(ops[1]), PreloadedOpBytes(ops[2])})
            data.insert(data.end(), part.begin(), part.end());
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    std::unique_ptr<OpenedCompte> Open()
    {
        auto compte = std::make_unique<OpenedCompte>(*container, file);
        compte->ICompte(false, true, true, false);
        return compte;
    }
    void Store(OpenedCompte& compte, std::initializer_list<ListDataItem> items)
    {
        CPBroadcastArray_T<ListDataItem> lines;
        for (const ListDataItem& item : items)
            lines.AddItem(item);
        compte.GetTotaux()->SetPreloadListArray(lines);
    }

    CPFileSpec file;
};

TEST_F(CompteListPreload, WithoutStoredLinesTheRegisterBuildsItsOwn)
{
    auto compte = Open();
    ASSERT_FALSE(compte->GetTotaux()->HasPreloadList());  // no image was read
    auto list = std::make_unique<ORV3CompteList>(*compte);
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    // Its own preload shows every operation folded.
    EXPECT_EQ(Lines(list->GetLines()), (std::vector<std::vector<unsigned int>>{{1, kA}, {1, kB}, {1, kC}}));
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
    EXPECT_TRUE(list->IsAllShown());
}

TEST_F(CompteListPreload, StoredLinesComeBackInOrderWithTheirOperationsTotals)
{
    auto compte = Open();
    // Five lines, three of them operation lines, in an order of their own:
    // a group title, C, A with its split line and remainder, B left out.
    const ListDataItem group = [] {
        ListDataItem item;
        item.type = kListGroup;
        item.data.op.op = kC;
        return item;
    }();
    Store(*compte, {group, OpLine(kC), OpLine(kA), SubLine(kListSousOperation, kA, kA2), OpLine(kB)});
    auto list = std::make_unique<ORV3CompteList>(*compte);
    list->GetPrefs().displayGroups = 0;
    ModuleMessages messages;
    list->AddListener(&messages, false);

    list->Preload();

    EXPECT_EQ(Lines(list->GetLines()),
              (std::vector<std::vector<unsigned int>>{{4, kC}, {1, kC}, {1, kA}, {2, kA, kA2}, {1, kB}}));
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
    EXPECT_TRUE(list->IsAllShown());
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    EXPECT_DOUBLE_EQ(totals.recette.engage, 100);
    EXPECT_DOUBLE_EQ(totals.depense.pointe, -30);
    EXPECT_DOUBLE_EQ(totals.depense.prevu, -20.5);
    TvaMontant tva;
    list->GetTvaTotaux(&tva);
    EXPECT_DOUBLE_EQ(tva.ht, 90 - 25 - 20.5);
    EXPECT_DOUBLE_EQ(tva.tva, 5);
    EXPECT_EQ(messages.codes.back(), unsigned(kORVCompteModulePreloaded));

    // Used once: the next preload has none and builds its own lines.
    EXPECT_FALSE(compte->GetTotaux()->HasPreloadList());
    list->Preload();
    EXPECT_EQ(Lines(list->GetLines()).front(), (std::vector<unsigned int>{1, kA}));
}

TEST_F(CompteListPreload, TheLinesGoToTheTotalsImageAndBackWithTheAmountsOfTheFileAsItIsNow)
{
    {
        auto compte = Open();
        Store(*compte, {OpLine(kB), OpLine(kA)});
        // The account owns its views: closing deletes the register, which
        // hands [B, A] to the totals before the image is written.
        auto* list = new ORV3CompteList(*compte);
        list->Preload();
        ASSERT_TRUE(compte->CloseFile());
        EXPECT_EQ(compte->GetCompteList(), nullptr);
    }
    // B's amount changed in the file since: the image still holds the lines,
    // and C, left out of them, comes back too, in its sorted place: a
    // restart never hides operations, whatever cut the lines before.
    {
        std::fstream data(file.GetPath(), std::ios::binary | std::ios::in | std::ios::out);
        data.seekp(kB);
        const Fork changed = PreloadedOpBytes({2, -45, kOpPointee});
        data.write(reinterpret_cast<const char*>(changed.data()), std::streamsize(changed.size()));
    }
    auto compte = Open();
    ASSERT_TRUE(compte->GetTotaux()->HasPreloadList());
    auto list = std::make_unique<ORV3CompteList>(*compte);
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    EXPECT_EQ(Lines(list->GetLines()), (std::vector<std::vector<unsigned int>>{{1, kA}, {1, kB}, {1, kC}}));
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
    EXPECT_TRUE(list->IsAllShown());
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    EXPECT_DOUBLE_EQ(totals.depense.pointe, -45);
    EXPECT_DOUBLE_EQ(totals.recette.engage, 100);
    EXPECT_DOUBLE_EQ(totals.depense.prevu, -20.5);
}

TEST_F(CompteListPreload, AStoredLineNamingNoLiveRecordIsDroppedWithItsDependentLines)
{
    // B is deleted in the file: its position holds no live operation.
    WriteFile({{1, 100, kOpEngagee, 10, 2, 100}, {2, -30, kOpPointee, -5, 0, 0, true}, {3, -20.5, kOpPrevue}});
    const unsigned int pastTheData = kStart + 50 * kBloc;
    struct Case {
        const char* what;
        unsigned int position;
    };
    for (const Case c :
         {Case{"deleted operation", kB}, Case{"inside a block", kA + 4}, Case{"a split-line block", kA1},
          Case{"past the data", pastTheData}, Case{"before the live area", 100}, Case{"no position", 0}}) {
        SCOPED_TRACE(c.what);
        auto compte = Open();
        Store(*compte, {OpLine(c.position), SubLine(kListSousOperation, c.position, kA1),
                        SubLine(kListRemainder, c.position, 0), OpLine(kC)});
        auto list = std::make_unique<ORV3CompteList>(*compte);
        list->Preload();
        EXPECT_EQ(Lines(list->GetLines()), (std::vector<std::vector<unsigned int>>{{1, kC}}));
        EXPECT_EQ(list->GetOperationsNbr(), 1u);
        ExtMontantSet totals;
        list->GetTotaux(&totals);
        EXPECT_DOUBLE_EQ(totals, -20.5);
    }
}

TEST_F(CompteListPreload, ASplitLineMustBeALiveLineOfItsOwnOperation)
{
    auto compte = Open();
    Store(*compte, {OpLine(kA), SubLine(kListSousOperation, kA, kA1), SubLine(kListSousOperation, kA, kB),
                    SubLine(kListSousOperation, kA, kA + 8), SubLine(kListRemainder, kA, 0), OpLine(kC),
                    SubLine(kListSousOperation, kC, kA2)});
    auto list = std::make_unique<ORV3CompteList>(*compte);
    list->Preload();
    // Kept: A, its own line A1 and its remainder, C. Dropped: an operation
    // block, a position inside a block, and A2 under C.
    EXPECT_EQ(Lines(list->GetLines()),
              (std::vector<std::vector<unsigned int>>{{1, kA}, {2, kA, kA1}, {3, kA, 0}, {1, kC}}));
    EXPECT_EQ(list->GetOperationsNbr(), 2u);
}

}  // namespace
