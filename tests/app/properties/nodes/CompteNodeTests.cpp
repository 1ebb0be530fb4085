// The account as a node of the object model, with the record, operation
// and amount nodes of the property layer installed: counts by type, nodes
// by position, name and creation, the open views, the amount properties,
// the opening balances written back, and the account's own node reached as
// a member of its group.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteModelObjects.h"
#include "app/properties/nodes/ORVCompteNodeFactory.h"
#include "app/properties/nodes/ORVMontantModelObjects.h"
#include "app/properties/nodes/ORVOperationModelObject.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPRecordModelObject.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Turns a four-character code into text for failure messages, high byte first: 0x43617465 gives
// "Cate".
std::string TypeText(unsigned int type)
{
    return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
}

// The identifier a node answers.
short MemberID(const CPModelObject& node)
{
    // The starting value shows up in the result if a node answers true without giving an ID.
    unsigned int id = 99;
    EXPECT_TRUE(node.GetObjectID(&id));
    return static_cast<short>(id);
}

// The record a record node stands for (0: none).
short RecordID(CPModelObject& node)
{
    // The cast sorts out nodes of other kinds. They give -1, which cannot be mistaken for 0, the
    // ID of no record.
    auto* record = dynamic_cast<CPResourceModelObject*>(&node);
    EXPECT_TRUE(record) << "not a record node";
    return record ? record->GetResourceID() : short(-1);
}

// The property call takes a long, so the address of the double travels in the cell and the node
// writes through it. The odd starting value makes an answer that was never written stand out.
double Amount(CPModelObject& node, unsigned int code)
{
    double amount = -12345;
    long cell = CPModelCellOf(&amount);
    EXPECT_TRUE(node.GetObjectProperty(code, cell));
    return amount;
}

MontantSet Amounts(CPModelObject& node)
{
    return MontantSet(Amount(node, kORVPrevuProperty), Amount(node, kORVEngageProperty),
                      Amount(node, kORVPointeProperty));
}

void ExpectAmounts(const MontantSet& actual, const MontantSet& expected)
{
    EXPECT_DOUBLE_EQ(actual.prevu, expected.prevu);
    EXPECT_DOUBLE_EQ(actual.engage, expected.engage);
    EXPECT_DOUBLE_EQ(actual.pointe, expected.pointe);
}

Operation MakeOperation(const char* libelle, double montant, OpStatus status)
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = montant;
    op.status = status;
    // A fixed date keeps the operations independent of the day the tests run, and well before the
    // lock date set further down.
    op.date = CPGetDate(10, 3, 2025);
    return op;
}

