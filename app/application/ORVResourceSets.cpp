/*
 * Keeps interface state in a document's resource storage and converts it on the way in and out.
 * Fixed-size records are encoded and decoded in place, either here field by field or by the
 * record's own methods, so one buffer holds the memory form and then the stored form. The page
 * setup, note text and note style sets are created with the variable size instead.
 * ORVStoredPageSetup links a print format to its set: Load fixes the id and remembers whether the
 * stored record was refused, and Save relies on both.
 */
#include "app/application/ORVResourceSets.h"

#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPPrint.h"

#include <cstring>

namespace {

constexpr short kSetNamesList = 359;
constexpr short kPlacementEmpruntSetName = 55;
constexpr short kNewPlacementEmpruntName = 56;

// Walks the position once for both directions, so encoding and decoding cannot cover different
// fields. A value added to the record has to be converted here too, or it reaches storage in
// memory order.
template <class Convert>
void ConvertPosition(CPWindowPos* record, Convert convert)
{
    record->top = convert(record->top);
    record->left = convert(record->left);
    record->bottom = convert(record->bottom);
    record->right = convert(record->right);
    // Taken by reference, so the converted value lands in the record and not in a copy.
    for (short& value : record->extra)
        value = convert(value);
}

}  // namespace

// Dialog positions.

ORVDialogPosSet::ORVDialogPosSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

// Converts each coordinate by itself. For big-endian storage a v of 0x0102 becomes 0x0201 and h is
// swapped apart from it; one swap across all four bytes would also exchange the two coordinates.
void ORVDialogPosSet::EncodeResource(short, Point* record, const CPDataEncoding& encoding)
{
    record->v = CPEncodeNumber(record->v, encoding);
    record->h = CPEncodeNumber(record->h, encoding);
}

void ORVDialogPosSet::DecodeResource(short, Point* record, const CPDataEncoding& encoding)
{
    record->v = CPDecodeNumber(record->v, encoding);
    record->h = CPDecodeNumber(record->h, encoding);
}

// Window positions.

ORVWindowPosSet::ORVWindowPosSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

// Does not remember having told: each call with a teller set runs it again. The test also matters
// because calling an empty std::function throws.
bool ORVWindowPosSet::TellPlaceGivenUp() const
{
    if (!mPlaceGivenUp)
        return false;
    mPlaceGivenUp();
    return true;
}

void ORVWindowPosSet::EncodeResource(short, CPWindowPos* record, const CPDataEncoding& encoding)
{
    ConvertPosition(record, [&](short value) { return CPEncodeNumber(value, encoding); });
}

void ORVWindowPosSet::DecodeResource(short, CPWindowPos* record, const CPDataEncoding& encoding)
{
    ConvertPosition(record, [&](short value) { return CPDecodeNumber(value, encoding); });
}

// Page setups: 'FMTX' on every system this program runs on.

ORVPageSetupSet::ORVPageSetupSet(CPResourceStorage& storage) : CPResourceSet(storage, kType, kCPVariableSize) {}

// Save writes its records under an empty name, so two modules' records already share one name.
bool ORVPageSetupSet::HasUniqueNames()
{
    return false;
}

namespace {

// The stored form the print format gives now; empty without one.
std::vector<unsigned char> StoredFormatOf(CPPrintFormat& format)
{
    Handle handle = format.GetFormatHandle();
    const long size = CPGetHandleSize(handle);
    if (!handle || size <= 0)
        return {};
    // Locked so the block stays put during the copy. The vector owns its bytes, so the result
    // remains valid when the format later changes its handle.
    CPStackHandleLock lock(handle);
    const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
    return std::vector<unsigned char>(bytes, bytes + size);
}

}  // namespace

// Resets what an earlier Load left before looking for the record. With no record the id is still
// kept, and the next Save writes whatever non-empty form the format has.
void ORVStoredPageSetup::Load(ORVPageSetupSet& set, short id, CPPrintFormat& format)
{
    mID = id;
    mKeepStored = false;
    mUntaken.clear();
    if (!set.ResourceExists(id))
        return;
    bool taken = false;
    try {
        const long size = long(set.GetResourceSize(id));
        Handle handle = CPNewHandle(size);
        bool read = false;
        {
            // The inner scope releases the lock before the handle is given to the format or
            // disposed of.
            CPStackHandleLock lock(handle);
            // A record of zero length is not read and counts as refused.
            read = size > 0 && set.ReadResource(id, static_cast<char*>(lock), unsigned(size));
        }
        if (read)
            taken = format.SetFormatHandle(handle);  // the format disposes of the handle
        else
            CPDisposeHandle(handle);
    } catch (...) {
        // An exception while reading is treated like a refusal, so the stored record gets the same
        // protection.
        taken = false;
    }
    if (!taken) {
        mKeepStored = true;
        // Remembers what the format holds in place of the refused record; Save compares against
        // these bytes to see whether anything changed.
        mUntaken = StoredFormatOf(format);
    }
}

