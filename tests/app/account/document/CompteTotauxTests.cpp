// The totals of an account: bound to the account's sets, kept current by
// the account's change messages, and kept between two openings in the
// totals image that the account file stores after its end block.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCompteTotauxImage.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPTextConverter.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Resource ids the fixture gives to its categories, its security and its filters. Category 0 is
// used as well without a constant: the split operation and the share purchase carry it, and
// FiguresOf reads its months beside the other three.
constexpr short kLoyer = 1;
constexpr short kCourses = 2;
constexpr short kSalaire = 4;
constexpr short kAction = 3;
constexpr short kFiltreLoyer = 5;
constexpr short kFiltreTout = 6;

// Day comes first, then month. The year defaults to 2024, the year FiguresOf asks for; it is a
// leap year, so DayOf(29, 2) is a real day.
CPDate DayOf(unsigned short day, unsigned short month, unsigned short year = 2024)
{
    return CPGetDate(day, month, year);
}

// The month is passed apart from the date because the month totals follow mois while the treasury
// follows the date. The sign of the amount decides the side: -500 counts as depense, 2400 as
// recette.
Operation TotalledOperation(double montant, short categorie, CPDate date, unsigned short mois, OpStatus status)
{
    Operation op;
    op.date = date;
    op.montant = montant;
    op.categorie = categorie;
    op.mois = mois;
    op.status = status;
    return op;
}

// A split line gets a category and a month of its own but no status; its amount is expected under
// the status of the operation that holds it.
SousOperation MakeLine(double montant, short categorie, unsigned short mois)
{
    SousOperation line;
    line.montant = montant;
    line.categorie = categorie;
    line.mois = mois;
    return line;
}

// Copies the object's memory as it stands, so two values match only when bitwise equal, with no
// rounding tolerance. Use it only for plain structures without pointers to data, whose bytes are
// their whole value.
template <class T>
std::vector<unsigned char> BytesOf(const T& value)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    return std::vector<unsigned char>(bytes, bytes + sizeof value);
}

// Gives the items alone, without their count or size. An empty array skips SaveItems, since data()
// of an empty vector may be null.
std::vector<unsigned char> ItemsOf(const CPArray& array)
{
    std::vector<unsigned char> bytes(array.GetItemsSize());
    if (!bytes.empty())
        array.SaveItems(bytes.data());
    return bytes;
}

// What the account's analyses read of the totals, as bytes, so that two
// engines compare exactly.
struct Figures {
    // Four categories by twelve months, one after the other in a fixed order, so a given offset
    // stands for the same category and month on both sides.
    std::vector<unsigned char> categories;
    std::vector<unsigned char> grandTotal;
    // Keyed by filter id, so the order in which two engines hold their filters does not matter,
    // while a filter present on one side only makes the maps differ.
    std::map<short, std::vector<unsigned char>> filtres;
    std::vector<unsigned char> tresor;
    // The summary first, then one item per security in the array's own order; here, unlike for the
    // filters, a different order counts as a difference.
    std::vector<unsigned char> titres;

    // Compares all five members. The tests use it through EXPECT_NE, where it is enough that
    // something differs; ExpectSame is for naming what differs.
    bool operator==(const Figures&) const = default;
};

// One non-fatal check per section, so a failure names each section that differs instead of
// stopping at the first.
void ExpectSame(const Figures& a, const Figures& b)
{
    EXPECT_EQ(a.categories, b.categories) << "category totals";
    EXPECT_EQ(a.grandTotal, b.grandTotal) << "categories grand total";
    EXPECT_EQ(a.filtres, b.filtres) << "filter totals";
    EXPECT_EQ(a.tresor, b.tresor) << "treasury";
    EXPECT_EQ(a.titres, b.titres) << "securities";
}

// Entries of exactly zero (left by a removal) read as none.
Figures FiguresOf(ORVCompteTotaux& totaux)
{
    Figures figures;
    // Reads through the month getter rather than the stored entries, so a month without an entry
    // still adds its bytes and the offsets stay aligned.
    for (short categorie : {short(0), kLoyer, kCourses, kSalaire})
        for (unsigned short month = 1; month <= 12; ++month) {
            ExtMontantSet amounts;
            totaux.GetCategorieTotaux(categorie, month, 2024, &amounts);
            const std::vector<unsigned char> bytes = BytesOf(amounts);
            figures.categories.insert(figures.categories.end(), bytes.begin(), bytes.end());
        }
    figures.grandTotal = BytesOf(totaux.GetCategoriesTotal());
    FiltresArray& filtres = totaux.GetFiltres();
    // The framework's arrays count from 1, hence the start at 1 and the inclusive bound, here and
    // for the securities below.
    for (unsigned int i = 1; i <= filtres.GetNumItems(); ++i) {
        std::vector<unsigned char>& months = figures.filtres[filtres[i].filtre];
        for (unsigned short month = 1; month <= 12; ++month) {
            ExtMontantSet amounts;
            totaux.GetFiltreMonthTotaux(filtres[i].filtre, month, 2024, &amounts);
            const std::vector<unsigned char> bytes = BytesOf(amounts);
            months.insert(months.end(), bytes.begin(), bytes.end());
        }
    }
    // Chosen around the fixture's operations: before all of them, between those of 12 and 28
    // January, after the split of 18 February, before the rent of 5 March, and after everything.
    // An amount placed on a wrong date therefore shows in at least one balance.
    for (CPDate date : {DayOf(31, 12, 2023), DayOf(15, 1), DayOf(20, 2), DayOf(1, 3), DayOf(31, 12)}) {
        MontantSet balances;
        totaux.GetTresorDateMontants(date, &balances);
        const std::vector<unsigned char> bytes = BytesOf(balances);
        figures.tresor.insert(figures.tresor.end(), bytes.begin(), bytes.end());
    }
    figures.titres = BytesOf(totaux.GetTitresSummary());
    for (unsigned int i = 1; i <= totaux.GetTitresTotaux().GetNumItems(); ++i) {
        const std::vector<unsigned char> bytes =
            BytesOf(*static_cast<const TitreTotalItem*>(totaux.GetTitresTotaux().ItemAddress(i)));
        figures.titres.insert(figures.titres.end(), bytes.begin(), bytes.end());
    }
    return figures;
}