// Opens an account with the node factory installed and gives it known contents: three categories
// and three operations. The helpers turn the out-parameter calls of the account into owning
// pointers, with null for a refusal.
class CompteNodes : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The factory is global, so the previous one is kept and put back in TearDown; otherwise
        // tests that run later would build their nodes with this one.
        mPreviousFactory = ORVGetCompteSubModelFactory();
        ORVSetCompteSubModelFactory(&ORVGetCompteNodeFactory());
        compte = Open(MakeCompte("Courant.cpt"));
        CPResourceSet& categories = compte->GetCategories();
        // Removes what a new account brings along, so that counts and positions are known. Taking
        // the first record each time avoids skipping one as the rest move up.
        while (categories.GetResourcesCount() > 0)
            categories.RemoveResource(categories.GetNthResource(1, true));
        for (const char* name : {"Alimentation", "Loisirs", "Sant\x8E"})
            categorieIDs.push_back(Add(categories, Categorie{}, name));
        for (auto [libelle, montant] : {std::pair{"Loyer", -700.0}, {"Salaire", 2000.0}, {"Courses", -90.0}}) {
            Operation op = MakeOperation(libelle, montant, kOpEngagee);
            unsigned int position = 0;
            compte->AddOperation(op, &position, false);
        }
        // Added after the operations above, so their announcements do not appear among the
        // messages a test compares.
        compte->AddListener(&messages, true);
    }
    void TearDown() override
    {
        ORVSetCompteSubModelFactory(mPreviousFactory);
        CompteFixture::TearDown();
    }

    // A record of the set's defaults.
    static short AddDefault(CPResourceSet& set, const char* name)
    {
        const short id = set.GetUniqueID();
        // A set may have a default size of 0. The buffer then still has one byte, so its address
        // is valid, while the size handed to AddResource stays 0.
        std::vector<unsigned char> record(std::max(set.GetDefaultSize(), 1u));
        set.GetDefaultResource(id, record.data());
        set.AddResource(id, PStr(name), record.data(), set.GetDefaultSize(), nullptr);
        return id;
    }
    // The record goes in as raw bytes with its own size, so T has to be the record type of the
    // set.
    template <class T>
    static short Add(CPResourceSet& set, const T& record, const char* name)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name), &record, sizeof record, nullptr);
        return id;
    }

    // The record types, each with the account's set its nodes stand over
    // and the places of no record it counts.
    struct RecordType {
        unsigned int type;
        CPResourceSet& set;
        unsigned int extra;
    };
    std::vector<RecordType> RecordTypes() const
    {
        // Categories, filter sheets and modes count one place for no record; the other types here
        // do not. 'Affe' is absent because it can be counted but gives no node, which would fail
        // the tests that loop over this table.
        return {{'Cate', compte->GetCategories(), 1},
                {'Chq ', compte->GetChequiers(), 0},
                {'FFil', compte->GetFiltersSets(), 1},
                {'Mode', compte->GetModes(), 1},
                {'OpeA', compte->GetOpAutomatiques(), 0},
                {'OpeP', compte->GetOpPredefinies(), 0},
                {'SOpP', compte->GetSousOpPredefinies(), 0},
                {'Titr', compte->GetTitres(), 0},
                {'Ttva', compte->GetTVAs(), 0}};
    }

    unsigned int Count(unsigned int type)
    {
        unsigned int count = 77;
        EXPECT_TRUE(compte->GetSubModelCount(type, &count));
        return count;
    }
    // The caller owns the node that comes back, hence the unique_ptr. A refusal gives null and
    // must also leave the output pointer as it was.
    std::unique_ptr<CPModelObject> AtPosition(unsigned int type, unsigned int position)
    {
        CPModelObject* out = nullptr;
        if (!compte->GetSubModelByAbsolutePosition(type, position, &out)) {
            EXPECT_EQ(out, nullptr) << "a refusal leaves the output alone";
            return nullptr;
        }
        return std::unique_ptr<CPModelObject>(out);
    }
    std::unique_ptr<CPModelObject> Named(unsigned int type, const char* name)
    {
        CPModelObject* out = nullptr;
        if (!compte->GetSubModelByName(type, PStr(name), &out))
            return nullptr;
        return std::unique_ptr<CPModelObject>(out);
    }
    std::unique_ptr<CPModelObject> Made(unsigned int type)
    {
        CPModelObject* out = nullptr;
        if (!compte->MakeNewObject(type, &out))
            return nullptr;
        return std::unique_ptr<CPModelObject>(out);
    }
    // Meant for properties that hand out a new node, since the result is deleted. A node the
    // account keeps for itself, as 'cpte' gives, must not pass through here.
    std::unique_ptr<CPModelObject> Property(unsigned int property)
    {
        CPModelObject* out = nullptr;
        if (!compte->GetObjectProperty(property, &out))
            return nullptr;
        return std::unique_ptr<CPModelObject>(out);
    }

    MemoryCompte* compte = nullptr;
    std::vector<short> categorieIDs;
    CompteMessages messages;
    CPTempModelObject top{nullptr, 'root'};

private:
    ORVCompteSubModelFactory* mPreviousFactory = nullptr;
};

TEST_F(CompteNodes, EachTypeIsCountedAndTheRecordTypesOfNoRecordCountOneMore)
{
    EXPECT_EQ(Count('Cate'), 4u) << "three categories and the place of none";
    std::vector<RecordType> cases = RecordTypes();
    cases.push_back({'Affe', compte->GetAffectations(), 1});
    // Grows by one per set: the first gets one new record, the second two, and 'Affe', the tenth,
    // gets ten.
    int added = 0;
    for (const auto& entry : cases) {
        // A different number of records in each set, so that a count taken
        // from another set shows.
        for (int n = 0; n <= added; ++n)
            AddDefault(entry.set, ("Ajout " + std::to_string(n)).c_str());
        ++added;
        EXPECT_EQ(Count(entry.type), static_cast<unsigned int>(entry.set.GetResourcesCount()) + entry.extra)
            << TypeText(entry.type);
    }
    EXPECT_EQ(Count('Oper'), 3u);
    EXPECT_EQ(Count('Modu'), 0u);

    // A refused count still writes its output, so the 77 has to be gone afterwards.
    unsigned int count = 77;
    EXPECT_FALSE(compte->GetSubModelCount('Zzzz', &count));
    EXPECT_EQ(count, 0u) << "an unknown type counts 0";
}

