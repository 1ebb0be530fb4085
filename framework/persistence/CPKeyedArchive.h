#pragma once
// The keyed archive of a dictionary of texts, as file references in
// documents keep it: a binary property list ("bplist00") whose top
// dictionary holds
//   "$archiver"  "NSKeyedArchiver"
//   "$version"   100000
//   "$top"       {"root": UID of the dictionary}
//   "$objects"   ["$null", the dictionary, its keys and values, its class]
// The archived dictionary is {"NS.keys": [UIDs], "NS.objects": [UIDs],
// "$class": UID}, its class {"$classname": "NSDictionary", "$classes":
// ["NSDictionary", "NSObject"]}; keys and values are text objects.
//
// Texts are UTF-8 here; ASCII texts are stored in one byte a character,
// others in UTF-16 big-endian, as the binary form has it.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

using CPStringDictionary = std::map<std::string, std::string>;

// The archive's bytes.
std::vector<unsigned char> CPArchiveStringDictionary(const CPStringDictionary& dictionary);

// Reads an archive of a dictionary (binary or XML property list; a text may
// also be an archived string object holding "NS.string"). False, `out`
// untouched, for anything else or anything malformed.
bool CPUnarchiveStringDictionary(const void* bytes, std::size_t size, CPStringDictionary* out);