// Writes the totals to a memory stream and returns a copy of the bytes, so the image stays usable
// after the stream is gone.
std::vector<unsigned char> ImageOf(ORVCompteTotaux& totaux, const CPDataEncoding& encoding = CPDataEncoding())
{
    CPHandleStream stream(true, true);
    totaux.PutTo(stream, encoding);
    const Handle handle = stream;
    // The handle is dereferenced only now that writing is over: a handle's block may move when it
    // grows, which would leave an earlier pointer dangling.
    const unsigned char* begin = reinterpret_cast<const unsigned char*>(*handle);
    return std::vector<unsigned char>(begin, begin + stream.GetLength());
}

// Takes the image by value, giving the stream a writable buffer of its own and leaving the
// caller's bytes intact for a later comparison. The stream is told the exact length, and
// exceptions from GetFrom pass through to the caller.
void ReadImage(ORVCompteTotaux& totaux, std::vector<unsigned char> image,
               const CPDataEncoding& encoding = CPDataEncoding())
{
    CPPtrStream stream(image.data(), unsigned(image.size()));
    totaux.GetFrom(stream, encoding);
}

// A reader of the image written for these tests alone: where each section
// starts and what its counts say, walked from the bytes.
struct ImageLayout {
    std::uint32_t version = 0;
    // Offsets point at the marker's own first byte; After() adds the four bytes needed to reach
    // what follows.
    std::map<std::uint32_t, std::size_t> markers;  // marker -> offset of the marker
    std::uint32_t lines = 0;
    std::uint32_t categories = 0;
    // The flag tells a filter that is listed but has no totals array from one whose array follows
    // its record.
    std::vector<std::pair<short, bool>> filtres;  // id, has totals
    std::vector<std::uint32_t> curves;            // point counts
    std::vector<short> titres;                    // security ids
    std::size_t end = 0;                          // offset after the end marker
};

// Shares no reading code with the totals, so a mistake made alike in PutTo and GetFrom would still
// show here. It understands little-endian images only, the default encoding, and throws as soon as
// the bytes stop matching the expected layout.
class ImageWalker {
public:
    // Keeps a reference: the vector must outlive the walker.
    explicit ImageWalker(const std::vector<unsigned char>& bytes) : mBytes(bytes) {}

    // Goes through the sections in their fixed order: version, lines, categories, filters, three
    // curves, securities, end. The position starts at 0 and is not rewound, so a walker serves for
    // one walk.
    ImageLayout Walk()
    {
        ImageLayout layout;
        layout.version = U32();
        // Bytes this walker does not look into; with the four of the version they put the lines
        // marker at offset 52.
        Skip(48);
        Marker(layout, kORVImageLinesMarker);
        layout.lines = Array(sizeof(ListDataItem));
        Marker(layout, kORVImageCategoriesMarker);
        layout.categories = Array(sizeof(CatTotalItem));
        Marker(layout, kORVImageFiltresMarker);
        // The filters have a count but no item size, because their records vary in length: id (2
        // bytes), 2 bytes passed over, a length (4), that many bytes, a flag (1), then an array of
        // totals only if the flag is set. A filter with length 0 and no totals would take 9 bytes.
        const std::uint32_t filtres = U32();
        for (std::uint32_t i = 0; i < filtres; ++i) {
            const short id = short(U16());
            Skip(2);
            Skip(U32());
            const bool hasTotals = U8() != 0;
            if (hasTotals)
                Array(sizeof(FiltreTotalItem));
            layout.filtres.push_back({id, hasTotals});
        }
        // The three curves share one layout and must come in this order; layout.curves keeps their
        // point counts in the same order.
        for (std::uint32_t marker : {kORVImageEnBanqueMarker, kORVImageReelMarker, kORVImageFinalMarker}) {
            Marker(layout, marker);
            // These 17 bytes lie between the marker and the point count, which is why the
            // CurveCount case writes at After() + 17.
            Skip(17);
            layout.curves.push_back(Array(sizeof(TresorCumulItem)));
        }
        Marker(layout, kORVImageTitresMarker);
        // One item of the same size as a security's total and 8 further bytes come before the
        // array itself; the SecuritiesCount case relies on the same distance.
        Skip(sizeof(TitreTotalItem) + 8);
        // Taken before Array() moves the position: the first item begins after the count and the
        // item size, four bytes each.
        const std::size_t first = mAt + 8;
        const std::uint32_t titres = Array(sizeof(TitreTotalItem));
        for (std::uint32_t i = 0; i < titres; ++i)
            layout.titres.push_back(short(mBytes.at(first + i * sizeof(TitreTotalItem)) |
                                          mBytes.at(first + i * sizeof(TitreTotalItem) + 1) << 8));
        Marker(layout, kORVImageEndMarker);
        // Tests compare this with the image's size, which shows that nothing is written after the
        // end marker.
        layout.end = mAt;
        return layout;
    }

private:
    // at() throws when the bytes run out. The result is 32 bits wide so that the shifts below work
    // on unsigned values.
    std::uint32_t U8() { return mBytes.at(mAt++); }
    std::uint32_t U16()
    {
        // The low part is read in a statement of its own: the two operands of | have no guaranteed
        // order of evaluation, and both reads move the position. U32 does the same with its two
        // halves, so 03 00 00 00 gives 3.
        const std::uint32_t low = U8();
        return low | U8() << 8;
    }
    std::uint32_t U32()
    {
        const std::uint32_t low = U16();
        return low | U16() << 16;
    }
    // Landing exactly on the end is allowed, since the last section finishes there; going one byte
    // further throws.
    void Skip(std::size_t count)
    {
        if (mAt + count > mBytes.size())
            throw std::out_of_range("image too short");
        mAt += count;
    }
    // Notes where the marker starts before reading it, then insists on its value, so a section of
    // unexpected length is caught at the next marker.
    void Marker(ImageLayout& layout, std::uint32_t marker)
    {
        layout.markers[marker] = mAt;
        if (U32() != marker)
            throw std::runtime_error("marker out of place");
    }
    // Reads a count, an item size that must match the structure compiled here, and steps over the
    // items. The count is widened before the multiplication; 3 items of 8 bytes move the position
    // by 8 + 24 = 32 bytes in all. Returns the count.
    std::uint32_t Array(std::uint32_t itemSize)
    {
        const std::uint32_t count = U32();
        if (U32() != itemSize)
            throw std::runtime_error("item size");
        Skip(std::size_t(count) * itemSize);
        return count;
    }

