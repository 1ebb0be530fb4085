#pragma once
// The mark that ties a group file's two forks together: a number drawn from
// the system's random source when the group is made, never 0, held by both
// forks and compared by every opening before anything is made in the
// resource fork. A resource fork whose mark is not the data fork's is
// another group's, whose members it would open and write: it is refused as
// damaged.
//
//   data fork, header record, offset 44 (ORVProUserPrefs::mark): the mark,
//       4 bytes big-endian; 0 in a group of earlier days
//   resource fork, record 'MARQ' 128, without a name: the same 4 bytes
//
// The header's field is one the header has always carried back as read,
// and a resource fork keeps every record, of whatever type, that its reader
// does not know: a program of earlier days keeps both marks through its
// saves. A group of earlier days gets its mark at its first save: the
// closing writes the header with it first, then the resource fork with the
// record, so that a save cut between them leaves a resource fork without
// the record. A resource fork without the record (of earlier days, or cut
// so) is tied by its member references alone, as before marks.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVDisplayPrefs.h"

inline constexpr unsigned int kUserMarkType = 'MARQ';
inline constexpr short kUserMarkID = 128;

#pragma pack(push, 1)

// The resource fork's record.
struct ORV3UserMarkRecord {
    std::uint8_t mark[4];  // big-endian
};

#pragma pack(pop)

static_assert(sizeof(ORV3UserMarkRecord) == 4);
static_assert(offsetof(ORVProUserPrefs, mark) == 44);
static_assert(sizeof(ORVProUserPrefs::mark) == sizeof(ORV3UserMarkRecord));
