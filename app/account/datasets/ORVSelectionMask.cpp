/*
 * Converts the mask of search criteria to and from a stored selection block, and decides whether
 * operations and split lines meet such a block. A block is tested in one of two ways: directly,
 * where ApplySelection calls back for each parameter and reads it again at each test, or prepared,
 * where PrepareSelection reads the parameters once and Evaluate walks them. Both ways go through
 * ReadBound, OperationMeets and SousOperationMeets, so a change to the meaning of a test belongs
 * there, and the shortcuts of the prepared form must keep giving the same answers. Renaming builds
 * a changed copy of a block and puts it back only when a name was replaced. Functions that take a
 * whole block check it with IsValidSelection before they walk it.
 */
#include "app/account/datasets/ORVSelectionMask.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Date bounds are written in fields of this size (at most 31 characters).
constexpr short kDateFieldSize = 32;
// As above, the sizes count the length byte, so these fields hold at most 12, 7 and 5 characters.
// ConvertSelectionToMask also gives them to GetStringRangeCriteria as the room in the mask's own
// arrays, so a size may not grow beyond its array.
constexpr short kNoPieceFieldSize = 13;
constexpr short kNoChequeFieldSize = 8;
constexpr short kReleveFieldSize = 6;

// Owns a handle until it is released to the caller.
class HandleOwner {
public:
    explicit HandleOwner(Handle h) : mHandle(h) {}
    ~HandleOwner()
    {
        // After Release the handle is null and nothing is disposed; if an exception comes before
        // Release, the half-built block is freed here.
        if (mHandle)
            CPDisposeHandle(mHandle);
    }
    // Two owners of one handle would dispose it twice, hence no copies.
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;
    Handle Get() const { return mHandle; }
    // The caller becomes responsible for disposing the handle; a second call answers null.
    Handle Release() { return std::exchange(mHandle, nullptr); }

private:
    Handle mHandle;
};

void CopyText(const unsigned char* text, unsigned char* field, std::size_t size)
{
    // A text too long for the field is cut, not refused: 40 characters into a field of 32 bytes
    // keep the first 31, and the length byte says 31. The size must be at least 1, or the
    // subtraction wraps round.
    const std::size_t length = std::min<std::size_t>(text[0], size - 1);
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, text + 1, length);
}

template <std::size_t N>
void CopyText(const unsigned char* text, unsigned char (&field)[N])
{
    CopyText(text, field, N);
}

std::string NameString(const unsigned char* name)
{
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// A text parameter: the length byte and the characters in the block's set.
Handle NewTextParam(const unsigned char* text, const CPDataEncoding& encoding)
{
    // The conversion works in place, so it is done on a copy and the caller's text stays in native
    // form. A text of 255 characters with its length byte just fills the buffer. The size given to
    // the parameter is taken from the converted length byte, not from the one before the
    // conversion.
    unsigned char converted[256];
    std::memcpy(converted, text, std::size_t(text[0]) + 1);
    CPEncodeString(converted, encoding);
    return NewSelectionParam(kCPSelectionText, converted, unsigned(converted[0]) + 1, encoding);
}

void AppendCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject, bool negate,
                    CPSelectionComparator comparator, Handle param)
{
    // The last step for AddNameList and for RenamedSelection: a parameter already built is wrapped
    // in a criterion, which is then added to the block. The caller keeps ownership of the
    // parameter and the wrapping criterion is released on return.
    CPStackHandle criteria(NewSelectionCriteria(op, subject, negate, comparator, param, encoding));
    AddCriteriaToSelection(block, encoding, criteria);
}

// The records of a list by name, as AddResNameListCriteria writes them,
// followed by the names a stored selection gave that the set lacks.
void AddNameList(Handle block, const CPDataEncoding& encoding, short subject, CPResourceSet& set,
                 const ORVSelectionList& list)
{
    // Without unresolved names the list of IDs says everything, and the shared writer is used as
    // it is.
    if (list.unresolvedNames.empty()) {
        AddResNameListCriteria(block, encoding, subject, set, list.GetHandle());
        return;
    }
    std::vector<std::string> names;
    for (short id : list.GetIds()) {
        if (id == 0) {
            // ID 0 stands for "no record" and is written as an empty name, which ReferenceMeets
            // reads back as a reference of 0.
            names.emplace_back();
        } else if (set.ResourceExists(id)) {
            // An ID that the set no longer holds has no name to write and is left out.
            unsigned char name[256];
            set.GetResourceName(id, name);
            names.push_back(NameString(name));
        }
    }
    // Thanks to this a name missing from the set survives a round trip. If a block names "Food"
    // and "Travel" and the set holds only "Food", reading gives one ID and the unresolved
    // "Travel", and writing puts both names back.
    names.insert(names.end(), list.unresolvedNames.begin(), list.unresolvedNames.end());
    auto textParam = [&](const std::string& name) {
        unsigned char text[256];
        // The length must fit in one byte, so a longer name is cut at 255 characters, which also
        // keeps the copy within the buffer.
        text[0] = static_cast<unsigned char>(std::min<std::size_t>(name.size(), 255));
        std::memcpy(text + 1, name.data(), text[0]);
        return NewTextParam(text, encoding);
    };
    // A single name is written as a plain text rather than as a list of one. The vector cannot be
    // empty here, since at least one unresolved name was appended.
    if (names.size() == 1) {
        CPStackHandle param(textParam(names.front()));
        AppendCriteria(block, encoding, kCPSelectionAnd, subject, false, CPSelectionComparator(kORVCompareEqual),
                       param);
        return;
    }
    // "Any" with "equal" means that the reference is one of the names. Together with the absence
    // of negation, it is the form for which PrepareNames can build its lookup table.
    CPStackHandle listParam(NewSelectionList(kCPSelectionListAny, encoding));
    for (const std::string& name : names) {
        CPStackHandle item(textParam(name));
        AddSelectionParamToList(listParam, encoding, item);
    }
    AppendCriteria(block, encoding, kCPSelectionAnd, subject, false, CPSelectionComparator(kORVCompareEqual),
                   listParam);
}

// The names of a list criterion (a text or a list of items) that `set`
// does not hold; empty names stand for "no record" and are always known.
std::vector<std::string> UnresolvedNames(Handle block, const CPDataEncoding& encoding,
                                         const CPSelectionCriteria& criteria, int position, CPResourceSet& set)
{
    std::vector<std::string> names;
    // Each item moves `at` past its content, whether it is read or skipped; otherwise the next
    // header of the list would be read from the middle of this item.
    auto item = [&](const CPSelectionParam& param, int* at) {
        if (param.type != kCPSelectionText) {
            JumpSelectionParamContent(block, encoding, param, at);
            return;
        }
        unsigned char name[256];
        GetSelectionParamString(block, encoding, param, name, sizeof name, at);
        if (name[0] != 0 && !set.ResourceExists(name))
            names.push_back(NameString(name));
    };
    if (criteria.param.type == kCPSelectionText) {
        // Here `position` is this function's own copy. The caller's position does not move, which
        // lets ConvertSelectionToMask read the same content a second time for the IDs.
        item(criteria.param, &position);
    } else if (criteria.param.type == kCPSelectionList) {
        CPSelectionListHeader list;
        GetSelectionListHeader(block, encoding, &list, &position);
        for (int i = 0; i < list.count; ++i) {
            CPSelectionParam param;
            GetSelectionParam(block, encoding, &param, &position);
            item(param, &position);
        }
    }
    return names;
}

bool ReadsAsDate(const unsigned char* text, CPDate* date)
{
    // An empty text is no date, and `*date` is only written for a text that passed the validity
    // test.
    return text[0] != 0 && CPIsValidDateStr(text) && CPStrToDate(text, date, false);
}

// Both texts valid dates: two date bounds; otherwise both texts, evaluated
// whenever the selection is applied.
void AddDateCriteria(Handle block, const CPDataEncoding& encoding, short subject, short mode,
                     const unsigned char* first, const unsigned char* second)
{
    CPDate lower = 0;
    CPDate upper = 0;
    // The two bounds are never mixed: if one is a formula or is empty, both are stored as texts,
    // even when the other is a plain date. DateMeets then evaluates a text at each test, whereas a
    // stored date is compared as it is.
    if (ReadsAsDate(first, &lower) && ReadsAsDate(second, &upper))
        AddDateRangeCriteria(block, encoding, kCPSelectionAnd, subject, mode, lower, upper);
    else
        AddStringRangeCriteria(block, encoding, kCPSelectionAnd, subject, mode, first, second, kDateFieldSize);
}

// An amount criterion read back into the mask's mode, direction and signed
// bounds, as the mask's writing produced them. Where two settings write the
// same criterion, the one that holds expenses negative and receipts
// positive is chosen; it writes the same bytes again.
void ReadMontant(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                 ORVSelectionMask& mask)
{
    short mode = kORVChoiceAll;
    short direction = kORVDirectionAny;
    double a = 0;
    double b = 0;
    GetAbsMontantCriteria(block, encoding, criteria, position, &mode, &direction, &a, &b);
    // The direction just read is dropped and worked out again below from the signs of the bounds.
    // A criterion on the absolute amount skips that part and keeps "any".
    direction = kORVDirectionAny;
    if (criteria.property == kORVSubjectMontant) {
        switch (mode) {
            case kORVChoiceEqual:
            // The sign alone tells the direction: equal to -50 becomes expenses with -50 kept as
            // the bound, equal to 50 becomes receipts. An amount of 0 counts as receipts.
            case kORVChoiceDifferent: direction = a < 0 ? kORVDirectionExpenses : kORVDirectionReceipts; break;
            case kORVChoiceAtLeast:
                // Receipts from 0 are receipts with no bound; a bound below 0
                // is only written by "either".
                if (a >= 0)
                    direction = kORVDirectionReceipts;
                // At least 100 stays a bound of 100 on receipts, while at least 0 turns into
                // receipts without any bound. For a bound of -5 neither test applies and the
                // direction stays "any".
                if (a == 0)
                    mode = kORVChoiceAll;
                break;
            case kORVChoiceAtMost:
                // At most a: expenses of at least -a; at most 0: every expense.
                direction = kORVDirectionExpenses;
                // The comparison turns round because expenses are negative: at most -30 on the
                // signed amount is an expense of at least 30, and the mask keeps -30.
                mode = a == 0 ? kORVChoiceAll : kORVChoiceAtLeast;
                break;
            case kORVChoiceBetween:
            case kORVChoiceNotBetween:
                // The order of these tests matters, as a range with one end at 0 also fits the
                // broader tests below. From -80 to 0 is an expense of at most 80, kept as -80;
                // from 0 to 80 is a receipt of at most 80. From -80 to -20 remains a range of
                // expenses, and from -20 to 50 keeps the direction "any".
                if (mode == kORVChoiceBetween && a < 0 && b == 0) {
                    mode = kORVChoiceAtMost;
                    direction = kORVDirectionExpenses;
                } else if (mode == kORVChoiceBetween && a == 0 && b > 0) {
                    mode = kORVChoiceAtMost;
                    direction = kORVDirectionReceipts;
                    // The lower end, 0, is implied by the mode, so the upper end moves into the
                    // first bound, the only one that "at most" uses.
                    a = b;
                    b = 0;
                } else if (a <= 0 && b <= 0) {
                    direction = kORVDirectionExpenses;
                } else if (a >= 0 && b >= 0) {
                    direction = kORVDirectionReceipts;
                }
                break;
            default: break;
        }
        // These modes use one bound at most. Clearing the second one, and below the first one when
        // there is no bound at all, keeps leftovers of the reading out of the mask.
        if (mode == kORVChoiceAll || mode == kORVChoiceAtMost || mode == kORVChoiceAtLeast || mode == kORVChoiceEqual ||
            mode == kORVChoiceDifferent)
            b = 0;
        if (mode == kORVChoiceAll)
            a = 0;
    }
    // The mask is only written once everything has been read, so an exception from the reading
    // above leaves these four fields as they were.
    mask.montantMode = mode;
    mask.montantSens = direction;
    mask.montant1 = a;
    mask.montant2 = b;
}

}  // namespace