    const std::vector<unsigned char>& mBytes;
    std::size_t mAt = 0;
};

// Overwrites four bytes in place, lowest first, so the image keeps its length: 4 becomes 04 00 00
// 00. That suits only an image in the default little-endian encoding, and at() throws if the
// position lies outside it.
void PutU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}

// An account with categories, two saved filters (rent only, everything), a
// security, operations over three months in the three statuses, a split
// operation and a purchase of shares; opened and its totals built.
class CompteTotaux : public CompteFixture {
protected:
    // The base fixture must be ready before an account is made and opened. Reset followed by
    // Preload is the same pair Rebuilt() uses, so the starting totals and the rebuilt ones come
    // about in the same way.
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = Open(MakeFilledCompte("Courant.cpt"));
        totaux = compte->GetTotaux();
        totaux->Reset();
        totaux->Preload();
    }

    // Makes the account without opening it; the caller passes it to Open() or keeps it as it is.
    // With withOperations false it still has its sets and opening balances, which separates what
    // the totals take from the sets from what they count in operations.
    std::unique_ptr<MemoryCompte> MakeFilledCompte(const std::string& file, bool withOperations = true)
    {
        auto made = MakeCompte(file);
        Categorie categorie;
        made->GetCategories().AddResource(kLoyer, PStr("Loyer"), &categorie, sizeof categorie, nullptr);
        made->GetCategories().AddResource(kCourses, PStr("Courses"), &categorie, sizeof categorie, nullptr);
        made->GetCategories().AddResource(kSalaire, PStr("Salaire"), &categorie, sizeof categorie, nullptr);
        Titre titre;
        // With 20 shares bought for 250 this price gives a gain of exactly 20 * 12.5 - 250 = 0, so
        // a later change of price stands out.
        titre.coursVente = 12.5;
        titre.dateMAJ = DayOf(1, 6);
        made->GetTitres().AddResource(kAction, PStr("Action"), &titre, sizeof titre, nullptr);
        ORVSelectionMask loyer;
        loyer.categories.SetIds({kLoyer});
        made->GetFilters().AddResource(kFiltreLoyer, PStr("Loyer"), &loyer, sizeof loyer, nullptr);
        // No ids are set, so nothing is filtered out: January's salary of 2400 is expected under
        // this filter though the rent filter leaves it aside.
        ORVSelectionMask tout;
        made->GetFilters().AddResource(kFiltreTout, PStr("Tout"), &tout, sizeof tout, nullptr);
        // The third value is the pointe balance, the 1000 from which the treasury checks start.
        made->reports = MontantSet(100, 200, 1000);
        if (!withOperations)
            return made;
        // The live cases name operations by their order here: 1 is January's rent, 2 the purchase
        // of 12 January, 5 the split. Adding one earlier in the list or changing the order shifts
        // those ids.
        made->AddMemoryOperation(TotalledOperation(-500, kLoyer, DayOf(5, 1), 1, kOpPointee));
        made->AddMemoryOperation(TotalledOperation(-62.25, kCourses, DayOf(12, 1), 1, kOpEngagee));
        made->AddMemoryOperation(TotalledOperation(2400, kSalaire, DayOf(28, 1), 1, kOpPointee));
        made->AddMemoryOperation(TotalledOperation(-500, kLoyer, DayOf(5, 2), 2, kOpEngagee));
        // The split carries no category itself. Its lines sum to -80 - 40 = -120, the value
        // montantSousOp has to hold, which leaves -30 of the -150 to the operation.
        Operation split = TotalledOperation(-150, 0, DayOf(18, 2), 2, kOpPointee);
        split.sousOpsNbr = 2;
        split.montantSousOp = -120;
        // The second line has month 3 inside an operation of February, so its -40 must appear in
        // March.
        made->AddMemoryOperation(split, {MakeLine(-80, kCourses, 2), MakeLine(-40, kLoyer, 3)});
        made->AddMemoryOperation(TotalledOperation(-500, kLoyer, DayOf(5, 3), 3, kOpPrevue));
        Operation achat =
            TotalledOperation(250, 0, DayOf(9, 2), 2, kOpPointee);  // a purchase, seen from the securities
        // The amount is positive, so this operation raises the pointe treasury by 250, while for
        // the security the same 250 is what the 20 shares cost.
        achat.isATitre = true;
        achat.titre = kAction;
        achat.quantity = 20;
        made->AddMemoryOperation(achat);
        return made;
    }

    // The totals of the same account rebuilt from its operations.
    Figures Rebuilt()
    {
        // Throws away the totals as they stand, including any live updates. A test must keep those
        // in a local Figures first, since the order in which ExpectSame's arguments are evaluated
        // is not fixed.
        totaux->Reset();
        totaux->Preload();
        return FiguresOf(*totaux);
    }

    // Sends through the account's own broadcaster, the one the totals listen to. The data are
    // usually locals of the caller, and the tests read the totals straight after, so the message
    // has to be handled within this call.
    void Send(unsigned int code, void* data)
    {
        compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, code, data);
    }

    // Returns a reference into the account's own operations, so what is written through it is what
    // Rebuilt() counts later. A case that needs the former values copies them before writing or
    // erasing.
    Operation& Stored(unsigned int id)
    {
        for (auto& entry : compte->operations)
            if (entry.first == id)
                return entry.second;
        throw std::out_of_range("no such operation");
    }

    MemoryCompte* compte = nullptr;  // the container's
    ORVCompteTotaux* totaux = nullptr;
};

