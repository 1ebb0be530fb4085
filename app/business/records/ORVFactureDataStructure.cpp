#include "app/business/records/ORVFactureDataStructure.h"

#include <cstddef>
#include <cstring>

#include "app/properties/ORVResourceDataStructure.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr int kFactureNames = 636;
constexpr int kEtatNames = 600;       // 1 "Devis", 9 "Bon de livraison", 11 "Facture"
constexpr int kEtatDevisNames = 606;  // 13 "En cours", 14 "Accepté", 15 "Refusé"

constexpr short kFirstLineProperty = 54;
constexpr short kLastLineProperty = 60;

// Where a property of a document lives.
enum class Part : unsigned char { kNone, kHeader, kBilling, kDelivery, kExtra, kLine };

// How it is read and written.
enum class Kind : unsigned char {
    kField,      // the generic forms on its field
    kEtat,       // the kind of document, by name
    kEtatDevis,  // the state of a quote, by name
    kTiers,      // a record of a group set, by name, added when missing
    kMode,
    kAffaire,
    kAffectation,
    kTauxTVA,
    kTotalEP,  // read only
    kMois,     // the month, by name or number
    kLignes,   // the number of lines
};

struct Place {
    Part part;
    std::size_t offset;  // in its part
    Kind kind;
};

constexpr Place InHeader(std::size_t offset, Kind kind = Kind::kField)
{
    return {Part::kHeader, offset, kind};
}
constexpr Place InBilling(std::size_t offset)
{
    return {Part::kBilling, offset, Kind::kField};
}
constexpr Place InDelivery(std::size_t offset)
{
    return {Part::kDelivery, offset, Kind::kField};
}
constexpr Place InExtra(std::size_t offset)
{
    return {Part::kExtra, offset, Kind::kField};
}
constexpr Place InLine(std::size_t offset, Kind kind = Kind::kField)
{
    return {Part::kLine, offset, kind};
}

#define H(field) offsetof(FactureHeader, field)
#define A(field) offsetof(FactureAddress, field)
#define X(field) offsetof(FactureExtra, field)
#define L(field) offsetof(LigneFacture, field)

constexpr Place kPlaces[kORVFacturePropertyCount] = {
    InHeader(H(date)),
    InHeader(H(numero)),
    InHeader(H(libelle)),
    InHeader(H(reference)),
    InHeader(H(etat), Kind::kEtat),
    InHeader(H(date_devis)),
    InHeader(H(no_devis)),
    InHeader(H(etatDevis), Kind::kEtatDevis),
    InHeader(H(date_bl)),
    InHeader(H(no_bl)),
    InHeader(H(client), Kind::kTiers),
    InBilling(A(societe)),
    InBilling(A(prenom)),
    InBilling(A(nom)),
    InBilling(A(adresse1)),
    InBilling(A(adresse2)),
    InBilling(A(cp)),
    InBilling(A(ville)),
    InBilling(A(pays)),
    InHeader(H(hasLivraison)),
    InDelivery(A(societe)),
    InDelivery(A(prenom)),
    InDelivery(A(nom)),
    InDelivery(A(adresse1)),
    InDelivery(A(adresse2)),
    InDelivery(A(cp)),
    InDelivery(A(ville)),
    InDelivery(A(pays)),
    InHeader(H(regimeTva)),
    InHeader(H(precompte)),
    InHeader(H(total_ht)),
    InHeader(H(total_tva)),
    InHeader(H(total_ttc)),
    {Part::kNone, 0, Kind::kTotalEP},
    InExtra(X(nii)),
    InHeader(H(modalite)),
    InHeader(H(echeance)),
    InHeader(H(solde)),
    InHeader(H(soldee)),
    InHeader(H(mode), Kind::kMode),
    InHeader(H(affaire), Kind::kAffaire),
    InHeader(H(affectation), Kind::kAffectation),
    InHeader(H(mois), Kind::kMois),
    InHeader(H(relances)),
    InHeader(H(relance1)),
    InHeader(H(relance2)),
    InHeader(H(relance3)),
    InExtra(X(commentaire1)),
    InExtra(X(commentaire2)),
    InExtra(X(commentaire3)),
    InExtra(X(commentaire4)),
    InHeader(H(compte)),
    InHeader(H(operation)),
    InLine(L(reference)),
    InLine(L(libelle)),
    InLine(L(quantity)),
    InLine(L(pu)),
    InLine(L(ecoParticipation)),
    InLine(L(remise)),
    InLine(L(tauxTVA), Kind::kTauxTVA),
    {Part::kNone, 0, Kind::kLignes},
};