// --- ORVSelectionList -----------------------------------------------------

ORVSelectionList::ORVSelectionList(const ORVSelectionList& other)
    : unresolvedNames(other.unresolvedNames), mIds(other.mIds ? CPNewHandle(other.mIds) : nullptr)
{
}

ORVSelectionList& ORVSelectionList::operator=(const ORVSelectionList& other)
{
    if (this != &other) {
        // The copy is made before Adopt disposes of the old handle, so that an exception while
        // copying leaves this list intact.
        Handle copy = other.mIds ? CPNewHandle(other.mIds) : nullptr;
        Adopt(copy);
        unresolvedNames = other.unresolvedNames;
    }
    return *this;
}

ORVSelectionList::~ORVSelectionList()
{
    if (mIds)
        CPDisposeHandle(mIds);
}

void ORVSelectionList::Adopt(Handle ids)
{
    // Takes ownership of `ids`, null included, and frees the handle held until now. It must not be
    // given the handle the list already holds, which would be disposed of and then kept.
    if (mIds)
        CPDisposeHandle(mIds);
    mIds = ids;
}

std::vector<short> ORVSelectionList::GetIds() const
{
    std::vector<short> ids;
    // No handle and an empty list are the same thing; SetIds relies on it by storing null for an
    // empty list.
    if (!mIds)
        return ids;
    CPArray_T<short> array;
    array.LoadFromHandle(mIds);
    // The array counts its items from 1 to GetNumItems, not from 0.
    for (unsigned int i = 1; i <= array.GetNumItems(); ++i)
        ids.push_back(*static_cast<const short*>(array.ItemAddress(i)));
    return ids;
}

void ORVSelectionList::SetIds(const std::vector<short>& ids)
{
    if (ids.empty()) {
        Adopt(nullptr);
        return;
    }
    CPArray_T<short> array;
    for (short id : ids)
        array.AddItem(id);
    // The array is written into a new handle, which passes to this list through Adopt. GetIds
    // loads the same layout back, so saving and loading must change together.
    Handle saved = nullptr;
    array.SaveToHandle(&saved, kCPArrayLongCount);
    Adopt(saved);
}

void ORVSelectionList::Clear()
{
    // Both halves have to go: AddNameList writes the unresolved names even when no ID is left, so
    // a list cleared of its IDs alone would still give a criterion.
    Adopt(nullptr);
    unresolvedNames.clear();
}

// --- ORVSelectionMask -----------------------------------------------------

ORVSelectionMask::ORVSelectionMask() = default;

// Assigning a default mask also releases the ID handles held by the lists, through
// ORVSelectionList's assignment.
void ORVSelectionMask::ISelectionMask()
{
    *this = ORVSelectionMask();
}

bool ORVSelectionMask::ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                              CPResourceSet& categorieSet, CPResourceSet& affectationSet,
                                              CPResourceSet& modeSet, CPResourceSet& tiersSet,
                                              CPResourceSet& affaireSet, CPResourceSet& tvaSet) const
{
    // Deals and VAT rates are not among the mask's criteria.
    static_cast<void>(affaireSet);
    static_cast<void>(tvaSet);

    // The block belongs to the owner until all the criteria are in, so an exception from any step
    // frees it and leaves `*selection` untouched. On success the caller receives a new handle to
    // dispose of; whatever `*selection` held before is overwritten, not freed.
    HandleOwner block(NewSelection(encoding));
    Handle h = block.Get();
    AddStatusOpCriteria(h, encoding, kORVSelStatus, prevu, engage, pointe);
    AddMontantAsCompCriteria(h, encoding, kORVSelAbsMontant, kORVSelMontant, montantMode, montantSens, montant1,
                             montant2);
    AddDateCriteria(h, encoding, kORVSelDate, dateMode, date1, date2);
    AddNameList(h, encoding, kORVSelCategorie, categorieSet, categories);
    AddNameList(h, encoding, kORVSelAffectation, affectationSet, affectations);
    AddNameList(h, encoding, kORVSelMode, modeSet, modes);
    AddStringRangeCriteria(h, encoding, kCPSelectionAnd, kORVSelNoPiece, noPieceMode, noPiece1, noPiece2,
                           kNoPieceFieldSize);
    AddNameList(h, encoding, kORVSelTiers, tiersSet, tiers);
    AddMonthCriteria(h, encoding, kORVSelMois, mois);
    AddStringRangeCriteria(h, encoding, kCPSelectionAnd, kORVSelNoCheque, noChequeMode, noCheque1, noCheque2,
                           kNoChequeFieldSize);
    AddDateCriteria(h, encoding, kORVSelDatePointe, datePointeMode, datePointe1, datePointe2);
    AddStringRangeCriteria(h, encoding, kCPSelectionAnd, kORVSelReleve, releveMode, releve1, releve2, kReleveFieldSize);
    AddStringCriteria(h, encoding, kCPSelectionAnd, kORVSelLibelle, libelle, CPSelectionListOperator(libelleListOp));

    // The header is read back to learn whether anything was written, since settings that restrict
    // nothing may add no criterion. The split-line criterion only goes with others: a mask that
    // asks for nothing but split lines gives an empty block, and an empty block selects every
    // record.
    CPSelection header;
    int offset = 0;
    GetSelection(h, encoding, &header, &offset);
    if (header.count > 0 && sousOps)
        AddSousOpCriteria(h, encoding, true);
    *selection = block.Release();
    return true;
}

bool ORVSelectionMask::ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                              const ORVCompteInterface& compte) const
{
    // The account's sets turn the mask's IDs into names here. The criteria on references are
    // written by name, so the block can be read back against sets in which the same names have
    // other IDs.
    return ConvertMaskToSelection(selection, encoding, compte.GetCategories(), compte.GetAffectations(),
                                  compte.GetModes(), compte.GetTiers(), compte.GetAffaires(), compte.GetTVAs());
}

bool ORVSelectionMask::ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding,
                                              const ORVUserDocumentInterface& group) const
{
    return ConvertMaskToSelection(selection, encoding, group.GetCategories(), group.GetAffectations(), group.GetModes(),
                                  group.GetTiers(), group.GetAffaires(), group.GetTVAs());
}

bool ORVSelectionMask::ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding,
                                              CPResourceSet& categorieSet, CPResourceSet& affectationSet,
                                              CPResourceSet& modeSet, CPResourceSet& tiersSet,
                                              CPResourceSet& affaireSet, CPResourceSet& tvaSet)
{
    static_cast<void>(affaireSet);
    static_cast<void>(tvaSet);

    // A null or malformed block, or one whose header cannot be read, answers false before anything
    // of this mask is touched.
    bool unused = false;
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    CPSelection header;
    int position = 0;
    if (!GetSelection(selection, encoding, &header, &position))
        return false;

    // Read into a fresh mask, so that a failure leaves this one as it was.
    ORVSelectionMask mask;
    try {
        for (int i = 0; i < header.count; ++i) {
            CPSelectionCriteria criteria;
            GetSelectionCriteria(selection, encoding, &criteria, &position);
            // The end is worked out from the size in the parameter's header, before any content is
            // read. Each turn then goes on from there, whatever the case below consumed, so
            // subjects without a field in the mask are passed over without losing the place.
            const int end = position + int(criteria.param.size);
            auto list = [&](ORVSelectionList& into, CPResourceSet& set) {
                // The order counts: UnresolvedNames works on a copy of the position, and only the
                // second call moves the real one. The other way round, the names would be looked
                // for after the end of the content.
                into.unresolvedNames = UnresolvedNames(selection, encoding, criteria, position, set);
                into.Adopt(GetResNameListCriteria(selection, encoding, criteria, set, &position));
            };
            auto dates = [&](short* mode, unsigned char* first, unsigned char* second, std::size_t size) {
                // Bounds are read into full-size buffers and then cut to the mask's fields by
                // CopyText, so a long text cannot run over the field. The zeroed buffers give
                // empty texts if nothing is written to them.
                unsigned char lower[256] = {0};
                unsigned char upper[256] = {0};
                *mode = kORVChoiceAll;
                GetDateRangeCriteria(selection, encoding, criteria, &position, mode, lower, upper);
                CopyText(lower, first, size);
                CopyText(upper, second, size);
            };
            auto texts = [&](short* mode, unsigned char* first, unsigned char* second, short size) {
                // Here the texts go straight into the mask's fields, so `size` must be the size of
                // those fields. The fields and the mode are reset first, so that nothing of a
                // previous criterion on the same subject remains.
                first[0] = 0;
                second[0] = 0;
                *mode = kORVChoiceAll;
                GetStringRangeCriteria(selection, encoding, criteria, &position, mode, size, first, second);
            };
            switch (criteria.property) {
                case kORVSelDate: dates(&mask.dateMode, mask.date1, mask.date2, sizeof mask.date1); break;
                case kORVSelDatePointe:
                    dates(&mask.datePointeMode, mask.datePointe1, mask.datePointe2, sizeof mask.datePointe1);
                    break;
                case kORVSelLibelle: {
                    unsigned char text[256] = {0};
                    // Starts from the mask's current operator, so that `op` has a defined value
                    // even if the reading sets only the text.
                    CPSelectionListOperator op = CPSelectionListOperator(mask.libelleListOp);
                    GetStringCriteria(selection, encoding, criteria, &position, text, &op);
                    CopyText(text, mask.libelle);
                    mask.libelleListOp = op;
                    break;
                }
                case kORVSelMontant:
                case kORVSelAbsMontant: ReadMontant(selection, encoding, criteria, &position, mask); break;
                case kORVSelAbsMontantTVA:
                    GetAbsMontantCriteria(selection, encoding, criteria, &position, &mask.tvaMode, &mask.tvaSens,
                                          &mask.tva1, &mask.tva2);
                    break;
                case kORVSelMode: list(mask.modes, modeSet); break;
                case kORVSelCategorie: list(mask.categories, categorieSet); break;
                case kORVSelAffectation: list(mask.affectations, affectationSet); break;
                case kORVSelTiers: list(mask.tiers, tiersSet); break;
                case kORVSelNoCheque:
                    texts(&mask.noChequeMode, mask.noCheque1, mask.noCheque2, kNoChequeFieldSize);
                    break;
                case kORVSelReleve: texts(&mask.releveMode, mask.releve1, mask.releve2, kReleveFieldSize); break;
                case kORVSelNoPiece: texts(&mask.noPieceMode, mask.noPiece1, mask.noPiece2, kNoPieceFieldSize); break;
                case kORVSelStatus: {
                    // One status criterion gives three boxes. A block that says "pointee" ticks
                    // only `pointe`; the same one negated ticks `prevu` and `engage` and leaves
                    // `pointe` off, since each comparison is turned round by the negation.
                    unsigned char status = 0;
                    GetSelectionParamContent(selection, encoding, criteria.param, kORVSelectionEnum, &status, 1,
                                             &position);
                    const bool negate = criteria.negate != 0;
                    mask.prevu = (status == kOpPrevue) != negate;
                    mask.engage = (status == kOpEngagee) != negate;
                    mask.pointe = (status == kOpPointee) != negate;
                    break;
                }
                case kORVSelMois: GetMonthCriteria(selection, encoding, criteria, &position, mask.mois); break;
                default: break;  // split lines are noted below; other subjects have no field
            }
            position = end;
        }
    } catch (const CPException&) {
        // Only the local mask was partly filled, so this one is unchanged. Exceptions that are not
        // a CPException go on to the caller, with the same guarantee.
        return false;
    }
    CPSelectionCriteria sousOpCriteria;
    // A search of its own from the start of the block, independent of the walk above. The mask
    // only notes that a split-line criterion exists; the content of its nested block is not read.
    int sousOpOffset = 0;
    mask.sousOps = FindSelectionCriteria(selection, encoding, kORVSelSousOperations, &sousOpCriteria, &sousOpOffset);
    *this = mask;
    return true;
}

