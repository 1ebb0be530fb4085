#include "app/records/ORVUserTiers.h"

#include <cstdint>

#include "framework/core/CPStringUtils.h"

namespace {

// Field table. The mandate is left out: its number is kept in Mac Roman and
// its date is written little-endian by Encode itself.
using T = UserTiers;
constexpr ORVField kTiersFields[] = {
    ORV_FIELD(T, noCompte, kORVText),
    ORV_FIELD(T, objectif, kORVDouble),
    ORV_FIELD(T, colorID, kORVInteger),
    ORV_FIELD(T, remise, kORVInteger),
    ORV_FIELD(T, nii, kORVText),
    ORV_FIELD(T, siren, kORVText),
    ORV_FIELD(T, etablissement, kORVText),
    ORV_FIELD(T, externLinkID, kORVInteger),
    ORV_FIELD(T, personExternID, kORVInteger),
    ORV_FIELD(T, companyExternID, kORVInteger),
    ORV_FIELD(T, code, kORVText),
    ORV_FIELD(T, conditions, kORVText),
    ORV_FIELD(T, genre, kORVText),
    ORV_FIELD(T, nom, kORVText),
    ORV_FIELD(T, prenom, kORVText),
    ORV_FIELD(T, telephone, kORVText),
    ORV_FIELD(T, portable, kORVText),
    ORV_FIELD(T, fax, kORVText),
    ORV_FIELD(T, email, kORVText),
    ORV_FIELD(T, web, kORVText),
    ORV_FIELD(T, banqueName, kORVText),
    ORV_FIELD(T, banqueBIC, kORVText),
    ORV_FIELD(T, banquePrefixIBAN, kORVText),
    ORV_FIELD(T, banqueEtablissement, kORVText),
    ORV_FIELD(T, banqueGuichet, kORVText),
    ORV_FIELD(T, banqueNoCompte, kORVText),
    ORV_FIELD(T, banqueCleRIB, kORVText),
    ORV_FIELD(T, directoryID, kORVInteger),
};
static_assert(ORVFieldsFit(kTiersFields, sizeof(T)));

template <std::size_t N>
unsigned char* readText(const unsigned char (&field)[N], unsigned char* out)
{
    return ORVReadTextField(field, N, out);
}

template <std::size_t N>
unsigned char* appendText(unsigned char* out, const unsigned char (&field)[N])
{
    unsigned char text[256];
    return CPStrConcat(out, readText(field, text));
}

unsigned char* dateMandatBytes(UserTiers& tiers)
{
    return reinterpret_cast<unsigned char*>(&tiers) + offsetof(UserTiers, dateMandat);
}

// Keeps one of the party's identifiers (its id field given by reference to
// a local copy: the record's own field may be unaligned).
bool setExternID(ORVExternIDResourceSet& set, CPResID& idField, const unsigned char* text, const unsigned char* name)
{
    ORVExternID record;
    CPStrCopy(text, record.id);
    if (idField != 0 && set.ResourceExists(idField)) {
        if (text[0] != 0) {
            set.SetResource(idField, record);
        } else {
            // The id is cleared with the record, so that a record added later
            // under the same id never ties this party to another one.
            set.RemoveResource(idField);
            idField = 0;
        }
        return true;
    }
    if (text[0] == 0)
        return false;
    const short id = set.GetUniqueID();
    unsigned char recordName[256];
    CPStrCopy(name, recordName);
    set.AddResource(id, recordName, record, nullptr);
    idField = id;
    return true;
}

bool getExternID(ORVExternIDResourceSet& set, CPResID id, unsigned char* out)
{
    if (id == 0 || !set.ResourceExists(id))
        return false;
    ORVExternID record;
    set.GetResource(id, &record);
    readText(record.id, out);
    return true;
}

}  // namespace

UserTiers::UserTiers() : dateMandat(CPGetDate()) {}

unsigned char* UserTiers::GetSIREN(unsigned char* out) const
{
    return readText(siren, out);
}

unsigned char* UserTiers::GetSIRET(unsigned char* out) const
{
    readText(siren, out);
    CPStrConcat(out, ' ');
    return appendText(out, etablissement);
}

unsigned char* UserTiers::GetRIB(unsigned char* out) const
{
    readText(banqueEtablissement, out);
    CPStrConcat(out, ' ');
    appendText(out, banqueGuichet);
    CPStrConcat(out, ' ');
    appendText(out, banqueNoCompte);
    CPStrConcat(out, ' ');
    return appendText(out, banqueCleRIB);
}

unsigned char* UserTiers::GetIBAN(unsigned char* out) const
{
    readText(banquePrefixIBAN, out);
    appendText(out, banqueEtablissement);
    appendText(out, banqueGuichet);
    appendText(out, banqueNoCompte);
    appendText(out, banqueCleRIB);
    // Each space lengthens the text before the next position is tested.
    for (short position = 5; position <= 30; position += 5) {
        if (out[0] >= position)
            CPStrInsert(out, position, ' ');
    }
    return out;
}

bool UserTiers::GetPersonExternID(ORVExternIDResourceSet& set, unsigned char* out) const
{
    return getExternID(set, personExternID, out);
}

bool UserTiers::GetCompanyExternID(ORVExternIDResourceSet& set, unsigned char* out) const
{
    return getExternID(set, companyExternID, out);
}

bool UserTiers::SetPersonExternID(ORVExternIDResourceSet& set, const unsigned char* id)
{
    unsigned char name[256];
    readText(nom, name);
    if (name[0] == 0)
        readText(facturation.nom, name);
    CPResID field = personExternID;
    const bool done = setExternID(set, field, id, name);
    personExternID = field;
    return done;
}

bool UserTiers::SetCompanyExternID(ORVExternIDResourceSet& set, const unsigned char* id)
{
    unsigned char name[256];
    readText(facturation.societe, name);
    CPResID field = companyExternID;
    const bool done = setExternID(set, field, id, name);
    companyExternID = field;
    return done;
}

void UserTiers::Encode(const CPDataEncoding& to)
{
    facturation.Encode(to);
    livraison.Encode(to);
    ORVEncodeFields(this, kTiersFields, to);
    const std::uint32_t date = dateMandat;
    unsigned char* bytes = dateMandatBytes(*this);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(date >> (8 * i));
}

void UserTiers::Decode(const CPDataEncoding& from)
{
    facturation.Decode(from);
    livraison.Decode(from);
    ORVDecodeFields(this, kTiersFields, from);
    const unsigned char* bytes = dateMandatBytes(*this);
    std::uint32_t date = 0;
    for (int i = 0; i < 4; ++i)
        date |= std::uint32_t{bytes[i]} << (8 * i);
    dateMandat = date;
}

void UserTiers::ByteSwap()
{
    ORVByteSwapFields(this, kTiersFields);
}
