#pragma once
// Budget items of the account group ('PBDG', 22 bytes), their amounts by
// month (12 bytes each) and the extra data that gives a month a note and a
// formula ('PBDX'). Stored layouts are exact; see ORVRecordLayout.h for the
// conversions.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVRecordLayout.h"

using CPYear = unsigned short;
typedef unsigned char BudgetFormula[64];

#pragma pack(push, 1)

struct Poste {
    CPResID colorID = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    std::int32_t reserved5 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The budgeted amount of one month.
struct BudgetItem {
    CPMonth month = 0;
    CPYear year = 0;
    Montant montant = 0;

    BudgetItem() = default;
    BudgetItem(unsigned short month, unsigned short year) : month(month), year(year) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct PosteExtra {
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    std::int32_t reserved5 = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// The note and formula of one month of a budget item.
struct PosteExtraItem {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID note = 0;
    CPResID reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t reserved3 = 0;
    std::int32_t reserved4 = 0;
    BudgetFormula formula = {};

    PosteExtraItem() = default;
    PosteExtraItem(unsigned short month, unsigned short year) : month(month), year(year) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(Poste) == 22);
static_assert(offsetof(Poste, reserved1) == 2);
static_assert(offsetof(Poste, reserved5) == 18);

static_assert(sizeof(BudgetItem) == 12);
static_assert(offsetof(BudgetItem, year) == 2);
static_assert(offsetof(BudgetItem, montant) == 4);

static_assert(sizeof(PosteExtra) == 20);
static_assert(offsetof(PosteExtra, reserved5) == 16);

static_assert(sizeof(PosteExtraItem) == 84);
static_assert(offsetof(PosteExtraItem, note) == 4);
static_assert(offsetof(PosteExtraItem, reserved2) == 8);
static_assert(offsetof(PosteExtraItem, formula) == 20);
