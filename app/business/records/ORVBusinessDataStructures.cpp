/*
 * Describes the group's business records as tables of properties, so that one base class can read
 * and write them by identifier. Each row ties a four-character identifier to a type, an offset in
 * the record and a size; the constructors at the end hand a set, its table and the record's size
 * to ORVResourceDataStructure. Articles and directory links derive their tables from a public
 * structure definition, the others are written out directly. Third parties add four computed
 * properties, which ORVTiersDataStructure answers itself, mostly with the group's directory links
 * and extern IDs. Record layouts are pinned by assertions, since the offsets address raw record
 * bytes.
 */
#include "app/business/records/ORVBusinessDataStructures.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "app/properties/ORVSetPropertyTable.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr int kTiersNames = 618;
constexpr int kAffaireNames = 619;
constexpr int kDeclarationNames = 621;
constexpr int kImmobilisationNames = 622;
constexpr int kExternLinkNames = 623;
constexpr int kCatFamilyNames = 624;
constexpr int kArticleNames = 635;

// Short names for the framework's types, to keep each table row on one line.
constexpr unsigned int kPStr = kCPPStringProperty;
constexpr unsigned int kNum = kCPNumProperty;
constexpr unsigned int kShrt = kCPShortProperty;
constexpr unsigned int kEnum = kCPEnumProperty;
constexpr unsigned int kBool = kCPBoolProperty;
constexpr unsigned int kDate = kCPDateProperty;
constexpr unsigned int kLong = kCPLongProperty;

// `size` is in bytes and, for a kPStr, includes the length byte: 32 leaves 31 characters.
constexpr ORVSetPropertyDefinition Value(unsigned int identifier, unsigned int type, std::size_t offset,
                                         unsigned int size)
{
    return ORVSetValueProperty(identifier, type, offset, size);
}

// The 256 is the size of the text exchanged, not of the field: an article's `tva` sits at offset
// 22 of an 80-byte record, where 256 bytes could not fit. The text stands for an entry of `set`.
constexpr ORVSetPropertyDefinition Reference(unsigned int identifier, std::size_t offset, ORVReferenceSet set)
{
    return {identifier, kPStr, static_cast<int>(offset), 256, ORVSetPropertyForm::kReference, set};
}

// A table's rows 2 and up, each with the offset and form its identifier
// selects (`place`); the first row is the name, which the base answers.
template <std::size_t N, class Place>
constexpr std::array<ORVSetPropertyDefinition, N - 2> FromStructureDef(const ORVStructureDefRow (&rows)[N], Place place)
{
    // N counts the name row and the closing row of zeros, and neither gives a property. For the 12
    // rows of the articles, `i` runs from 1 to 10 and fills out[0] to out[9]. N must be at least
    // 2, or N - 2 wraps around.
    std::array<ORVSetPropertyDefinition, N - 2> out{};
    for (std::size_t i = 1; i + 1 < N; ++i)
        out[i - 1] = place(rows[i]);
    return out;
}

}  // namespace

// The order of the rows is the order of the properties, and the last row of zeros closes the
// table. Offsets are absent here; ArticlePlace adds them, and turns 'taux' and 'cate' into
// references.
constexpr ORVStructureDefRow ORVArticleStructureDef[12] = {
    {'name', kPStr, 256}, {'ref ', kPStr, 13}, {'code', kPStr, 32}, {'pu  ', kNum, 8},
    {'qdec', kShrt, 2},   {'pa  ', kNum, 8},   {'ecoP', kNum, 8},   {'taux', kPStr, 256},
    {'cata', kBool, 1},   {'cate', kPStr, 256}, {'colr', kShrt, 2},  {0, 0, 0},
};

// Same shape as the articles' definition: a name first, zeros last, and offsets added by
// ExternLinkPlace.
constexpr ORVStructureDefRow ORVExternLinkStructureDef[10] = {
    {'name', kPStr, 256}, {'type', kEnum, 1},   {'gopt', kLong, 4},   {'lopt', kLong, 4},   {'par1', kPStr, 256},
    {'par2', kPStr, 256}, {'par3', kPStr, 256}, {'par4', kPStr, 256}, {'par5', kPStr, 256}, {0, 0, 0},
};