// Binding -----------------------------------------------------------------

TEST_F(CompteTotaux, ItCountsCategoriesFiltersTreasuryAndSecuritiesOfTheAccountsOwnSets)
{
    // Made but not opened, to see the totals before they know the account's sets.
    auto unbound = MakeFilledCompte("Autre.cpt");
    ORVCompteTotaux& fresh = *unbound->GetTotaux();
    EXPECT_EQ(fresh.GetCategories(), nullptr);  // nothing before the sets are taken
    EXPECT_EQ(fresh.GetFilters(), nullptr);
    // The loaded modules do not depend on the binding: they are already settled while the sets are
    // still null.
    for (TotauxModule module : {kTotauxCategories, kTotauxFiltres, kTotauxTresor, kTotauxTitres})
        EXPECT_TRUE(fresh.IsModuleLoaded(module)) << module;
    for (TotauxModule module : {kTotauxPostes, kTotauxTiers, kTotauxAffaires})
        EXPECT_FALSE(fresh.IsModuleLoaded(module)) << module;

    // Addresses are compared, not contents: the totals must work on the account's own sets, or
    // later changes to them would go unseen.
    EXPECT_EQ(totaux->GetCategories(), &compte->GetCategories());
    EXPECT_EQ(totaux->GetAffectations(), &compte->GetAffectations());
    EXPECT_EQ(totaux->GetModes(), &compte->GetModes());
    EXPECT_EQ(totaux->GetFilters(), &compte->GetFilters());
    EXPECT_EQ(totaux->GetFiltersSets(), &compte->GetFiltersSets());
    EXPECT_EQ(totaux->GetTitres(), &compte->GetTitres());
    EXPECT_EQ(totaux->GetTiers(), &compte->GetTiers());
    EXPECT_EQ(totaux->GetAffaires(), &compte->GetAffaires());
    EXPECT_EQ(totaux->GetTauxTVA(), &compte->GetTVAs());
    EXPECT_EQ(totaux->GetPostes(), nullptr);

    // Pairs each set with whether the totals listen to it. Modes, filter sets and VAT rates are
    // bound, as checked above, but not listened to.
    const std::vector<std::pair<CPBroadcaster*, bool>> listened = {
        {&compte->GetBroadcaster(), true}, {&compte->GetCategories(), true}, {&compte->GetAffectations(), true},
        {&compte->GetTitres(), true},      {&compte->GetFilters(), true},    {&compte->GetTiers(), true},
        {&compte->GetAffaires(), true},    {&compte->GetModes(), false},     {&compte->GetFiltersSets(), false},
        {&compte->GetTVAs(), false},
    };
    for (std::size_t i = 0; i < listened.size(); ++i)
        EXPECT_EQ(listened[i].first->IsListening(totaux), listened[i].second) << i;
}

TEST_F(CompteTotaux, APreloadWalksTheOperationsAndTheirSplitLines)
{
    ExtMontantSet loyer;
    totaux->GetCategorieTotaux(kLoyer, 1, 2024, &loyer);
    EXPECT_EQ(double(loyer.depense.pointe), -500);
    // March's rent has two sources: the planned operation gives -500 under prevu, and the February
    // split's line gives -40 under pointe, the status of its operation.
    totaux->GetCategorieTotaux(kLoyer, 3, 2024, &loyer);
    EXPECT_EQ(double(loyer.depense.prevu), -500);
    EXPECT_EQ(double(loyer.depense.pointe), -40);  // the split line of March
    ExtMontantSet courses;
    // Only the split line counts here; the category's other amount, -62.25, belongs to January.
    totaux->GetCategorieTotaux(kCourses, 2, 2024, &courses);
    EXPECT_EQ(double(courses.depense.pointe), -80);

    ExtMontantSet filtre;
    totaux->GetFiltreMonthTotaux(kFiltreLoyer, 1, 2024, &filtre);
    EXPECT_EQ(double(filtre.depense.pointe), -500);
    totaux->GetFiltreMonthTotaux(kFiltreTout, 1, 2024, &filtre);
    EXPECT_EQ(double(filtre.recette.pointe), 2400);

    // Treasury from the opening balances (100, 200, 1000).
    MontantSet end;
    totaux->GetTresorDateMontants(DayOf(31, 12), &end);
    // Comes to 3000. Only the pointed operations enter: the engaged -62.25 and -500 and the
    // planned -500 stay out, and the split counts once with its full -150, not again through its
    // lines.
    EXPECT_DOUBLE_EQ(double(end.pointe), 1000 - 500 + 2400 - 150 + 250);
    const TitreTotalItem* action = totaux->GetTitreTotalItem(kAction);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(double(action->total.quantiteAchetee.pointe), 20);
}

