/*
 * Holds search conditions on business documents as an editable mask, converts them to and from a
 * selection block, and tests document headers against such a block. Writing appends criteria field
 * by field; reading walks them by property into a fresh mask that replaces the old one only at the
 * end. A test hands the block to ApplySelection, which calls back for a criterion with the header
 * and the group. Readers and tests share one position in the block, which must stand after a
 * parameter once it is dealt with. The mask owns its four id lists.
 */
#include "app/group/business/ORVFacturesSelMask.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "app/group/lists/ORVUserFacturesSelSet.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// A handle of the copy's own, or none for none.
Handle DuplicateList(Handle list)
{
    return list ? CPNewHandle(list) : nullptr;
}

}  // namespace

ORVFacturesSelMask::ORVFacturesSelMask() = default;

// The mask starts without lists, so the release inside the copy finds nothing to dispose of.
ORVFacturesSelMask::ORVFacturesSelMask(const ORVFacturesSelMask& source)
{
    CopySelectionMask(source);
}

ORVFacturesSelMask& ORVFacturesSelMask::operator=(const ORVFacturesSelMask& source)
{
    if (this != &source)
        CopySelectionMask(source);
    return *this;
}

ORVFacturesSelMask::~ORVFacturesSelMask()
{
    ReleaseLists();
}

void ORVFacturesSelMask::ReleaseLists()
{
    // Called by the destructor and by CopySelectionMask, which stores new handles in these four
    // fields before it returns. A list field added to the mask has to be named here as well as in
    // the copy.
    for (Handle* list : {&modes, &tiers, &affaires, &affectations})
        if (*list)
            CPDisposeHandle(*list);
}

void ORVFacturesSelMask::ISelectionMask()
{
    // A new mask holds the defaults and no list.
    CopySelectionMask(ORVFacturesSelMask());
}

// Makes a deep copy: the lists are duplicated, so two masks never hold the same handle and each
// can dispose of its own.
void ORVFacturesSelMask::CopySelectionMask(const ORVFacturesSelMask& source)
{
    if (this == &source)
        return;
    // The copies are made before the lists held go, so a failure leaves
    // the mask as it was.
    Handle copies[4] = {};
    try {
        copies[0] = DuplicateList(source.modes);
        copies[1] = DuplicateList(source.tiers);
        copies[2] = DuplicateList(source.affaires);
        copies[3] = DuplicateList(source.affectations);
    } catch (...) {
        // The array starts out null, so if the third duplication throws, the first two handles are
        // disposed of and the empty places are passed over.
        for (Handle& copy : copies)
            if (copy)
                CPDisposeHandle(copy);
        throw;
    }
    // The duplicates are ready, so the old lists can go. What follows only assigns fields and
    // hands the four copies over to this mask.
    ReleaseLists();
    version = source.version;
    dateDocument = source.dateDocument;
    noDocument = source.noDocument;
    spare = source.spare;
    libelleOperator = source.libelleOperator;
    std::memcpy(libelle, source.libelle, sizeof libelle);
    std::memcpy(etats, source.etats, sizeof etats);
    std::memcpy(etatsDevis, source.etatsDevis, sizeof etatsDevis);
    dateDevis = source.dateDevis;
    noDevis = source.noDevis;
    dateBL = source.dateBL;
    noBL = source.noBL;
    dateFacture = source.dateFacture;
    noFacture = source.noFacture;
    std::memcpy(reference, source.reference, sizeof reference);
    totalHT = source.totalHT;
    totalTTC = source.totalTTC;
    echeance = source.echeance;
    solde = source.solde;
    std::memcpy(soldee, source.soldee, sizeof soldee);
    relances = source.relances;
    std::memcpy(mois, source.mois, sizeof mois);
    modes = copies[0];
    tiers = copies[1];
    affaires = copies[2];
    affectations = copies[3];
}

// --- Mask to block and back -----------------------------------------------

