/*
 * Presents selection masks and filters as numbered properties, converting between a caller's value
 * and one member of an ORVMaskRecord. A constant table gives each mask property after the name its
 * described type and size and the field or list that holds it. Reads fetch the mask through the
 * shared ORVMaskAccess; writes fetch it, change one member and store the whole mask, so an
 * accessor must be installed with ORVSetMaskAccess first. ORVFilterDataStructure adds a property
 * kept outside the mask: the filter's place in a hierarchy of filter sets.
 */
#include "app/properties/ORVSelectionDataStructure.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "app/properties/ORVMaskAccess.h"
#include "app/properties/ORVResourceDataStructure.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Property 1 is the name and the other 38 have rows in kMaskProperties. Index 40 exists for
// filters alone, and the mask code treats it as out of range.
constexpr short kMaskCount = 39;
constexpr short kFilterCount = 40;
constexpr short kFilterSetIndex = 40;
constexpr int kMaskNamesList = 379;
constexpr int kFilterSetNameList = 390;

enum class Form : unsigned char { kValue, kList, kMonths };

// The described place and the real one are kept apart: offset is only reported to callers, while
// member locates the data in memory. The two need not agree, since ORVMaskFields is not the
// described layout.
struct MaskProperty {
    unsigned int identifier;
    unsigned int type;
    int offset;  // in the stored layout, as described
    unsigned int size;
    Form form;
    std::size_t member;  // kValue: the field in ORVMaskFields; kList: the ORVMaskList
};

#define FIELD(name) offsetof(ORVMaskFields, name)

constexpr MaskProperty MaskValue(unsigned int identifier, unsigned int type, int offset, unsigned int size,
                                 std::size_t member)
{
    return {identifier, type, offset, size, Form::kValue, member};
}

constexpr MaskProperty List(unsigned int identifier, int offset, ORVMaskList list)
{
    return {identifier, kCPPStringProperty, offset, 256, Form::kList, static_cast<std::size_t>(list)};
}

// Properties 2 to 39. The cheque, piece and date bounds are described with
// the size of the mask's own fields (8, 13 and 33 bytes, as their places in
// the layout allow) so that every text the mask holds travels whole.
constexpr MaskProperty kMaskProperties[kMaskCount - 1] = {
    MaskValue('libM', kCPShortProperty, 0, 2, FIELD(libelleMode)),
    MaskValue('libO', kCPEnumProperty, 2, 1, FIELD(libelleListOp)),
    MaskValue('libl', kCPPStringProperty, 3, 256, FIELD(libelle)),
    MaskValue('mntM', kCPShortProperty, 260, 2, FIELD(montantMode)),
    MaskValue('mntT', kCPShortProperty, 262, 2, FIELD(montantSens)),
    MaskValue('mnt<', kCPNumProperty, 264, 8, FIELD(montant1)),
    MaskValue('mnt>', kCPNumProperty, 272, 8, FIELD(montant2)),
    MaskValue('datM', kCPShortProperty, 280, 2, FIELD(dateMode)),
    MaskValue('dat<', kCPPStringProperty, 282, 33, FIELD(date1)),
    MaskValue('dat>', kCPPStringProperty, 315, 33, FIELD(date2)),
    MaskValue('prev', kCPBoolProperty, 348, 1, FIELD(prevu)),
    MaskValue('enga', kCPBoolProperty, 349, 1, FIELD(engage)),
    MaskValue('poin', kCPBoolProperty, 350, 1, FIELD(pointe)),
    List('mode', 352, ORVMaskList::kModes),
    MaskValue('chqM', kCPShortProperty, 360, 2, FIELD(noChequeMode)),
    MaskValue('chq<', kCPPStringProperty, 362, 8, FIELD(noCheque1)),
    MaskValue('chq>', kCPPStringProperty, 370, 8, FIELD(noCheque2)),
    List('cate', 378, ORVMaskList::kCategories),
    List('affe', 386, ORVMaskList::kAffectations),
    {'mois', kCPPStringProperty, 394, 12, Form::kMonths, 0},
    MaskValue('daPM', kCPShortProperty, 434, 2, FIELD(datePointeMode)),
    MaskValue('daP<', kCPPStringProperty, 436, 33, FIELD(datePointe1)),
    MaskValue('daP>', kCPPStringProperty, 469, 33, FIELD(datePointe2)),
    MaskValue('relM', kCPShortProperty, 502, 2, FIELD(releveMode)),
    MaskValue('rel<', kCPPStringProperty, 504, 6, FIELD(releve1)),
    MaskValue('rel>', kCPPStringProperty, 510, 6, FIELD(releve2)),
    MaskValue('selM', kCPShortProperty, 516, 2, FIELD(selectionMode)),
    MaskValue('ssop', kCPBoolProperty, 518, 1, FIELD(sousOps)),
    MaskValue('pieM', kCPShortProperty, 520, 2, FIELD(noPieceMode)),
    MaskValue('pie<', kCPPStringProperty, 522, 13, FIELD(noPiece1)),
    MaskValue('pie>', kCPPStringProperty, 535, 13, FIELD(noPiece2)),
    List('tva ', 406, ORVMaskList::kTVAs),
    MaskValue('tvaM', kCPShortProperty, 414, 2, FIELD(tvaMode)),
    MaskValue('tvaT', kCPShortProperty, 416, 2, FIELD(tvaSens)),
    MaskValue('tva<', kCPNumProperty, 418, 8, FIELD(tva1)),
    MaskValue('tva>', kCPNumProperty, 426, 8, FIELD(tva2)),
    List('tier', 548, ORVMaskList::kTiers),
    List('affa', 556, ORVMaskList::kAffaires),
};