// Measures the format alone, so it is an upper bound: a form of 120 bytes gives 120 even when Save
// then leaves a refused record in place and writes nothing.
std::size_t ORVStoredPageSetup::SizeToWrite(CPPrintFormat& format)
{
    return StoredFormatOf(format).size();
}

// Call Load first, since the id is 0 until then. After a refusal, a form with the same length and
// bytes as the remembered one is not written; one differing byte or another length is enough to
// write it.
bool ORVStoredPageSetup::Save(ORVPageSetupSet& set, CPPrintFormat& format)
{
    Handle handle = format.GetFormatHandle();
    const long size = CPGetHandleSize(handle);
    bool write = handle && size > 0;
    if (write && mKeepStored) {
        CPStackHandleLock lock(handle);
        // The lengths are compared first, so memcmp never reads past the shorter of the two.
        write = mUntaken.size() != size_t(size) || std::memcmp(mUntaken.data(), static_cast<char*>(lock), size_t(size)) != 0;
    }
    if (!write)
        return false;
    unsigned char noName[256] = {0};
    set.WriteResource(mID, noName, handle);
    // The set now holds a form this format produced, so later saves need no comparison. If
    // WriteResource throws, the flag stays set.
    mKeepStored = false;
    return true;
}

// Module display preferences.

ORVModuleDisplayPrefsSet::ORVModuleDisplayPrefsSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

bool ORVModuleDisplayPrefsSet::HasUniqueNames()
{
    return false;
}

void ORVModuleDisplayPrefsSet::EncodeResource(short, ORVModuleDisplayPrefs* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVModuleDisplayPrefsSet::DecodeResource(short, ORVModuleDisplayPrefs* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

// Sticky notes.

ORVSmallNotesInfosSet::ORVSmallNotesInfosSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

bool ORVSmallNotesInfosSet::HasUniqueNames()
{
    return false;
}

void ORVSmallNotesInfosSet::EncodeResource(short, ORVSmallNoteInfos* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVSmallNotesInfosSet::DecodeResource(short, ORVSmallNoteInfos* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

ORVSmallNotesTextSet::ORVSmallNotesTextSet(CPResourceStorage& storage) : CPResourceSet(storage, kType, kCPVariableSize)
{
}

bool ORVSmallNotesTextSet::HasUniqueNames()
{
    return false;
}

ORVSmallNotesStyleSet::ORVSmallNotesStyleSet(CPResourceStorage& storage)
    : CPResourceSet(storage, kType, kCPVariableSize)
{
}

bool ORVSmallNotesStyleSet::HasUniqueNames()
{
    return false;
}

// Loans and placements.

ORVPlacementEmpruntSet::ORVPlacementEmpruntSet(CPResourceStorage& storage) : CPResourceSet_T(storage, kType) {}

unsigned char* ORVPlacementEmpruntSet::GetResourceSetName(unsigned char* name)
{
    return CPStrGet(kSetNamesList, kPlacementEmpruntSetName, name);
}

unsigned char* ORVPlacementEmpruntSet::GetNewResourceName(unsigned char* name)
{
    return CPStrGet(kSetNamesList, kNewPlacementEmpruntName, name);
}

// The name is not passed to the dialog; only the record is. The answer is also false when no
// record dialogs are installed.
bool ORVPlacementEmpruntSet::EditResource(unsigned char*, PlacementEmprunt* record)
{
    return ORVEmpruntPlacementDialog(record, true);
}

void ORVPlacementEmpruntSet::EncodeResource(short, PlacementEmprunt* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void ORVPlacementEmpruntSet::DecodeResource(short, PlacementEmprunt* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

// The record-size guard.

ORVStackResourceSize::ORVStackResourceSize(CPResourceSet* set) : mSet(set), mKeptSize(set->GetResourceSize())
{
    // The old size was already read by the initializer list. The set must not be null and must
    // outlive the guard.
    mSet->SetResourceSize(kCPVariableSize);
}

ORVStackResourceSize::~ORVStackResourceSize()
{
    // Nested guards unwind correctly: the inner one puts back the variable size it found, the
    // outer one the original size.
    mSet->SetResourceSize(mKeptSize);
}
