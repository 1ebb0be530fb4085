/*
 * Holds the behaviour of invoice records: headers, lines, extra texts and addresses. One field
 * table per record drives its text and byte-order conversions, and for the records made only of
 * texts it also drives the tests for emptiness and equality. Headers can be sorted in two ways, by
 * comparing two of them with sCompare or by building a key for each with sAddSortKey; both switch
 * on the same key numbers and must rank alike. A header's `etat` decides which of its three dates
 * and numbers stands for it.
 */
#include "app/records/ORVFacture.h"
#include "app/records/ORVRecordTables.h"

#include <algorithm>
#include <initializer_list>

#include "app/records/ORVRecordCompare.h"
#include "app/records/ORVSortKey.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Field tables.

constexpr ORVField kFactureHeaderFields[] = {
    ORV_FIELD(FactureHeader, date, kORVDate),           ORV_FIELD(FactureHeader, numero, kORVText),
    ORV_FIELD(FactureHeader, libelle, kORVText),        ORV_FIELD(FactureHeader, reference, kORVText),
    ORV_FIELD(FactureHeader, client, kORVInteger),      ORV_FIELD(FactureHeader, date_devis, kORVDate),
    ORV_FIELD(FactureHeader, no_devis, kORVText),       ORV_FIELD(FactureHeader, date_bl, kORVDate),
    ORV_FIELD(FactureHeader, no_bl, kORVText),          ORV_FIELD(FactureHeader, devise, kORVUnswapped),
    ORV_FIELD(FactureHeader, total_ht, kORVDouble),     ORV_FIELD(FactureHeader, total_tva, kORVDouble),
    ORV_FIELD(FactureHeader, total_ttc, kORVDouble),    ORV_FIELD(FactureHeader, echeance, kORVDate),
    ORV_FIELD(FactureHeader, solde, kORVDouble),        ORV_FIELD(FactureHeader, relances, kORVInteger),
    ORV_FIELD(FactureHeader, relance1, kORVDate),       ORV_FIELD(FactureHeader, relance2, kORVDate),
    ORV_FIELD(FactureHeader, relance3, kORVDate),       ORV_FIELD(FactureHeader, compte, kORVInteger),
    ORV_FIELD(FactureHeader, operation, kORVInteger),   ORV_FIELD(FactureHeader, mode, kORVInteger),
    ORV_FIELD(FactureHeader, affaire, kORVInteger),     ORV_FIELD(FactureHeader, mois, kORVInteger),
    ORV_FIELD(FactureHeader, note, kORVInteger),        ORV_FIELD(FactureHeader, pj, kORVInteger),
    ORV_FIELD(FactureHeader, affectation, kORVInteger), ORV_FIELD(FactureHeader, regimeTva, kORVInteger),
};
static_assert(ORVFieldsFit(kFactureHeaderFields, sizeof(FactureHeader)));

// The record's own `header` is not listed: Encode and Decode convert it by a call of its own
// before walking the table. The same holds for the invoice header's table.
constexpr ORVField kLigneFields[] = {
    ORV_FIELD(LigneFacture, facture, kORVInteger),         ORV_FIELD(LigneFacture, libelle, kORVText),
    ORV_FIELD(LigneFacture, reference, kORVText),          ORV_FIELD(LigneFacture, article, kORVInteger),
    ORV_FIELD(LigneFacture, quantity, kORVDouble),         ORV_FIELD(LigneFacture, pu, kORVDouble),
    ORV_FIELD(LigneFacture, remise, kORVDouble),           ORV_FIELD(LigneFacture, tauxTVA, kORVInteger),
    ORV_FIELD(LigneFacture, ecoParticipation, kORVDouble),
};
static_assert(ORVFieldsFit(kLigneFields, sizeof(LigneFacture)));

constexpr ORVField kExtraFields[] = {
    ORV_FIELD(FactureExtra, nii, kORVText),          ORV_FIELD(FactureExtra, commentaire1, kORVText),
    ORV_FIELD(FactureExtra, commentaire2, kORVText), ORV_FIELD(FactureExtra, commentaire3, kORVText),
    ORV_FIELD(FactureExtra, commentaire4, kORVText),
};
static_assert(ORVFieldsFit(kExtraFields, sizeof(FactureExtra)));