namespace {

// Bounds of a date range are written cut to 31 characters, those of a
// number range to 12.
constexpr short kDateBoundLength = 31;
// A size in bytes with the length byte included, unlike the date bound above, which counts
// characters.
constexpr short kNumberFieldSize = 13;

// Owns a block being built until it is handed out.
class BlockOwner {
public:
    explicit BlockOwner(Handle block) : mBlock(block) {}
    ~BlockOwner()
    {
        if (mBlock)
            CPDisposeHandle(mBlock);
    }
    // Two owners of one handle would dispose of the same block twice, hence no copies.
    BlockOwner(const BlockOwner&) = delete;
    BlockOwner& operator=(const BlockOwner&) = delete;
    Handle Get() const { return mBlock; }
    // After this call the destructor finds a null handle, so the block outlives its owner and
    // belongs to the caller.
    Handle Release()
    {
        Handle block = mBlock;
        mBlock = nullptr;
        return block;
    }

private:
    Handle mBlock;
};

void CutText(const unsigned char* text, unsigned char* out, short length)
{
    CPStrCopy(text, out, length);
}

// Hands both bounds on as texts, whatever the mode. The cut is made on local copies, so the mask
// keeps its bounds whole.
void AddDates(Handle block, const CPDataEncoding& encoding, short id, const ORVFacturesSelDateRange& range)
{
    unsigned char first[256], second[256];
    CutText(range.first, first, kDateBoundLength);
    CutText(range.second, second, kDateBoundLength);
    AddDateRangeCriteria(block, encoding, kCPSelectionAnd, id, range.mode, first, second);
}

void AddNumbers(Handle block, const CPDataEncoding& encoding, short id, const ORVFacturesSelNumberRange& range)
{
    AddStringRangeCriteria(block, encoding, kCPSelectionAnd, id, range.mode, range.first, range.second,
                           kNumberFieldSize);
}

// A state group: one flag kept is "state equals it", two are "state
// differs from the third"; none kept is "state equals 0", which no document
// has, so that such a group selects nothing rather than everything.
void AddStates(Handle block, const CPDataEncoding& encoding, short id, const bool states[3])
{
    if (!states[0] && !states[1] && !states[2]) {
        const unsigned char none = 0;
        CPStackHandle param(NewSelectionParam(kORVSelectionEnum, &none, 1, encoding));
        CPStackHandle criteria(NewSelectionCriteria(kCPSelectionAnd, id, false,
                                                    CPSelectionComparator(kORVCompareEqual), param, encoding));
        AddCriteriaToSelection(block, encoding, criteria);
        return;
    }
    // With the flags for 1 and 3 set, the criterion says "differs from 2", which ReadStates turns
    // back into the same two flags.
    AddEtatFactureCriteria(block, encoding, id, states[0], states[1], states[2]);
}

void AddNames(Handle block, const CPDataEncoding& encoding, short id, CPResourceSet& set, Handle ids)
{
    // A null list means that the mask sets no condition on this property, so no criterion is
    // written for it.
    if (ids)
        AddResNameListCriteria(block, encoding, id, set, ids);
}

}  // namespace

