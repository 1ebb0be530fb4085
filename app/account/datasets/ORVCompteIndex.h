#pragma once
// An index of one account's operations by date: (date, operation ID)
// entries kept sorted by calendar day, then by ID, following the account's
// operation messages as they come. It can be rebuilt from the account,
// walked over a date range by position, and written to a stream and read
// back. It keeps the account as a plain reference.
//
// Stored form (every integer in the stream encoding's byte order):
//   offset  0  4 bytes   version, 1
//   offset  4  4 bytes   entry count
//   offset  8  4 bytes   entry length, 16
//   offset 12  16 x count  the entries in index order (CompteIndexItem)

#include <cstddef>
#include <cstdint>

#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPStream.h"

#pragma pack(push, 1)
struct CompteIndexItem {
    CPDate date = 0;       // the operation's date
    std::uint32_t id = 0;  // the operation's ID in the account
    std::uint8_t reserved[8] = {};
};
#pragma pack(pop)
static_assert(sizeof(CompteIndexItem) == 16);
static_assert(offsetof(CompteIndexItem, date) == 0);
static_assert(offsetof(CompteIndexItem, id) == 4);
static_assert(offsetof(CompteIndexItem, reserved) == 8);

inline constexpr unsigned int kCompteIndexVersion = 1;
// The bare short thrown for a stored version this reader does not know.
inline constexpr short kCompteIndexUnsupportedVersion = 6;

// What the index asks of the account it follows.
class ORVIndexedCompte {
public:
    virtual ~ORVIndexedCompte() = default;
    // What sends the account's 'CPTE' messages.
    virtual CPBroadcaster& GetBroadcaster() = 0;
    // The walk over every operation in storage order; false at the end.
    virtual bool GetFirstOperation(Operation* op, unsigned int* id) = 0;
    virtual bool GetNextOperation(Operation* op, unsigned int* id) = 0;
    // Operation `id`; a failure is thrown to the caller.
    virtual void GetOperation(unsigned int id, Operation* op) = 0;
};

// The entries; they take the stream encoding's byte order.
class ORVCompteIndexArray : public CPArray_T<CompteIndexItem> {
public:
    ORVCompteIndexArray() : CPArray_T<CompteIndexItem>(5) {}
    using CPArray_T<CompteIndexItem>::EncodeItem;
    using CPArray_T<CompteIndexItem>::DecodeItem;
    void EncodeItem(CompteIndexItem* item, const CPDataEncoding& encoding) const override;
    void DecodeItem(CompteIndexItem* item, const CPDataEncoding& encoding) const override;
};

class ORVCompteIndex : public CPListener, public CPPersistent {
public:
    // Follows the account's messages from now on; the index starts empty.
    explicit ORVCompteIndex(ORVIndexedCompte& compte);
    ORVCompteIndex(const ORVCompteIndex&) = delete;
    ORVCompteIndex& operator=(const ORVCompteIndex&) = delete;

    void Reset();
    // Adds an entry for every operation of the account, without clearing
    // first: one sort of the whole, not one insertion each.
    void Preload();

    // Inserts (op's date, id) at its place, after any equal entry.
    void AddOperation(ORVIndexedCompte& compte, unsigned int id, const Operation& op, bool preloading);
    // Removes one entry (op's date, id) when there is one: an operation
    // indexed under another date stays.
    void RemoveOperation(ORVIndexedCompte& compte, unsigned int id, const Operation& op);
    void ModifyOperation(ORVIndexedCompte& compte, unsigned int id, const Operation& old, const Operation& changed);

    // A walk over [from, to] (dates compared with their time of day). The
    // first step starts at the entry found for the date held in `op`
    // (which the caller sets); each step reads the operation into `op`,
    // sets its ID and its 1-based position and answers true. A step past
    // the end or outside the range answers false, the position kept.
    bool GetFirstOperation(CPDate from, CPDate to, Operation* op, unsigned int* id, std::int32_t* position);
    bool GetNextOperation(CPDate from, CPDate to, Operation* op, unsigned int* id, std::int32_t* position);

    unsigned int GetNumItems() const { return mEntries.GetNumItems(); }
    CompteIndexItem GetItem(unsigned int position) const;

    // A stored version of 2 or more throws kCompteIndexUnsupportedVersion
    // and keeps the entries; an entry length other than 16 leaves the index
    // empty. Entries stored out of order are put back in order.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;

    // 'CPTE' 6, 7 and 8 of the indexed account.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    bool Find(CPDate date, std::uint32_t id, unsigned int* position, bool* exact) const;
    void SortEntries();

    ORVIndexedCompte* mCompte;  // not owned
    ORVCompteIndexArray mEntries;
};