bool ORVSelectionMask::ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding,
                                              const ORVCompteInterface& compte)
{
    return ConvertSelectionToMask(selection, encoding, compte.GetCategories(), compte.GetAffectations(),
                                  compte.GetModes(), compte.GetTiers(), compte.GetAffaires(), compte.GetTVAs());
}

bool ORVSelectionMask::ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding,
                                              const ORVUserDocumentInterface& group)
{
    return ConvertSelectionToMask(selection, encoding, group.GetCategories(), group.GetAffectations(), group.GetModes(),
                                  group.GetTiers(), group.GetAffaires(), group.GetTVAs());
}

namespace {

// The eleven texts and the eleven 16-bit fields of a mask.
template <class Mask, class Text, class Number>
void ForEachConvertedField(Mask& m, Text&& text, Number&& number)
{
    // Encode and Decode reach a text only through this list, so a text field added to the mask has
    // to be added here as well. The two amounts and the lists of IDs are not visited.
    text(m.libelle, sizeof m.libelle);
    text(m.date1, sizeof m.date1);
    text(m.date2, sizeof m.date2);
    text(m.noCheque1, sizeof m.noCheque1);
    text(m.noCheque2, sizeof m.noCheque2);
    text(m.datePointe1, sizeof m.datePointe1);
    text(m.datePointe2, sizeof m.datePointe2);
    text(m.releve1, sizeof m.releve1);
    text(m.releve2, sizeof m.releve2);
    text(m.noPiece1, sizeof m.noPiece1);
    text(m.noPiece2, sizeof m.noPiece2);
    // The pointers form one initializer list, which requires every field in it to be exactly a
    // `short`.
    for (short* field : {&m.libelleMode, &m.montantMode, &m.montantSens, &m.dateMode, &m.noChequeMode, &m.tvaMode,
                         &m.tvaSens, &m.datePointeMode, &m.releveMode, &m.sousOpsState, &m.noPieceMode})
        number(*field);
}

// The walk above, as an object the shared conversions call.
struct ConvertedFields {
    // A function template has no single address to hand over as an argument; an object with a
    // templated call operator can be passed, and its types are settled at each call.
    template <class Mask, class Text, class Number>
    void operator()(Mask& m, Text&& text, Number&& number) const
    {
        ForEachConvertedField(m, text, number);
    }
};

}  // namespace

void ORVSelectionMask::Encode(const CPDataEncoding& encoding)
{
    // The conversion is done in place: afterwards the texts and numbers are in the stored form,
    // and the mask must go through Decode with the same encoding before it is used as a mask
    // again.
    ORVEncodeTextsAndShorts(*this, ConvertedFields{}, encoding);
}

void ORVSelectionMask::Decode(const CPDataEncoding& encoding)
{
    ORVDecodeTextsAndShorts(*this, ConvertedFields{}, encoding);
}

void ORVSelectionMask::ByteSwap()
{
    // Only the 16-bit fields take part, as the texts are bytes and have no byte order.
    ORVByteSwapShorts(*this, ConvertedFields{});
}

// --- Evaluation -----------------------------------------------------------