#undef H
#undef A
#undef X
#undef L

static_assert(sizeof(FactureHeader) == 272 && sizeof(LigneFacture) == 172 && sizeof(FactureExtra) == 288);
static_assert(offsetof(FactureHeader, client) == 150 && offsetof(FactureHeader, regimeTva) == 270);
static_assert(offsetof(LigneFacture, tauxTVA) == 162 && offsetof(LigneFacture, ecoParticipation) == 164);

bool IsLineIndex(short index)
{
    return index >= kFirstLineProperty && index <= kLastLineProperty;
}

bool InRange(short index)
{
    return index >= 1 && index <= kORVFacturePropertyCount;
}

// Both descriptions name the whole space, so one layout titles both.
unsigned char* NameOf(short index, unsigned char* name)
{
    return InRange(index) ? CPStrGet(kFactureNames, index, name) : CPStrClear(name);
}

const ORVFactureStructureRow& Row(short index)
{
    return ORVFactureStructureDef[index - 1];
}

const Place& PlaceOf(short index)
{
    return kPlaces[index - 1];
}

void EmptyInfos(unsigned int* identifier, unsigned int* type, int* offset, unsigned int* size)
{
    *identifier = kCPUnknownProperty;
    *type = kCPUnknownProperty;
    *offset = 0;
    *size = 0;
}

// Where each part of the object lies in a Facture, measured once on one.
std::size_t PartOffset(Part part)
{
    static const struct Offsets {
        std::size_t header, billing, delivery, extra;
        Offsets()
        {
            Facture facture;
            const auto* base = reinterpret_cast<const unsigned char*>(&facture);
            header = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&facture.header) - base);
            billing = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&facture.facturation) - base);
            delivery = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&facture.livraison) - base);
            extra = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&facture.extra) - base);
        }
    } offsets;
    switch (part) {
        case Part::kHeader: return offsets.header;
        case Part::kBilling: return offsets.billing;
        case Part::kDelivery: return offsets.delivery;
        case Part::kExtra: return offsets.extra;
        case Part::kNone:
        case Part::kLine: break;
    }
    return 0;
}

unsigned char* FieldOf(Facture& facture, const Place& place)
{
    unsigned char* part = nullptr;
    switch (place.part) {
        case Part::kHeader: part = reinterpret_cast<unsigned char*>(&facture.header); break;
        case Part::kBilling: part = reinterpret_cast<unsigned char*>(&facture.facturation); break;
        case Part::kDelivery: part = reinterpret_cast<unsigned char*>(&facture.livraison); break;
        case Part::kExtra: part = reinterpret_cast<unsigned char*>(&facture.extra); break;
        case Part::kNone:
        case Part::kLine: return nullptr;
    }
    return part + place.offset;
}

short ReadID(const unsigned char* field)
{
    short id = 0;
    std::memcpy(&id, field, sizeof id);
    return id;
}

void WriteID(unsigned char* field, short id)
{
    std::memcpy(field, &id, sizeof id);
}

bool EqualsEntry(const unsigned char* text, int list, int entry)
{
    unsigned char name[256];
    return CPStrEqual(text, CPStrGet(list, entry, name), false);
}

// The name of record `id` of `set`, or the empty text.
void NameIn(CPResourceSet& set, short id, unsigned char* name)
{
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
    else
        CPStrClear(name);
}

// The ID of the record named `text` in `set`, added with `defaultRecord`
// when there is none (0 for an empty text).
short FindOrAdd(const CPDataStructure& structure, CPResourceSet& set, const unsigned char* text,
                const void* defaultRecord)
{
    unsigned char name[256];
    CPStrCopy(text, name);
    short id = 0;
    structure.SetProperty(set, name, &id, true, const_cast<void*>(defaultRecord));
    return id;
}