// Writes the mask as a new block in `encoding`. On success `selection` receives a handle the
// caller must dispose of. If any step throws, the answer is false, `selection` is not written, and
// the owner disposes of the unfinished block.
bool ORVFacturesSelMask::ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                                ORVUserSetsOwner& group) const
{
    try {
        BlockOwner block(NewSelection(encoding));
        // The helpers append to the block through this copy of the handle while the owner keeps
        // its own for disposal.
        Handle h = block.Get();
        AddDates(h, encoding, kORVFacSelDate, dateDocument);
        AddNumbers(h, encoding, kORVFacSelNumero, noDocument);
        AddStringCriteria(h, encoding, kCPSelectionAnd, kORVFacSelLibelle, libelle, libelleOperator);
        AddStates(h, encoding, kORVFacSelEtat, etats);
        AddStates(h, encoding, kORVFacSelEtatDevis, etatsDevis);
        AddDates(h, encoding, kORVFacSelDateDevis, dateDevis);
        AddNumbers(h, encoding, kORVFacSelNoDevis, noDevis);
        AddDates(h, encoding, kORVFacSelDateBL, dateBL);
        AddNumbers(h, encoding, kORVFacSelNoBL, noBL);
        AddDates(h, encoding, kORVFacSelDateFacture, dateFacture);
        AddNumbers(h, encoding, kORVFacSelNoFacture, noFacture);
        // The mask keeps no operator for the reference, unlike the label: "any" is written here,
        // and ConvertSelectionToMask drops the operator it reads.
        unsigned char referenceText[256];
        CutText(reference, referenceText, short(sizeof reference - 1));
        AddStringCriteria(h, encoding, kCPSelectionAnd, kORVFacSelReference, referenceText, kCPSelectionListAny);
        for (auto [id, range] : {std::pair{kORVFacSelTotalHT, &totalHT}, std::pair{kORVFacSelTotalTTC, &totalTTC}})
            AddMontantRangeCriteria(h, encoding, kCPSelectionAnd, id, range->mode, range->minimum, range->maximum);
        AddDates(h, encoding, kORVFacSelEcheance, echeance);
        AddMontantRangeCriteria(h, encoding, kCPSelectionAnd, kORVFacSelSolde, solde.mode, solde.minimum,
                                solde.maximum);
        // The first flag stands for settled documents, the second for unsettled ones.
        AddBoolCriteria(h, encoding, kORVFacSelSoldee, soldee[0], soldee[1]);
        AddShortRangeCriteria(h, encoding, kCPSelectionAnd, kORVFacSelRelances, relances.mode, relances.minimum,
                              relances.maximum);
        AddMonthCriteria(h, encoding, kORVFacSelMois, mois);
        AddNames(h, encoding, kORVFacSelTiers, group.GetTiers(), tiers);
        AddNames(h, encoding, kORVFacSelAffaire, group.GetAffaires(), affaires);
        AddNames(h, encoding, kORVFacSelAffectation, group.GetAffectations(), affectations);
        // From here on the block is the caller's, so nothing that can throw may follow this
        // handover.
        AddNames(h, encoding, kORVFacSelMode, group.GetModes(), modes);
        *selection = block.Release();
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

void ReadDates(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
               ORVFacturesSelDateRange* range)
{
    // The mode and both bounds get neutral values first, so anything the reader does not fill in
    // stays "all" or empty. The full-size buffers take any text a length byte can describe before
    // it is cut to the range's field.
    unsigned char first[256] = {0};
    unsigned char second[256] = {0};
    range->mode = kORVChoiceAll;
    GetDateRangeCriteria(selection, encoding, criteria, position, &range->mode, first, second);
    CPStrCopy(first, range->first, short(sizeof range->first - 1));
    CPStrCopy(second, range->second, short(sizeof range->second - 1));
}

void ReadNumbers(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                 ORVFacturesSelNumberRange* range)
{
    range->first[0] = 0;
    range->second[0] = 0;
    range->mode = kORVChoiceAll;
    // The texts are read straight into the range, so kNumberFieldSize must not exceed the size of
    // either field.
    GetStringRangeCriteria(selection, encoding, criteria, position, &range->mode, kNumberFieldSize, range->first,
                           range->second);
}

void ReadAmounts(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                 ORVFacturesSelAmountRange* range)
{
    // The bounds are taken as raw bytes of the block and converted from its encoding only
    // afterwards, so neither may be used as a number before it is decoded.
    double lower = 0, upper = 0;
    range->mode = kORVChoiceAll;
    GetRangeCriteria(selection, encoding, criteria, position, &range->mode, kCPSelectionAmount, sizeof lower, &lower,
                     &upper);
    range->minimum = CPDecodeNumber(lower, encoding);
    range->maximum = CPDecodeNumber(upper, encoding);
}

void ReadStates(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                bool states[3])
{
    unsigned char value = 0;
    GetSelectionParamContent(selection, encoding, criteria.param, kORVSelectionEnum, &value, 1, position);
    const bool negate = criteria.negate != 0;
    // The value 2 gives the flags false, true, false; negated, it gives true, false, true. The
    // value 0, written for a group with no flag set, matches none of the three and so comes back
    // as three false flags.
    for (unsigned char k = 1; k <= 3; ++k)
        states[k - 1] = (value == k) != negate;
}

void ReplaceList(Handle* list, Handle read)
{
    // A block may hold two criteria on the same property. The later one wins, and the earlier list
    // is disposed of here rather than lost.
    if (*list)
        CPDisposeHandle(*list);
    *list = read;
}

}  // namespace

bool ORVFacturesSelMask::ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding,
                                                ORVUserSetsOwner& group)
{
    bool unused = false;
    // The whole block is checked before the walk, because the loop relies on its count and on the
    // parameter sizes it finds.
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    CPSelection header;
    int position = 0;
    if (!GetSelection(selection, encoding, &header, &position))
        return false;
    // Read into a fresh mask, so that a failure leaves this one as it was.
    ORVFacturesSelMask mask;
    try {
        for (int i = 0; i < header.count; ++i) {
            CPSelectionCriteria criteria;
            // Leaves the position at the start of the parameter, whose size is then known. With
            // the position at 40 and a parameter of 13 bytes, the next criterion starts at 53.
            GetSelectionCriteria(selection, encoding, &criteria, &position);
            // The block was checked whole: the next criterion starts there,
            // whatever the reader of this one took.
            const int end = position + static_cast<int>(criteria.param.size);
            switch (criteria.property) {
                case kORVFacSelDate: ReadDates(selection, encoding, criteria, &position, &mask.dateDocument); break;
                case kORVFacSelDateDevis: ReadDates(selection, encoding, criteria, &position, &mask.dateDevis); break;
                case kORVFacSelDateBL: ReadDates(selection, encoding, criteria, &position, &mask.dateBL); break;
                case kORVFacSelDateFacture:
                    ReadDates(selection, encoding, criteria, &position, &mask.dateFacture);
                    break;
                case kORVFacSelEcheance: ReadDates(selection, encoding, criteria, &position, &mask.echeance); break;
                case kORVFacSelNumero: ReadNumbers(selection, encoding, criteria, &position, &mask.noDocument); break;
                case kORVFacSelNoDevis: ReadNumbers(selection, encoding, criteria, &position, &mask.noDevis); break;
                case kORVFacSelNoBL: ReadNumbers(selection, encoding, criteria, &position, &mask.noBL); break;
                case kORVFacSelNoFacture:
                    ReadNumbers(selection, encoding, criteria, &position, &mask.noFacture);
                    break;
                case kORVFacSelLibelle: {
                    unsigned char text[256] = {0};
                    // The operator starts as the mask's own, so it stays the default if the reader
                    // sets none.
                    CPSelectionListOperator op = mask.libelleOperator;
                    GetStringCriteria(selection, encoding, criteria, &position, text, &op);
                    CPStrCopy(text, mask.libelle, short(sizeof mask.libelle - 1));
                    mask.libelleOperator = op;
                    break;
                }
                case kORVFacSelReference: {
                    unsigned char text[256] = {0};
                    CPSelectionListOperator op = kCPSelectionListAny;
                    GetStringCriteria(selection, encoding, criteria, &position, text, &op);
                    CPStrCopy(text, mask.reference, short(sizeof mask.reference - 1));
                    break;
                }
                case kORVFacSelEtat: ReadStates(selection, encoding, criteria, &position, mask.etats); break;
                case kORVFacSelEtatDevis: ReadStates(selection, encoding, criteria, &position, mask.etatsDevis); break;
                case kORVFacSelTotalHT: ReadAmounts(selection, encoding, criteria, &position, &mask.totalHT); break;
                case kORVFacSelTotalTTC: ReadAmounts(selection, encoding, criteria, &position, &mask.totalTTC); break;
                case kORVFacSelSolde: ReadAmounts(selection, encoding, criteria, &position, &mask.solde); break;
                case kORVFacSelSoldee: {
                    // One criterion can name only one side, so exactly one flag ends up set.
                    // Without any such criterion both keep the values of a fresh mask.
                    bool paid = true;
                    GetBoolCriteria(selection, encoding, criteria, &position, &paid);
                    mask.soldee[0] = paid;
                    mask.soldee[1] = !paid;
                    break;
                }
                case kORVFacSelRelances: {
                    // Read like the amounts, raw first and decoded afterwards, but as 16-bit
                    // numbers. The size given must match the type of the two variables.
                    short lower = 0, upper = 0;
                    mask.relances.mode = kORVChoiceAll;
                    GetRangeCriteria(selection, encoding, criteria, &position, &mask.relances.mode,
                                     kORVSelectionShort, sizeof lower, &lower, &upper);
                    mask.relances.minimum = CPDecodeNumber(lower, encoding);
                    mask.relances.maximum = CPDecodeNumber(upper, encoding);
                    break;
                }
                case kORVFacSelMois: GetMonthCriteria(selection, encoding, criteria, &position, mask.mois); break;
                case kORVFacSelTiers:
                    // The list is read before ReplaceList runs, so if the reading throws, the mask
                    // still owns its former list and disposes of it.
                    ReplaceList(&mask.tiers,
                                GetResNameListCriteria(selection, encoding, criteria, group.GetTiers(), &position));
                    break;
                case kORVFacSelAffaire:
                    ReplaceList(&mask.affaires,
                                GetResNameListCriteria(selection, encoding, criteria, group.GetAffaires(), &position));
                    break;
                case kORVFacSelMode:
                    ReplaceList(&mask.modes,
                                GetResNameListCriteria(selection, encoding, criteria, group.GetModes(), &position));
                    break;
                case kORVFacSelAffectation:
                    ReplaceList(&mask.affectations, GetResNameListCriteria(selection, encoding, criteria,
                                                                           group.GetAffectations(), &position));
                    break;
                // A property without a field in the mask is dropped: the walk goes on behind it,
                // and writing the mask again will not bring it back.
                default: break;
            }
            position = end;
        }
    } catch (...) {
        // A throw from any reader ends here, and the fresh mask disposes of the lists gathered so
        // far.
        return false;
    }
    // The lists are duplicated once more, and the fresh mask disposes of its own at the end. This
    // step is outside the try block: should it throw, the exception reaches the caller, with this
    // mask still as it was.
    CopySelectionMask(mask);
    return true;
}

