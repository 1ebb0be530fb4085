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

    CPComptaCompte() = default;
    // The number cut to 14 characters, the label whole.
    CPComptaCompte(const unsigned char* numero, const unsigned char* intitule);

    // Copy a text in, cut to the field.
    void SetNumero(const unsigned char* text);
    void SetIntitule(const unsigned char* text);
};

#pragma pack(pop)

static_assert(sizeof(CPComptaCompte) == 272);
static_assert(offsetof(CPComptaCompte, intitule) == 16);

// A length-prefixed text copied into a field of `Size` bytes, cut to its
// Size - 1 characters; the rest of the field is cleared so that no earlier
// text lingers behind it. A null text empties the field.
void CPComptaSetText(unsigned char* field, std::size_t size, const unsigned char* text);
template <std::size_t Size>
void CPComptaSetText(unsigned char (&field)[Size], const unsigned char* text)
{
    CPComptaSetText(field, Size, text);
}

// The class of an account by its number: 1 expense ("6…"), 2 income
// ("7…"), 3 fixed asset ("2…"), each with more than one character; 5
// customer ("411…"), 6 supplier ("401…"), 4 VAT ("445…"), each with more
// than three; 0 anything else.
enum : unsigned char {
    kCPCompteAutre = 0,
    kCPCompteCharge = 1,
    kCPCompteProduit = 2,
    kCPCompteImmobilisation = 3,
    kCPCompteTVA = 4,
    kCPCompteClient = 5,
    kCPCompteFournisseur = 6,
};
unsigned char CPComptaGetTypeOfCompte(const CPComptaCompte& compte);