TEST_F(CompteNodes, ARecordPositionPastTheLastRecordIsTheNodeOfNoRecord)
{
    for (unsigned int position = 1; position <= 3; ++position) {
        auto node = AtPosition('Cate', position);
        ASSERT_TRUE(node);
        EXPECT_EQ(RecordID(*node), categorieIDs[position - 1]);
    }
    // Position 4 is the counted place of no record. Positions 0 and 5 lie outside the count and
    // still give that same kind of node instead of a refusal.
    for (unsigned int position : {0u, 4u, 5u}) {
        auto node = AtPosition('Cate', position);
        ASSERT_TRUE(node) << position;
        EXPECT_EQ(RecordID(*node), 0) << position;
    }
    // Every record type answers for any position, as a node of its own set.
    for (const RecordType& entry : RecordTypes()) {
        // Position 100 lies past the records of each set. The set is compared by address, because
        // a node with ID 0 would not show by itself which set it belongs to.
        auto node = AtPosition(entry.type, 100);
        ASSERT_TRUE(node) << TypeText(entry.type);
        auto* record = dynamic_cast<CPResourceModelObject*>(node.get());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->GetResourceSet(), &entry.set) << TypeText(entry.type);
        EXPECT_EQ(record->GetResourceID(), 0);
    }
}

TEST_F(CompteNodes, ARecordNameIsResolvedOrGivesTheNodeOfNoRecord)
{
    auto loisirs = Named('Cate', "Loisirs");
    ASSERT_TRUE(loisirs);
    EXPECT_EQ(RecordID(*loisirs), categorieIDs[1]);
    EXPECT_EQ(Name(*loisirs), "Loisirs");
    auto none = Named('Cate', "Voyages");
    ASSERT_TRUE(none);
    EXPECT_EQ(RecordID(*none), 0);

    // A VAT rate's node reads the rate's own fields.
    TauxTVA reduit;
    reduit.taux = 5.5;
    // The literal is split because a hex escape takes in as many hex digits as follow, and the "d"
    // of the next part is one: "\x8Ed" would be read as a single escape.
    const short reduitID = Add(compte->GetTVAs(), reduit,
                               "R\x8E"
                               "duit");
    auto tva = Named('Ttva',
                     "R\x8E"
                     "duit");
    ASSERT_TRUE(tva);
    EXPECT_EQ(RecordID(*tva), reduitID);
    EXPECT_DOUBLE_EQ(Amount(*tva, 'taux'), 5.5);

    // A VAT rate the set does not hold: the node of no record, named as
    // the set names no record.
    auto unknown = Named('Ttva', "Inconnu");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(RecordID(*unknown), 0);
    // Room for the longest Pascal string, a length byte and 255 characters.
    unsigned char undefined[256] = {0};
    EXPECT_EQ(Name(*unknown), Bytes(compte->GetTVAs().GetUndefinedName(undefined)));
    // Without this, two empty names would satisfy the comparison above.
    EXPECT_FALSE(Name(*unknown).empty());

    for (unsigned int type : {'Oper', 'Modu', 'Affe', 'Zzzz'})
        EXPECT_FALSE(Named(type, "Loisirs")) << "no node by name for this type";
}