// --- Other encodings ------------------------------------------------------

namespace {

// Names in one place the texts and 16-bit numbers that Encode, Decode and ByteSwap convert, so
// that the three cannot drift apart. A new field of either kind has to be added here. The bounds
// of the amount ranges and the id lists are not visited.
template <class Mask, class Text, class Number>
void ForEachConvertedField(Mask& m, Text&& text, Number&& number)
{
    for (ORVFacturesSelDateRange* range : {&m.dateDocument, &m.dateDevis, &m.dateBL, &m.dateFacture, &m.echeance}) {
        text(range->first, sizeof range->first);
        text(range->second, sizeof range->second);
        number(range->mode);
    }
    for (ORVFacturesSelNumberRange* range : {&m.noDocument, &m.noDevis, &m.noBL, &m.noFacture}) {
        text(range->first, sizeof range->first);
        text(range->second, sizeof range->second);
        number(range->mode);
    }
    text(m.libelle, sizeof m.libelle);
    text(m.reference, sizeof m.reference);
    // Each number must be visited only once: a second byte swap would undo the first.
    for (short* field : {&m.version, &m.spare, &m.totalHT.mode, &m.totalTTC.mode, &m.solde.mode, &m.relances.mode,
                         &m.relances.minimum, &m.relances.maximum})
        number(*field);
}

// The walk above, as an object the shared conversions call.
struct ConvertedFields {
    // A function template cannot be handed over as an argument before its types are fixed. An
    // object whose call operator is the template can, and the types are then settled at each call.
    template <class Mask, class Text, class Number>
    void operator()(Mask& m, Text&& text, Number&& number) const
    {
        ForEachConvertedField(m, text, number);
    }
};

}  // namespace

