/*
 * Describes the fields of an account and of a journal-entry line as rows of two constant tables,
 * each giving an identifier, a type, a byte offset and a size. Both structure classes answer
 * GetPropertyInfos from their table through `describe`, and GetPropertyName from a string list. A
 * property's index is its row counted from 1 and also its entry in that list, so the rows and the
 * list must keep the same order.
 */
#include "framework/accounting/CPComptaStructures.h"

#include <cstddef>
#include <iterator>

#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPStringUtils.h"

namespace {

// `offset` counts from the start of the record, and `size` is that of the whole field, for a text
// its length byte included.
struct PropertyInfos {
    unsigned int identifier;
    unsigned int type;
    std::size_t offset;
    unsigned int size;
};

constexpr int kCompteNameList = 282;
constexpr int kEcritureNameList = 281;

// The offset of an account's number inside a larger record: `compte` is where the nested account
// starts, and the place of `numero` within it is added.
constexpr std::size_t numeroIn(std::size_t compte)
{
    return compte + offsetof(CPComptaCompte, numero);
}

constexpr PropertyInfos kCompteProperties[] = {
    {'cpt ', kCPPStringProperty, offsetof(CPComptaCompte, numero), sizeof(CPComptaCompte::numero)},
    {'inti', kCPPStringProperty, offsetof(CPComptaCompte, intitule), sizeof(CPComptaCompte::intitule)},
};

// Moving a row changes the index of the properties after it and parts them from their names in
// list 281. The nested accounts give their number; `compte` alone gives its label as well, in row
// 4.
constexpr PropertyInfos kEcritureProperties[] = {
    {'date', kCPDateProperty, offsetof(CPComptaEcriture, date), sizeof(CPDate)},
    {'libl', kCPPStringProperty, offsetof(CPComptaEcriture, journal), sizeof(CPComptaEcriture::journal)},
    {'libl', kCPPStringProperty, numeroIn(offsetof(CPComptaEcriture, compte)), sizeof(CPComptaCompte::numero)},
    {'inti', kCPPStringProperty, offsetof(CPComptaEcriture, compte) + offsetof(CPComptaCompte, intitule),
     sizeof(CPComptaCompte::intitule)},
    {'libl', kCPPStringProperty, offsetof(CPComptaEcriture, libelle), sizeof(CPComptaEcriture::libelle)},
    {'debi', kCPNumProperty, offsetof(CPComptaEcriture, debit), sizeof(double)},
    {'cred', kCPNumProperty, offsetof(CPComptaEcriture, credit), sizeof(double)},
    {'devi', kCPPStringProperty, offsetof(CPComptaEcriture, devise), sizeof(CPComptaEcriture::devise)},
    {'euro', kCPNumProperty, offsetof(CPComptaEcriture, montantEuro), sizeof(double)},
    {'no  ', kCPPStringProperty, offsetof(CPComptaEcriture, noPiece), sizeof(CPComptaEcriture::noPiece)},
    {'mvnt', kCPLongProperty, offsetof(CPComptaEcriture, mouvement), sizeof(std::uint32_t)},
    {'cent', kCPPStringProperty, numeroIn(offsetof(CPComptaEcriture, centralisateur)), sizeof(CPComptaCompte::numero)},
    {'auxi', kCPPStringProperty, numeroIn(offsetof(CPComptaEcriture, auxiliaire)), sizeof(CPComptaCompte::numero)},
    {'anal', kCPPStringProperty, numeroIn(offsetof(CPComptaEcriture, analytique)), sizeof(CPComptaCompte::numero)},
};

// `Count` is deduced from the table passed, so the bound follows when a row is added.
template <std::size_t Count>
void describe(const PropertyInfos (&table)[Count], short index, unsigned int* identifier, unsigned int* type,
              int* offset, unsigned int* size)
{
    // Index 0 must stop here, as `index - 1` would fall before the table; the last valid index is
    // `Count` itself.
    if (index < 1 || static_cast<std::size_t>(index) > Count)
        return;
    const PropertyInfos& infos = table[index - 1];
    *identifier = infos.identifier;
    *type = infos.type;
    *offset = static_cast<int>(infos.offset);
    *size = infos.size;
}

}  // namespace

// The number of properties comes from the table, so a new row is counted without a change here;
// its name still has to be in the string list.
CPComptaCompteStructure::CPComptaCompteStructure() : CPDataStructure(std::size(kCompteProperties)) {}

unsigned char* CPComptaCompteStructure::GetPropertyName(short index, unsigned char* name) const
{
    return CPStrGet(kCompteNameList, index, name);
}

void CPComptaCompteStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                               unsigned int* size) const
{
    describe(kCompteProperties, index, identifier, type, offset, size);
}

CPComptaEcritureStructure::CPComptaEcritureStructure() : CPDataStructure(std::size(kEcritureProperties)) {}

unsigned char* CPComptaEcritureStructure::GetPropertyName(short index, unsigned char* name) const
{
    return CPStrGet(kEcritureNameList, index, name);
}

void CPComptaEcritureStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                                 unsigned int* size) const
{
    describe(kEcritureProperties, index, identifier, type, offset, size);
}
