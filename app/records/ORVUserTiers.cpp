/*
 * Builds the printable identifiers of a party, keeps its outside identifiers and converts its
 * record for storage. The party holds only the ids of its outside identifiers; their texts live in
 * a resource set passed in by the caller. A setter can therefore change both, and the party must
 * be stored afterwards for a new or cleared id to last. In Encode and Decode the two addresses
 * convert themselves, a field table covers the listed fields, and the mandate date is handled byte
 * by byte.
 */
#include "app/records/ORVUserTiers.h"
#include "app/records/ORVRecordTables.h"

#include <cstdint>

#include "framework/core/CPStringUtils.h"

namespace {

// Field table. The mandate is left out: its number is kept in Mac Roman and
// its date is written little-endian by Encode itself.
constexpr ORVField kTiersFields[] = {
    ORV_FIELD(UserTiers, noCompte, kORVText),
    ORV_FIELD(UserTiers, objectif, kORVDouble),
    ORV_FIELD(UserTiers, colorID, kORVInteger),
    ORV_FIELD(UserTiers, remise, kORVInteger),
    ORV_FIELD(UserTiers, nii, kORVText),
    ORV_FIELD(UserTiers, siren, kORVText),
    ORV_FIELD(UserTiers, etablissement, kORVText),
    ORV_FIELD(UserTiers, externLinkID, kORVInteger),
    ORV_FIELD(UserTiers, personExternID, kORVInteger),
    ORV_FIELD(UserTiers, companyExternID, kORVInteger),
    ORV_FIELD(UserTiers, code, kORVText),
    ORV_FIELD(UserTiers, conditions, kORVText),
    ORV_FIELD(UserTiers, genre, kORVText),
    ORV_FIELD(UserTiers, nom, kORVText),
    ORV_FIELD(UserTiers, prenom, kORVText),
    ORV_FIELD(UserTiers, telephone, kORVText),
    ORV_FIELD(UserTiers, portable, kORVText),
    ORV_FIELD(UserTiers, fax, kORVText),
    ORV_FIELD(UserTiers, email, kORVText),
    ORV_FIELD(UserTiers, web, kORVText),
    ORV_FIELD(UserTiers, banqueName, kORVText),
    ORV_FIELD(UserTiers, banqueBIC, kORVText),
    ORV_FIELD(UserTiers, banquePrefixIBAN, kORVText),
    ORV_FIELD(UserTiers, banqueEtablissement, kORVText),
    ORV_FIELD(UserTiers, banqueGuichet, kORVText),
    ORV_FIELD(UserTiers, banqueNoCompte, kORVText),
    ORV_FIELD(UserTiers, banqueCleRIB, kORVText),
    ORV_FIELD(UserTiers, directoryID, kORVInteger),
};
static_assert(ORVFieldsFit(kTiersFields, sizeof(UserTiers)));

// `out` must already hold a length-prefixed text, because the field is joined to its end; callers
// therefore start with ORVReadTextField. N keeps the declared size of the field, which a plain
// pointer would lose.
template <std::size_t N>
unsigned char* appendText(unsigned char* out, const unsigned char (&field)[N])
{
    unsigned char text[256];
    return CPStrConcat(out, ORVReadTextField(field, text));
}

// Goes through bytes because a field of a packed record may not be aligned for a CPDate pointer.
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
    // An id whose record is gone from the set is not reused: a non-empty text then gets a new
    // record under a new id.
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
    // The name is given only when a record is added; replacing one passes the text alone.
    set.AddResource(id, recordName, record, nullptr);
    idField = id;
    return true;
}

bool getExternID(ORVExternIDResourceSet& set, CPResID id, unsigned char* out)
{
    // Both tests come before `out` is written, which keeps the caller's buffer as it was on
    // failure.
    if (id == 0 || !set.ResourceExists(id))
        return false;
    ORVExternID record;
    set.GetResource(id, &record);
    ORVReadTextField(record.id, out);
    return true;
}

}  // namespace

UserTiers::UserTiers() : dateMandat(CPGetDate()) {}

unsigned char* UserTiers::GetSIREN(unsigned char* out) const
{
    return ORVReadTextField(siren, out);
}

unsigned char* UserTiers::GetSIRET(unsigned char* out) const
{
    ORVReadTextField(siren, out);
    CPStrConcat(out, ' ');
    return appendText(out, etablissement);
}

// The spaces go in whatever the fields hold, so a party without bank details gives three spaces,
// not an empty text.
unsigned char* UserTiers::GetRIB(unsigned char* out) const
{
    ORVReadTextField(banqueEtablissement, out);
    CPStrConcat(out, ' ');
    appendText(out, banqueGuichet);
    CPStrConcat(out, ' ');
    appendText(out, banqueNoCompte);
    CPStrConcat(out, ' ');
    return appendText(out, banqueCleRIB);
}

// The parts hold at most 4 + 5 + 5 + 11 + 2 = 27 characters. At that length all six positions from
// 5 to 30 get a space, giving 33 characters: six groups of four and a last one of three. A text of
// just 4 characters fails the first test and gets no trailing space.
unsigned char* UserTiers::GetIBAN(unsigned char* out) const
{
    ORVReadTextField(banquePrefixIBAN, out);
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
    ORVReadTextField(nom, name);
    if (name[0] == 0)
        ORVReadTextField(facturation.nom, name);
    // The helper may set or clear this copy, so it is written back whatever the result; when
    // nothing changed, that stores the same id again.
    CPResID field = personExternID;
    const bool done = setExternID(set, field, id, name);
    personExternID = field;
    return done;
}

bool UserTiers::SetCompanyExternID(ORVExternIDResourceSet& set, const unsigned char* id)
{
    unsigned char name[256];
    ORVReadTextField(facturation.societe, name);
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
    // The value is copied out first because the loop writes over the very bytes it comes from. A
    // date of 0x01020304 is stored as 04 03 02 01 on any machine.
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
    // Each byte is widened to unsigned 32 bits before the shift: as a plain int, a top byte of
    // 0x80 or more would not fit when moved up by 24.
    for (int i = 0; i < 4; ++i)
        date |= std::uint32_t{bytes[i]} << (8 * i);
    dateMandat = date;
}

// The mandate date must stay out of this swap, since Encode has already fixed its byte order.
void UserTiers::ByteSwap()
{
    ORVByteSwapFields(this, kTiersFields);
}

// Users of this table see neither the fields inside the two addresses nor the mandate, which are
// converted outside it.
ORVRecordFieldTables ORVUserTiersFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(UserTiers, kTiersFields),
    };
    return kTables;
}

// Kinds cannot be sorted by value: a partner is 5 and another party 4, yet the partner ranks 3 and
// comes before the other party at 4.
int ORVTiersKindRank(TypeOfTiers type)
{
    switch (type) {
        case kTiersTous: return 5;
        case kTiersClient: return 1;
        case kTiersFournisseur: return 2;
        case kTiersAssocie: return 3;
        case kTiersAutre: return 4;
        default: return 0;
    }
}