// Converts the mask in place. Its fields are then in `encoding` and need Decode with the same
// encoding before they are used as ordinary values again.
void ORVFacturesSelMask::Encode(const CPDataEncoding& encoding)
{
    ORVEncodeTextsAndShorts(*this, ConvertedFields{}, encoding);
}

void ORVFacturesSelMask::Decode(const CPDataEncoding& encoding)
{
    ORVDecodeTextsAndShorts(*this, ConvertedFields{}, encoding);
}

void ORVFacturesSelMask::ByteSwap()
{
    ORVByteSwapShorts(*this, ConvertedFields{});
}

// --- Test of a header -----------------------------------------------------

namespace {

// The set that names the records of criterion `id`, or null.
CPResourceSet* ListOf(ORVUserSetsOwner& group, short id)
{
    switch (id) {
        case kORVFacSelTiers: return &group.GetTiers();
        case kORVFacSelAffaire: return &group.GetAffaires();
        case kORVFacSelMode: return &group.GetModes();
        case kORVFacSelAffectation: return &group.GetAffectations();
        default: return nullptr;
    }
}

CPResID ReferenceOf(const FactureHeader& header, short id)
{
    switch (id) {
        case kORVFacSelTiers: return header.client;
        case kORVFacSelAffaire: return header.affaire;
        case kORVFacSelMode: return header.mode;
        // Holds sends only four properties here, so the default can only be the assignment. A
        // fifth kind of reference needs its own case, or it would be compared with the assignment.
        default: return header.affectation;
    }
}

bool DateHolds(CPDate value, Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
               int* position, unsigned char comparator)
{
    // A date may be stored as a date or as text. Any other type fails the condition, yet its bytes
    // are still skipped, because the walk would otherwise take the rest of the parameter for the
    // next criterion. The tests of texts, amounts and references keep the same rule.
    if (param.type != kCPSelectionDate && param.type != kCPSelectionText) {
        JumpSelectionParamContent(selection, encoding, param, position);
        return false;
    }
    const CPDate date = GetSelectionParamDate(selection, encoding, param, position);
    return ORVSelectionDateTest(value, date, comparator);
}

bool TextHolds(const unsigned char* value, Handle selection, const CPDataEncoding& encoding,
               const CPSelectionParam& param, int* position, unsigned char comparator)
{
    if (param.type != kCPSelectionText) {
        JumpSelectionParamContent(selection, encoding, param, position);
        return false;
    }
    unsigned char text[256] = {0};
    GetSelectionParamString(selection, encoding, param, text, sizeof text, position);
    return ORVSelectionStringTest(value, text, comparator);
}

bool AmountHolds(ORVUserSetsOwner& group, double value, Handle selection, const CPDataEncoding& encoding,
                 const CPSelectionParam& param, int* position, unsigned char comparator)
{
    if (param.type != kCPSelectionAmount && param.type != kCPSelectionCents) {
        JumpSelectionParamContent(selection, encoding, param, position);
        return false;
    }
    const double amount = GetSelectionParamMontant(selection, encoding, param, position);
    // A negative number of decimals is raised to 0 before it becomes unsigned, where -1 would turn
    // into 65535.
    const auto decimals = static_cast<unsigned short>(std::max<short>(group.GetDecimals(), 0));
    // The criterion's amount is rounded to the group's decimals before the comparison: with two
    // decimals, 19.999 is compared as 20.00.
    return ORVSelectionRoundedNumTest(value, CPArrondi(amount, decimals), comparator);
}

// A 16-bit number of `type`; false when the parameter is of another type.
bool ReadShort(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
               CPSelectionParamType type, int* position, short* value)
{
    // The type is only noted here. The content is asked for in either case so that the position
    // can move on, which means that callers must look at the answer before they use `value`.
    const bool typed = param.type == type && param.size >= sizeof *value;
    short raw = 0;
    GetSelectionParamContent(selection, encoding, param, type, &raw, sizeof raw, position);
    *value = CPDecodeNumber(raw, encoding);
    return typed;
}

bool ByteEquals(unsigned char value, Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                CPSelectionParamType type, int* position)
{
    // There is no comparator here: the byte is either equal or not. "Differs" is expressed by the
    // criterion's negation, which IsValidFactureCriteria applies afterwards.
    const bool typed = param.type == type && param.size >= 1;
    unsigned char read = 0;
    GetSelectionParamContent(selection, encoding, param, type, &read, 1, position);
    return typed && read == value;
}

bool ReferenceHolds(ORVUserSetsOwner& group, const FactureHeader& header, short id, Handle selection,
                    const CPDataEncoding& encoding, const CPSelectionParam& param, int* position,
                    unsigned char comparator)
{
    const CPResID reference = ReferenceOf(header, id);
    // A criterion may give its record by id or by name. An id must be equal, and the comparator is
    // not consulted; a name is compared through the comparator with the one the group holds now.
    if (param.type == kORVSelectionResID) {
        short wanted = 0;
        return ReadShort(selection, encoding, param, kORVSelectionResID, position, &wanted) && reference == wanted;
    }
    if (param.type != kCPSelectionText) {
        JumpSelectionParamContent(selection, encoding, param, position);
        return false;
    }
    unsigned char wanted[256] = {0};
    GetSelectionParamString(selection, encoding, param, wanted, sizeof wanted, position);
    // An empty name stands for "no record", so it holds exactly for documents whose reference is
    // 0, whatever the comparator.
    if (wanted[0] == 0)
        return reference == 0;
    CPResourceSet* set = ListOf(group, id);
    // A document without a reference, or with one to a record gone from the group, has no name to
    // compare and fails any name asked for.
    if (reference == 0 || set == nullptr || !set->ResourceExists(reference))
        return false;
    unsigned char name[256];
    set->GetResourceName(reference, name);
    return ORVSelectionStringTest(name, wanted, comparator);
}

// Tests one criterion before its negation: the property selects the header's field and the helper
// for that kind of value. The position comes in at the start of the parameter, so a new case must
// read or skip the parameter before it returns.
bool Holds(ORVUserSetsOwner& group, const FactureHeader& header, Handle selection, const CPDataEncoding& encoding,
           short id, unsigned char comparator, const CPSelectionParam& param, int* position)
{
    switch (id) {
        // GetDate answers the date that goes with the document's kind, while the next three cases
        // each look at one fixed date field. The numbers below are split in the same way between
        // GetNumero and three fields.
        case kORVFacSelDate: return DateHolds(header.GetDate(), selection, encoding, param, position, comparator);
        case kORVFacSelDateDevis:
            return DateHolds(header.date_devis, selection, encoding, param, position, comparator);
        case kORVFacSelDateBL: return DateHolds(header.date_bl, selection, encoding, param, position, comparator);
        case kORVFacSelDateFacture: return DateHolds(header.date, selection, encoding, param, position, comparator);
        case kORVFacSelEcheance: return DateHolds(header.echeance, selection, encoding, param, position, comparator);
        case kORVFacSelNumero: {
            unsigned char numero[256] = {0};
            header.GetNumero(numero);
            return TextHolds(numero, selection, encoding, param, position, comparator);
        }
        case kORVFacSelLibelle: return TextHolds(header.libelle, selection, encoding, param, position, comparator);
        case kORVFacSelNoDevis: return TextHolds(header.no_devis, selection, encoding, param, position, comparator);
        case kORVFacSelNoBL: return TextHolds(header.no_bl, selection, encoding, param, position, comparator);
        case kORVFacSelNoFacture: return TextHolds(header.numero, selection, encoding, param, position, comparator);
        case kORVFacSelReference:
            return TextHolds(header.reference, selection, encoding, param, position, comparator);
        case kORVFacSelTotalHT:
            return AmountHolds(group, header.total_ht, selection, encoding, param, position, comparator);
        case kORVFacSelTotalTTC:
            return AmountHolds(group, header.total_ttc, selection, encoding, param, position, comparator);
        case kORVFacSelSolde:
            return AmountHolds(group, header.solde, selection, encoding, param, position, comparator);
        case kORVFacSelEtat:
            return ByteEquals(static_cast<unsigned char>(header.etat), selection, encoding, param, kORVSelectionEnum,
                              position);
        case kORVFacSelEtatDevis:
            return ByteEquals(static_cast<unsigned char>(header.etatDevis), selection, encoding, param,
                              kORVSelectionEnum, position);
        case kORVFacSelSoldee:
            // The comparison is made on bytes, so the flag is first brought to 1 or 0.
            return ByteEquals(header.soldee ? 1 : 0, selection, encoding, param, kORVSelectionBool, position);
        case kORVFacSelRelances: {
            short count = 0;
            // The order matters: the count is compared only once the read has confirmed its type.
            return ReadShort(selection, encoding, param, kORVSelectionShort, position, &count) &&
                   ORVSelectionLongTest(header.relances, count, comparator);
        }
        case kORVFacSelMois: {
            short month = 0;
            // As with ids, equality is the only test here, and the comparator is left aside.
            return ReadShort(selection, encoding, param, kORVSelectionShort, position, &month) &&
                   header.mois == month;
        }
        case kORVFacSelTiers:
        case kORVFacSelAffaire:
        case kORVFacSelMode:
        case kORVFacSelAffectation:
            return ReferenceHolds(group, header, id, selection, encoding, param, position, comparator);
        // An unknown property holds, so under "and" such a criterion excludes no document and the
        // others decide.
        default: JumpSelectionParamContent(selection, encoding, param, position); return true;
    }
}

// Carries the group through the untyped context pointer of ApplySelection. It lives on the stack
// of FactureIsSelected, so it is valid only during that call.
struct TestContext {
    ORVUserSetsOwner* group;
};

// Gives the untyped pointers their types back. `object` must be a FactureHeader and `context` a
// TestContext, as FactureIsSelected passes them; the casts cannot check this.
bool FactureCallback(void* object, void* context, Handle selection, const CPDataEncoding& encoding, short property,
                     unsigned char flag, CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    return IsValidFactureCriteria(*static_cast<TestContext*>(context)->group,
                                  *static_cast<const FactureHeader*>(object), selection, encoding, property, flag,
                                  comparator, param, offset);
}

}  // namespace

