#include "framework/accounting/CPComptaCompte.h"

#include <cstring>

#include "framework/core/CPStringUtils.h"

namespace {

// The text cut to the field's capacity; the rest of the field is cleared so
// that no earlier text lingers behind it.
template <std::size_t Size>
void setText(unsigned char (&field)[Size], const unsigned char* text)
{
    std::memset(field, 0, Size);
    CPStrCopy(text, field, static_cast<short>(Size - 1));
}

}  // namespace

void CPComptaCompte::SetNumero(const unsigned char* text)
{
    setText(numero, text);
}

void CPComptaCompte::SetIntitule(const unsigned char* text)
{
    setText(intitule, text);
}
