#include "app/group/analyses/ORVUserBilanTable.h"

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVPeriodUtils.h"

namespace {

// Every balance-sheet filter counts amounts without VAT and lists the
// operation lines only.
constexpr bool kWithoutVAT = true;
constexpr TvaFilter kOperationLines = 0;

}  // namespace

ORVUserBilanTable::ORVUserBilanTable(ORVUserPreferences& group, ORVUserBilan& module)
    : ORVBilanPeriodTable(module, module, group.GetTotaux()), mGroup(&group), mBilan(&module)
{
    group.AddListener(this, true);
}

ORVUserBilanTable::~ORVUserBilanTable() = default;

void ORVUserBilanTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = mGroup->GetResultsDecimals();
    if (thousands)
        *thousands = mGroup->GetThousands();
}

void ORVUserBilanTable::GetColor(short id, RGBColor* color)
{
    mGroup->GetColor(id, color, nullptr);
}

std::unique_ptr<CPCellViewer> ORVUserBilanTable::OpenCell(int column, int row, short line, bool)
{
    const ORVPeriodCellOpening opening = GetCellOpening(line);
    // The period moved by the line's whole years.
    unsigned short firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
    ORVPeriodMovedBy(mBilan->GetPeriod(), opening.yearOffset, &firstMonth, &firstYear, &lastMonth, &lastYear);
    const int months = mBilan->GetPeriod().GetNbOfMonths();
    const int extra = ORVPeriodExtraColumn(column, months);
    unsigned short month = 0, year = 0;
    const bool isMonth =
        extra == 0 && ORVPeriodMonthOfColumn(mBilan->GetPeriod(), column, opening.yearOffset, &month, &year);
    const bool isTotal = extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn;
    const unsigned short mask = opening.statusMask;
    const MontantType amounts = opening.montantType;

    const int categories = mBilan->GetRowsSet().GetResourcesCount();
    if (short id = 0; RowToCategorie(row, &id)) {
        if (isMonth)
            return std::make_unique<ORVUserBilanCatMonthDetailFilter>(*mGroup, kWithoutVAT, mask, amounts, id, month,
                                                                      year, kOperationLines);
        if (isTotal)
            return std::make_unique<ORVUserBilanCatMonthsDetailFilter>(
                *mGroup, kWithoutVAT, mask, amounts, id, firstMonth, firstYear, lastMonth, lastYear, kOperationLines);
        if (extra == kPeriodObjectifColumn)
            mBilan->EditObjectif(id);
        return nullptr;
    }
    const TypeOfCategorie kind = TypeOfBilan2Categorie(mBilan->GetTypeOfBilan());
    if (row == categories + 1) {
        if (isMonth)
            return std::make_unique<ORVUserBilanCatsMonthDetailFilter>(*mGroup, kWithoutVAT, mask, amounts, kind, month,
                                                                       year, kOperationLines);
        if (isTotal)
            return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(
                *mGroup, kWithoutVAT, mask, amounts, firstMonth, firstYear, lastMonth, lastYear, kind, kOperationLines);
        return nullptr;
    }
    if (row == categories + 2 && isMonth)
        return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(*mGroup, kWithoutVAT, mask, amounts, firstMonth,
                                                                    firstYear, month, year, kind, kOperationLines);
    return nullptr;
}
