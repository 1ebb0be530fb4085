// The three lists of operations over one account (its register, a detail
// and a standard list) against the table of operation fields: each declares
// the fields the table gives it, with the table's titles, widths and looks
// (but for the few a list keeps of its own) and sorts them by the table's
// keys, so that the three agree wherever they share a field.

#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/displays/ORVStdList.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class OperationsOwner : public ORVStdListOwner {
public:
    void GetClassement(Classement* primary, bool* primaryAscending, Classement* secondary,
                       bool* secondaryAscending) override
    {
        *primary = kClassementDate;
        *primaryAscending = true;
        *secondary = kClassementDate;
        *secondaryAscending = true;
    }
    CPResourceSet* GetGlobalColumns() override { return nullptr; }
    CPResourceSet* GetLocalColumns() override { return nullptr; }
    void GetDeviseName(unsigned char* name) override { CPUtf8ToPString("USD", name); }
};

class OperationsFilter : public ORVDetailFilter {
public:
    explicit OperationsFilter(ORVCompte& compte)
        : ORVDetailFilter(false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mCompte(compte)
    {
    }
    void Preload() override { PreloadCompte(mCompte); }

private:
    ORVCompte& mCompte;
};

// What a title says before its short form or its picture in brackets.
std::string Caption(const unsigned char* title)
{
    const std::string text = CPPStringToUtf8(title);
    return text.substr(0, text.find(" ["));
}

// One list under test: its flag in the table, its header, and its two
// sort-key maps.
struct OperationList {
    const char* name;
    ORVOperationLists flag;
    CPListHeader* header;
    std::function<bool(CPListHeaderColumnID, Classement*)> keyOf;
    std::function<CPListHeaderColumnID(Classement)> columnOf;
};

class OperationColumns : public DetailWindowFixture {
protected:
    void SetUp() override
    {
        DetailWindowFixture::SetUp();
        ORVInstallMenuDescriptions();
        registerList = std::make_unique<ORVCompteList>(*compte);
        registerList->GetHeader().CheckColumns();
        // The detail owns its filter.
        detail = std::make_unique<ORVDetail>(supervisor, nullptr, *new OperationsFilter(*compte), 0, 0, kTotauxByStatus,
                                             compte->GetWindowPos(), compte->GetPageSetup(), true);
        detail->IDetail(nullptr, nullptr, nullptr);
        stdHeader = std::make_unique<ORVStdListHeader>(owner);
        stdHeader->CheckColumns();
    }
    void TearDown() override
    {
        stdHeader.reset();
        detail.reset();
        registerList.reset();
        DetailWindowFixture::TearDown();
    }

    std::vector<OperationList> Lists()
    {
        ORVDetailListHeader& detailHeader = detail->GetListHeader();
        return {
            {"register", kOperationRegister, &registerList->GetHeader(),
             [](CPListHeaderColumnID id, Classement* key) {
                 return ORVCompteListHeader::ColumnIdToClassement(id, key);
             },
             [](Classement key) { return ORVCompteListHeader::ClassementToColumnId(key); }},
            {"detail", kOperationDetail, &detailHeader,
             [&detailHeader](CPListHeaderColumnID id, Classement* key) {
                 return detailHeader.ColumnIdToClassement(id, key);
             },
             [&detailHeader](Classement key) { return detailHeader.ClassementToColumnId(key); }},
            {"standard", kOperationStdList, stdHeader.get(),
             [this](CPListHeaderColumnID id, Classement* key) { return stdHeader->ColumnIdToClassement(id, key); },
             [this](Classement key) { return stdHeader->ClassementToColumnId(key); }},
        };
    }

    std::unique_ptr<ORVCompteList> registerList;
    std::unique_ptr<ORVDetail> detail;
    OperationsOwner owner;
    std::unique_ptr<ORVStdListHeader> stdHeader;
};

TEST_F(OperationColumns, TheListsDeclareTheirFieldsWithTheTablesTitlesWidthsAndLooks)
{
    // The looks a list keeps of its own; every other field looks as its row.
    struct OwnLook {
        ORVOperationLists list;
        CPListHeaderColumnID id;
        CPListHeaderStyle style;
    };
    const std::vector<OwnLook> ownLooks = {
        {kOperationRegister, kOperationFieldStatus, 2},
        {kOperationDetail, kOperationFieldNote, 0},
        {kOperationDetail, kOperationFieldPieceJointe, 0},
    };
    for (const OperationList& list : Lists()) {
        for (const ORVOperationField& field : ORVOperationFields()) {
            SCOPED_TRACE(std::string(list.name) + " column " + std::to_string(field.id));
            const unsigned int position = list.header->IdToColumn(field.id);
            ASSERT_EQ(position != 0, (field.declaredIn & list.flag) != 0);
            if (position == 0)
                continue;
            CPListHeaderItem item;
            ASSERT_TRUE(list.header->GetColumn(position, &item));
            EXPECT_EQ(item.wantedWidth, field.width);
            EXPECT_EQ(item.min, field.min);
            EXPECT_EQ(item.max, field.max);
            EXPECT_EQ(item.visible != 0, (field.shownWhenAddedIn & list.flag) != 0);
            unsigned char title[256] = {0};
            if (field.title != 0)
                CPStrGet(kOperationFieldTitles, field.title, title);
            EXPECT_EQ(Caption(item.title), Caption(title));
            CPListHeaderStyle style = field.style;
            for (const OwnLook& own : ownLooks)
                if (own.list == list.flag && own.id == field.id)
                    style = own.style;
            EXPECT_EQ(item.style & ~kCPColumnImageTitle, style);
        }
    }
}

TEST_F(OperationColumns, TheListsSortTheirFieldsByTheTablesKeysAndShowEachKeyOnItsField)
{
    for (const OperationList& list : Lists()) {
        for (const ORVOperationField& field : ORVOperationFields()) {
            SCOPED_TRACE(std::string(list.name) + " column " + std::to_string(field.id));
            Classement key = 0xEE;
            const bool sorts = (field.sortedIn & list.flag) != 0 && field.key != kNoClassement;
            ASSERT_EQ(list.keyOf(field.id, &key), sorts);
            if (!sorts)
                continue;
            EXPECT_EQ(key, field.key);
            // The column that shows the key sorts by it: the amount's three
            // columns show their key on the amount.
            const CPListHeaderColumnID shown = list.columnOf(key);
            Classement back = 0xEE;
            ASSERT_TRUE(list.keyOf(shown, &back)) << shown;
            EXPECT_EQ(back, key);
        }
        EXPECT_EQ(list.columnOf(kClassementMontant), kOperationFieldMontant) << list.name;
        Classement key = 0xEE;
        EXPECT_FALSE(list.keyOf(1, &key)) << list.name;
    }
}

}  // namespace