namespace {

// Families of categories ------------------------------------------------------

constexpr ORVSetPropertyDefinition kCatFamilyProperties[] = {
    Value('ncpt', kPStr, offsetof(UserCatFamily, noCompte), sizeof(CPComptaNoCompte)),
    Value('colr', kShrt, offsetof(UserCatFamily, colorID), 2),
};
// The color takes bytes 16 and 17, the last of the 18, so the record has no padding at its end. A
// change of the structure stops the build here instead of shifting the bytes read from existing
// records.
static_assert(sizeof(UserCatFamily) == 18 && offsetof(UserCatFamily, colorID) == 16);

// Deals -------------------------------------------------------------------------

constexpr ORVSetPropertyDefinition kAffaireProperties[] = {
    Value('objt', kNum, offsetof(UserAffaire, objectif), 8),
    Value('colr', kShrt, offsetof(UserAffaire, colorID), 2),
};
// 8 bytes of amount and 2 of color. The size 10 is no multiple of 8, so this also fails if the
// structure loses its packing and is padded to 16.
static_assert(sizeof(UserAffaire) == 10 && offsetof(UserAffaire, colorID) == 8);

// Third parties -----------------------------------------------------------------

constexpr std::size_t Billing(std::size_t field)
{
    // The billing and delivery addresses are the same structure at two places in the record, so an
    // address field's offset is that of the address plus that of the field in it: `pays` is 282
    // bytes after the start of either.
    return offsetof(UserTiers, facturation) + field;
}
constexpr std::size_t Delivery(std::size_t field)
{
    return offsetof(UserTiers, livraison) + field;
}

// Property numbers count from 1 with the name as number 1, so a row's number is its place in
// kTiersProperties plus one. The four computed rows are the 44th to 47th, hence 45 to 48; a row
// inserted before them moves all four.
constexpr short kTiersGenerique = 45;
constexpr short kTiersRepertoire = 46;
constexpr short kTiersPersonne = 47;
constexpr short kTiersSociete = 48;

// Most rows are read straight from the record. The last four go through GetComputedProperty and
// SetComputedProperty; 'book', 'pers' and 'comp' carry offset 0 because their text is looked up
// elsewhere and is no field of the record.
constexpr ORVSetPropertyDefinition kTiersProperties[] = {
    Value('type', kEnum, offsetof(UserTiers, type), 1),
    Value('kind', kPStr, offsetof(UserTiers, genre), 16),
    Value('fnam', kPStr, offsetof(UserTiers, prenom), 32),
    Value('lnam', kPStr, offsetof(UserTiers, nom), 32),
    Value('tel ', kPStr, offsetof(UserTiers, telephone), 31),
    Value('mob ', kPStr, offsetof(UserTiers, portable), 31),
    Value('fax ', kPStr, offsetof(UserTiers, fax), 31),
    Value('mail', kPStr, offsetof(UserTiers, email), 101),
    Value('web ', kPStr, offsetof(UserTiers, web), 101),
    // The field holds 11 bytes; the description has always passed 9
    // characters, and the files written with it hold no more.
    Value('code', kPStr, offsetof(UserTiers, code), 10),
    Value('fSoc', kPStr, Billing(offsetof(FactureAddress, societe)), 32),
    Value('fPre', kPStr, Billing(offsetof(FactureAddress, prenom)), 32),
    Value('fNom', kPStr, Billing(offsetof(FactureAddress, nom)), 32),
    Value('fAd1', kPStr, Billing(offsetof(FactureAddress, adresse1)), 71),
    Value('fAd2', kPStr, Billing(offsetof(FactureAddress, adresse2)), 71),
    Value('fCP ', kPStr, Billing(offsetof(FactureAddress, cp)), 9),
    Value('fVil', kPStr, Billing(offsetof(FactureAddress, ville)), 31),
    Value('fPay', kPStr, Billing(offsetof(FactureAddress, pays)), 31),
    Value('livr', kBool, offsetof(UserTiers, hasLivraison), 1),
    Value('lSoc', kPStr, Delivery(offsetof(FactureAddress, societe)), 32),
    Value('lPre', kPStr, Delivery(offsetof(FactureAddress, prenom)), 32),
    Value('lNom', kPStr, Delivery(offsetof(FactureAddress, nom)), 32),
    Value('lAd1', kPStr, Delivery(offsetof(FactureAddress, adresse1)), 71),
    Value('lAd2', kPStr, Delivery(offsetof(FactureAddress, adresse2)), 71),
    Value('lCP ', kPStr, Delivery(offsetof(FactureAddress, cp)), 9),
    Value('lVil', kPStr, Delivery(offsetof(FactureAddress, ville)), 31),
    Value('lPay', kPStr, Delivery(offsetof(FactureAddress, pays)), 31),
    Value('sire', kPStr, offsetof(UserTiers, siren), 10),
    Value('etab', kPStr, offsetof(UserTiers, etablissement), 6),
    Value('nii ', kPStr, offsetof(UserTiers, nii), 32),
    Value('bnam', kPStr, offsetof(UserTiers, banqueName), 51),
    Value('bic ', kPStr, offsetof(UserTiers, banqueBIC), 12),
    Value('iban', kPStr, offsetof(UserTiers, banquePrefixIBAN), 5),
    Value('beta', kPStr, offsetof(UserTiers, banqueEtablissement), 6),
    Value('bgui', kPStr, offsetof(UserTiers, banqueGuichet), 6),
    Value('bnum', kPStr, offsetof(UserTiers, banqueNoCompte), 12),
    Value('bcle', kPStr, offsetof(UserTiers, banqueCleRIB), 3),
    Value('remi', kShrt, offsetof(UserTiers, remise), 2),
    Value('cond', kPStr, offsetof(UserTiers, conditions), 256),
    Value('hono', kBool, offsetof(UserTiers, honoraires), 1),
    Value('ncpt', kPStr, offsetof(UserTiers, noCompte), 15),
    Value('objt', kNum, offsetof(UserTiers, objectif), 8),
    Value('colr', kShrt, offsetof(UserTiers, colorID), 2),
    // Written only with the group's directories at hand.
    ORVSetComputedProperty('bool', kBool, offsetof(UserTiers, generique), 1),
    ORVSetComputedProperty('book', kPStr, 0, 256),
    ORVSetComputedProperty('pers', kPStr, 0, 256),
    ORVSetComputedProperty('comp', kPStr, 0, 256),
};
// Ties the table to the numbers above: 47 rows and the name make 48, the number of kTiersSociete.
static_assert(std::size(kTiersProperties) == 47);
// The 11 bytes of the code are one more than the 10 its row passes, which is the difference
// explained in the table.
static_assert(sizeof(CPCodeTiers) == 11 && sizeof(Genre) == 16 && sizeof(Email) == 101);
// Two fields far apart, so that a change of size in much of what precedes them shows up in one of
// the offsets.
static_assert(offsetof(UserTiers, code) == 716 && offsetof(UserTiers, generique) == 1461);
// `pays` starts at 282 and its rows pass 31 bytes, which end at 313, within the 314 of an address.
static_assert(offsetof(FactureAddress, pays) == 282 && sizeof(FactureAddress) == 314);

// Works on a copy, so the raw bytes need no particular alignment and a refused change leaves them
// untouched. `record` must hold a whole UserTiers.
UserTiers TiersOf(const unsigned char* record)
{
    UserTiers tiers;
    std::memcpy(static_cast<void*>(&tiers), record, sizeof tiers);
    return tiers;
}

// Writes the whole record back, the unchanged fields included, so `tiers` must come from the same
// record.
void PutTiers(const UserTiers& tiers, unsigned char* record)
{
    std::memcpy(record, static_cast<const void*>(&tiers), sizeof tiers);
}

// Articles ----------------------------------------------------------------------

constexpr ORVSetPropertyDefinition ArticlePlace(const ORVStructureDefRow& row)
{
    // The type and size come from the row, only the offset is chosen here. The cases must cover
    // the identifiers of ORVArticleStructureDef.
    switch (row.identifier) {
        case 'ref ': return Value(row.identifier, row.type, offsetof(Article, reference), row.size);
        case 'code': return Value(row.identifier, row.type, offsetof(Article, codeBarre), row.size);
        case 'pu  ': return Value(row.identifier, row.type, offsetof(Article, pu), row.size);
        case 'qdec': return Value(row.identifier, row.type, offsetof(Article, decimalesQte), row.size);
        case 'pa  ': return Value(row.identifier, row.type, offsetof(Article, prixAchat), row.size);
        case 'ecoP': return Value(row.identifier, row.type, offsetof(Article, ecoParticipation), row.size);
        // The VAT rate and the category are exchanged as text and resolved in the sets that
        // ArticleReferences supplies.
        case 'taux': return Reference(row.identifier, offsetof(Article, tva), ORVReferenceSet::kTVAs);
        case 'cata': return Value(row.identifier, row.type, offsetof(Article, catalogue), row.size);
        case 'cate': return Reference(row.identifier, offsetof(Article, categorie), ORVReferenceSet::kCategories);
        case 'colr': return Value(row.identifier, row.type, offsetof(Article, colorID), row.size);
        // A row with an unknown identifier still takes its place in the table, as an undefined
        // property, so the following ones keep their numbers.
        default: return kORVUndefinedSetProperty;
    }
}

// Built at compile time: 10 properties from 12 rows.
constexpr auto kArticleProperties = FromStructureDef(ORVArticleStructureDef, ArticlePlace);
// The quantity's decimals take bytes 78 and 79, the last two of the record.
static_assert(sizeof(Article) == 80 && offsetof(Article, tva) == 22 && offsetof(Article, decimalesQte) == 78);

// VAT declarations ----------------------------------------------------------------

constexpr ORVSetPropertyDefinition kDeclarationProperties[] = {
    Value('year', kShrt, offsetof(DeclarationTVA, annee), 2),
    Value('peri', kShrt, offsetof(DeclarationTVA, periode), 2),
    Value('vent', kNum, offsetof(DeclarationTVA, ventes), 8),
    Value('apCE', kNum, offsetof(DeclarationTVA, achatPrestationCEE), 8),
    Value('aCEE', kNum, offsetof(DeclarationTVA, acquisitionCEE), 8),
    Value('lCEE', kNum, offsetof(DeclarationTVA, livraisonCEE), 8),
    Value('expo', kNum, offsetof(DeclarationTVA, exportHorsCEE), 8),
    kORVUndefinedSetProperty,
    Value('basN', kNum, offsetof(DeclarationTVA, baseN), 8),
    Value('tvaN', kNum, offsetof(DeclarationTVA, tvaN), 8),
    Value('basR', kNum, offsetof(DeclarationTVA, baseR), 8),
    Value('tvaR', kNum, offsetof(DeclarationTVA, tvaR), 8),
    Value('dedI', kNum, offsetof(DeclarationTVA, tvaDedImmo), 8),
    Value('dedu', kNum, offsetof(DeclarationTVA, tvaDed), 8),
    Value('cred', kNum, offsetof(DeclarationTVA, tvaCredit), 8),
    Value('remb', kNum, offsetof(DeclarationTVA, tvaDemandeRemboursement), 8),
    kORVUndefinedSetProperty,
};
// The count includes the two undefined rows, the 8th and the 17th. They hold a number without a
// value; dropping the 8th would move 'basN' and all that follows down by one.
static_assert(std::size(kDeclarationProperties) == 17);
// 'apCE' is the 4th row, yet its field lies at byte 182 of 206: the order of a table is
// independent of the order of the record's fields.
static_assert(sizeof(DeclarationTVA) == 206 && offsetof(DeclarationTVA, achatPrestationCEE) == 182);

// Fixed assets ----------------------------------------------------------------------

constexpr ORVSetPropertyDefinition kImmobilisationProperties[] = {
    Value('acha', kDate, offsetof(Immobilisation, dateAchat), 4),
    Value('mAch', kNum, offsetof(Immobilisation, montantAchat), 8),
    Value('type', kEnum, offsetof(Immobilisation, type), 1),
    Value('dure', kLong, offsetof(Immobilisation, duree), 4),
    Value('pro ', kNum, offsetof(Immobilisation, pourcentagePro), 8),
    Value('sor?', kBool, offsetof(Immobilisation, sortie), 1),
    Value('sort', kDate, offsetof(Immobilisation, dateSortie), 4),
    Value('cess', kNum, offsetof(Immobilisation, montantCession), 8),
    Value('c360', kBool, offsetof(Immobilisation, calcul360), 1),
    Value('colo', kShrt, offsetof(Immobilisation, colorID), 2),
};

// Directory links ---------------------------------------------------------------------

constexpr ORVSetPropertyDefinition ExternLinkPlace(const ORVStructureDefRow& row)
{
    // Same role as ArticlePlace, but all eight rows are plain values, with no reference to another
    // set.
    switch (row.identifier) {
        case 'type': return Value(row.identifier, row.type, offsetof(ORVExternLink, type), row.size);
        // 'gopt' and 'lopt' are two separate option fields of 4 bytes; exchanging their offsets
        // would still compile.
        case 'gopt': return Value(row.identifier, row.type, offsetof(ORVExternLink, options), row.size);
        case 'lopt': return Value(row.identifier, row.type, offsetof(ORVExternLink, linkOptions), row.size);
        case 'par1': return Value(row.identifier, row.type, offsetof(ORVExternLink, param1), row.size);
        case 'par2': return Value(row.identifier, row.type, offsetof(ORVExternLink, param2), row.size);
        case 'par3': return Value(row.identifier, row.type, offsetof(ORVExternLink, param3), row.size);
        case 'par4': return Value(row.identifier, row.type, offsetof(ORVExternLink, param4), row.size);
        case 'par5': return Value(row.identifier, row.type, offsetof(ORVExternLink, param5), row.size);
        default: return kORVUndefinedSetProperty;
    }
}

// 8 properties from 10 rows.
constexpr auto kExternLinkProperties = FromStructureDef(ORVExternLinkStructureDef, ExternLinkPlace);

}  // namespace