namespace {

bool OperationCallback(void* object, void* context, Handle selection, const CPDataEncoding& encoding, short subject,
                       unsigned char flag, CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    // The untyped pointers must be what OperationIsSelected gave to Apply: the operation as the
    // object and the account as the context. The callback's `flag` is passed on as the negation.
    return IsValidOperationCriteria(static_cast<ORVTotauxCompteInterface*>(context),
                                    static_cast<const Operation*>(object), selection, encoding, subject, flag,
                                    comparator, param, offset);
}

bool SousOperationCallback(void* object, void* context, Handle selection, const CPDataEncoding& encoding, short subject,
                           unsigned char flag, CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    // The context is not the account here but a SousOpSelectionOwner, which carries both the
    // account and the operation of the line. Giving this callback the context of the other one
    // would misread memory, so each callback must stay paired with its callers.
    return IsValidSousOperationCriteria(static_cast<SousOpSelectionOwner*>(context),
                                        static_cast<const SousOperation*>(object), selection, encoding, subject, flag,
                                        comparator, param, offset);
}

bool Apply(void* object, void* context, Handle selection, const CPDataEncoding& encoding, CPSelectionCallback callback)
{
    // A null or malformed block selects nothing, unlike a well-formed block without criteria.
    // Reading the header also moves `offset` to the first criterion, where ApplySelection has to
    // start.
    bool unused = false;
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    CPSelection header;
    int offset = 0;
    if (!GetSelection(selection, encoding, &header, &offset))
        return false;
    return ApplySelection(object, context, selection, encoding, header, offset, callback);
}

// How the test of a subject reads its parameter.
enum class Reading { Date, Text, Amount, Reference, Number, Status, Month, SplitLines, Unknown };

Reading ReadingOf(short subject)
{
    // Both ways of testing classify a subject here, so a new subject needs its case in this switch
    // as well as in OperationMeets. A subject left to the default has its parameter ignored and
    // counts as met.
    switch (subject) {
        case kORVSelDate:
        case kORVSelDatePointe: return Reading::Date;
        case kORVSelLibelle:
        case kORVSelNoPiece: return Reading::Text;
        case kORVSelMontant:
        case kORVSelAbsMontant:
        case kORVSelMontantTVA:
        case kORVSelAbsMontantTVA: return Reading::Amount;
        case kORVSelMode:
        case kORVSelTVA:
        case kORVSelCategorie:
        case kORVSelTiers:
        case kORVSelAffaire:
        case kORVSelAffectation: return Reading::Reference;
        case kORVSelNoCheque:
        case kORVSelReleve: return Reading::Number;
        case kORVSelStatus: return Reading::Status;
        case kORVSelMois: return Reading::Month;
        case kORVSelSousOperations: return Reading::SplitLines;
        default: return Reading::Unknown;
    }
}

// A parameter as the test of its subject reads it. A parameter of a type
// the test does not read fails the test.
struct Bound {
    // Stays false when the parameter's type does not suit the subject. The tests then answer false
    // before any negation, so a negated criterion with such a parameter is met.
    bool readable = false;
    bool isText = false;  // dates and references given as a text
    unsigned char text[256] = {0};
    double amount = 0;
    // The amount rounded to the decimals amounts are compared to, and
    // those decimals.
    double rounded = 0;
    unsigned short decimals = 0;
    CPDate date = 0;
    std::int16_t number = 0;  // a month, a record ID
    unsigned char status = 0;
};

// Reads the parameter whose header was read, or skips it, as `reading`
// says (split lines read their block themselves).
Bound ReadBound(Reading reading, Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                int* offset)
{
    // On each way out `*offset` has moved past the content, either by reading it or by the jump at
    // the end, which the callers that walk a list depend on.
    Bound bound;
    switch (reading) {
        case Reading::Date:
            if (param.type == kCPSelectionText) {
                // A date or a formula, in the field the masks give it.
                GetSelectionParamString(selection, encoding, param, bound.text, kDateFieldSize, offset);
                // The text is kept and not evaluated here. A formula may give another date later,
                // and a prepared selection keeps this bound for many tests, so DateMeets evaluates
                // it each time.
                bound.readable = bound.isText = true;
                return bound;
            }
            if (param.type == kCPSelectionDate) {
                bound.date = GetSelectionParamDate(selection, encoding, param, offset);
                bound.readable = true;
                return bound;
            }
            break;
        case Reading::Text:
        case Reading::Number:
            if (param.type == kCPSelectionText) {
                GetSelectionParamString(selection, encoding, param, bound.text, sizeof bound.text, offset);
                bound.readable = true;
                return bound;
            }
            break;
        case Reading::Amount:
            if (param.type == kCPSelectionCents || param.type == kCPSelectionAmount) {
                bound.amount = GetSelectionParamMontant(selection, encoding, param, offset);
                // The decimals are read once and stored beside the value rounded with them, which
                // lets RoundedBound tell whether the rounded value still holds.
                bound.decimals = ORVSelectionNumDecimals();
                bound.rounded = CPArrondi(bound.amount, bound.decimals);
                bound.readable = true;
                return bound;
            }
            break;
        case Reading::Reference:
            if (param.type == kORVSelectionResID) {
                std::int16_t id = 0;
                GetSelectionParamContent(selection, encoding, param, kORVSelectionResID, &id, sizeof id, offset);
                // The content comes out as the raw stored bytes; without this step the ID would be
                // wrong for a block written in the other byte order. The month below is treated
                // the same way.
                bound.number = CPDecodeNumber(id, encoding);
                bound.readable = true;
                return bound;
            }
            if (param.type == kCPSelectionText) {
                GetSelectionParamString(selection, encoding, param, bound.text, sizeof bound.text, offset);
                bound.readable = bound.isText = true;
                return bound;
            }
            break;
        case Reading::Status:
            bound.readable = param.type == kORVSelectionEnum;
            GetSelectionParamContent(selection, encoding, param, kORVSelectionEnum, &bound.status, 1, offset);
            return bound;
        case Reading::Month:
            if (param.type == kORVSelectionShort) {
                std::int16_t month = 0;
                GetSelectionParamContent(selection, encoding, param, kORVSelectionShort, &month, sizeof month, offset);
                bound.number = CPDecodeNumber(month, encoding);
                bound.readable = true;
                return bound;
            }
            break;
        case Reading::SplitLines:
        case Reading::Unknown: break;
    }
    // Reached for a parameter of an unsuitable type: its content is skipped and the bound goes
    // back unreadable.
    JumpSelectionParamContent(selection, encoding, param, offset);
    return bound;
}

void TraceDateComparison([[maybe_unused]] CPDate date, [[maybe_unused]] CPDate bound,
                         [[maybe_unused]] const unsigned char* libelle)
{
#ifndef NDEBUG
    // Labels are private data: the trace is for debugging builds only.
    unsigned char line[256];
    unsigned char text[256];
    const char head[] = "Selection comparing dates : ";
    line[0] = 0;
    auto add = [&](const unsigned char* part) {
        // The line is a length-prefixed string, so it holds at most 255 characters. A part that
        // does not fit is cut, and once the line is full further parts add nothing.
        const std::size_t room = 255 - line[0];
        const std::size_t n = std::min<std::size_t>(part[0], room);
        std::memcpy(line + 1 + line[0], part + 1, n);
        line[0] = static_cast<unsigned char>(line[0] + n);
    };
    auto addC = [&](const char* part) {
        unsigned char p[256];
        // The length has to fit in a byte, which holds for the short literals passed here.
        p[0] = static_cast<unsigned char>(std::strlen(part));
        std::memcpy(p + 1, part, p[0]);
        add(p);
    };
    addC(head);
    add(CPDateToStr(date, text));
    addC(" - ");
    add(CPDateToStr(bound, text));
    addC(" for libelle ");
    add(libelle);
    CPLog(line);
#endif
}

// A date against a date, or a text (a date or a formula) evaluated now.
bool DateMeets(CPDate value, const Bound& bound, unsigned char comparator, const unsigned char* traceLibelle)
{
    if (!bound.readable)
        return false;
    // A text is evaluated at each call, so two tests of the same selection can compare with
    // different dates.
    const CPDate date = bound.isText ? CPEvaluateSelectionDate(bound.text) : bound.date;
    // A null label means no trace; the test on GetDatePointe passes none.
    if (traceLibelle)
        TraceDateComparison(value, date, traceLibelle);
    return ORVSelectionDateTest(value, date, comparator);
}

bool TextMeets(const unsigned char* value, const Bound& bound, unsigned char comparator)
{
    return bound.readable && ORVSelectionStringTest(value, bound.text, comparator);
}

// The same with the group's decimals read by the caller: they may have
// changed since the amount was read.
inline double RoundedBound(const Bound& bound, unsigned short decimals)
{
    // If an amount of 12.346 was read with 2 decimals, the kept value serves as long as 2 decimals
    // are in force. Once the setting is 0, rounding starts again from 12.346 and not from the
    // value already rounded, which avoids rounding twice.
    return decimals == bound.decimals ? bound.rounded : CPArrondi(bound.amount, decimals);
}
inline bool AmountMeets(double value, const Bound& bound, unsigned short decimals, unsigned char comparator)
{
    if (!bound.readable)
        return false;
    // Only the bound is rounded on this side; the value of the record is handed over as it is.
    return ORVSelectionRoundedNumTest(value, RoundedBound(bound, decimals), comparator);
}

bool AmountMeets(double value, const Bound& bound, unsigned char comparator)
{
    // Reads the decimals at each call. AmountCriterionMeets uses the form above instead, to read
    // them once for the two bounds of a range.
    return AmountMeets(value, bound, ORVSelectionNumDecimals(), comparator);
}

// The account's name of one reference, looked up once for all the items of
// a criterion, or taken from the names shared by several tests.
class ReferenceName {
public:
    // With shared names the lookups go there and the fields below are not used; without them the
    // object remembers a single name.
    explicit ReferenceName(ORVSelectionNames* shared = nullptr) : mShared(shared) {}
    ORVSelectionNames* Shared() const { return mShared; }
    const unsigned char* Get(CPResourceSet* set, short reference)
    {
        if (mShared)
            return mShared->Get(set, reference);
        // Without shared names, the first lookup settles the answer for the life of the object and
        // later calls ignore their arguments. An object must therefore serve one set and one
        // reference only, which is why Evaluate makes a new one for each criterion.
        if (!mLooked) {
            // Noted before the lookup, so that a reference missing from the set is remembered too
            // and not searched for again at each item.
            mLooked = true;
            mExists = set && set->ResourceExists(reference);
            if (mExists)
                set->GetResourceName(reference, mName);
        }
        return mExists ? mName : nullptr;
    }

private:
    ORVSelectionNames* mShared;
    bool mLooked = false;
    bool mExists = false;
    // Left uninitialised; it is only handed out once `mExists` says that it was filled.
    unsigned char mName[256];
};

// A reference (mode, VAT rate, category ...) against a record ID, or
// against a name: an empty name for no reference, else the name of the
// record in the account's list.
bool ReferenceMeets(CPResourceSet* set, short reference, const Bound& bound, unsigned char comparator,
                    ReferenceName& names)
{
    if (!bound.readable)
        return false;
    // Against an ID the comparator plays no part: the test is plain equality, and only the
    // caller's negation can turn it round.
    if (!bound.isText)
        return reference == bound.number;
    // An empty name asks for a record without a reference, again whatever the comparator.
    if (bound.text[0] == 0)
        return reference == 0;
    // A reference of 0, or one whose record is missing from the set, has no name and fails the
    // test with any comparator. A criterion that excludes a name through its negation is therefore
    // met by a record without a reference.
    const unsigned char* name = reference == 0 ? nullptr : names.Get(set, reference);
    return name && ORVSelectionStringTest(name, bound.text, comparator);
}

// Cheque and statement numbers: contains, begins and ends with compare the
// texts as typed; the order comparisons compare the padded forms, so that
// "9" comes before "10".
bool NumberMeets(const unsigned char* value, unsigned char* (*fill)(const unsigned char*, unsigned char*),
                 const Bound& bound, unsigned char comparator)
{
    if (!bound.readable)
        return false;
    // These three look at a part of the text. On the padded forms, "begins with 1" would meet the
    // padding first and miss a number such as "12".
    if (comparator == kORVCompareContains || comparator == kORVCompareBeginsWith || comparator == kORVCompareEndsWith)
        return ORVSelectionStringTest(value, bound.text, comparator);
    unsigned char filledValue[256];
    unsigned char filledBound[256];
    // Both sides are padded by the same function, or they could not be compared. The two buffers
    // are separate because each result must still exist when the test runs.
    return ORVSelectionStringTest(fill(value, filledValue), fill(bound.text, filledBound), comparator);
}

CPResourceSet* ListOf(ORVTotauxCompteInterface* compte, short subject)
{
    // Without an account there are no lists, so tests against a name fail, while tests against an
    // ID or for "no reference" still work since they need no lookup.
    if (!compte)
        return nullptr;
    switch (subject) {
        case kORVSelMode: return &compte->GetModes();
        case kORVSelTVA: return &compte->GetTVAs();
        case kORVSelCategorie: return &compte->GetCategories();
        case kORVSelTiers: return &compte->GetTiers();
        case kORVSelAffaire: return &compte->GetAffaires();
        case kORVSelAffectation: return &compte->GetAffectations();
        default: return nullptr;
    }
}

double Magnitude(double value)
{
    return value < 0 ? -value : value;
}

// The amount an amount subject reads of an operation or of a split line.
template <class Record>
double AmountOf(const Record& record, short subject)
{
    switch (subject) {
        case kORVSelMontant: return record.montant;
        case kORVSelAbsMontant: return Magnitude(record.montant);
        case kORVSelMontantTVA: return record.montantTva;
        // The default stands for kORVSelAbsMontantTVA, so the function may only be called for one
        // of the four amount subjects; any other would silently read the VAT amount.
        default: return Magnitude(record.montantTva);
    }
}

// AmountOf for one subject, as a plain function.
template <class Record, short Subject>
double AmountOfSubject(const Record& record)
{
    return AmountOf(record, Subject);
}

template <class Record>
double (*AmountReader(short subject))(const Record&)
{
    // Settles the subject once and answers a plain function pointer, so that a caller going
    // through many records does not choose the subject again for each. The default has the same
    // meaning as in AmountOf.
    switch (subject) {
        case kORVSelMontant: return &AmountOfSubject<Record, kORVSelMontant>;
        case kORVSelAbsMontant: return &AmountOfSubject<Record, kORVSelAbsMontant>;
        case kORVSelMontantTVA: return &AmountOfSubject<Record, kORVSelMontantTVA>;
        default: return &AmountOfSubject<Record, kORVSelAbsMontantTVA>;
    }
}

// The outcome for the operation of a parameter of `subject` (neither the
// split lines nor an unknown subject), inverted when `negate` is set.
bool OperationMeets(ORVTotauxCompteInterface* compte, const Operation& op, short subject, const Bound& bound,
                    unsigned char negate, unsigned char comparator, ReferenceName& names)
{
    const unsigned char c = comparator;
    bool result = false;
    // The cases must cover the subjects ReadingOf knows, apart from the split lines, which the
    // callers deal with first. One that is missing here would answer false, or true when negated.
    switch (subject) {
        case kORVSelDate: result = DateMeets(op.date, bound, c, op.libelle); break;
        case kORVSelDatePointe: result = DateMeets(op.GetDatePointe(), bound, c, nullptr); break;
        case kORVSelLibelle: result = TextMeets(op.libelle, bound, c); break;
        case kORVSelNoPiece: result = TextMeets(op.noPiece, bound, c); break;
        case kORVSelMontant:
        case kORVSelAbsMontant:
        case kORVSelMontantTVA:
        case kORVSelAbsMontantTVA: result = AmountMeets(AmountOf(op, subject), bound, c); break;
        case kORVSelMode: result = ReferenceMeets(ListOf(compte, subject), op.mode, bound, c, names); break;
        case kORVSelTVA: result = ReferenceMeets(ListOf(compte, subject), op.tva, bound, c, names); break;
        case kORVSelCategorie: result = ReferenceMeets(ListOf(compte, subject), op.categorie, bound, c, names); break;
        case kORVSelTiers: result = ReferenceMeets(ListOf(compte, subject), op.tiers, bound, c, names); break;
        case kORVSelAffaire: result = ReferenceMeets(ListOf(compte, subject), op.affaire, bound, c, names); break;
        case kORVSelAffectation:
            result = ReferenceMeets(ListOf(compte, subject), op.affectation, bound, c, names);
            break;
        case kORVSelNoCheque: result = NumberMeets(op.noCheque, &Operation::sGetFilledNoCheque, bound, c); break;
        case kORVSelReleve: result = NumberMeets(op.releve, &Operation::sGetFilledReleve, bound, c); break;
        case kORVSelStatus: result = bound.readable && op.status == bound.status; break;
        case kORVSelMois: result = bound.readable && op.mois == bound.number; break;
        default: break;
    }
    // The negation comes last and so also applies to tests that failed for lack of a readable
    // parameter, a name or a list: "not equal" is then met.
    return negate ? !result : result;
}

// Whether a split line answers `subject` with its own fields; the others
// (date, mode, numbers, status and the rest) are the operation's.
bool IsSousOperationSubject(short subject)
{
    // This list has to match the cases of SousOperationMeets. A subject listed here without a case
    // there would always fail for split lines, and one with a case but not listed would be tested
    // on the operation instead.
    switch (subject) {
        case kORVSelLibelle:
        case kORVSelMontant:
        case kORVSelAbsMontant:
        case kORVSelMontantTVA:
        case kORVSelAbsMontantTVA:
        case kORVSelTVA:
        case kORVSelCategorie:
        case kORVSelTiers:
        case kORVSelAffaire:
        case kORVSelAffectation:
        case kORVSelMois: return true;
        default: return false;
    }
}

// The outcome for the split line of a parameter of one of its own subjects.
bool SousOperationMeets(ORVTotauxCompteInterface* compte, const SousOperation& sous, short subject, const Bound& bound,
                        unsigned char negate, unsigned char comparator, ReferenceName& names)
{
    const unsigned char c = comparator;
    bool result = false;
    // Only the subjects accepted by IsSousOperationSubject arrive here. The mode, for instance, is
    // not among them: it has no case here and the callers send it to the operation.
    switch (subject) {
        case kORVSelLibelle: result = TextMeets(sous.libelle, bound, c); break;
        case kORVSelMontant:
        case kORVSelAbsMontant:
        case kORVSelMontantTVA:
        case kORVSelAbsMontantTVA: result = AmountMeets(AmountOf(sous, subject), bound, c); break;
        case kORVSelTVA: result = ReferenceMeets(ListOf(compte, subject), sous.tva, bound, c, names); break;
        case kORVSelCategorie: result = ReferenceMeets(ListOf(compte, subject), sous.categorie, bound, c, names); break;
        case kORVSelTiers: result = ReferenceMeets(ListOf(compte, subject), sous.tiers, bound, c, names); break;
        case kORVSelAffaire: result = ReferenceMeets(ListOf(compte, subject), sous.affaire, bound, c, names); break;
        case kORVSelAffectation:
            result = ReferenceMeets(ListOf(compte, subject), sous.affectation, bound, c, names);
            break;
        case kORVSelMois: result = bound.readable && sous.mois == bound.number; break;
        default: break;
    }
    return negate ? !result : result;
}

// Calls `test` with each split line of `op` in turn; true at the first
// that meets it. An operation without split lines fails.
template <class Test>
bool AnySplitLine(ORVTotauxCompteInterface* compte, const Operation& op, Test&& test)
{
    // Without an account the lines cannot be reached, so the answer is the same as for an
    // operation that has none.
    if (!compte || op.sousOpsNbr <= 0)
        return false;
    // The walk may not change the caller's operation.
    Operation walked = op;
    // One buffer serves for all the lines, so `test` must not keep the address of a line after it
    // returns.
    SousOperation line;
    unsigned int position = 0;
    if (!compte->GetFirstSousOperation(walked, &line, &position))
        return false;
    // The owner points to the caller's operation, not to the walked copy, so subjects that fall
    // back to the operation see its own values.
    SousOpSelectionOwner owner{compte, &op};
    do {
        if (test(line, owner))
            return true;
    } while (compte->GetNextSousOperation(walked, &line, &position));
    return false;
}

// The nested selection applied to each split line of `op` in turn.
bool TestSplitLines(ORVTotauxCompteInterface* compte, const Operation& op, Handle selection,
                    const CPDataEncoding& encoding, const CPSelectionParam& param, int* offset)
{
    if (param.type != kORVSelectionBlock) {
        JumpSelectionParamContent(selection, encoding, param, offset);
        return false;
    }
    // The nested block is copied only for an operation that has lines.
    std::unique_ptr<CPStackHandle> nested;
    // The place of the nested content is remembered and `*offset` moves on before the walk. The
    // caller's position is then right even if no line is visited or the walk stops at the first
    // match.
    const int content = *offset;
    JumpSelectionParamContent(selection, encoding, param, offset);
    return AnySplitLine(compte, op, [&](SousOperation& line, SousOpSelectionOwner& owner) {
        // Fetched at the first line and reused for the following ones. `at` is a local copy
        // because fetching moves the position it is given.
        if (!nested) {
            int at = content;
            nested = std::make_unique<CPStackHandle>(GetSelectionParamContent(selection, encoding, param, &at));
        }
        return Apply(&line, &owner, *nested, encoding, &SousOperationCallback);
    });
}

}  // namespace

