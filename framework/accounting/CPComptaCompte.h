#pragma once
// An account of the chart of accounts: its number and its label, both
// length-prefixed Mac Roman texts. Records that keep one embed these 272
// bytes as they stand.

#include <cstddef>

#pragma pack(push, 1)

struct CPComptaCompte {
    unsigned char numero[15] = {};  // at most 14 characters
    unsigned char pad = 0;
    unsigned char intitule[256] = {};  // at most 255 characters

    // Copy a text in, cut to the field.
    void SetNumero(const unsigned char* text);
    void SetIntitule(const unsigned char* text);
};

#pragma pack(pop)

static_assert(sizeof(CPComptaCompte) == 272);
static_assert(offsetof(CPComptaCompte, intitule) == 16);