// Adds nothing to the base but the table; the record size given must be that of the structure the
// offsets were taken from.
ORVCatFamilyDataStructure::ORVCatFamilyDataStructure(CPResourceSet* families)
    : ORVResourceDataStructure(families, kCatFamilyProperties, kCatFamilyNames, sizeof(UserCatFamily))
{
}

ORVAffaireDataStructure::ORVAffaireDataStructure(CPResourceSet* affaires)
    : ORVResourceDataStructure(affaires, kAffaireProperties, kAffaireNames, sizeof(UserAffaire))
{
}

namespace {

// Pairs each set with the key its reference rows use: 'cate' looks in the categories, 'taux' in
// the VAT rates. Both parameters have the same type, so the compiler would not notice them
// exchanged.
ORVReferenceSets ArticleReferences(CPResourceSet* categories, CPResourceSet* tvas)
{
    ORVReferenceSets references;
    references[ORVReferenceSet::kCategories] = categories;
    references[ORVReferenceSet::kTVAs] = tvas;
    return references;
}

}  // namespace

ORVArticleDataStructure::ORVArticleDataStructure(CPResourceSet* articles, CPResourceSet* categories,
                                                 CPResourceSet* tvas)
    : ORVResourceDataStructure(articles, kArticleProperties, kArticleNames, sizeof(Article),
                               ArticleReferences(categories, tvas))
{
}