bool OperationIsSelected(ORVTotauxCompteInterface* compte, const Operation& op, Handle selection,
                         const CPDataEncoding& encoding)
{
    // The callback's object is an untyped pointer that is not const, hence the cast;
    // OperationCallback turns it back into a const operation, so nothing is modified through it.
    return Apply(const_cast<Operation*>(&op), compte, selection, encoding, &OperationCallback);
}

bool SousOperationIsSelected(ORVTotauxCompteInterface* compte, const Operation& op, const SousOperation& sous,
                             Handle selection, const CPDataEncoding& encoding)
{
    // Lives on the stack only as long as the call, which is enough because Apply finishes with it
    // before returning.
    SousOpSelectionOwner owner{compte, &op};
    return Apply(const_cast<SousOperation*>(&sous), &owner, selection, encoding, &SousOperationCallback);
}

bool IsValidOperationCriteria(ORVTotauxCompteInterface* compte, const Operation* op, Handle selection,
                              const CPDataEncoding& encoding, short subject, unsigned char negate,
                              CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    const Reading reading = ReadingOf(subject);
    if (reading == Reading::SplitLines) {
        // The negation applies to the outcome of the whole walk: negated, the criterion asks that
        // no line meets the nested block, and an operation without split lines meets it.
        const bool result = TestSplitLines(compte, *op, selection, encoding, *param, offset);
        return negate ? !result : result;
    }
    if (reading == Reading::Unknown) {
        // A subject these tests do not know counts as met.
        JumpSelectionParamContent(selection, encoding, *param, offset);
        // True even when the criterion is negated, since an unknown subject must neither select
        // nor exclude anything when it is joined by "and".
        return true;
    }
    const Bound bound = ReadBound(reading, selection, encoding, *param, offset);
    // New for each parameter, so a list of ten names looks the reference up ten times on this
    // path; the prepared form keeps one object for the whole criterion.
    ReferenceName names;
    return OperationMeets(compte, *op, subject, bound, negate, comparator, names);
}

bool IsValidSousOperationCriteria(SousOpSelectionOwner* owner, const SousOperation* sous, Handle selection,
                                  const CPDataEncoding& encoding, short subject, unsigned char negate,
                                  CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    // A subject that the line does not carry, such as the date or the status, is tested on its
    // operation. That includes a split-line subject met inside a nested block, which walks the
    // lines of the operation again.
    if (!IsSousOperationSubject(subject))
        return IsValidOperationCriteria(owner->compte, owner->op, selection, encoding, subject, negate, comparator,
                                        param, offset);
    const Bound bound = ReadBound(ReadingOf(subject), selection, encoding, *param, offset);
    ReferenceName names;
    return SousOperationMeets(owner->compte, *sous, subject, bound, negate, comparator, names);
}

// --- Prepared selections --------------------------------------------------

