#pragma once
// A whole resource set in a stream, copies between sets, and the text
// exchange of a set with a formatted (tab-separated, CSV...) stream. These
// are the set's own operations; CPResourceSet forwards to them.
//
// Stored form of a set, every integer in the byte order of the encoding
// given, names in its string encoding, record bytes in its full encoding:
//
//   version       unsigned 32-bit   1
//   count         signed 16-bit     the number of records that follow
//   default size  unsigned 32-bit   the record size, 0 for variable sizes
//   records       count times:
//     size        unsigned 32-bit   the record's stored size
//     ID          signed 16-bit
//     name        length byte, then the characters
//     bytes       `size` bytes, the record converted to the encoding
//
// Nothing follows a stored set but what its owner writes next.

#include <span>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPDataUtils.h"

class CPStream;
class CPResourceSet;
class CPFormattedStream;
class CPDataStructure;
class CPImExStructure;

inline constexpr unsigned int kCPResourceSetStoredVersion = 1;
// Size of a stored set's header: version, count and default size.
inline constexpr unsigned int kCPResourceSetHeaderSize = 4 + 2 + 4;

// Writes the whole set; positions without a record are left out and not
// counted. The set is marked dirty. A failure is thrown to the caller.
void CPResourceSetPutTo(CPResourceSet& set, CPStream& stream, const CPDataEncoding& encoding);
// Reads a stored set and merges it by ID: a record the set has is renamed
// (made unique) and replaced, others are added. A version above 1 throws the
// bare short 6 before anything changes. Otherwise 'RSRC' loading starts and
// ends are broadcast around the reading, also when it fails; the records
// read before a failure stay and the failure is thrown to the caller.
void CPResourceSetGetFrom(CPResourceSet& set, CPStream& stream, const CPDataEncoding& encoding);
// One record's bytes, converted to the encoding.
void CPResourceSetPutResourceTo(CPResourceSet& set, CPStream& stream, short id, const CPDataEncoding& encoding);
// One record whose size, ID and name were read: reads its bytes and stores
// the whole record through the set's AddWholeResource or SetWholeResource
// (ID 0 is read and dropped). A record shorter than the set's layout is
// completed with the set's defaults.
void CPResourceSetGetResourceFrom(CPResourceSet& set, CPStream& stream, short id, unsigned char* name,
                                  unsigned int size, const CPDataEncoding& encoding);

// The record `id`, when it exists, written whole under the same ID in
// `destination`. The copies below move whole records too.
void CPResourceSetCopyResource(CPResourceSet& set, short id, CPResourceSet& destination);
// Every record under the same ID (through the stored form); the
// destination's broadcasting flag is `broadcast` meanwhile.
void CPResourceSetCopyResources(CPResourceSet& set, CPResourceSet& destination, bool broadcast);
// Every record by name, under new IDs. A name the destination already has
// is added again under a unique name with `duplicate`, replaces that record
// with `replace`, and is skipped otherwise.
void CPResourceSetCopyResourcesByName(CPResourceSet& set, CPResourceSet& destination, bool duplicate, bool replace);
// The IDs of the records whose names the destination lacks, in the set's
// order, a name once: what CopyResourcesByName adds when neither flag is
// set. Handed to AddResourcesByName, whole or the first of them, they let a
// caller weigh the copy before it makes it.
std::vector<short> CPResourceSetMissingByName(CPResourceSet& set, CPResourceSet& destination);
// Those records of the set added to the destination under new IDs, each
// with its name.
void CPResourceSetAddResourcesByName(CPResourceSet& set, std::span<const short> ids, CPResourceSet& destination);

// One line per record (the IDs given, or all records in the set's order),
// one field per column of `columns`, each the text of the property the
// column names (empty when it names none); a first line of property names
// when the columns say so. A progress dialog is shown meanwhile.
void CPResourceSetExportResources(CPResourceSet& set, CPFormattedStream& stream, const CPArray_T<short>& ids,
                                  CPDataStructure& structure, CPImExStructure& columns);
void CPResourceSetExportResources(CPResourceSet& set, CPFormattedStream& stream, CPDataStructure& structure,
                                  CPImExStructure& columns);
// Reads every line of the stream into the set. With the set's import mode
// 0, lines are matched to records by the name in the column of the
// description's first property (which must be imported: otherwise an alert
// and nothing imported); a new name adds a record, an existing one is
// replaced only with `replace`, after one question when `ask` is set. Lines
// without a name are passed over. Another mode matches lines to records by
// position and adds nothing.
void CPResourceSetImportResources(CPResourceSet& set, CPFormattedStream& stream, CPDataStructure& structure,
                                  CPImExStructure& columns, bool replace, bool ask);
// The fields of the line at the stream's position into record `id`; a field
// that cannot be set shows an alert and the import goes on.
void CPResourceSetImportResource(CPResourceSet& set, short id, CPFormattedStream& stream, CPDataStructure& structure,
                                 CPImExStructure& columns, short fieldCount, short keyColumn);