ORVDeclarationTVADataStructure::ORVDeclarationTVADataStructure(CPResourceSet* declarations)
    : ORVResourceDataStructure(declarations, kDeclarationProperties, kDeclarationNames, sizeof(DeclarationTVA))
{
}

ORVImmobilisationDataStructure::ORVImmobilisationDataStructure(CPResourceSet* immobilisations)
    : ORVResourceDataStructure(immobilisations, kImmobilisationProperties, kImmobilisationNames,
                               sizeof(Immobilisation))
{
}

ORVExternLinkDataStructure::ORVExternLinkDataStructure(CPResourceSet* links)
    : ORVResourceDataStructure(links, kExternLinkProperties, kExternLinkNames, sizeof(ORVExternLink))
{
}

// Sets up the table only, without giving the directories that the computed properties need.
ORVTiersDataStructure::ORVTiersDataStructure(CPResourceSet* tiers)
    : ORVResourceDataStructure(tiers, kTiersProperties, kTiersNames, sizeof(UserTiers))
{
}

// Builds on the constructor above, then keeps pointers to the group's links and IDs; the group
// must therefore outlive this object. With a null group the result is the same as without one.
ORVTiersDataStructure::ORVTiersDataStructure(ORVUserInterface* group, CPResourceSet* tiers)
    : ORVTiersDataStructure(tiers)
{
    if (group) {
        mExternLinks = &group->GetExternLinks();
        mExternIDs = &group->GetExternIDs();
    }
}