namespace {

// Split-line blocks nested deeper than this are tested as blocks.
constexpr int kMaxPreparedNesting = 8;

// Declared ahead because the types are recursive: a block holds criteria, a criterion holds
// parameters, and a parameter may own a nested block.
struct PreparedBlock;

// One parameter of a criterion, read as the test of its subject reads it.
struct PreparedParam {
    // For a split-line criterion only `readable` is used, to say that the parameter really was a
    // nested block.
    Bound bound;
    // What reading it threw, thrown again by each test that reaches it, as
    // reading the block would.
    std::exception_ptr failure;
    // Split lines: the nested block, and its prepared form unless too deep.
    std::unique_ptr<CPStackHandle> nestedBlock;
    // When this is null but the block above is set, PreparedOperationTest applies the raw block to
    // each line instead.
    std::unique_ptr<PreparedBlock> nested;
};

// Plain names are looked up by view, without a copy.
struct PlainNameHash {
    using is_transparent = void;
    // Marked transparent and used with std::equal_to<>, it lets the table be searched with a view
    // on a local buffer; otherwise each lookup would have to build a string.
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// `params` holds one entry per item for a list, the two bounds in order for a range, and a single
// entry otherwise. `byNames` and `byAmount` open shortcuts in Decide, which may only be set when
// they give the answer the parameters would give one by one.
struct PreparedCriterion {
    CPSelectionOperator op = kCPSelectionAnd;
    short property = 0;
    unsigned char negate = 0;
    CPSelectionComparator comparator{};
    CPSelectionParamType type{};  // a list, a range or a single parameter
    bool any = false;             // lists: any item rather than all
    bool flag = false;            // ranges: the bounds' comparators swapped
    std::vector<PreparedParam> params;
    // A list of names of a reference, any of which is equal: the plain ones
    // lowered in a table, the others (and all for a name that is not plain)
    // compared one by one; an empty name admits no reference.
    bool byNames = false;
    bool admitsNone = false;
    std::unordered_set<std::string, PlainNameHash, std::equal_to<>> plainNames;
    // Indices into `params`. The plain items are kept here as well as in the table, because a name
    // that is not plain has to be compared with each of them.
    std::vector<std::size_t> plainItems;
    std::vector<std::size_t> otherItems;
    // A criterion of the outer block that reads nothing but the reference
    // (every parameter read whole): its table in the walk's answers, by
    // the criterion's place; -1 for any other.
    int answerSlot = -1;
    // An amount against one parameter or a range, every parameter read
    // whole: decided on the amount itself, read once for both bounds.
    bool byAmount = false;
};

// Printable ASCII only: such texts are equal ignoring case and diacritics
// exactly when their letters are equal ignoring case (CPStrEqual's rule).
// Lowers a plain text into `out` (256 bytes); false for any other.
bool LowerPlainText(const unsigned char* text, char* out)
{
    // The output has no length byte and no terminating zero; its length is that of `text`, so the
    // callers pass it along. "Taxi 2" gives the six characters "taxi 2". An empty text is plain
    // and writes nothing.
    for (int n = 1; n <= text[0]; ++n) {
        const unsigned char c = text[n];
        if (c < 0x20 || c > 0x7E)
            return false;
        out[n - 1] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return true;
}

// Sets up the table of a list of names, when the criterion is one.
void PrepareNames(PreparedCriterion& criteria)
{
    // The table can only answer "equal to any of these". With "all", a negation or another
    // comparator, one match would not settle the criterion, so those lists stay with the
    // item-by-item test.
    if (criteria.type != kCPSelectionList || !criteria.any || criteria.negate != 0 ||
        criteria.comparator != static_cast<CPSelectionComparator>(kORVCompareEqual) ||
        ReadingOf(criteria.property) != Reading::Reference)
        return;
    for (std::size_t n = 0; n < criteria.params.size(); ++n) {
        const PreparedParam& param = criteria.params[n];
        // One item that failed to read or that is an ID is enough to give up the table: the
        // failure must still be thrown when the item is reached, and an ID is not compared by
        // name. What was collected so far is then ignored, since `byNames` stays false.
        if (param.failure || !param.bound.readable || !param.bound.isText)
            return;
        const unsigned char* text = param.bound.text;
        if (text[0] == 0) {
            criteria.admitsNone = true;
        } else if (char lowered[256]; LowerPlainText(text, lowered)) {
            // A name given twice is held once in the table, which changes nothing for an "any"
            // list.
            criteria.plainNames.emplace(lowered, text[0]);
            criteria.plainItems.push_back(n);
        } else {
            criteria.otherItems.push_back(n);
        }
    }
    criteria.byNames = true;
}

// The list of names for the reference: what its items would answer one by
// one, joined by "any".
bool NamesMeet(CPResourceSet* set, short reference, const PreparedCriterion& criteria, ReferenceName& names)
{
    // Without a reference only an empty name in the list can match, so no lookup is needed.
    if (reference == 0)
        return criteria.admitsNone;
    const unsigned char* name = names.Get(set, reference);
    if (!name)
        return false;
    auto anyOf = [&](const std::vector<std::size_t>& items) {
        return std::any_of(items.begin(), items.end(), [&](std::size_t n) {
            return ORVSelectionStringTest(name, criteria.params[n].bound.text, kORVCompareEqual);
        });
    };
    // Two plain names are equal exactly when their lowered forms are, so one table lookup replaces
    // all the comparisons with plain items. For a name that is not plain, such as "Café", the
    // table proves nothing, since it may still equal the plain item "Cafe"; the plain items are
    // then compared one by one.
    if (char lowered[256]; LowerPlainText(name, lowered)) {
        if (criteria.plainNames.find(std::string_view(lowered, name[0])) != criteria.plainNames.end())
            return true;
    } else if (anyOf(criteria.plainItems)) {
        return true;
    }
    // Needed for a plain name too: "Cafe" is not in the table when the list holds "Café", but the
    // full comparison finds the two equal.
    return anyOf(criteria.otherItems);
}

short OperationReference(const Operation& op, short subject)
{
    // The default stands for the affectation, so only reference subjects may be passed; any other
    // would answer an ID that has nothing to do with it.
    switch (subject) {
        case kORVSelMode: return op.mode;
        case kORVSelTVA: return op.tva;
        case kORVSelCategorie: return op.categorie;
        case kORVSelTiers: return op.tiers;
        case kORVSelAffaire: return op.affaire;
        default: return op.affectation;
    }
}

short SousOperationReference(const SousOperation& sous, short subject)
{
    // The mode has no case, as a split line does not answer it. SousOperationReferenceOf sends
    // that subject to the operation before it gets here.
    switch (subject) {
        case kORVSelTVA: return sous.tva;
        case kORVSelCategorie: return sous.categorie;
        case kORVSelTiers: return sous.tiers;
        case kORVSelAffaire: return sous.affaire;
        default: return sous.affectation;
    }
}

struct PreparedBlock {
    bool valid = false;  // a block that is not well formed selects nothing
    std::vector<PreparedCriterion> criteria;
};

// Declared ahead because PrepareBlock and PrepareParam call each other for nested blocks.
PreparedBlock PrepareBlock(Handle selection, const CPDataEncoding& encoding, int depth);

PreparedParam PrepareParam(short property, Handle selection, const CPDataEncoding& encoding,
                           const CPSelectionParam& param, int offset, int depth)
{
    // `offset` is a copy: reading here does not move the caller's position, which PrepareBlock
    // advances by the size in the parameter's header, even if the reading failed halfway.
    PreparedParam prepared;
    try {
        const Reading reading = ReadingOf(property);
        if (reading == Reading::SplitLines) {
            prepared.bound.readable = param.type == kORVSelectionBlock;
            if (prepared.bound.readable) {
                prepared.nestedBlock =
                    std::make_unique<CPStackHandle>(GetSelectionParamContent(selection, encoding, param, &offset));
                // The outer block has depth 0, so nested blocks are prepared down to depth 8. One
                // level further only the raw block is kept, which bounds the recursion for a
                // deeply nested selection.
                if (depth < kMaxPreparedNesting)
                    prepared.nested =
                        std::make_unique<PreparedBlock>(PrepareBlock(*prepared.nestedBlock, encoding, depth + 1));
            }
        } else if (reading != Reading::Unknown) {
            prepared.bound = ReadBound(reading, selection, encoding, param, &offset);
        }
    } catch (...) {
        // Anything thrown is kept, not only a CPException, and the remaining parameters are still
        // prepared. A damaged parameter that no test reaches, because an earlier criterion already
        // decided, therefore causes no error.
        prepared.failure = std::current_exception();
    }
    return prepared;
}

// The criteria as ApplySelection walks them, each parameter read once.
PreparedBlock PrepareBlock(Handle selection, const CPDataEncoding& encoding, int depth)
{
    PreparedBlock block;
    bool unused = false;
    CPSelection header;
    int offset = 0;
    // The block goes back with `valid` still false, and Evaluate then selects nothing, as Apply
    // does.
    if (!selection || !IsValidSelection(selection, encoding, &unused) ||
        !GetSelection(selection, encoding, &header, &offset))
        return block;
    for (int i = 0; i < header.count; ++i) {
        CPSelectionCriteria criteria;
        // Headers are read outside PrepareParam's own handler. An exception here leaves the
        // function: from the outer block it reaches PrepareSelection, and from a nested one it
        // becomes the failure of the parameter that holds it.
        GetSelectionCriteria(selection, encoding, &criteria, &offset);
        const int end = offset + int(criteria.param.size);
        // The reference stays good for this turn only, since the vector may move its elements at
        // the next emplace_back.
        PreparedCriterion& prepared = block.criteria.emplace_back();
        prepared.op = criteria.op;
        prepared.property = criteria.property;
        prepared.negate = criteria.negate;
        prepared.comparator = criteria.comparator;
        prepared.type = criteria.param.type;
        auto item = [&] {
            CPSelectionParam param;
            GetSelectionParam(selection, encoding, &param, &offset);
            prepared.params.push_back(PrepareParam(criteria.property, selection, encoding, param, offset, depth));
            // PrepareParam worked on a copy of the position, so this step alone leads to the next
            // item's header.
            offset += int(param.size);
        };
        if (criteria.param.type == kCPSelectionList) {
            CPSelectionListHeader list;
            GetSelectionListHeader(selection, encoding, &list, &offset);
            prepared.any = list.op == kCPSelectionListAny;
            for (int n = 0; n < list.count; ++n)
                item();
        } else if (criteria.param.type == kCPSelectionRange) {
            CPSelectionRangeHeader range;
            GetSelectionRangeHeader(selection, encoding, &range, &offset);
            prepared.flag = range.flag != 0;
            // The lower bound comes first and the upper one second; the tests rely on that order
            // in `params`.
            item();
            item();
        } else {
            prepared.params.push_back(
                PrepareParam(criteria.property, selection, encoding, criteria.param, offset, depth));
        }
        // Runs once all the parameters are in, since it must see each item before it allows the
        // table.
        PrepareNames(prepared);
        const bool whole = std::none_of(prepared.params.begin(), prepared.params.end(),
                                        [](const PreparedParam& param) { return bool(param.failure); });
        // The place in the outer block is the number of the answer table. Criteria of nested
        // blocks would reuse the same numbers for other tests, so they get none. A criterion with
        // a failed parameter is left out as well, so that its failure is thrown as the walk
        // reaches it.
        if (depth == 0 && whole && ReadingOf(prepared.property) == Reading::Reference)
            prepared.answerSlot = i;
        // The range needs both of its bounds, as AmountCriterionMeets reads the first two entries
        // without looking; lists keep to the item-by-item test.
        prepared.byAmount =
            whole && ReadingOf(prepared.property) == Reading::Amount &&
            (prepared.type == kCPSelectionRange ? prepared.params.size() == 2 : prepared.type != kCPSelectionList);
        offset = end;
    }
    // Set last, once the criteria are all there.
    block.valid = true;
    return block;
}

// One criterion as ApplySelection decides it: `test` decides one parameter
// with the flag and the comparator ApplySelection would pass, and the name
// of the object's reference, looked up once for the criterion; an amount
// criterion compares what `amountOf` reads of the object, as `test` would.
// An amount criterion (`byAmount`) decided on the amount its subject reads.
bool AmountCriterionMeets(const PreparedCriterion& criteria, double amount)
{
    // Read once for both bounds.
    const unsigned short decimals = ORVSelectionNumDecimals();
    if (criteria.type != kCPSelectionRange) {
        const bool value = AmountMeets(amount, criteria.params[0].bound, decimals, criteria.comparator);
        return criteria.negate ? !value : value;
    }
    const bool flag = criteria.flag;
    // A value is in the range when it passes the test of the first bound and does not pass that of
    // the second, hence the negation below. A second bound that cannot be read fails its test,
    // which the negation turns into a pass, so only the first bound then limits the range.
    bool value =
        AmountMeets(amount, criteria.params[0].bound, decimals, flag ? kCPSelectionUpperBound : kCPSelectionLowerBound);
    if (value)
        value = !AmountMeets(amount, criteria.params[1].bound, decimals,
                             flag ? kCPSelectionLowerBound : kCPSelectionUpperBound);
    return criteria.negate ? !value : value;
}

template <class Test, class NamesTest, class AmountOfSubject>
bool Decide(const PreparedCriterion& criteria, ReferenceName& names, const Test& test, const NamesTest& namesTest,
            const AmountOfSubject& amountOf)
{
    // Both shortcuts must come before the general cases, because a criterion that uses them also
    // has an ordinary type, a list or a range, that would be accepted below.
    if (criteria.byNames)
        return namesTest(criteria, names);
    if (criteria.byAmount)
        return AmountCriterionMeets(criteria, amountOf(criteria.property));
    if (criteria.type == kCPSelectionList) {
        // The starting value is the answer for a list without items: true for "all", false for
        // "any". After that, the first item whose answer equals `any` settles the list. The
        // negation goes to each item's test and not to the joined result.
        bool value = !criteria.any;
        for (const PreparedParam& param : criteria.params) {
            value = test(criteria.property, param, criteria.negate, criteria.comparator, names);
            if (value == criteria.any)
                break;
        }
        return value;
    }
    if (criteria.type == kCPSelectionRange) {
        // As for amounts: pass the first bound and not the second. The bounds are tested with a
        // negation of 0 and then 1, and the criterion's own negation is applied at the end to the
        // whole range.
        const bool flag = criteria.flag;
        bool value = test(criteria.property, criteria.params[0], 0,
                          flag ? kCPSelectionUpperBound : kCPSelectionLowerBound, names);
        if (value)
            value = test(criteria.property, criteria.params[1], 1,
                         flag ? kCPSelectionLowerBound : kCPSelectionUpperBound, names);
        return criteria.negate ? !value : value;
    }
    return test(criteria.property, criteria.params[0], criteria.negate, criteria.comparator, names);
}

// ApplySelection over the prepared criteria. A criterion that reads only
// a reference is answered by `answers` when given, from the list and the
// ID `referenceOf` gives, each ID decided once.
template <class Test, class NamesTest, class ReferenceOf, class AmountOfSubject>
bool Evaluate(const PreparedBlock& block, ORVSelectionNames* shared, ORVReferenceAnswers* answers, const Test& test,
              const NamesTest& namesTest, const ReferenceOf& referenceOf, const AmountOfSubject& amountOf)
{
    if (!block.valid)
        return false;
    // A valid block without criteria therefore selects everything.
    bool result = true;
    for (std::size_t i = 0; i < block.criteria.size(); ++i) {
        const PreparedCriterion& criteria = block.criteria[i];
        const CPSelectionOperator op = criteria.op;
        // A new object for each criterion, as it may remember the name of only one reference.
        ReferenceName names(shared);
        bool value;
        // A criterion that can no longer change the result is not tested: "or" once the result is
        // true, "and" or "and not" once it is false. The value put in its place leaves the result
        // as it is in the switch below. With A false in "A and B or C", B is skipped and C is
        // tested, since the criteria are joined strictly from left to right.
        if (i > 0 && (op == kCPSelectionOr ? result : (op == kCPSelectionAnd || op == kCPSelectionAndNot) && !result)) {
            value = op == kCPSelectionOr;
        } else if (answers && criteria.answerSlot >= 0) {
            const auto [set, reference] = referenceOf(criteria.property);
            // The test only runs through the callback, when the answer for this ID is not known
            // yet. That is sound because such a criterion depends on nothing of the record but its
            // reference.
            value = answers->Answer(std::size_t(criteria.answerSlot), set, reference,
                                    [&] { return Decide(criteria, names, test, namesTest, amountOf); });
        } else {
            value = Decide(criteria, names, test, namesTest, amountOf);
        }
        // The first criterion has nothing before it to join with, so its value becomes the result,
        // turned round for "and not".
        switch (op) {
            case kCPSelectionAnd: result = i == 0 ? value : result && value; break;
            case kCPSelectionOr: result = i == 0 ? value : result || value; break;
            case kCPSelectionAndNot: result = i == 0 ? !value : result && !value; break;
            default: break;  // an unknown operator leaves the result as it is
        }
    }
    return result;
}

// Declared ahead because the tests of operations and of split lines call each other: an operation
// goes down into its lines, and a line sends some subjects back up to its operation.
bool PreparedSousOperationTest(SousOpSelectionOwner& owner, const SousOperation& sous, const CPDataEncoding& encoding,
                               short subject, const PreparedParam& param, unsigned char negate,
                               CPSelectionComparator comparator, ReferenceName& names);

// The list and the ID of the reference a split line's test of `subject`
// reads: the line's own, or its operation's.
std::pair<CPResourceSet*, short> SousOperationReferenceOf(const SousOpSelectionOwner& owner, const SousOperation& sous,
                                                          short subject)
{
    // The choice must be the one PreparedSousOperationTest makes, or an answer would be stored
    // under the ID of the wrong record.
    const short reference = IsSousOperationSubject(subject) ? SousOperationReference(sous, subject)
                                                            : OperationReference(*owner.op, subject);
    return {ListOf(owner.compte, subject), reference};
}

bool SousOperationNamesMeet(SousOpSelectionOwner& owner, const SousOperation& sous, const PreparedCriterion& criteria,
                            ReferenceName& names)
{
    const auto [set, reference] = SousOperationReferenceOf(owner, sous, criteria.property);
    return NamesMeet(set, reference, criteria, names);
}

bool PreparedOperationTest(ORVTotauxCompteInterface* compte, const Operation& op, const CPDataEncoding& encoding,
                           short subject, const PreparedParam& param, unsigned char negate,
                           CPSelectionComparator comparator, ReferenceName& names)
{
    // Comes before anything else, so that a parameter that could not be read raises the same
    // exception at each test that reaches it. A parameter of an unknown subject was never read and
    // so carries no failure.
    if (param.failure)
        std::rethrow_exception(param.failure);
    const Reading reading = ReadingOf(subject);
    if (reading == Reading::Unknown)
        return true;
    if (reading != Reading::SplitLines)
        return OperationMeets(compte, op, subject, param.bound, negate, comparator, names);
    const bool result =
        param.bound.readable && AnySplitLine(compte, op, [&](SousOperation& line, SousOpSelectionOwner& owner) {
            // Too deep to have been prepared: the raw block is walked for each line, with the same
            // outcome but more reading.
            if (!param.nested)
                return Apply(&line, &owner, *param.nestedBlock, encoding, &SousOperationCallback);
            // The shared names go down to the nested block, since they depend only on the set and
            // the ID. The answers do not, as their tables are numbered by the criteria of the
            // outer block.
            return Evaluate(
                *param.nested, names.Shared(), nullptr,
                [&](short s, const PreparedParam& p, unsigned char n, CPSelectionComparator c,
                    ReferenceName& lineNames) {
                    return PreparedSousOperationTest(owner, line, encoding, s, p, n, c, lineNames);
                },
                [&](const PreparedCriterion& criteria, ReferenceName& lineNames) {
                    return SousOperationNamesMeet(owner, line, criteria, lineNames);
                },
                [&](short subject) { return SousOperationReferenceOf(owner, line, subject); },
                [&](short subject) { return AmountOf(line, subject); });
        });
    return negate ? !result : result;
}

bool PreparedSousOperationTest(SousOpSelectionOwner& owner, const SousOperation& sous, const CPDataEncoding& encoding,
                               short subject, const PreparedParam& param, unsigned char negate,
                               CPSelectionComparator comparator, ReferenceName& names)
{
    // The failure is checked in PreparedOperationTest on this path, so it is thrown whichever
    // record answers the subject.
    if (!IsSousOperationSubject(subject))
        return PreparedOperationTest(owner.compte, *owner.op, encoding, subject, param, negate, comparator, names);
    if (param.failure)
        std::rethrow_exception(param.failure);
    return SousOperationMeets(owner.compte, sous, subject, param.bound, negate, comparator, names);
}

class PreparedOperationSelection final : public ORVPreparedSelection {
public:
    PreparedOperationSelection(PreparedBlock block, const CPDataEncoding& encoding)
        : mBlock(std::move(block)), mEncoding(encoding)
    {
        // One criterion that reads nothing but a reference: its ID decides.
        if (mBlock.valid && mBlock.criteria.size() == 1 && mBlock.criteria[0].answerSlot >= 0)
            mKeySubject = mBlock.criteria[0].property;
        // Reads `mBlock`, as the parameter `block` has already been moved from when the body runs.
        mSoleAmount = mBlock.valid && mBlock.criteria.size() == 1 && mBlock.criteria[0].byAmount;
    }

    bool OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, ORVSelectionNames* shared,
                             ORVReferenceAnswers* answers) const override
    {
        // With a single amount criterion neither names nor stored answers can help, so the walk is
        // left out altogether.
        if (mSoleAmount)
            return SoleAmountAnswer(AmountOf(op, mBlock.criteria[0].property));
        return Evaluate(
            mBlock, shared, answers,
            [&](short subject, const PreparedParam& param, unsigned char negate, CPSelectionComparator comparator,
                ReferenceName& names) {
                return PreparedOperationTest(&compte, op, mEncoding, subject, param, negate, comparator, names);
            },
            [&](const PreparedCriterion& criteria, ReferenceName& names) {
                return NamesMeet(ListOf(&compte, criteria.property), OperationReference(op, criteria.property),
                                 criteria, names);
            },
            [&](short subject) {
                return std::pair<CPResourceSet*, short>(ListOf(&compte, subject), OperationReference(op, subject));
            },
            [&](short subject) { return AmountOf(op, subject); });
    }
    bool SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                 ORVSelectionNames* shared, ORVReferenceAnswers* answers) const override
    {
        if (mSoleAmount)
            return SoleAmountAnswer(AmountOf(sous, mBlock.criteria[0].property));
        // The lambdas below capture this owner by reference, which holds because Evaluate finishes
        // with them before this function returns.
        SousOpSelectionOwner owner{&compte, &op};
        return Evaluate(
            mBlock, shared, answers,
            [&](short subject, const PreparedParam& param, unsigned char negate, CPSelectionComparator comparator,
                ReferenceName& names) {
                return PreparedSousOperationTest(owner, sous, mEncoding, subject, param, negate, comparator, names);
            },
            [&](const PreparedCriterion& criteria, ReferenceName& names) {
                return SousOperationNamesMeet(owner, sous, criteria, names);
            },
            [&](short subject) { return SousOperationReferenceOf(owner, sous, subject); },
            [&](short subject) { return AmountOf(sous, subject); });
    }
    // The ID the criterion reads, of the operation or of the line as its
    // subject says, as the answers by reference keep it (never a negative).
    int DecidingKey(const Operation& op) const override
    {
        // -1 tells the caller that no ID decides, either because the block needs more than one
        // reference or because this reference is negative. An operation without a category, in a
        // block on the category alone, gives 0, which is a key like any other.
        return mKeySubject == 0 ? -1 : KeyOf(OperationReference(op, mKeySubject));
    }
    int DecidingKey(const Operation& op, const SousOperation& sous) const override
    {
        if (mKeySubject == 0)
            return -1;
        // The subject chooses the record in the same way as SousOperationReferenceOf. For a block
        // on the mode alone, all the lines of an operation share its key.
        return KeyOf(IsSousOperationSubject(mKeySubject) ? SousOperationReference(sous, mKeySubject)
                                                         : OperationReference(op, mKeySubject));
    }

