/*
 * Recognises and marks the special categories, picks a default icon from a category's name, and
 * converts the category, assignment and totals-view records between memory and stored form. A
 * special category is a pair of type and account number: the Set methods write the pair and the Is
 * methods compare it, both through one helper each. Icons come from an ordered word list,
 * converted to Mac Roman on first use and then shared by later lookups. The conversions are driven
 * by one field table per record layout.
 */
#include "app/records/ORVCategorie.h"
#include "app/records/ORVRecordTables.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "app/records/ORVCurrentYear.h"
#include "framework/core/CPBridge.h"

namespace {

using Cat = Categorie;
// iconID is listed as unswapped, so unlike colorID its bytes don't follow the byte order of the
// encoding.
constexpr ORVField kCategorieFields[] = {
    ORV_FIELD(Cat, objectif, kORVDouble),
    ORV_FIELD(Cat, colorID, kORVInteger),
    ORV_FIELD(Cat, noCompte, kORVText),
    ORV_FIELD(Cat, iconID, kORVUnswapped),
};
static_assert(ORVFieldsFit(kCategorieFields, sizeof(Cat)));

constexpr ORVField kAffectationFields[] = {
    ORV_FIELD(Affectation, objectif, kORVDouble),
    ORV_FIELD(Affectation, colorID, kORVInteger),
};
static_assert(ORVFieldsFit(kAffectationFields, sizeof(Affectation)));

using V = ORVCompteTotalsViewPrefs;
// The period is converted as a date, not as a plain integer, so that a change of date origin
// reaches it too.
constexpr ORVField kViewPrefsFields[] = {
    ORV_FIELD(V, devise, kORVUnswapped),
    ORV_FIELD(V, displayMode, kORVInteger),
    ORV_FIELD(V, period, kORVDate),
};
static_assert(ORVFieldsFit(kViewPrefsFields, sizeof(V)));

// A length-prefixed copy of an ASCII text.
void toPString(const char* text, unsigned char* out)
{
    // The length must fit the one leading byte, so at most 255 characters, and out must hold one
    // byte more than the text. "700VEN" takes 7 bytes: 6, then the characters. No terminator is
    // written.
    const std::size_t length = std::strlen(text);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text, length);
}

// Default icons by words of a category's name: the first group holding a
// word of the name wins, so the order settles overlaps.
struct IconGroup {
    std::initializer_list<const char*> words;  // UTF-8
    short icon;
};
// Put a narrower word before a broader one. "Loyer Parking" gets 69, not 26, because the Parking
// group stands before the Loyer group; "Téléphone Portable" gets 27, not 37, for the same reason.
// Accented and plain spellings are separate words where both are wanted.
const IconGroup kIconGroups[] = {
    {{"Salaire", "Rémunération", "Revenu"}, 5},
    {{"Impôt", "Impot", "Taxe"}, 31},
    {{"Famille", "Commun"}, 21},
    {{"Adulte", "Parent"}, 2},
    {{"Bébé", "Nourrisson", "Pédiatre"}, 4},
    {{"Enfant"}, 19},
    {{"Personnel"}, 2},
    {{"Tennis"}, 38},
    {{"Golf"}, 24},
    {{"Loisirs", "Sport"}, 38},
    {{"Essence"}, 68},
    {{"Voiture"}, 44},
    {{"Stationnement", "Parking"}, 69},
    {{"Taxi"}, 70},
    {{"Train"}, 48},
    {{"Bateau"}, 66},
    {{"Avion"}, 71},
    {{"Camping"}, 50},
    {{"Vêtements", "Vestimentaire", "Habit"}, 43},
    {{"Voyage", "Vacances", "Week-end"}, 42},
    {{"Epargne"}, 40},
    {{"Ordinateur", "Informatique"}, 30},
    {{"Portable", "GSM", "Mobile"}, 27},
    {{"Téléphone", "Telephone", "Fixe", "Orange"}, 37},
    {{"Jouet"}, 28},
    {{"Entretien", "Ménage"}, 67},
    {{"Déménagement", "Demenagement"}, 62},
    {{"Maison", "Habitation", "Logement", "Loyer"}, 26},
    {{"Internet", "Free", "Wanadoo", "Alice"}, 72},
    {{"Livre"}, 25},
    {{"Disque"}, 18},
    {{"Musique"}, 55},
    {{"Peinture"}, 53},
    {{"Culture", "Culturel"}, 25},
    {{"Restaurant"}, 16},
    {{"Hotel"}, 49},
    {{"Cadeau"}, 62},
    {{"Course", "Alimentation", "Alimentaire"}, 22},
    {{"Autre dépense", "Autres dépenses"}, 32},
    {{"Chien", "Animal", "Animaux"}, 13},
    {{"Jardin", "Jardinage"}, 3},
    {{"Travaux", "Bricolage"}, 14},
    {{"Electricité", "EDF", "Charges"}, 56},
    {{"Chauffage", "Énergie", "EDF", "GDF"}, 20},
    {{"Ecole", "École", "Scolarité"}, 52},
    {{"Hopital", "Clinique"}, 57},
    {{"Ophtalmo", "Lunette", "Lentilles"}, 64},
    {{"Medicaments", "Médicaments"}, 51},
    {{"Pharmacie"}, 65},
    {{"Médecin", "Médical", "Santé"}, 59},
    {{"Interêts", "Dividendes"}, 45},
    {{"Frais bancaires"}, 46},
    {{"Investissement", "Placement", "Bourse"}, 31},
    {{"Divers", "Autres dépenses", "Dépenses courantes"}, 32},
    {{"Emprunt", "Remboursement", "Prêt"}, 5},
};
// Adding or removing a group means changing this count as well.
static_assert(std::size(kIconGroups) == 55);