// Besides the conversions, IsEmpty and operator== rely on this table. A field left out of it would
// count neither as content nor as a difference between two addresses.
constexpr ORVField kAddressFields[] = {
    ORV_FIELD(FactureAddress, societe, kORVText),  ORV_FIELD(FactureAddress, nom, kORVText),
    ORV_FIELD(FactureAddress, prenom, kORVText),   ORV_FIELD(FactureAddress, adresse1, kORVText),
    ORV_FIELD(FactureAddress, adresse2, kORVText), ORV_FIELD(FactureAddress, cp, kORVText),
    ORV_FIELD(FactureAddress, ville, kORVText),    ORV_FIELD(FactureAddress, pays, kORVText),
};
static_assert(ORVFieldsFit(kAddressFields, sizeof(FactureAddress)));

constexpr ORVField kUserAddressFields[] = {
    ORV_FIELD(ORVUserAddress, company, kORVText),       ORV_FIELD(ORVUserAddress, lastName, kORVText),
    ORV_FIELD(ORVUserAddress, firstName, kORVText),     ORV_FIELD(ORVUserAddress, address1, kORVText),
    ORV_FIELD(ORVUserAddress, address2, kORVText),      ORV_FIELD(ORVUserAddress, cp, kORVText),
    ORV_FIELD(ORVUserAddress, town, kORVText),          ORV_FIELD(ORVUserAddress, country, kORVText),
    ORV_FIELD(ORVUserAddress, phone, kORVText),         ORV_FIELD(ORVUserAddress, fax, kORVText),
    ORV_FIELD(ORVUserAddress, email, kORVText),         ORV_FIELD(ORVUserAddress, siren, kORVText),
    ORV_FIELD(ORVUserAddress, etablissement, kORVText), ORV_FIELD(ORVUserAddress, codeAPE, kORVText),
};
static_assert(ORVFieldsFit(kUserAddressFields, sizeof(ORVUserAddress)));

// Texts of a record.

// Every text field of the table empty.
bool textsEmpty(const void* record, ORVFieldTable fields)
{
    // Looks only at the first byte of each field, the length of its text. This suits tables whose
    // entries are all kORVText; a number whose first byte is zero would pass for empty. A text of
    // one space counts as filled.
    const auto* bytes = static_cast<const unsigned char*>(record);
    return std::all_of(fields.begin(), fields.end(), [bytes](const ORVField& f) { return bytes[f.offset] == 0; });
}

// Every text field of the table equal, case and accents counting.
bool textsEqual(const void* a, const void* b, ORVFieldTable fields)
{
    const auto* bytesA = static_cast<const unsigned char*>(a);
    const auto* bytesB = static_cast<const unsigned char*>(b);
    // Compares the texts read from the fields rather than the raw bytes, so what lies in a field
    // beyond the length of its text makes no difference. The first unequal pair ends the walk.
    for (const ORVField& f : fields) {
        unsigned char textA[256];
        unsigned char textB[256];
        if (!CPStrEqual(ORVReadTextField(bytesA + f.offset, f.size, textA),
                        ORVReadTextField(bytesB + f.offset, f.size, textB), true))
            return false;
    }
    return true;
}

// Two texts joined by one space when both are there, else the one present.
unsigned char* joined(const unsigned char* first, const unsigned char* second, unsigned char* out)
{
    // `out` receives `first` before `second` is read, so `out` must not be the buffer of `second`.
    // "75001" and "Paris" give "75001 Paris"; with either one empty no stray space appears.
    CPStrCopy(first, out);
    if (first[0] != 0 && second[0] != 0)
        CPStrConcat(out, ' ');
    return CPStrConcat(out, second);
}

// Goes by rank, not by date: the third reminder wins whenever it is set, even if its date is
// earlier than the second's. The result is 0 when none of the three is set.
CPDate lastReminder(const FactureHeader& h)
{
    if (h.relance3 != 0)
        return h.relance3;
    return h.relance2 != 0 ? h.relance2 : h.relance1;
}

// The currency of `code` in a group's list: the record named by the code's
// characters without their trailing spaces; 0 for none.
short currencyID(CPResourceSet& devises, DeviseCode code)
{
    if (code == 0)
        return 0;
    // The four characters are packed with the first in the highest byte: 0x45555220 unpacks to
    // "EUR " with length 4, and the loop below shortens it to the 3 characters of "EUR".
    unsigned char name[256] = {4, static_cast<unsigned char>(code >> 24), static_cast<unsigned char>(code >> 16),
                               static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    // The length test stops a code made of four spaces at the empty name instead of going on below
    // it.
    while (name[0] > 0 && name[name[0]] == ' ')
        --name[0];
    // The id is asked for only once the name is known to exist; a currency the group does not list
    // gives 0, like an empty code.
    return devises.ResourceExists(name) ? devises.GetResourceID(name) : 0;
}

}  // namespace

// FactureHeader