    short DecidingSubject() const override { return mKeySubject; }
    bool AmountDecision(unsigned short decimals, ORVAmountDecision* out) const override
    {
        // On false `*out` is not written.
        if (!mSoleAmount)
            return false;
        const PreparedCriterion& criteria = mBlock.criteria[0];
        ORVAmountDecision decision;
        // The two readers apply the same subject to an operation and to a split line, so one
        // decision serves for both.
        decision.amountOf = AmountReader<Operation>(criteria.property);
        decision.lineAmountOf = AmountReader<SousOperation>(criteria.property);
        const Bound& first = criteria.params[0].bound;
        // An unreadable bound is flagged rather than given a value, because the comparison has to
        // fail and no number would guarantee that.
        decision.firstReadable = first.readable;
        if (first.readable)
            decision.first = RoundedBound(first, decimals);
        if (criteria.type != kCPSelectionRange) {
            decision.firstComparator = criteria.comparator;
        } else {
            const Bound& second = criteria.params[1].bound;
            decision.range = true;
            // The comparators are the ones AmountCriterionMeets uses for a range, including their
            // exchange when `flag` is set; the two places have to change together.
            decision.firstComparator = criteria.flag ? kCPSelectionUpperBound : kCPSelectionLowerBound;
            decision.secondComparator = criteria.flag ? kCPSelectionLowerBound : kCPSelectionUpperBound;
            decision.secondReadable = second.readable;
            if (second.readable)
                decision.second = RoundedBound(second, decimals);
        }
        decision.negate = criteria.negate != 0;
        // As the only criterion of its block, it has nothing to be joined with. "And" and "or"
        // leave its value as it is, "and not" turns it round, and an unknown operator keeps the
        // starting result of Evaluate, which is true.
        switch (criteria.op) {
            case kCPSelectionAnd:
            case kCPSelectionOr: break;
            case kCPSelectionAndNot: decision.invert = true; break;
            default: decision.always = true; break;
        }
        *out = decision;
        return true;
    }

private:
    // Reference 12 gives key 12 and 0 gives 0; negative references are all reported as "no key",
    // so they are never used as an index.
    static int KeyOf(short reference) { return reference < 0 ? -1 : reference; }
    // The whole answer of a block of one amount criterion, as Evaluate
    // gives it (an unknown operator leaves it selected), at the decimals
    // in force now.
    bool SoleAmountAnswer(double amount) const
    {
        // Built anew for each record because the decimals may change during the life of the
        // selection. The result of AmountDecision can be ignored: both callers have checked
        // `mSoleAmount`.
        ORVAmountDecision decision;
        AmountDecision(ORVSelectionNumDecimals(), &decision);
        return decision.Meets(amount);
    }