// The words of a group as Mac Roman length-prefixed texts, converted once.
struct MacRomanIconGroup {
    // Each array has room for the length byte and 255 characters.
    std::vector<std::array<unsigned char, 256>> words;
    short icon;
};

const std::vector<MacRomanIconGroup>& macRomanIconGroups()
{
    // The lambda runs once, on the first call, and the language makes that initialisation safe
    // between threads. Later calls only return the finished list, which nobody may change.
    static const std::vector<MacRomanIconGroup> groups = [] {
        std::vector<MacRomanIconGroup> result;
        result.reserve(std::size(kIconGroups));
        for (const IconGroup& group : kIconGroups) {
            MacRomanIconGroup converted{{}, group.icon};
            for (const char* word : group.words) {
                converted.words.emplace_back();
                // The text is written straight into the element just added. The pointer is used
                // only for this call, so it doesn't matter that the next emplace_back may move the
                // arrays.
                CPUtf8ToPString(word, converted.words.back().data());
            }
            result.push_back(std::move(converted));
        }
        return result;
    }();
    return groups;
}

}  // namespace

// Categorie

bool Categorie::isSpecial(TypeOfCategorie specialType, const char* number) const
{
    unsigned char text[256];
    toPString(number, text);
    // Both halves must match: an expense category numbered 700VEN is not a sale. The constant is
    // first given a length byte because noCompte is stored in that form.
    return type == specialType && CPStrEqual(noCompte, text, true);
}

void Categorie::setSpecial(TypeOfCategorie specialType, const char* number)
{
    type = specialType;
    // Clearing comes before writing: the new number covers only its own 7 bytes, and the tail of a
    // longer old number would otherwise stay in the record.
    std::memset(noCompte, 0, sizeof noCompte);
    toPString(number, noCompte);
}

// The type and number must stay the same as in SetVente, and likewise for each pair below.
// Changing a number would also leave categories already stored with the old one unrecognised.
bool Categorie::IsVente() const
{
    return isSpecial(kCategorieRecette, "700VEN");
}
// This number, 706BIC and 706HON share both the income type and the digits, so only the letters
// tell the three apart.
bool Categorie::IsPrestationBNC() const
{
    return isSpecial(kCategorieRecette, "706BNC");
}
bool Categorie::IsPrestationBIC() const
{
    return isSpecial(kCategorieRecette, "706BIC");
}
bool Categorie::IsHonoraires() const
{
    return isSpecial(kCategorieRecette, "706HON");
}
// From here on the special categories are expenses, so the type tested is kCategorieDepense.
bool Categorie::IsAchat() const
{
    return isSpecial(kCategorieDepense, "600ACH");
}
bool Categorie::IsCotisationSociale() const
{
    return isSpecial(kCategorieDepense, "646SOC");
}
bool Categorie::IsTaxeChambre() const
{
    return isSpecial(kCategorieDepense, "635TCH");
}
bool Categorie::IsFormationProfessionnelle() const
{
    return isSpecial(kCategorieDepense, "631FOR");
}
bool Categorie::IsPrelevementLiberatoire() const
{
    return isSpecial(kCategorieDepense, "630PRE");
}