// Live updates ----------------------------------------------------------------

struct LiveCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    // Changes the stored operations and announces it as the account does.
    std::function<void(CompteTotaux&, MemoryCompte&)> change;
};

// The using lines make two protected helpers public, because the lambdas below are not members of
// the class. LiveCase is declared earlier and can name only the base fixture; the lambdas cast
// back, which holds because only this fixture's tests run them.
class CompteTotauxLive : public CompteTotaux, public ::testing::WithParamInterface<LiveCase> {
public:
    using CompteTotaux::Send;
    using CompteTotaux::Stored;
};

TEST_P(CompteTotauxLive, AnnouncedChangesLeaveTheTotalsARebuildWouldGive)
{
    // Kept to prove that the case has an effect: without the EXPECT_NE, a change that altered
    // neither the operations nor the totals would pass.
    const Figures before = FiguresOf(*totaux);
    GetParam().change(*this, *compte);
    const Figures updated = FiguresOf(*totaux);
    EXPECT_NE(updated, before);
    ExpectSame(updated, Rebuilt());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CompteTotauxLive,
    ::testing::Values(
        LiveCase{"OperationAdded",
                 [](CompteTotaux& t, MemoryCompte& c) {
                     // The operation is stored first and announced second, so that the live totals
                     // and the later rebuild count the same -30.5.
                     const unsigned int id =
                         c.AddMemoryOperation(TotalledOperation(-30.5, kCourses, DayOf(2, 3), 3, kOpEngagee));
                     ORVCompteModuleOperation data{id, &static_cast<CompteTotauxLive&>(t).Stored(id), nullptr};
                     static_cast<CompteTotauxLive&>(t).Send(kORVCompteOperationAdded, &data);
                 }},
        LiveCase{"OperationModified",
                 [](CompteTotaux& t, MemoryCompte&) {
                     auto& test = static_cast<CompteTotauxLive&>(t);
                     // A copy, since the stored operation is about to be overwritten and the
                     // message needs both states. The totals have to take -62.25 out of January's
                     // kCourses under engage and put -75.75 into February's kLoyer under pointe,
                     // and the date moves in the treasury too.
                     Operation old = test.Stored(2);
                     Operation changed = old;
                     changed.montant = -75.75;
                     changed.categorie = kLoyer;
                     changed.status = kOpPointee;
                     changed.date = DayOf(20, 2);
                     changed.mois = 2;
                     test.Stored(2) = changed;
                     ORVCompteModuleOperation data{2, &old, &changed};
                     test.Send(kORVCompteOperationModified, &data);
                 }},
        LiveCase{"OperationDeleted",
                 [](CompteTotaux& t, MemoryCompte& c) {
                     auto& test = static_cast<CompteTotauxLive&>(t);
                     // Copied before the erase, because the message still has to say which amounts
                     // to take out. The first entry is operation 1, so the erase and the id agree.
                     Operation old = test.Stored(1);
                     c.operations.erase(c.operations.begin());
                     ORVCompteModuleOperation data{1, &old, nullptr};
                     test.Send(kORVCompteOperationDeleted, &data);
                 }},
        // The account announces a split line alone; the operation's sums
        // of split lines follow without a message of their own.
        LiveCase{"SplitLineAdded",
                 [](CompteTotaux& t, MemoryCompte& c) {
                     auto& test = static_cast<CompteTotauxLive&>(t);
                     // The operation's count and sum are updated before the message. The sum goes
                     // from -120 to -150, so the part left to the operation itself falls from -30
                     // to 0.
                     Operation& op = test.Stored(5);
                     op.sousOpsNbr = 3;
                     op.montantSousOp = -150;
                     SousOperation line = MakeLine(-30, kSalaire, 2);
                     c.sousOperations[5].push_back(line);
                     // Lines are numbered from 1 in messages but from 0 in the vector: the third
                     // line is number 3 and sits at index 2.
                     ORVCompteModuleSousOperation data{5, &op, 3, &line, nullptr};
                     test.Send(kORVCompteSousOpAdded, &data);
                 }},
        LiveCase{"SplitLineModified",
                 [](CompteTotaux& t, MemoryCompte& c) {
                     auto& test = static_cast<CompteTotauxLive&>(t);
                     // Only category and month change, not the amount, so the lines still sum to
                     // -120 and the operation needs no update: the -80 moves from kCourses in
                     // February to kSalaire in January.
                     SousOperation old = c.sousOperations[5][0];
                     SousOperation changed = old;
                     changed.categorie = kSalaire;
                     changed.mois = 1;
                     c.sousOperations[5][0] = changed;
                     ORVCompteModuleSousOperation data{5, &test.Stored(5), 1, &old, &changed};
                     test.Send(kORVCompteSousOpModified, &data);
                 }},
        LiveCase{"SplitLineDeleted",
                 [](CompteTotaux& t, MemoryCompte& c) {
                     auto& test = static_cast<CompteTotauxLive&>(t);
                     // Copied before pop_back destroys it; the message gives the number the line
                     // had, 2. With its -40 gone the lines sum to -80, and the operation's own
                     // part grows from -30 to -70.
                     SousOperation line = c.sousOperations[5][1];
                     c.sousOperations[5].pop_back();
                     Operation& op = test.Stored(5);
                     op.sousOpsNbr = 1;
                     op.montantSousOp = -80;
                     ORVCompteModuleSousOperation data{5, &op, 2, &line, nullptr};
                     test.Send(kORVCompteSousOpDeleted, &data);
                 }}),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return std::string(info.param.name); });