// `value` receives one byte for the generic flag and a length-prefixed text for the three others,
// so the caller's buffer has to suit the property asked for.
void ORVTiersDataStructure::GetComputedProperty(short, const unsigned char* record, short index, void* value) const
{
    const UserTiers tiers = TiersOf(record);
    // Answered before the directories are tested, because the flag lies in the record itself.
    if (index == kTiersGenerique) {
        *static_cast<unsigned char*>(value) = tiers.generique ? 1 : 0;
        return;
    }
    auto* text = static_cast<unsigned char*>(value);
    // Cleared first, so that every return below without a result leaves an empty text.
    CPStrClear(text);
    if (!mExternLinks || !mExternIDs)
        return;
    switch (index) {
        case kTiersRepertoire:
            // A generic party prefers its directory ID and falls back on its link ID: with
            // directoryID 3 removed and externLinkID 5 present, the name of link 5 is given. Any
            // other party uses its link ID alone.
            if (tiers.generique && tiers.directoryID != 0 && mExternLinks->ResourceExists(tiers.directoryID))
                mExternLinks->GetResourceName(tiers.directoryID, text);
            else if (tiers.externLinkID != 0 && mExternLinks->ResourceExists(tiers.externLinkID))
                mExternLinks->GetResourceName(tiers.externLinkID, text);
            return;
        case kTiersPersonne:
        case kTiersSociete:
            // A person or company is named only while the party's link still exists; after the
            // link is removed the text stays empty, even if IDs remain.
            if (tiers.externLinkID == 0 || !mExternLinks->ResourceExists(tiers.externLinkID))
                return;
            if (index == kTiersPersonne)
                tiers.GetPersonExternID(*mExternIDs, text);
            else
                tiers.GetCompanyExternID(*mExternIDs, text);
            return;
        default: return;
    }
}