// The reference of an article of the set: read alone from the stored
// bytes, where it comes first, when they hold Mac Roman texts (the scan of
// every article for each line would otherwise decode whole records), else
// from the decoded record.
unsigned char* ArticleReference(CPResourceSet& articles, short id, unsigned char* reference)
{
    static_assert(offsetof(Article, reference) == 0);
    CPDataEncoding encoding;
    unsigned char stored[sizeof(ReferenceArticle)] = {0};
    if (articles.GetResource(id, &encoding, stored, sizeof stored) == sizeof stored &&
        encoding.fStringEncoding == kCPMacRomanStrings) {
        CPStrCopy(stored, reference, static_cast<short>(sizeof(ReferenceArticle) - 1));
        return reference;
    }
    Article article;
    articles.GetResource(id, &article, sizeof article);
    CPStrCopy(article.reference, reference, static_cast<short>(sizeof(ReferenceArticle) - 1));
    return reference;
}

// The month a text names: a month name (case and accents ignored), else a
// number from 1 to 12 written in digits; 0 for anything else.
int MonthOfText(const unsigned char* text)
{
    for (unsigned short month = 1; month <= 12; ++month) {
        unsigned char name[256];
        if (CPStrEqual(text, CPGetMonthName(month, name), false))
            return month;
    }
    if (text[0] == 0 || text[0] > 2)
        return 0;
    int number = 0;
    for (int i = 1; i <= text[0]; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        number = number * 10 + (text[i] - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

constexpr unsigned int kText = kCPPStringProperty;

}  // namespace

const ORVFactureStructureRow ORVFactureStructureDef[61] = {
    {'date', kCPDateProperty, 4},
    {'no  ', kText, 13},
    {'libl', kText, 100},
    {'ref ', kText, 13},
    {'etat', kText, 256},
    {'datD', kCPDateProperty, 4},
    {'numD', kText, 13},
    {'etaD', kText, 256},
    {'datL', kCPDateProperty, 4},
    {'numL', kText, 13},
    {'clie', kText, 256},
    {'cSoc', kText, 32},
    {'cPre', kText, 32},
    {'cNom', kText, 32},
    {'cAd1', kText, 71},
    {'cAd2', kText, 71},
    {'cCP ', kText, 9},
    {'cVil', kText, 31},
    {'cPay', kText, 31},
    {'livr', kCPBoolProperty, 1},
    {'lSoc', kText, 32},
    {'lPre', kText, 32},
    {'lNom', kText, 32},
    {'lAd1', kText, 71},
    {'lAd2', kText, 71},
    {'lCP ', kText, 9},
    {'lVil', kText, 31},
    {'lPay', kText, 31},
    {'rtva', kCPShortProperty, 2},
    {'prec', kCPBoolProperty, 1},
    {'ttht', kCPNumProperty, 8},
    {'ttva', kCPNumProperty, 8},
    {'tttc', kCPNumProperty, 8},
    {'tep ', kCPNumProperty, 8},
    {'nii ', kText, 32},
    {'moda', kCPEnumProperty, 1},
    {'eche', kCPDateProperty, 4},
    {'sold', kCPNumProperty, 8},
    {'slde', kCPBoolProperty, 1},
    {'mode', kText, 256},
    {'affa', kText, 256},
    {'affe', kText, 256},
    {'mois', kText, 256},
    {'rela', kCPShortProperty, 2},
    {'rel1', kCPDateProperty, 4},
    {'rel2', kCPDateProperty, 4},
    {'rel3', kCPDateProperty, 4},
    {'cmt1', kText, 64},
    {'cmt2', kText, 64},
    {'cmt3', kText, 64},
    {'cmt4', kText, 64},
    {'cpte', kCPResIDProperty, 2},
    {'oper', kCPLongProperty, 4},
    {'lRef', kText, 13},
    {'lLib', kText, 100},
    {'lQte', kCPNumProperty, 8},
    {'lPU ', kCPNumProperty, 8},
    {'lEP ', kCPNumProperty, 8},
    {'lRem', kCPNumProperty, 8},
    {'lTVA', kText, 256},
    {'nlig', kCPShortProperty, 2},
};

// Invoices ----------------------------------------------------------------------------

ORVFactureDataStructure::ORVFactureDataStructure(ORVUserInterface* group)
    : CPDataStructure(kORVFacturePropertyCount), mGroup(group)
{
}

unsigned char* ORVFactureDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    return NameOf(index, name);
}

void ORVFactureDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                               unsigned int* size) const
{
    if (!InRange(index) || IsLineIndex(index)) {
        EmptyInfos(identifier, type, offset, size);
        return;
    }
    const Place& place = PlaceOf(index);
    *identifier = Row(index).identifier;
    *type = Row(index).type;
    *size = Row(index).size;
    *offset = place.part == Part::kNone ? 0 : static_cast<int>(PartOffset(place.part) + place.offset);
}

void ORVFactureDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const
{
    unsigned int identifier = 0;
    GetPropertyInfos(index, &identifier, type, offset, size);
    *offset = -1;
}

void ORVFactureDataStructure::GetProperty(void* object, short index, void* value) const
{
    if (!InRange(index) || IsLineIndex(index))
        return;
    Facture& facture = *static_cast<Facture*>(object);
    const Place& place = PlaceOf(index);
    unsigned char* field = FieldOf(facture, place);
    auto* text = static_cast<unsigned char*>(value);
    switch (place.kind) {
        case Kind::kField: ORVResourceDataStructure::ReadField(field, Row(index).type, Row(index).size, value); return;
        case Kind::kEtat: {
            const int entry = facture.header.etat == kEtatDevis          ? 1
                              : facture.header.etat == kEtatBonLivraison ? 9
                              : facture.header.etat == kEtatFacture      ? 11
                                                                         : 0;
            entry ? CPStrGet(kEtatNames, entry, text) : CPStrClear(text);
            return;
        }
        case Kind::kEtatDevis: {
            const int state = facture.header.etatDevis;
            state >= 1 && state <= 3 ? CPStrGet(kEtatDevisNames, 12 + state, text) : CPStrClear(text);
            return;
        }
        case Kind::kTiers: NameIn(mGroup->GetTiers(), ReadID(field), text); return;
        case Kind::kMode: NameIn(mGroup->GetModes(), ReadID(field), text); return;
        case Kind::kAffaire: NameIn(mGroup->GetAffaires(), ReadID(field), text); return;
        case Kind::kAffectation: NameIn(mGroup->GetAffectations(), ReadID(field), text); return;
        case Kind::kTotalEP: {
            CPArray_T<FactureTVATotal> totals{5};
            double ht = 0, tva = 0, ttc = 0, eco = 0, cost = 0;
            facture.CalculateTotal(mGroup, mGroup->GetArticles(), mGroup->GetTVAs(), totals, false, &ht, &tva, &ttc,
                                   &eco, &cost, mGroup->GetDecimals());
            std::memcpy(value, &eco, sizeof eco);
            return;
        }
        case Kind::kMois:
            if (facture.header.mois >= 1 && facture.header.mois <= 12)
                CPGetMonthName(facture.header.mois, text);
            else
                CPStrClear(text);
            return;
        case Kind::kLignes: {
            const unsigned int count = facture.lignes.GetNumItems();
            const short lines = static_cast<short>(count > 32767 ? 32767 : count);
            std::memcpy(value, &lines, sizeof lines);
            return;
        }
        case Kind::kTauxTVA: return;
    }
}

void ORVFactureDataStructure::SetProperty(void* object, short index, void* value) const
{
    if (!InRange(index) || IsLineIndex(index))
        return;
    Facture& facture = *static_cast<Facture*>(object);
    const Place& place = PlaceOf(index);
    unsigned char* field = FieldOf(facture, place);
    const auto* text = static_cast<const unsigned char*>(value);
    switch (place.kind) {
        case Kind::kField: ORVResourceDataStructure::WriteField(field, Row(index).type, Row(index).size, value); return;
        case Kind::kEtat:
            facture.header.etat = EqualsEntry(text, kEtatNames, 1)   ? kEtatDevis
                                  : EqualsEntry(text, kEtatNames, 9) ? kEtatBonLivraison
                                                                     : kEtatFacture;
            return;
        case Kind::kEtatDevis:
            facture.header.etatDevis = EqualsEntry(text, kEtatDevisNames, 14)   ? 2
                                       : EqualsEntry(text, kEtatDevisNames, 15) ? 3
                                       : EqualsEntry(text, kEtatDevisNames, 13) ? 1
                                                                                : 0;
            return;
        case Kind::kTiers: {
            const UserTiers record;
            WriteID(field, FindOrAdd(*this, mGroup->GetTiers(), text, &record));
            return;
        }
        case Kind::kMode: {
            const Mode record;
            WriteID(field, FindOrAdd(*this, mGroup->GetModes(), text, &record));
            return;
        }
        case Kind::kAffaire: {
            const UserAffaire record;
            WriteID(field, FindOrAdd(*this, mGroup->GetAffaires(), text, &record));
            return;
        }
        case Kind::kAffectation: {
            const Affectation record;
            WriteID(field, FindOrAdd(*this, mGroup->GetAffectations(), text, &record));
            return;
        }
        case Kind::kMois:
            if (const int month = MonthOfText(text))
                facture.header.mois = static_cast<CPMonth>(month);
            return;
        case Kind::kLignes: {
            short count = 0;
            std::memcpy(&count, value, sizeof count);
            facture.lignes.Clear();
            const LigneFacture line;
            for (short n = 0; n < count; ++n)
                facture.lignes.AddItem(line, nullptr);
            return;
        }
        case Kind::kTotalEP:
        case Kind::kTauxTVA: return;
    }
}