FactureHeader::FactureHeader(ORVUserInterface&) {}

// Any state other than quote or delivery note falls back on `date`. GetNumero treats such a state
// differently: it answers with an empty text rather than the invoice number.
CPDate FactureHeader::GetDate() const
{
    switch (etat) {
        case kEtatDevis: return date_devis;
        case kEtatBonLivraison: return date_bl;
        default: return date;
    }
}

// The text is put in the caller's buffer, which must hold 256 bytes, and that buffer is returned
// so that the call can stand inside a comparison.
unsigned char* FactureHeader::GetNumero(unsigned char* out) const
{
    switch (etat) {
        case kEtatDevis: return ORVReadTextField(no_devis, out);
        case kEtatBonLivraison: return ORVReadTextField(no_bl, out);
        case kEtatFacture: return ORVReadTextField(numero, out);
        default: return CPStrClear(out);
    }
}

// Each key has a twin case in sAddSortKey; change both together, or a list sorted by keys will
// differ from one sorted by comparison. Keys 1 and 2 follow the state of each invoice, while 7 to
// 12 read the fields of one fixed kind of document whatever the state.
std::int64_t FactureHeader::sCompare(ORVUserInterface& groupA, const FactureHeader& a, ORVUserInterface& groupB,
                                     const FactureHeader& b, ClassementFactures key)
{
    switch (key) {
        case 1: return ORVCompareDays(a.GetDate(), b.GetDate());
        case 2: {
            unsigned char textA[256];
            unsigned char textB[256];
            return CPStrCompare(a.GetNumero(textA), b.GetNumero(textB));
        }
        case 3: return ORVCompareTexts(a.libelle, b.libelle);
        // An id has meaning only within its own group's set, and the two invoices may come from
        // different groups, so each id is passed along with its set.
        case 4: return sCompare(groupA.GetTiers(), a.client, groupB.GetTiers(), b.client);
        case 5: return ORVCompareTexts(a.reference, b.reference);
        case 6:
            // The quote's own state counts only between two quotes. A quote against an invoice is
            // settled by `etat` alone, as `etatDevis` says nothing about the latter.
            if (a.etat == kEtatDevis && b.etat == kEtatDevis)
                return ORVCompareNumbers(a.etatDevis, b.etatDevis);
            return ORVCompareNumbers(a.etat, b.etat);
        case 7: return ORVCompareDays(a.date_devis, b.date_devis);
        case 8: return ORVCompareTexts(a.no_devis, b.no_devis);
        case 9: return ORVCompareDays(a.date_bl, b.date_bl);
        case 10: return ORVCompareTexts(a.no_bl, b.no_bl);
        case 11: return ORVCompareDays(a.date, b.date);
        case 12: return ORVCompareTexts(a.numero, b.numero);
        case 13: return ORVCompareNumbers(a.header.creation, b.header.creation);
        case 14: return ORVCompareNumbers(a.header.modification, b.header.modification);
        // Goes through the number comparison, not the day comparison used for the other document
        // dates; sAddSortKey does the same with AddNumber.
        case 15: return ORVCompareNumbers(a.echeance, b.echeance);
        case 16: return sCompare(a.solde, b.solde);
        // Reduced to yes or no, so that two different non-zero values tie. Keys 24 and 25 do the
        // same with ids: notes 12 and 40 rank equal, and only having a note or not matters.
        case 17: return ORVCompareNumbers(a.soldee != 0, b.soldee != 0);
        case 18: return ORVCompareNumbers(a.relances, b.relances);
        case 19: return ORVCompareNumbers(lastReminder(a), lastReminder(b));
        case 20: return sCompare(groupA.GetModes(), a.mode, groupB.GetModes(), b.mode);
        case 21: return sCompare(groupA.GetComptes(), a.compte, groupB.GetComptes(), b.compte);
        case 22: return ORVCompareNumbers(a.mois, b.mois);
        case 23: return sCompare(groupA.GetAffaires(), a.affaire, groupB.GetAffaires(), b.affaire);
        case 24: return ORVCompareNumbers(a.note != 0, b.note != 0);
        case 25: return ORVCompareNumbers(a.pj != 0, b.pj != 0);
        case 26: {
            CPResourceSet& devisesA = groupA.GetDevises();
            CPResourceSet& devisesB = groupB.GetDevises();
            // The invoice stores a currency code, not an id, so each code is first looked up in
            // its own group's list.
            return sCompare(devisesA, currencyID(devisesA, a.devise), devisesB, currencyID(devisesB, b.devise));
        }
        case 27: return sCompare(a.total_ht, b.total_ht);
        case 28: return sCompare(a.total_tva, b.total_tva);
        case 29: return sCompare(a.total_ttc, b.total_ttc);
        // An unknown key makes all invoices equal, so the order is then up to the calling sort.
        default: return 0;
    }
}