// Changes a copy and writes it back at the end, so each false return leaves the record as it was.
// Unlike reading, even the generic flag needs the directories here, because setting it clears IDs
// held in them.
bool ORVTiersDataStructure::SetComputedProperty(short, unsigned char* record, short index, const void* value) const
{
    if (!mExternLinks || !mExternIDs)
        return false;
    UserTiers tiers = TiersOf(record);
    const unsigned char empty[1] = {0};
    const auto* text = static_cast<const unsigned char*>(value);
    switch (index) {
        case kTiersGenerique:
            // Any non-zero byte is stored as 1.
            tiers.generique = *text ? 1 : 0;
            // A generic party stands for no particular person or company, so both IDs are emptied.
            // Clearing the flag leaves them alone.
            if (tiers.generique) {
                tiers.SetPersonExternID(*mExternIDs, empty);
                tiers.SetCompanyExternID(*mExternIDs, empty);
            }
            break;
        case kTiersRepertoire: {
            unsigned char name[256];
            CPStrCopy(text, name);
            // An empty or unknown name is refused, so this property cannot be used to remove a
            // link.
            if (name[0] == 0 || !mExternLinks->ResourceExists(name))
                return false;
            const short link = mExternLinks->GetResourceID(name);
            // Both IDs get the link, so reading the property back gives the same name whether the
            // party is generic or not.
            tiers.externLinkID = link;
            tiers.directoryID = link;
            break;
        }
        case kTiersPersonne:
        case kTiersSociete: {
            const bool changed = index == kTiersPersonne ? tiers.SetPersonExternID(*mExternIDs, text)
                                                         : tiers.SetCompanyExternID(*mExternIDs, text);
            // Naming a person or company ends the generic state, but only when the call reports a
            // change. Order therefore counts: 'bool' set to 1 and then a new 'pers' leaves the
            // party non-generic, while the reverse order empties the person.
            if (changed)
                tiers.generique = 0;
            break;
        }
        default: return false;
    }
    // Reached by every accepted property, also when a person or company was left unchanged, which
    // still counts as success.
    PutTiers(tiers, record);
    return true;
}