TEST_F(CompteNodes, OperationsAreFoundByTheirPlaceInStorageOrder)
{
    // Operations have no node for a missing entry: positions start at 1, and one outside the range
    // is refused, where a record type would answer with ID 0.
    EXPECT_FALSE(AtPosition('Oper', 0));
    EXPECT_FALSE(AtPosition('Oper', 4)) << "past the operations";

    auto last = AtPosition('Oper', 3);
    ASSERT_TRUE(last);
    EXPECT_EQ(Name(*last), "Courses");
    unsigned int id = 0;
    ASSERT_TRUE(last->GetObjectID(&id));
    EXPECT_EQ(id, compte->operations.back().first);
    auto first = AtPosition('Oper', 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(Name(*first), "Loyer");
}

TEST_F(CompteNodes, AssignmentsAndUnknownTypesAreCountedOrRefusedButHaveNoNode)
{
    EXPECT_EQ(Count('Affe'), static_cast<unsigned int>(compte->GetAffectations().GetResourcesCount()) + 1);
    // Taken before the calls, so that a refused creation which still added a record would show.
    const short affectations = compte->GetAffectations().GetResourcesCount();
    for (unsigned int type : {'Affe', 'Zzzz'}) {
        EXPECT_FALSE(AtPosition(type, 1));
        EXPECT_FALSE(Named(type, "Loisirs"));
        EXPECT_FALSE(Made(type));
    }
    EXPECT_EQ(compte->GetAffectations().GetResourcesCount(), affectations) << "no assignment made";
}

TEST_F(CompteNodes, ANewRecordNodeAddsARecordToItsSet)
{
    for (const RecordType& entry : RecordTypes()) {
        SCOPED_TRACE(TypeText(entry.type));
        const short before = entry.set.GetResourcesCount();
        auto node = Made(entry.type);
        ASSERT_TRUE(node);
        EXPECT_EQ(entry.set.GetResourcesCount(), before + 1);
        // A node with ID 0 would stand for no record, so the new one needs an ID that the set
        // really holds.
        const short id = RecordID(*node);
        EXPECT_NE(id, 0);
        EXPECT_TRUE(entry.set.ResourceExists(id));
    }
}

TEST_F(CompteNodes, ANewOperationIsStoredAndAnnouncedBeforeItsNodeComesBack)
{
    auto node = Made('Oper');
    ASSERT_TRUE(node);
    ASSERT_EQ(compte->operations.size(), 4u);
    // The message is already there when the call returns, and there is exactly one.
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVCompteOperationAdded});
    unsigned int id = 0;
    ASSERT_TRUE(node->GetObjectID(&id));
    EXPECT_EQ(id, compte->operations.back().first);
    EXPECT_EQ(Count('Oper'), 4u);
}

TEST_F(CompteNodes, ANewOperationRefusedByTheLockDateAddsNothingAndGivesNoNode)
{
    compte->lockDate = CPGetDate(1, 1, 2039);
    // Called directly and not through Made, since the output pointer has to be looked at after the
    // exception.
    CPModelObject* out = nullptr;
    EXPECT_THROW(compte->MakeNewObject('Oper', &out), CPException);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(compte->operations.size(), 3u);
    EXPECT_TRUE(messages.codes.empty());
}

TEST_F(CompteNodes, TheAmountPropertiesHoldTheAccountsValuesAtTheTime)
{
    compte->SetReportValues(MontantSet(10, 20, 30));
    // Pairs each property with the account method that gives the same values, so a node wired to
    // the wrong amounts fails on its own row.
    const struct {
        unsigned int property;
        void (ORVCompte::*values)(MontantSet*);
    } cases[] = {
        {kORVComptePlusValuesProperty, &ORVCompte::GetPlusValues},
        {kORVCompteReportsProperty, &ORVCompte::GetReportValues},
        {kORVCompteSoldesProperty, &ORVCompte::GetSoldesValues},
        {kORVCompteSumsProperty, &ORVCompte::GetSumsValues},
        {kORVCompteTotauxProperty, &ORVCompte::GetTotauxValues},
    };
    for (const auto& entry : cases) {
        auto node = Property(entry.property);
        ASSERT_TRUE(node);
        MontantSet expected;
        (compte->*entry.values)(&expected);
        ExpectAmounts(Amounts(*node), expected);
    }
    // The balances are not the opening balances: the operations count.
    MontantSet soldes;
    // The opening parts add up to 60 and the three operations to -700 + 2000 - 90 = 1210, so a
    // balance node that merely repeated the opening values would be found out.
    compte->GetSoldesValues(&soldes);
    EXPECT_NE(soldes.Total(), 60.0);

    EXPECT_FALSE(Property('cXXX'));
    CPModelObject* out = nullptr;
    EXPECT_FALSE(compte->GetObjectProperty('pnam', &out));
}