    PreparedBlock mBlock;
    CPDataEncoding mEncoding;
    short mKeySubject = 0;  // the subject whose reference decides; 0: none
    bool mSoleAmount = false;  // one amount criterion, decided by SoleAmountAnswer
};

}  // namespace

std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding)
{
    try {
        // A null or malformed block does not fail here: it gives a prepared selection that selects
        // nothing. Null comes back only when reading the headers threw a CPException.
        return std::make_unique<PreparedOperationSelection>(PrepareBlock(selection, encoding, 0), encoding);
    } catch (const CPException&) {
        // A block that reads as well formed but not whole is tested as it is.
        return nullptr;
    }
}

bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding)
{
    bool unused = false;
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    CPSelectionCriteria criteria;
    int offset = 0;
    // Fills in both the criterion and its offset, which the removal below needs. False means that
    // the block is unchanged, either because it holds no such criterion or because it is not
    // valid.
    if (!FindSelectionCriteria(selection, encoding, kORVSelSousOperations, &criteria, &offset))
        return false;
    RemoveSelectionCriteria(selection, encoding, criteria, offset);
    return true;
}

// --- Renaming -------------------------------------------------------------

namespace {

// Passed by reference through the whole recursion, so that a name replaced in a nested block sets
// `changed` for the outer one too. The references and pointers belong to the caller and must
// outlive the renaming.
struct Renaming {
    const CPDataEncoding& encoding;
    short subject;
    const unsigned char* oldName;
    const unsigned char* newName;
    bool changed = false;
};

// A copy of the parameter whose header was read at `*offset`, as it is.
Handle CopyParam(Handle block, const CPDataEncoding& encoding, const CPSelectionParam& param, int* offset)
{
    // Fetching the content also moves `*offset` past it. The new parameter belongs to the caller.
    CPStackHandle content(GetSelectionParamContent(block, encoding, param, offset));
    return NewSelectionParam(param.type, content, encoding);
}

// A name item: the new name when it is the old one, else its own bytes.
Handle RenamedText(Handle block, Renaming& renaming, const CPSelectionParam& param, int* offset)
{
    // The name is read through a copy of the position, because CopyParam has to read the same
    // content again from its start when the name is another one.
    int at = *offset;
    unsigned char name[256];
    GetSelectionParamString(block, renaming.encoding, param, name, sizeof name, &at);
    // An empty name means "no record" and is never renamed, even if `oldName` is empty.
    if (name[0] != 0 && CPStrEqual(name, renaming.oldName, false)) {
        JumpSelectionParamContent(block, renaming.encoding, param, offset);
        renaming.changed = true;
        return NewTextParam(renaming.newName, renaming.encoding);
    }
    return CopyParam(block, renaming.encoding, param, offset);
}

// Declared ahead, as RenamedParam calls it for a nested block and it calls RenamedParam for each
// criterion.
Handle RenamedSelection(Handle block, Renaming& renaming);

Handle RenamedParam(Handle block, Renaming& renaming, const CPSelectionCriteria& criteria, int* offset)
{
    const CPDataEncoding& encoding = renaming.encoding;
    const CPSelectionParam& param = criteria.param;
    // The subject is tested as well as the text: renaming the category "Car" must not touch a
    // label criterion that looks for "Car".
    if (criteria.property == renaming.subject && param.type == kCPSelectionText)
        return RenamedText(block, renaming, param, offset);
    if (criteria.property == renaming.subject && param.type == kCPSelectionList) {
        CPSelectionListHeader header;
        GetSelectionListHeader(block, encoding, &header, offset);
        // An owner and not a bare handle, so that an exception while the items are copied frees
        // the list built so far.
        HandleOwner list(NewSelectionList(header.op, encoding));
        for (int i = 0; i < header.count; ++i) {
            CPSelectionParam item;
            GetSelectionParam(block, encoding, &item, offset);
            // Items that are not texts, such as IDs, are copied as they are, and the order and the
            // operator of the list are kept.
            CPStackHandle copy(item.type == kCPSelectionText ? RenamedText(block, renaming, item, offset)
                                                             : CopyParam(block, encoding, item, offset));
            AddSelectionParamToList(list.Get(), encoding, copy);
        }
        return list.Release();
    }
    if (criteria.property == kORVSelSousOperations && param.type == kORVSelectionBlock) {
        CPStackHandle nested(GetSelectionParamContent(block, encoding, param, offset));
        bool unused = false;
        // A nested block that is not well formed cannot be walked; it goes into the copy with its
        // bytes unchanged, and the rest of the selection can still be renamed.
        if (IsValidSelection(nested, encoding, &unused)) {
            CPStackHandle renamed(RenamedSelection(nested, renaming));
            return NewSelectionParam(kORVSelectionBlock, renamed, encoding);
        }
        return NewSelectionParam(kORVSelectionBlock, nested, encoding);
    }
    return CopyParam(block, encoding, param, offset);
}

Handle RenamedSelection(Handle block, Renaming& renaming)
{
    const CPDataEncoding& encoding = renaming.encoding;
    CPSelection header;
    int offset = 0;
    // The result is not checked because both callers have validated the block with
    // IsValidSelection just before.
    GetSelection(block, encoding, &header, &offset);
    HandleOwner out(NewSelection(encoding));
    for (int i = 0; i < header.count; ++i) {
        CPSelectionCriteria criteria;
        GetSelectionCriteria(block, encoding, &criteria, &offset);
        const int end = offset + int(criteria.param.size);
        CPStackHandle param(RenamedParam(block, renaming, criteria, &offset));
        // Operator, subject, negation and comparator are carried over, so the copy differs from
        // its source only in the names.
        AppendCriteria(out.Get(), encoding, criteria.op, criteria.property, criteria.negate != 0, criteria.comparator,
                       param);
        offset = end;
    }
    return out.Release();
}

}  // namespace

bool RenameInSelection(Handle selection, const CPDataEncoding& encoding, short subject, const unsigned char* oldName,
                       const unsigned char* newName)
{
    if (subject != kORVSelMode && subject != kORVSelCategorie && subject != kORVSelTiers)
        return false;
    bool unused = false;
    if (!selection || !IsValidSelection(selection, encoding, &unused))
        return false;
    Renaming renaming{encoding, subject, oldName, newName};
    CPStackHandle renamed(RenamedSelection(selection, renaming));
    // The copy is dropped and the caller's block keeps its bytes, which tells RenameInSelections
    // that there is nothing to write back.
    if (!renaming.changed)
        return false;
    const long size = CPGetHandleSize(renamed);
    // A new name of another length changes the size of the block. Resizing may move the memory, so
    // `*selection` is read only afterwards, in the copy below.
    CPSetHandleSize(selection, size);
    std::memcpy(*selection, *static_cast<Handle>(renamed), std::size_t(size));
    return true;
}

void RenameInSelections(CPResourceSet& set, short subject, const unsigned char* oldName, const unsigned char* newName)
{
    ORVStackResourceSize anyLength(&set);
    // The IDs are collected before anything is written, so the walk does not depend on positions
    // in the set while its records are being replaced. Positions count from 1.
    std::vector<short> ids;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n)
        ids.push_back(set.GetNthResource(n, true));
    for (short id : ids) {
        // The qualified calls here and below bypass any override in the set's own class, so the
        // block is read and written as stored bytes in the encoding it came with.
        const unsigned int size = set.CPResourceSet::GetResourceSize(id);
        CPStackHandle block(static_cast<long>(size));
        CPDataEncoding encoding;
        unsigned int count = 0;
        {
            // The lock keeps the memory in place while the record is read into it. Its scope ends
            // before RenameInSelection, which may resize the block.
            CPStackHandleLock lock(block);
            count = set.CPResourceSet::GetResource(id, &encoding, *static_cast<Handle>(block), size);
        }
        // A damaged block stays as it is: the filter's reader reports it.
        if (count != size || !RenameInSelection(block, encoding, subject, oldName, newName))
            continue;
        // Locked again, since the earlier lock has ended and the memory may have moved. The size
        // is asked of the handle because it may no longer be the one that was read.
        CPStackHandleLock lock(block);
        set.CPResourceSet::SetResource(id, encoding, *static_cast<Handle>(block),
                                       static_cast<unsigned int>(CPGetHandleSize(block)));
    }
}