bool IsValidFactureCriteria(ORVUserSetsOwner& group, const FactureHeader& header, Handle selection,
                            const CPDataEncoding& encoding, short id, unsigned char negate,
                            CPSelectionComparator comparator, CPSelectionParam* param, int* position)
{
    // The two ids must stay the lowest and the highest of the known properties. One outside this
    // range could be tested in Holds, but its negation would be ignored.
    const bool known = id >= kORVFacSelDate && id <= kORVFacSelEtatDevis;
    const bool result = Holds(group, header, selection, encoding, id, comparator, *param, position);
    // For a document in state 3, the criterion "not 2" first fails in ByteEquals and then holds
    // once reversed. The same reversal applies to a parameter of the wrong type: it fails in
    // Holds, so its negated criterion holds.
    return known && negate ? !result : result;
}

bool FactureIsSelected(ORVUserSetsOwner& group, const FactureHeader& header, Handle selection,
                       const CPDataEncoding& encoding)
{
    bool unused = false;
    // A null block or one that does not pass the check selects nothing, rather than everything.
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    CPSelection blockHeader;
    // GetSelection moves the offset past the block's header, and ApplySelection starts from there.
    int offset = 0;
    if (!GetSelection(selection, encoding, &blockHeader, &offset))
        return false;
    TestContext context{&group};
    try {
        // The callback's signature takes a plain pointer, so const is cast away here.
        // FactureCallback puts it back before the header is used, so the header is not modified.
        return ApplySelection(const_cast<FactureHeader*>(&header), &context, selection, encoding, blockHeader, offset,
                              &FactureCallback);
    } catch (const CPException&) {
        // A block checked whole that still cannot be read selects nothing.
        return false;
    }
}

// --- The saved selections' converter --------------------------------------

namespace {

// Gives the saved selections access to the mask's own conversions through an interface. It keeps
// no state, so one object can serve any number of callers.
class MaskConverter : public ORVFacturesSelConverter {
public:
    std::shared_ptr<ORVFacturesSelMask> NewMask() override { return std::make_shared<ORVFacturesSelMask>(); }
    bool MaskToSelection(const ORVFacturesSelMask& mask, const CPDataEncoding& encoding, ORVUserSetsOwner& group,
                         Handle* selection) override
    {
        return mask.ConvertMaskToSelection(selection, encoding, group);
    }
    bool SelectionToMask(Handle selection, const CPDataEncoding& encoding, ORVUserSetsOwner& group,
                         ORVFacturesSelMask* mask) override
    {
        // The answer is the mask's own: when it is false, `mask` still has its previous content.
        return mask->ConvertSelectionToMask(selection, encoding, group);
    }
};

}  // namespace

ORVFacturesSelConverter& ORVTheFacturesSelConverter()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference but must not delete the object.
    static MaskConverter converter;
    return converter;
}