// Appends to `out` what sCompare would look at for the same key, but from one invoice at a time,
// so each key must carry all that a later comparison needs.
void FactureHeader::sAddSortKey(ORVUserInterface& group, const FactureHeader& h, ClassementFactures key,
                                ORVSortKey& out)
{
    unsigned char text[256];
    switch (key) {
        case 1: out.AddDay(h.GetDate()); break;
        case 2: out.AddText(h.GetNumero(text)); break;
        case 3: out.AddText(ORVReadTextField(h.libelle, text)); break;
        case 4: out.AddReference(group.GetTiers(), h.client); break;
        case 5: out.AddText(ORVReadTextField(h.reference, text)); break;
        case 6:
            // The state comes first, so invoices in different states are settled by it. Two quotes
            // tie there and go on to the second number; other states add none, and need none,
            // since they never tie with a quote.
            out.AddNumber(h.etat);
            if (h.etat == kEtatDevis)
                out.AddNumber(h.etatDevis);
            break;
        case 7: out.AddDay(h.date_devis); break;
        case 8: out.AddText(ORVReadTextField(h.no_devis, text)); break;
        case 9: out.AddDay(h.date_bl); break;
        case 10: out.AddText(ORVReadTextField(h.no_bl, text)); break;
        case 11: out.AddDay(h.date); break;
        case 12: out.AddText(ORVReadTextField(h.numero, text)); break;
        case 13: out.AddNumber(h.header.creation); break;
        case 14: out.AddNumber(h.header.modification); break;
        case 15: out.AddNumber(h.echeance); break;
        case 16: out.AddAmount(h.solde); break;
        case 17: out.AddNumber(h.soldee != 0); break;
        case 18: out.AddNumber(h.relances); break;
        case 19: out.AddNumber(lastReminder(h)); break;
        case 20: out.AddReference(group.GetModes(), h.mode); break;
        case 21: out.AddReference(group.GetComptes(), h.compte); break;
        case 22: out.AddNumber(h.mois); break;
        case 23: out.AddReference(group.GetAffaires(), h.affaire); break;
        case 24: out.AddNumber(h.note != 0); break;
        case 25: out.AddNumber(h.pj != 0); break;
        case 26: {
            CPResourceSet& devises = group.GetDevises();
            // Built from the id, as in sCompare; a currency missing from the group's list goes in
            // as 0.
            out.AddReference(devises, currencyID(devises, h.devise));
            break;
        }
        case 27: out.AddAmount(h.total_ht); break;
        case 28: out.AddAmount(h.total_tva); break;
        case 29: out.AddAmount(h.total_ttc); break;
        // Nothing is added for an unknown key, which matches the 0 that sCompare returns.
        default: break;
    }
}

// This overload and the one for amounts hand over to Operation, so invoices rank references and
// amounts by the same rules as operations do.
std::int64_t FactureHeader::sCompare(CPResourceSet& setA, short idA, CPResourceSet& setB, short idB)
{
    return Operation::sCompare(setA, idA, setB, idB);
}

std::int64_t FactureHeader::sCompare(double a, double b)
{
    return Operation::sCompare(a, b);
}

void FactureHeader::Encode(const CPDataEncoding& to)
{
    // The common record header has its own conversion, and the table below does not cover it;
    // without this call its texts would stay in the old encoding.
    header.Encode(to);
    ORVEncodeFields(this, kFactureHeaderFields, to);
}

void FactureHeader::Decode(const CPDataEncoding& from)
{
    header.Decode(from);
    ORVDecodeFields(this, kFactureHeaderFields, from);
}

void FactureHeader::ByteSwap()
{
    ORVByteSwapFields(this, kFactureHeaderFields);
}

// LigneFacture

