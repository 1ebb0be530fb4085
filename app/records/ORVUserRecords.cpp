/*
 * Converts the group's records for storage by walking one constexpr field table per record. Each
 * conversion method passes the record and its table to the matching shared function, so the three
 * conversions of a record work from the same list of fields. They change the record in place.
 * ORVUserRecordsFieldTables hands out the same tables as one list. The current-group pointer and
 * the default VAT settings of the group interface are also defined here.
 */
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVRecordTables.h"

#include "app/records/ORVUserInterface.h"

#include "app/records/ORVProPrefs.h"

ORVUserInterface* gUserPrefs = nullptr;

// Overwrites all of `*prefs`, whatever the caller had put there, and returns the same pointer;
// `prefs` must not be null.
ORVUserCalculTVAPrefs* ORVUserInterface::GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const
{
    *prefs = ORVUserCalculTVAPrefs{};
    return prefs;
}

namespace {

// Field tables. UserCompte::password converts like the texts around it, as
// the peers reading the exchange file expect; a hash is plain ASCII and comes
// through any conversion unchanged.
// Devise::monnaie is left out: it is stored as held, whatever the text
// encoding. Article::decimalesQte is little-endian in every stored file.

using UC = UserCompte;
// Single-byte fields such as `save`, `crypt` and `type` have no entry: they have no byte order and
// hold no text. Each MontantSet takes one entry for its whole 24 bytes: `reports` starts at 14,
// `sums` at 38, `plusValues` at 62, and `devise` follows at 86.
constexpr ORVField kUserCompteFields[] = {
    ORV_FIELD(UC, historique, kORVDate),   ORV_FIELD(UC, alias, kORVInteger),
    ORV_FIELD(UC, reports, kORVDouble),    ORV_FIELD(UC, sums, kORVDouble),
    ORV_FIELD(UC, plusValues, kORVDouble), ORV_FIELD(UC, devise, kORVInteger),
    ORV_FIELD(UC, password, kORVText),     ORV_FIELD(UC, encours, kORVDouble),
    ORV_FIELD(UC, ownerName, kORVText),    ORV_FIELD(UC, bankName, kORVText),
    ORV_FIELD(UC, lockDate, kORVDate),     ORV_FIELD(UC, soldeInternet, kORVDouble),
};
// Checked at compile time against the record's size, so a table that does not fit its record stops
// the build.
static_assert(ORVFieldsFit(kUserCompteFields, sizeof(UC)));

constexpr ORVField kDeviseFields[] = {
    ORV_FIELD(Devise, taux, kORVDouble),
    ORV_FIELD(Devise, base, kORVDouble),
    ORV_FIELD(Devise, symbol, kORVText),
};
static_assert(ORVFieldsFit(kDeviseFields, sizeof(Devise)));

using EH = ORVUserEcheancierHeader;
// The entry for `reserved` covers eight 32-bit integers, 32 of the record's 40 bytes. Giving one
// of them a meaning needs no change here as long as it stays a 32-bit integer.
constexpr ORVField kEcheancierHeaderFields[] = {
    ORV_FIELD(EH, version, kORVInteger),
    ORV_FIELD(EH, date, kORVDate),
    ORV_FIELD(EH, reserved, kORVInteger),
};
static_assert(ORVFieldsFit(kEcheancierHeaderFields, sizeof(EH)));

using EI = ORVUserEcheancierItem;
// `position` is a 2-byte short and `dataID` takes 4 bytes, yet both are kORVInteger: the kind
// alone does not tell the width of a field.
constexpr ORVField kEcheancierItemFields[] = {
    ORV_FIELD(EI, compteID, kORVInteger), ORV_FIELD(EI, dataID, kORVInteger),   ORV_FIELD(EI, date, kORVDate),
    ORV_FIELD(EI, libelle, kORVText),     ORV_FIELD(EI, montant, kORVDouble),   ORV_FIELD(EI, position, kORVInteger),
    ORV_FIELD(EI, extra, kORVInteger),    ORV_FIELD(EI, reserved, kORVInteger),
};
static_assert(ORVFieldsFit(kEcheancierItemFields, sizeof(EI)));

// The deal's name is the resource name, outside these 10 bytes, so converting the record does not
// convert the name.
constexpr ORVField kUserAffaireFields[] = {
    ORV_FIELD(UserAffaire, objectif, kORVDouble),
    ORV_FIELD(UserAffaire, colorID, kORVInteger),
};
static_assert(ORVFieldsFit(kUserAffaireFields, sizeof(UserAffaire)));

// The kind given to `decimalesQte` matters: swapped like the other integers, a value of 2 would
// become 512.
constexpr ORVField kArticleFields[] = {
    ORV_FIELD(Article, reference, kORVText),
    ORV_FIELD(Article, pu, kORVDouble),
    ORV_FIELD(Article, tva, kORVInteger),
    ORV_FIELD(Article, categorie, kORVInteger),
    ORV_FIELD(Article, colorID, kORVInteger),
    ORV_FIELD(Article, codeBarre, kORVText),
    ORV_FIELD(Article, prixAchat, kORVDouble),
    ORV_FIELD(Article, ecoParticipation, kORVDouble),
    ORV_FIELD(Article, decimalesQte, kORVLittleEndian),
};
static_assert(ORVFieldsFit(kArticleFields, sizeof(Article)));

constexpr ORVField kCatFamilyFields[] = {
    ORV_FIELD(UserCatFamily, noCompte, kORVText),
    ORV_FIELD(UserCatFamily, colorID, kORVInteger),
};
static_assert(ORVFieldsFit(kCatFamilyFields, sizeof(UserCatFamily)));

}  // namespace