#undef FIELD

// offsetof needs a standard-layout type, and the byte copies made through FieldOf need a trivially
// copyable one.
static_assert(std::is_standard_layout_v<ORVMaskFields> && std::is_trivially_copyable_v<ORVMaskFields>);
// The table repeats these sizes as plain numbers, and ReadField and WriteField use them as bounds.
// Changing one of these fields stops the build here until the table is brought into line.
static_assert(sizeof(ORVMaskFields::noCheque1) == 8 && sizeof(ORVMaskFields::noPiece1) == 13);
static_assert(sizeof(ORVMaskFields::date1) == 33 && sizeof(ORVMaskFields::releve1) == 6);

// Each property's text fits the field it is written into.
constexpr bool FitsFields()
{
    for (const MaskProperty& p : kMaskProperties)
        if (p.form == Form::kValue && p.type == kCPPStringProperty && p.size > 256)
            return false;
    return true;
}
static_assert(FitsFields());

// Index 2 is row 0 and index 39 is row 37. The name has no row, so null does not by itself mean an
// unknown property.
const MaskProperty* PropertyOf(short index)
{
    if (index < 2 || index > kMaskCount)
        return nullptr;
    return &kMaskProperties[index - 2];
}

// Used for writes, which cannot go on without an accessor and throw. Reads call ORVGetMaskAccess
// themselves and do without.
ORVMaskAccess& RequireAccess()
{
    ORVMaskAccess* access = ORVGetMaskAccess();
    if (!access)
        throw CPException(static_cast<short>(1));
    return *access;
}

// Valid only for kValue rows: in a kList row, member is a list number and not a byte offset.
unsigned char* FieldOf(ORVMaskRecord& mask, const MaskProperty& property)
{
    return reinterpret_cast<unsigned char*>(&mask.fields) + property.member;
}

// Null until an accessor is installed. It is not owned, so whoever installs one must keep it alive
// while it is in use.
ORVMaskAccess* gMaskAccess = nullptr;

}  // namespace

// Returns the accessor being replaced so that a caller can restore it later. Null is accepted and
// removes the current one, after which mask writes throw.
ORVMaskAccess* ORVSetMaskAccess(ORVMaskAccess* access)
{
    ORVMaskAccess* previous = gMaskAccess;
    gMaskAccess = access;
    return previous;
}

ORVMaskAccess* ORVGetMaskAccess()
{
    return gMaskAccess;
}

ORVSelectionDataStructure::ORVSelectionDataStructure(CPResourceSet* masks, const ORVMaskSets& sets)
    : ORVSelectionDataStructure(kMaskCount, masks, sets)
{
}

// The count comes from the derived class, but the mask's own methods keep testing against
// kMaskCount, so a derived class must handle its extra properties before calling them.
ORVSelectionDataStructure::ORVSelectionDataStructure(short count, CPResourceSet* masks, const ORVMaskSets& sets)
    : CPResourceStructure(count, masks), mSets(sets)
{
}

unsigned char* ORVSelectionDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    if (index < 1 || index > kMaskCount)
        return CPStrClear(name);
    return CPStrGet(kMaskNamesList, index, name);
}

void ORVSelectionDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                                 unsigned int* size) const
{
    const MaskProperty* property = PropertyOf(index);
    if (!property) {
        CPResourceStructure::GetPropertyInfos(index, identifier, type, offset, size);
        return;
    }
    *identifier = property->identifier;
    *type = property->type;
    *offset = property->offset;
    *size = property->size;
}

void ORVSelectionDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset,
                                                   unsigned int* size) const
{
    unsigned int identifier = 0;
    // This call is virtual, so the filter set property of ORVFilterDataStructure gets its type and
    // size here too, and its offset is replaced by -1 like the others.
    GetPropertyInfos(index, &identifier, type, offset, size);
    *offset = -1;
}

CPResourceSet* ORVSelectionDataStructure::ListSet(int list) const
{
    switch (static_cast<ORVMaskList>(list)) {
        case ORVMaskList::kModes: return mSets.modes;
        case ORVMaskList::kCategories: return mSets.categories;
        case ORVMaskList::kAffectations: return mSets.affectations;
        case ORVMaskList::kTVAs: return mSets.tvas;
        case ORVMaskList::kTiers: return mSets.tiers;
        case ORVMaskList::kAffaires: return mSets.affaires;
    }
    return nullptr;
}

void ORVSelectionDataStructure::ReadList(const ORVMaskRecord& mask, int list, unsigned char* text) const
{
    CPStrClear(text);
    CPResourceSet* set = ListSet(list);
    if (!set)
        return;
    const std::vector<short>& ids = mask.lists[static_cast<std::size_t>(list)];
    std::string out;
    unsigned char name[256];
    // A pascal string counts at most 255 characters, so no further name is added once out has
    // reached that length. The last name added can still carry out past it.
    for (std::size_t n = 0; n < ids.size() && out.size() < 255; ++n) {
        if (ids[n] == 0 || !set->ResourceExists(ids[n]))
            continue;
        if (n > 0)
            out += ',';
        set->GetResourceName(ids[n], name);
        out.append(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    CPSetPascalBytes(text, out);
}

void ORVSelectionDataStructure::WriteList(ORVMaskRecord& mask, int list, const unsigned char* text) const
{
    // Without a set the names cannot be resolved, so the mask's list stays as it is.
    CPResourceSet* set = ListSet(list);
    if (!set)
        return;
    std::vector<short> ids;
    const std::string all(reinterpret_cast<const char*>(text + 1), text[0]);
    // For "A,,B" the pieces are "A", an empty one that is skipped, and "B"; start then becomes 5,
    // beyond the size of 4, and the loop ends. Testing with <= gives an empty text one pass, which
    // finds nothing.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        unsigned char piece[256];
        CPSetPascalBytes(piece, all.substr(start, end - start));
        // IDs keep the order of the text, and a name given twice is stored twice. Pieces are not
        // trimmed, so a blank after a comma is part of the name looked up.
        if (piece[0] != 0 && set->ResourceExists(piece))
            ids.push_back(set->GetResourceID(piece));
        start = end + 1;
    }
    // A text that names no record keeps the list the mask had.
    if (!ids.empty())
        mask.lists[static_cast<std::size_t>(list)] = std::move(ids);
}

void ORVSelectionDataStructure::GetProperty(void* record, short index, void* value) const
{
    // Handled before the accessor is looked up, so a mask's name can be read with none installed.
    if (index == 1) {
        CPResourceStructure::GetProperty(record, index, value);
        return;
    }
    const MaskProperty* property = PropertyOf(index);
    if (!property)
        return;
    ORVMaskAccess* access = ORVGetMaskAccess();
    // Without an accessor a text reads as empty, but a value of another type is left untouched, so
    // the caller sees whatever it held before.
    if (!access) {
        if (property->type == kCPPStringProperty)
            CPStrClear(static_cast<unsigned char*>(value));
        return;
    }
    ORVMaskRecord mask;
    access->ReadMask(*GetResourceSet(), ORVRecordID(record), &mask);
    switch (property->form) {
        case Form::kValue:
            ORVResourceDataStructure::ReadField(FieldOf(mask, *property), property->type, property->size, value);
            return;
        case Form::kList:
            ReadList(mask, static_cast<int>(property->member), static_cast<unsigned char*>(value));
            return;
        case Form::kMonths: {
            auto* text = static_cast<unsigned char*>(value);
            // The letters follow a length byte, 13 bytes in all. With only months 1 and 3 selected
            // the text is ONONNNNNNNNN.
            text[0] = 12;
            for (int m = 0; m < 12; ++m)
                text[m + 1] = mask.fields.mois[m] ? 'O' : 'N';
            return;
        }
    }
}

void ORVSelectionDataStructure::SetProperty(void* record, short index, void* value) const
{
    const short id = ORVRecordID(record);
    const MaskProperty* property = PropertyOf(index);
    // Checked before the accessor is required, so writing an unknown property is ignored rather
    // than throwing.
    if (index != 1 && !property)
        return;
    ORVMaskAccess& access = RequireAccess();
    ORVMaskRecord mask;
    // Read before the rename below and written after it, so a rename stores the same mask again.
    // Loading it whole also preserves the members that the write does not touch.
    access.ReadMask(*GetResourceSet(), id, &mask);
    if (index == 1) {
        CPResourceStructure::SetProperty(record, index, value);
    } else {
        switch (property->form) {
            case Form::kValue:
                ORVResourceDataStructure::WriteField(FieldOf(mask, *property), property->type, property->size, value);
                break;
            case Form::kList:
                WriteList(mask, static_cast<int>(property->member), static_cast<const unsigned char*>(value));
                break;
            case Form::kMonths: {
                const auto* text = static_cast<const unsigned char*>(value);
                // Months beyond the end of a short text are cleared: OO selects months 1 and 2 and
                // unselects the other ten. A small o counts as not selected.
                for (int m = 1; m <= 12; ++m)
                    mask.fields.mois[m - 1] = m <= text[0] && (text[m] == 'O' || text[m] == '1');
                break;
            }
        }
    }
    access.WriteMask(*GetResourceSet(), id, mask);
}

// ---------------------------------------------------------------------------
// Filters

ORVFilterDataStructure::ORVFilterDataStructure(CPResourceSet* filters, CPResourceSet* filterSets,
                                               const ORVMaskSets& sets)
    : ORVSelectionDataStructure(kFilterCount, filters, sets), mFilterSets(filterSets)
{
}

unsigned char* ORVFilterDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    if (index == kFilterSetIndex)
        return CPStrGet(kFilterSetNameList, 1, name);
    return ORVSelectionDataStructure::GetPropertyName(index, name);
}

void ORVFilterDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                              unsigned int* size) const
{
    // The offset of 0 reported below for the filter set is no position in the mask, since that
    // property is read from the hierarchy.
    if (index != kFilterSetIndex) {
        ORVSelectionDataStructure::GetPropertyInfos(index, identifier, type, offset, size);
        return;
    }
    *identifier = 'fset';
    *type = kCPPStringProperty;
    *offset = 0;
    *size = 256;
}

void ORVFilterDataStructure::GetProperty(void* record, short index, void* value) const
{
    if (index != kFilterSetIndex) {
        ORVSelectionDataStructure::GetProperty(record, index, value);
        return;
    }
    auto* text = static_cast<unsigned char*>(value);
    CPStrClear(text);
    short parent = 0;
    // The text stays empty when no hierarchy was supplied or GetSupResourceID finds no parent. No
    // mask is read, so this works without an accessor.
    if (mFilterSets && mFilterSets->GetSupResourceID(ORVRecordID(record), &parent))
        CPDataStructure::GetProperty(*mFilterSets, parent, text);
}

void ORVFilterDataStructure::SetProperty(void* record, short index, void* value) const
{
    // Taking this path also means that renaming a filter needs no mask accessor, unlike renaming
    // through the base class.
    if (index == 1) {
        // A rename alone: the filter's mask is not stored again.
        CPResourceStructure::SetProperty(record, index, value);
        return;
    }
    if (index != kFilterSetIndex) {
        ORVSelectionDataStructure::SetProperty(record, index, value);
        return;
    }
    const auto* name = static_cast<const unsigned char*>(value);
    // An empty name does not take a filter out of its set; it changes nothing.
    if (!mFilterSets || name[0] == 0)
        return;
    mFilterSets->CheckIndex();
    if (!mFilterSets->ResourceExists(name))
        return;
    const short filterSet = mFilterSets->GetResourceID(name);
    short from = 0;
    if (!mFilterSets->GetSubResourceIndex(ORVRecordID(record), &from))
        return;
    // Just after the filter set's own entry. A filter above it is taken out
    // first, which moves the filter set up one place.
    const short place = mFilterSets->GetResourceIndex(filterSet, true);
    // With the filter set at 5, a filter at 2 goes to 5, because the set drops to 4 once the
    // filter is out, and a filter at 8 goes to 6. A filter already in this set is moved too and
    // becomes its first.
    const short to = from < place ? place : static_cast<short>(place + 1);
    mFilterSets->MoveResourceTo(from, to);
}