TEST_F(CompteTotaux, AnotherAccountsChangesAndEmptyMessagesChangeNothing)
{
    const Figures before = FiguresOf(*totaux);
    // Same ids and same sets as the open account, so the only thing that tells this message apart
    // is the broadcaster it comes from.
    auto other = MakeFilledCompte("Autre.cpt", false);
    Operation op = TotalledOperation(-999, kLoyer, DayOf(5, 1), 1, kOpPointee);
    ORVCompteModuleOperation data{1, &op, nullptr};
    other->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &data);
    // Relies on the change codes following one another from the first to the last named here. Each
    // is sent without data, which must be ignored rather than dereferenced.
    for (unsigned int code = kORVCompteOperationAdded; code <= kORVCompteSousOpDeleted; ++code)
        Send(code, nullptr);
    // A modification needs both the old and the new operation; with the second missing, the first
    // must not be taken out of the totals.
    ORVCompteModuleOperation noChange{1, &op, nullptr};
    Send(kORVCompteOperationModified, &noChange);
    ExpectSame(FiguresOf(*totaux), before);
}

TEST_F(CompteTotaux, AFilterAddedWhileOpenIsCountedUnderAProgressDialog)
{
    ORVSelectionMask courses;
    courses.categories.SetIds({kCourses});
    // No Send() is needed: the totals listen to the filter set itself and count the new filter
    // during this call.
    compte->GetFilters().AddResource(9, PStr("Courses"), &courses, sizeof courses, nullptr);

    const FiltreItem* item = totaux->GetFilterItem(9);
    ASSERT_NE(item, nullptr);
    // The mark is already cleared, so the filter has been counted and is not waiting for a later
    // preload.
    EXPECT_FALSE(item->isNew);
    ExtMontantSet january;
    totaux->GetFiltreMonthTotaux(9, 1, 2024, &january);
    EXPECT_EQ(double(january.depense.engage), -62.25);
    const Figures live = FiguresOf(*totaux);
    ExpectSame(live, Rebuilt());

    // Checked after Rebuilt() has run: one dialog in all, the one for the new filter.
    ASSERT_EQ(dialogs.progress.size(), 1u);
    EXPECT_EQ(dialogs.progress[0].message, "Traitement en cours...");
    // Stops the test here if no progress was recorded, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(dialogs.progress[0].values.empty());
    EXPECT_EQ(dialogs.progress[0].values.back(), 100);
    EXPECT_TRUE(dialogs.progress[0].closed);
}

TEST_F(CompteTotaux, SecuritiesAreRebuiltWhenASecurityChangesAndForAPeriodAsked)
{
    MontantSet gain;
    totaux->GetTitresPlusValue(&gain);
    EXPECT_DOUBLE_EQ(double(gain.pointe), 20 * 12.5 - 250);

    Titre titre;
    // Reads the whole security and writes it back with only the price changed, keeping its other
    // fields. Writing it is enough to refresh the totals: the gain becomes 20 * 20 - 250 = 150.
    ASSERT_TRUE(compte->GetTitres().ReadResource(kAction, &titre, sizeof titre));
    titre.coursVente = 20;
    compte->GetTitres().SetResource(kAction, &titre, sizeof titre);
    totaux->GetTitresPlusValue(&gain);
    EXPECT_DOUBLE_EQ(double(gain.pointe), 20 * 20 - 250);
    const Figures changed = FiguresOf(*totaux);
    ExpectSame(changed, Rebuilt());

    TitreTotalValues february;
    totaux->GetTitrePeriodTotal(CPPeriod(DayOf(1, 2), DayOf(29, 2)), kAction, &february);
    EXPECT_EQ(double(february.quantiteAchetee.pointe), 20);
    // Nothing was bought in March, yet the quantity held is 20: holdings carry over from before
    // the period, while purchases count only inside it.
    TitreTotalValues march;
    totaux->GetTitrePeriodTotal(CPPeriod(DayOf(1, 3), DayOf(31, 3)), kAction, &march);
    EXPECT_EQ(double(march.quantiteAchetee.pointe), 0);
    EXPECT_EQ(double(march.quantite.pointe), 20);
}

// The register's lines ----------------------------------------------------------

CPBroadcastArray_T<ListDataItem> Lines(std::initializer_list<std::uint32_t> operations)
{
    // The numbers need not match operations of the account; the tests use values such as 512 that
    // it does not have, and the lines are kept and returned as given.
    CPBroadcastArray_T<ListDataItem> lines;
    for (std::uint32_t op : operations) {
        ListDataItem line;
        line.type = kListOperation;
        line.data.op.op = op;
        lines.AddItem(line);
    }
    return lines;
}

TEST_F(CompteTotaux, TheRegistersLinesAreHandedBackOnceAndForgottenByAReset)
{
    // Starts with one line of its own, so that a refusal which cleared or replaced the array would
    // be noticed.
    CPBroadcastArray_T<ListDataItem> out = Lines({99});
    EXPECT_FALSE(totaux->GetPreloadListArray(out));
    EXPECT_EQ(out.GetNumItems(), 1u);  // untouched

    totaux->SetPreloadListArray(Lines({512, 768, 1024}));
    // The first call replaces what the array held and gives the lines away; the second finds none
    // and returns false.
    ASSERT_TRUE(totaux->GetPreloadListArray(out));
    EXPECT_EQ(ItemsOf(out), ItemsOf(Lines({512, 768, 1024})));
    EXPECT_FALSE(totaux->GetPreloadListArray(out));

    totaux->SetPreloadListArray(Lines({512}));
    totaux->Reset();
    EXPECT_FALSE(totaux->GetPreloadListArray(out));
    // Still the three lines of the earlier success: the refused call after the reset left the
    // array alone.
    EXPECT_EQ(out.GetNumItems(), 3u);
}