// Works on the record itself, so a record still in use must be decoded again, or a copy encoded
// instead, before its texts and dates are read.
void UserCompte::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kUserCompteFields, to);
}
void UserCompte::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kUserCompteFields, from);
}
// A swap has no direction: the same call serves reading and writing, and a second call restores
// the record.
void UserCompte::ByteSwap()
{
    ORVByteSwapFields(this, kUserCompteFields);
}

void Devise::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kDeviseFields, to);
}
void Devise::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kDeviseFields, from);
}
void Devise::ByteSwap()
{
    ORVByteSwapFields(this, kDeviseFields);
}

void ORVUserEcheancierHeader::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kEcheancierHeaderFields, to);
}
void ORVUserEcheancierHeader::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kEcheancierHeaderFields, from);
}
void ORVUserEcheancierHeader::ByteSwap()
{
    ORVByteSwapFields(this, kEcheancierHeaderFields);
}

void ORVUserEcheancierItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kEcheancierItemFields, to);
}
void ORVUserEcheancierItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kEcheancierItemFields, from);
}
void ORVUserEcheancierItem::ByteSwap()
{
    ORVByteSwapFields(this, kEcheancierItemFields);
}

void UserAffaire::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kUserAffaireFields, to);
}
void UserAffaire::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kUserAffaireFields, from);
}
void UserAffaire::ByteSwap()
{
    ORVByteSwapFields(this, kUserAffaireFields);
}

void Article::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kArticleFields, to);
}
void Article::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kArticleFields, from);
}
void Article::ByteSwap()
{
    ORVByteSwapFields(this, kArticleFields);
}

void UserCatFamily::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kCatFamilyFields, to);
}
void UserCatFamily::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kCatFamilyFields, from);
}
void UserCatFamily::ByteSwap()
{
    ORVByteSwapFields(this, kCatFamilyFields);
}

// The array is static, so a result that refers to it stays valid after the return. A new record
// with a field table needs a line here too: its own conversions would work without one, but users
// of this list would not find it.
ORVRecordFieldTables ORVUserRecordsFieldTables()
{
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(UserCompte, kUserCompteFields),
        ORV_RECORD_TABLE(Devise, kDeviseFields),
        ORV_RECORD_TABLE(ORVUserEcheancierHeader, kEcheancierHeaderFields),
        ORV_RECORD_TABLE(ORVUserEcheancierItem, kEcheancierItemFields),
        ORV_RECORD_TABLE(UserAffaire, kUserAffaireFields),
        ORV_RECORD_TABLE(Article, kArticleFields),
        ORV_RECORD_TABLE(UserCatFamily, kCatFamilyFields),
    };
    return kTables;
}