Montant LigneFacture::GetTotalHT(short decimals) const
{
    const double eco = ecoParticipation;
    // The discount applies to the price without the eco part, which is added back whole. With pu
    // 110, eco 10 and remise 20: 100 * 80 / 100 + 10 = 90, so a quantity of 3 gives 270.
    const double net = (pu - eco) * (100 - remise) / 100 + eco;
    // Rounding comes once, on the whole line: 3 at 0.333 makes 0.999, hence 1.00 with two
    // decimals, where rounding the unit price first would give 0.99. Negative `decimals` count as
    // 0, since the cast would turn -1 into 65535.
    return CPArrondi(quantity * net, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}

bool LigneFacture::IsSpecialItem() const
{
    // Byte 0 is the length and byte 1 the first character, which is looked at only when the text
    // is not empty. Any reference starting with '=' qualifies, even one GetSpecialItem does not
    // recognise and reports as kLigneArticle.
    return reference[0] == 0 || reference[1] == '=';
}

short LigneFacture::GetSpecialItem() const
{
    unsigned char text[256];
    ORVReadTextField(reference, text);
    if (text[0] == 0)
        return kLigneTexte;
    // The leading octal escape is the length byte and must follow any change to the mark: "=ZERO"
    // has 5 characters, "=SSTOT" and "=TOTAL" have 6. Case is ignored, so "=zero" is recognised
    // too.
    static const unsigned char kZero[] = "\5=ZERO";
    static const unsigned char kSousTotal[] = "\6=SSTOT";
    static const unsigned char kTotal[] = "\6=TOTAL";
    if (CPStrEqual(text, kZero, false))
        return kLigneZero;
    if (CPStrEqual(text, kSousTotal, false))
        return kLigneSousTotal;
    if (CPStrEqual(text, kTotal, false))
        return kLigneTotal;
    return kLigneArticle;
}

void LigneFacture::Encode(const CPDataEncoding& to)
{
    header.Encode(to);
    ORVEncodeFields(this, kLigneFields, to);
}

void LigneFacture::Decode(const CPDataEncoding& from)
{
    header.Decode(from);
    ORVDecodeFields(this, kLigneFields, from);
}

void LigneFacture::ByteSwap()
{
    ORVByteSwapFields(this, kLigneFields);
}

// FactureExtra

bool FactureExtra::IsEmpty() const
{
    return textsEmpty(this, kExtraFields);
}
void FactureExtra::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kExtraFields, to);
}
void FactureExtra::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kExtraFields, from);
}

// FactureAddress

bool FactureAddress::IsEmpty() const
{
    return textsEmpty(this, kAddressFields);
}

bool FactureAddress::GetAddressLine(short n, unsigned char* out) const
{
    unsigned char first[256];
    unsigned char second[256];
    unsigned char line[256];
    short found = 0;
    // The loop ends at the sixth kind or once the line is found. For `n` of 0 or less it is not
    // entered, and `out` ends up empty, as it does when `n` exceeds the filled lines.
    for (int kind = 1; kind <= 6 && found < n; ++kind) {
        switch (kind) {
            case 1: ORVReadTextField(societe, line); break;
            // Two separate buffers are needed: both reads are done before the join, in an order
            // the language leaves open, and a shared buffer would keep only one of the texts.
            case 2: joined(ORVReadTextField(prenom, first), ORVReadTextField(nom, second), line); break;
            case 3: ORVReadTextField(adresse1, line); break;
            case 4: ORVReadTextField(adresse2, line); break;
            case 5: joined(ORVReadTextField(cp, first), ORVReadTextField(ville, second), line); break;
            default: ORVReadTextField(pays, line); break;
        }
        // `found` grows only for a filled line, because the length is tested first. `out` is
        // written only here or after the loop, never with a line that was passed over.
        if (line[0] != 0 && ++found == n) {
            CPStrCopy(line, out);
            return true;
        }
    }
    CPStrClear(out);
    return true;
}

void FactureAddress::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kAddressFields, to);
}
void FactureAddress::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kAddressFields, from);
}

// Case and accents count, so "Rue" and "rue" make two different addresses.
bool operator==(const FactureAddress& a, const FactureAddress& b)
{
    return textsEqual(&a, &b, kAddressFields);
}

// ORVUserAddress

bool ORVUserAddress::IsEmpty() const
{
    // The contact and registration texts count as well: a record holding just a phone number is
    // not empty.
    return textsEmpty(this, kUserAddressFields);
}
void ORVUserAddress::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kUserAddressFields, to);
}
void ORVUserAddress::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kUserAddressFields, from);
}

ORVRecordFieldTables ORVFactureFieldTables()
{
    // Pairs each of the five record types with its table. A record type added to these needs its
    // line here as well to be found through this list; the array is static, so it stays valid
    // after the return.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(FactureHeader, kFactureHeaderFields), ORV_RECORD_TABLE(LigneFacture, kLigneFields),
        ORV_RECORD_TABLE(FactureExtra, kExtraFields),          ORV_RECORD_TABLE(FactureAddress, kAddressFields),
        ORV_RECORD_TABLE(ORVUserAddress, kUserAddressFields),
    };
    return kTables;
}