TEST_F(CompteNodes, SettingAnOpeningBalancePartZeroesItAndKeepsTheOthers)
{
    compte->SetReportValues(MontantSet(10, 20, 30));
    auto reports = Property(kORVCompteReportsProperty);
    ASSERT_TRUE(reports);
    // Setting the opening balances above must not be mixed up with the message that the node's own
    // write sends.
    messages.codes.clear();

    // The value passed in is not stored: writing a part sets it to zero, whatever the cell points
    // to. From 10, 20, 30 the first write leaves 10, 20, 0, and the second, on the same node, 0,
    // 20, 0.
    double ignored = 555;
    EXPECT_TRUE(reports->SetObjectProperty(kORVPointeProperty, CPModelCellOf(&ignored)));
    ExpectAmounts(compte->reports, MontantSet(10, 20, 0));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVCompteReportValuesChanged});

    EXPECT_TRUE(reports->SetObjectProperty(kORVPrevuProperty, CPModelCellOf(&ignored)));
    ExpectAmounts(compte->reports, MontantSet(0, 20, 0));

    // The sum is computed from the parts and cannot be written. Both refusals have to leave the
    // account's balances as they are.
    EXPECT_FALSE(reports->SetObjectProperty(kORVPrevEngPointeSumProperty, CPModelCellOf(&ignored)));
    EXPECT_FALSE(reports->SetObjectProperty('pnam', 0));
    ExpectAmounts(compte->reports, MontantSet(0, 20, 0));

    // The other amount nodes are snapshots that never write.
    auto soldes = Property(kORVCompteSoldesProperty);
    ASSERT_TRUE(soldes);
    EXPECT_FALSE(soldes->SetObjectProperty(kORVPointeProperty, CPModelCellOf(&ignored)));
}

TEST_F(CompteNodes, AMemberAccountReachesItsFileAndItsOpenDocument)
{
    ORVUserComptesSet& comptes = group->GetComptes();
    CPFileSpec openFile;
    compte->GetFileSpec(&openFile);
    ASSERT_NE(group->AddCompte(openFile, 0), 0);
    // The file has to exist to join the group, but its content does not matter here, because this
    // account is never opened.
    Write(root / "Epargne.cpt", "account");
    CPFileSpec closedFile(root / "Epargne.cpt");
    ASSERT_NE(group->AddCompte(closedFile, 0), 0);

    ORVCompteRefModelObject open(&top, &comptes, PStr("Courant.cpt").bytes);
    ORVCompteRefModelObject closed(&top, &comptes, PStr("Epargne.cpt").bytes);
    ASSERT_NE(MemberID(open), 0);
    ASSERT_NE(MemberID(closed), 0);

    // Neither 0 nor 1, so the 0 checked below must have been written by the node.
    long cell = 5;
    ASSERT_TRUE(closed.GetObjectProperty('open', cell));
    EXPECT_EQ(cell, 0);
    CPModelObject* document = nullptr;
    EXPECT_FALSE(closed.GetObjectProperty('cpte', &document));
    EXPECT_EQ(document, nullptr);
    CPFileSpec file;
    // For this property the cell carries the address of a file spec, which the node fills in.
    cell = CPModelCellOf(reinterpret_cast<unsigned char*>(&file));
    ASSERT_TRUE(closed.GetObjectProperty('fspc', cell));
    EXPECT_TRUE(CPEqualFileSpec(file, closedFile));

    cell = 0;
    ASSERT_TRUE(open.GetObjectProperty('open', cell));
    EXPECT_EQ(cell, 1);
    ASSERT_TRUE(open.GetObjectProperty('cpte', &document));
    // The pointer is the account's own node and is not owned here, so it stays a raw pointer and
    // must not be deleted.
    EXPECT_EQ(document, &compte->GetModelObject()) << "the account's own node, not a copy";

    // A member that is no record reaches nothing.
    ORVCompteRefModelObject none(&top, &comptes, 9u);
    cell = 5;
    EXPECT_FALSE(none.GetObjectProperty('open', cell));
    EXPECT_FALSE(none.GetObjectProperty('cpte', &document));
}

}  // namespace
