#pragma once
// Period nodes of the object model over the totals engine: a year node for
// any year, its twelve month nodes with the month's expenses and receipts
// by status, the budgeted value of a budget item's month, and a
// treasury-date node. A year node reads nothing when made; a month node
// copies its amounts from the engine once, when its year makes it; a
// budget month reads and writes its budgeted value live. The engine must
// outlive the nodes that refer to it.
//
// Year, month and treasury-date nodes answer only their own codes: the
// generic 'ID  ', 'pidx' and 'pnam' are not among them.

#include "app/properties/nodes/ORVMontantModelObjects.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPResourceStorage.h"

class ORVTotaux;

inline constexpr unsigned int kORVBilanYearType = 'AnnB';
inline constexpr unsigned int kORVFiltresYearType = 'AnnF';
inline constexpr unsigned int kORVBudgetYearType = 'AnnD';
inline constexpr unsigned int kORVBilanMonthType = 'MoiB';
inline constexpr unsigned int kORVFiltresMonthType = 'MoiF';
inline constexpr unsigned int kORVBudgetMonthType = 'MoiD';
inline constexpr unsigned int kORVTresorDateType = 'DatT';

inline constexpr unsigned int kORVYearProperty = 'Anne';
inline constexpr unsigned int kORVMonthProperty = 'Mois';
inline constexpr unsigned int kORVBudgetProperty = 'Bdgt';
inline constexpr unsigned int kORVDateProperty = 'Date';

class ORVYearModelObject : public CPTempModelObject {
public:
    ORVYearModelObject(CPModelObject* parent, unsigned int type, unsigned short year);

    unsigned short GetYear() const { return mYear; }

    using CPModelObject::GetObjectProperty;
    // The year in decimal.
    unsigned char* GetObjectName(unsigned char* name) override;
    // The year itself.
    bool GetObjectIndex(unsigned int* index) const override;
    // 12 for each of the three month kinds.
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    // The first month whose name in the current locale equals `name`,
    // ignoring case and diacritical marks, asked by position.
    bool GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out) override;
    // 'Anne'.
    bool GetObjectProperty(unsigned int property, long& value) override;

private:
    unsigned short mYear;
};

// A category's months ('MoiB'); `categorie` may be 0.
class ORVBilanYearModelObject : public ORVYearModelObject {
public:
    ORVBilanYearModelObject(CPModelObject* parent, unsigned short year, CPResID categorie, ORVTotaux* totaux);

    // The month is used as given: a month the engine has no total for
    // gives zero amounts.
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
    CPResID mCategorie;
};

// A saved filter's months ('MoiF').
class ORVFiltresYearModelObject : public ORVYearModelObject {
public:
    ORVFiltresYearModelObject(CPModelObject* parent, unsigned short year, CPResID filtre, ORVTotaux* totaux);

    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
    CPResID mFiltre;
};

// A budget item's months ('MoiD').
class ORVBudgetYearModelObject : public ORVYearModelObject {
public:
    ORVBudgetYearModelObject(CPModelObject* parent, unsigned short year, CPResID poste, ORVTotaux* totaux);

    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out) override;

private:
    ORVTotaux* mTotaux;  // not owned
    CPResID mPoste;
};

class ORVMonthModelObject : public ORVMontantDepRecPrevEngPointe {
public:
    ORVMonthModelObject(CPModelObject* parent, unsigned int type, unsigned short month, unsigned short year,
                        const ExtMontantSet& amounts);

    unsigned short GetYear() const { return mYear; }
    unsigned short GetMonth() const { return mMonth; }

    using ORVMontantDepRecPrevEngPointe::GetObjectProperty;
    // The month's name in the current locale; empty outside 1 to 12.
    unsigned char* GetObjectName(unsigned char* name) override;
    // The month number.
    bool GetObjectIndex(unsigned int* index) const override;
    // 'Anne' and 'Mois', then the amounts ('drpT').
    bool GetObjectProperty(unsigned int property, long& value) override;

private:
    unsigned short mYear;
    unsigned short mMonth;
};

class ORVBilanMonthModelObject : public ORVMonthModelObject {
public:
    ORVBilanMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year,
                             const ExtMontantSet& amounts);
};

class ORVFiltresMonthModelObject : public ORVMonthModelObject {
public:
    ORVFiltresMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year,
                               const ExtMontantSet& amounts);
};

// A budget item's month: 'Bdgt' reads and writes the budgeted value
// through the engine, which stores it with the budget item.
class ORVBudgetMonthModelObject : public ORVMonthModelObject {
public:
    ORVBudgetMonthModelObject(CPModelObject* parent, unsigned short month, unsigned short year, CPResID poste,
                              ORVTotaux* totaux, const ExtMontantSet& amounts);

    using ORVMonthModelObject::GetObjectProperty;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool SetObjectProperty(unsigned int property, const long& value) override;

private:
    CPResID mPoste;
    ORVTotaux* mTotaux;  // not owned
};

// The planned, committed and reconciled amounts of one date.
class ORVTresorDateModelObject : public ORVMontantPrevEngPointe {
public:
    ORVTresorDateModelObject(CPModelObject* parent, CPDate date, const MontantSet& amounts);

    using ORVMontantPrevEngPointe::GetObjectProperty;
    // The date.
    bool GetObjectIndex(unsigned int* index) const override;
    // 'Date', then the three amounts and their sum.
    bool GetObjectProperty(unsigned int property, long& value) override;

private:
    CPDate mDate;
};