// The Set methods overwrite both the type and any account number the category had.
void Categorie::SetVente()
{
    setSpecial(kCategorieRecette, "700VEN");
}
void Categorie::SetPrestationBNC()
{
    setSpecial(kCategorieRecette, "706BNC");
}
void Categorie::SetPrestationBIC()
{
    setSpecial(kCategorieRecette, "706BIC");
}
void Categorie::SetHonoraires()
{
    setSpecial(kCategorieRecette, "706HON");
}
void Categorie::SetAchat()
{
    setSpecial(kCategorieDepense, "600ACH");
}
void Categorie::SetCotisationSociale()
{
    setSpecial(kCategorieDepense, "646SOC");
}
void Categorie::SetTaxeChambre()
{
    setSpecial(kCategorieDepense, "635TCH");
}
void Categorie::SetFormationProfessionnelle()
{
    setSpecial(kCategorieDepense, "631FOR");
}
void Categorie::SetPrelevementLiberatoire()
{
    setSpecial(kCategorieDepense, "630PRE");
}

// Makes the category an ordinary one of the given type. With the number emptied, none of the Is
// tests can match any more, but a number that wasn't special is lost too.
void Categorie::ClearType(TypeOfCategorie newType)
{
    type = newType;
    std::memset(noCompte, 0, sizeof noCompte);
}

// Takes the icon of the first group with a word found in the name and returns true. With "Hotel
// Golf" the Golf group is reached before the Hotel one, so the icon is 24, not 49.
bool Categorie::SetDefaultIconID(const CPString& name)
{
    // The old icon is dropped before the search, so a name without a known word ends with icon 0
    // and a false result. Call this only when the current icon may be replaced.
    iconID = 0;
    for (const MacRomanIconGroup& group : macRomanIconGroups()) {
        for (const auto& word : group.words) {
            // The word may stand anywhere in the name, even inside a longer word, so a short word
            // added to the list can match names it wasn't meant for.
            if (CPStrContains(name, word.data(), false)) {
                iconID = group.icon;
                return true;
            }
        }
    }
    return false;
}

void Categorie::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kCategorieFields, to);
}

void Categorie::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kCategorieFields, from);
}

void Categorie::ByteSwap()
{
    ORVByteSwapFields(this, kCategorieFields);
}

// Affectation

void Affectation::Encode(const CPDataEncoding& to)
{
    // The record is changed in place; Decode with the same encoding brings the values back.
    ORVEncodeFields(this, kAffectationFields, to);
}

void Affectation::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kAffectationFields, from);
}

void Affectation::ByteSwap()
{
    ORVByteSwapFields(this, kAffectationFields);
}

// ORVCompteTotalsViewPrefs

ORVCompteTotalsViewPrefs::ORVCompteTotalsViewPrefs() : period(ORVCurrentYearPeriod()) {}

void ORVCompteTotalsViewPrefs::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kViewPrefsFields, to);
}

void ORVCompteTotalsViewPrefs::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kViewPrefsFields, from);
}

void ORVCompteTotalsViewPrefs::ByteSwap()
{
    ORVByteSwapFields(this, kViewPrefsFields);
}

ORVRecordFieldTables ORVCategorieFieldTables()
{
    // The last two records share the table written for ORVCompteTotalsViewPrefs, so both must keep
    // its fields at the same offsets. A field added to only one of them would need a table of its
    // own.
    static constexpr ORVRecordFieldTable kTables[] = {
        ORV_RECORD_TABLE(Categorie, kCategorieFields),
        ORV_RECORD_TABLE(Affectation, kAffectationFields),
        ORV_RECORD_TABLE(ORVCompteAffectationsPrefs, kViewPrefsFields),
        ORV_RECORD_TABLE(ORVCompteBilanCroisePrefs, kViewPrefsFields),
    };
    return kTables;
}