// Lines ------------------------------------------------------------------------------------

ORVLigneFactureDataStructure::ORVLigneFactureDataStructure(ORVUserInterface* group)
    : CPDataStructure(kORVFacturePropertyCount), mGroup(group)
{
}

unsigned char* ORVLigneFactureDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    return NameOf(index, name);
}

void ORVLigneFactureDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type,
                                                    int* offset, unsigned int* size) const
{
    if (!IsLineIndex(index)) {
        EmptyInfos(identifier, type, offset, size);
        return;
    }
    *identifier = Row(index).identifier;
    *type = Row(index).type;
    *size = Row(index).size;
    *offset = static_cast<int>(PlaceOf(index).offset);
}

void ORVLigneFactureDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset,
                                                      unsigned int* size) const
{
    unsigned int identifier = 0;
    GetPropertyInfos(index, &identifier, type, offset, size);
    if (IsLineIndex(index) && PlaceOf(index).kind == Kind::kTauxTVA) {
        *type = kCPResIDProperty;
        *size = 2;
    }
}

void ORVLigneFactureDataStructure::GetProperty(void* object, short index, void* value) const
{
    if (!IsLineIndex(index))
        return;
    auto* field = static_cast<unsigned char*>(object) + PlaceOf(index).offset;
    if (PlaceOf(index).kind == Kind::kTauxTVA) {
        NameIn(mGroup->GetTVAs(), ReadID(field), static_cast<unsigned char*>(value));
        return;
    }
    ORVResourceDataStructure::ReadField(field, Row(index).type, Row(index).size, value);
}

unsigned char* ORVLigneFactureDataStructure::GetProperty(void* object, short index, unsigned char* text) const
{
    if (index == 57) {
        const LigneFacture& line = *static_cast<const LigneFacture*>(object);
        return MacNumToStr(line.pu, text, mGroup->GetArticlesPUDecimals(), false);
    }
    return CPDataStructure::GetProperty(object, index, text);
}

void ORVLigneFactureDataStructure::SetProperty(void* object, short index, void* value) const
{
    if (!IsLineIndex(index))
        return;
    LigneFacture& line = *static_cast<LigneFacture*>(object);
    auto* field = reinterpret_cast<unsigned char*>(&line) + PlaceOf(index).offset;
    if (PlaceOf(index).kind == Kind::kTauxTVA) {
        const TauxTVA record;
        WriteID(field, FindOrAdd(*this, mGroup->GetTVAs(), static_cast<const unsigned char*>(value), &record));
        return;
    }
    ORVResourceDataStructure::WriteField(field, Row(index).type, Row(index).size, value);
    if ((index != 54 && index != 55) || line.article != 0 || line.reference[0] == 0 || line.libelle[0] == 0)
        return;

    CPResourceSet& articles = mGroup->GetArticles();
    unsigned char reference[sizeof(ReferenceArticle)];
    const short count = static_cast<short>(articles.GetResourcesCount());
    for (short n = 1; n <= count; ++n) {
        const short id = articles.GetNthResource(n, false);
        if (CPStrEqual(ArticleReference(articles, id, reference), line.reference, false)) {
            line.article = id;
            return;
        }
    }
    Article article;
    CPStrCopy(line.reference, article.reference);
    article.pu = line.pu;
    article.tva = line.tauxTVA;
    unsigned char name[256];
    CPStrCopy(line.libelle, name);
    const short id = articles.GetUniqueID();
    articles.AddResource(id, name, &article, sizeof article, nullptr);
    line.article = id;
}