// The totals image -----------------------------------------------------------------

TEST_F(CompteTotaux, AnAccountWithoutOperationsWritesEmptySectionsButItsFiltersAndSecurities)
{
    MemoryCompte* empty = Open(MakeFilledCompte("Vide.cpt", false));
    ORVCompteTotaux& vide = *empty->GetTotaux();
    vide.Reset();
    vide.Preload();
    const Figures built = FiguresOf(vide);
    const std::vector<unsigned char> image = ImageOf(vide);

    const ImageLayout layout = ImageWalker(image).Walk();
    EXPECT_EQ(layout.version, 3u);
    EXPECT_EQ(layout.end, image.size());
    EXPECT_EQ(layout.lines, 0u);
    EXPECT_EQ(layout.categories, 0u);
    EXPECT_EQ(layout.curves, (std::vector<std::uint32_t>{0, 0, 0}));
    // Both filters are written though neither has totals, so their records end at the flag.
    EXPECT_EQ(layout.filtres, (std::vector<std::pair<short, bool>>{{kFiltreLoyer, false}, {kFiltreTout, false}}));
    EXPECT_EQ(layout.titres, std::vector<short>{kAction});

    vide.Reset();
    ReadImage(vide, image);
    ExpectSame(FiguresOf(vide), built);
    // Holds a line beforehand to show that it is replaced. An image with no lines still gives true
    // with an empty list, unlike totals that have no list to give, which return false.
    CPBroadcastArray_T<ListDataItem> lines = Lines({1});
    ASSERT_TRUE(vide.GetPreloadListArray(lines));
    EXPECT_EQ(lines.GetNumItems(), 0u);
}

TEST_F(CompteTotaux, AnImageReadBackIsWrittenAgainByteForByteInBothByteOrders)
{
    totaux->SetPreloadListArray(Lines({512, 768, 1024}));
    const Figures built = FiguresOf(*totaux);
    const CPDataEncoding little;
    const CPDataEncoding big = CPMacPowerPCEncoding();
    for (const CPDataEncoding* encoding : {&little, &big}) {
        SCOPED_TRACE(encoding == &big ? "big-endian" : "little-endian");
        // Set again in each round, because the GetPreloadListArray call near the end of the round
        // takes the lines away.
        totaux->SetPreloadListArray(Lines({512, 768, 1024}));
        const std::vector<unsigned char> image = ImageOf(*totaux, *encoding);
        ExpectSame(FiguresOf(*totaux), built);  // writing changes nothing

        totaux->Reset();
        // Makes sure the reset really emptied the totals, so that the match below can come only
        // from the image.
        EXPECT_NE(FiguresOf(*totaux), built);
        ReadImage(*totaux, image, *encoding);
        ExpectSame(FiguresOf(*totaux), built);
        // Writing does not use up the lines: they are part of the bytes compared here and are
        // still there to be handed back just after.
        EXPECT_EQ(ImageOf(*totaux, *encoding), image);
        CPBroadcastArray_T<ListDataItem> lines;
        ASSERT_TRUE(totaux->GetPreloadListArray(lines));
        EXPECT_EQ(ItemsOf(lines), ItemsOf(Lines({512, 768, 1024})));
        EXPECT_FALSE(totaux->GetPreloadListArray(lines));
    }
    // The default encoding is little-endian whatever the machine.
    const std::vector<unsigned char> image = ImageOf(*totaux);
    EXPECT_EQ(std::vector<unsigned char>(image.begin(), image.begin() + 4), (std::vector<unsigned char>{3, 0, 0, 0}));
    EXPECT_EQ(ImageWalker(image).Walk().end, image.size());
}

TEST_F(CompteTotaux, TheTreasuryStartsFromTheOpeningBalancesNotFromTheImage)
{
    const std::vector<unsigned char> image = ImageOf(*totaux);
    MontantSet before;
    totaux->GetTresorDateMontants(DayOf(31, 12), &before);
    // The image was made with an opening pointe of 1000. Setting 5000 must raise the final balance
    // by exactly 4000, which happens only if the curve read back holds the movements and the
    // opening balance is added from the account.
    compte->reports = MontantSet(0, 0, 5000);
    totaux->Reset();
    ReadImage(*totaux, image);
    MontantSet after;
    totaux->GetTresorDateMontants(DayOf(31, 12), &after);
    EXPECT_DOUBLE_EQ(double(after.pointe), double(before.pointe) + 4000);
    MontantSet report;
    totaux->GetReportValues(&report);
    EXPECT_EQ(BytesOf(report), BytesOf(MontantSet(0, 0, 5000)));
}

TEST_F(CompteTotaux, TotalsOfFiltersAndCategoriesDeletedWhileClosedGoAtTheNextReading)
{
    const std::vector<unsigned char> image = ImageOf(*totaux);
    // Deleted as by another program: the totals do not hear it.
    compte->GetFilters().RemoveListener(totaux);
    compte->GetCategories().RemoveListener(totaux);
    compte->GetFilters().RemoveResource(kFiltreTout);
    compte->GetCategories().RemoveResource(kCourses);
    // Confirms that the removal went unheard: the totals still hold the filter, so its absence
    // further down is the work of the reading.
    ASSERT_NE(totaux->GetFilterItem(kFiltreTout), nullptr);

    totaux->Reset();
    ReadImage(*totaux, image);
    EXPECT_EQ(totaux->GetFilterItem(kFiltreTout), nullptr);
    EXPECT_NE(totaux->GetFilterItem(kFiltreLoyer), nullptr);
    ExtMontantSet courses;
    totaux->GetCategorieTotaux(kCourses, 1, 2024, &courses);
    EXPECT_TRUE(courses.IsNull());
    // Guards the other side: what still exists in the account keeps its amounts from the image.
    ExtMontantSet loyer;
    totaux->GetCategorieTotaux(kLoyer, 1, 2024, &loyer);
    EXPECT_EQ(double(loyer.depense.pointe), -500);
}

