/*
 * Fills an account's number and title, held as Pascal strings in fixed-size fields, and derives
 * the account's type from the leading digits of its number.
 */
#include "framework/accounting/CPComptaCompte.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void CPComptaSetText(unsigned char* field, std::size_t size, const unsigned char* text)
{
    // Clearing first leaves zeros after the text and makes a null text an empty string; text must
    // therefore not point into field.
    std::memset(field, 0, size);
    if (!text)
        return;
    // Longer text is cut: a field of 14 bytes keeps 13 characters.
    const std::size_t length = std::min<std::size_t>(text[0], size - 1);
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, text + 1, length);
}

CPComptaCompte::CPComptaCompte(const unsigned char* numero, const unsigned char* intitule)
{
    SetNumero(numero);
    SetIntitule(intitule);
}

void CPComptaCompte::SetNumero(const unsigned char* text)
{
    CPComptaSetText(numero, text);
}

void CPComptaCompte::SetIntitule(const unsigned char* text)
{
    CPComptaSetText(intitule, text);
}

unsigned char CPComptaGetTypeOfCompte(const CPComptaCompte& compte)
{
    const std::string_view number(reinterpret_cast<const char*>(compte.numero + 1), compte.numero[0]);
    if (number.size() > 1) {
        switch (number[0]) {
            case '6': return kCPCompteCharge;
            case '7': return kCPCompteProduit;
            case '2': return kCPCompteImmobilisation;
            default: break;
        }
    }
    // The three-digit prefixes need at least one more character: "4110" is a client, "411" alone
    // falls to kCPCompteAutre.
    if (number.size() > 3) {
        if (number.starts_with("411"))
            return kCPCompteClient;
        if (number.starts_with("401"))
            return kCPCompteFournisseur;
        if (number.starts_with("445"))
            return kCPCompteTVA;
    }
    return kCPCompteAutre;
}