// A damaged image: refused before anything large is made, and the totals
// rebuilt from the operations give what the account holds.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&, const ImageLayout&)> damage;
    short error;  // expected CPException code, or the bare short when `bare`
    bool bare;
};

class CompteTotauxDamage : public CompteTotaux, public ::testing::WithParamInterface<DamageCase> {};

// Turns a marker's offset into that of the data behind it. An unknown marker throws from at()
// instead of giving a position in the wrong place.
std::size_t After(const ImageLayout& layout, std::uint32_t marker)
{
    return layout.markers.at(marker) + 4;
}

TEST_P(CompteTotauxDamage, IsRefusedAndTheTotalsAreRebuilt)
{
    // Gives the image one line, so that the check after the refusal would catch lines kept from a
    // reading that failed further on.
    totaux->SetPreloadListArray(Lines({512}));
    const Figures built = FiguresOf(*totaux);
    std::vector<unsigned char> image = ImageOf(*totaux);
    // The layout is taken from the intact image, before the damage: the walker would throw on most
    // of the damaged ones.
    const ImageLayout layout = ImageWalker(image).Walk();
    ASSERT_GT(layout.categories, 0u);
    GetParam().damage(image, layout);

    totaux->Reset();
    bool refused = false;
    try {
        ReadImage(*totaux, image);
    } catch (const CPException& e) {
        refused = true;
        // Two kinds of refusal are told apart: a wrong version is thrown as a plain short, the
        // others as a CPException. Each handler checks that the case expected its kind.
        EXPECT_FALSE(GetParam().bare);
        EXPECT_EQ(e.GetError(), GetParam().error);
        if (GetParam().error == 1) {
            PStr expected("Problèmes de lecture du compte !");
            // The literal is UTF-8 while the exception's text is in the Mac encoding, so the
            // expected text is converted before the bytes are compared.
            CPUTF8ToMac(expected);
            EXPECT_EQ(Bytes(e.GetErrorStr()), expected.Text());
        }
    } catch (short code) {
        refused = true;
        EXPECT_TRUE(GetParam().bare);
        EXPECT_EQ(code, GetParam().error);
    }
    // A reading that accepts the damaged image throws nothing and passes through neither handler;
    // only this check catches it.
    EXPECT_TRUE(refused);
    CPBroadcastArray_T<ListDataItem> lines;
    EXPECT_FALSE(totaux->GetPreloadListArray(lines));  // nothing of a failed image reaches the register

    // Whatever sections were read before the refusal must leave no trace: after Reset and Preload
    // the figures equal those from before the damage.
    ExpectSame(Rebuilt(), built);
}

// Offsets follow the layout ImageWalker reads. In an array section the count is at After() and the
// item size at After() + 4; in the filters the first record's length is at After() + 8, behind the
// count (4), the id (2) and 2 more bytes. Flipping bits with ^= changes the byte whatever it held.
INSTANTIATE_TEST_SUITE_P(
    Images, CompteTotauxDamage,
    ::testing::Values(
        DamageCase{"ThirdMarker",
                   [](auto& image, const ImageLayout& l) { image[l.markers.at(kORVImageFiltresMarker)] ^= 0xFF; }, 1,
                   false},
        DamageCase{"EndMarker",
                   [](auto& image, const ImageLayout& l) { image[l.markers.at(kORVImageEndMarker) + 3] ^= 0x01; }, 1,
                   false},
        DamageCase{"Version4", [](auto& image, const ImageLayout&) { PutU32(image, 0, 4); }, 5, true},
        DamageCase{"Version2", [](auto& image, const ImageLayout&) { PutU32(image, 0, 2); }, 5, true},
        DamageCase{"Truncated", [](auto& image, const ImageLayout& l) { image.resize(After(l, kORVImageReelMarker)); },
                   kCPStreamEndError, false},
        // An item size other than ours would otherwise read as no lines.
        DamageCase{"LineItemSize",
                   [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageLinesMarker) + 4, 12); }, 1,
                   false},
        DamageCase{
            "CategoryItemSize",
            [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageCategoriesMarker) + 4, 52); }, 1,
            false},
        // Counts far beyond the bytes left.
        DamageCase{"LineCount",
                   [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageLinesMarker), 0x7FFFFFFF); },
                   kCPStreamEndError, false},
        DamageCase{
            "CategoryCount",
            [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageCategoriesMarker), 0xFFFFFFF0); },
            kCPStreamEndError, false},
        DamageCase{
            "FilterCount",
            [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageFiltresMarker), 0x40000000); },
            kORVDamagedTotals, false},
        DamageCase{
            "FilterCriteriaLength",
            [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageFiltresMarker) + 8, 0xFFFFFF00); },
            kORVDamagedTotals, false},
        DamageCase{
            "CurveCount",
            [](auto& image, const ImageLayout& l) { PutU32(image, After(l, kORVImageFinalMarker) + 17, 0x10000000); },
            kORVDamagedTotals, false},
        DamageCase{"SecuritiesCount",
                   [](auto& image, const ImageLayout& l) {
                       // The array's count comes after one item-sized block and 8 bytes, so the
                       // position is computed from sizeof and follows the structure if its size
                       // changes.
                       PutU32(image, After(l, kORVImageTitresMarker) + sizeof(TitreTotalItem) + 8, 0x00FFFFFF);
                   },
                   kORVDamagedTotals, false}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
