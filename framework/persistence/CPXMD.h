#pragma once
// XMD, the tagged text that moves whole documents between the Mac and
// Windows editions. One value a line, indented by one TAB per depth:
//
//   <NAME>             section opening
//   </NAME>            section closing
//   <NAME>text</NAME>  value
//
// Lines end with CR (Mac) or CR LF (Windows); readers accept CR, CR LF and
// LF. Texts are Mac Roman in memory and Windows characters in a Windows
// file. Inside a value CR, LF and TAB are written "<CR>", "<LF>" and "<TAB>";
// nothing else is escaped. A value's escaped text takes at most 255
// characters and is cut between whole escape sequences.
//
// Skeleton: <XMD>, <HEADER> with VERSION (1), CHARSET ("MAC" or "WIN"),
// CREATOR, CONTENT_TYPE, CONTENT_VERS and DATE, </HEADER>, the body from
// depth 1, </XMD>. A list is a section whose first value is COUNT.
//
// The functions keep no state; the caller carries the depth. Readers answer
// false on anything unexpected and leave the stream after the last line
// read; errors of the stream, the description or the set pass through.

#include "framework/persistence/CPStream.h"

class CPDataStructure;
class CPResourceStructure;

enum CPPlatform : short {
    kCPMacPlatform = 1,      // Mac Roman, CR
    kCPWindowsPlatform = 2,  // Windows characters, CR LF
};

// Writers.
void CPXMD_ExportHeader(CPStream& stream, const unsigned char* creator, const unsigned char* contentType,
                        const unsigned char* contentVersion, CPPlatform platform);
void CPXMD_ExportFooter(CPStream& stream, CPPlatform platform);
// An opening at *depth, then *depth + 1.
void CPXMD_ExportSection(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform);
// *depth - 1, then a closing at that depth.
void CPXMD_ExportUnSection(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform);
void CPXMD_ExportList(CPStream& stream, short* depth, const unsigned char* name, unsigned int count,
                      CPPlatform platform);
void CPXMD_ExportUnList(CPStream& stream, short* depth, const unsigned char* name, CPPlatform platform);
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, const unsigned char* value,
                       CPPlatform platform);
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, short value, CPPlatform platform);
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, unsigned short value,
                       CPPlatform platform);
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, int value, CPPlatform platform);
// Above 2147483647 the text is negative, as the other editions read it.
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, unsigned int value,
                       CPPlatform platform);
// "YES" or "NO".
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, bool value, CPPlatform platform);
// The given decimals, the system's decimal separator, no grouping.
void CPXMD_ExportValue(CPStream& stream, short depth, const unsigned char* name, double value, short decimals,
                       CPPlatform platform);
// A C string would silently become a bool: pass a length-prefixed text.
void CPXMD_ExportValue(CPStream&, short, const unsigned char*, const char*, CPPlatform) = delete;
// The indentation and opening tag of a value line; then its closing tag and
// line end.
void CPXMD_ExportTag(CPStream& stream, short depth, const unsigned char* name, CPPlatform platform);
void CPXMD_ExportUnTag(CPStream& stream, short depth, const unsigned char* name, CPPlatform platform);
// A "DATA" section with one value per property, named by the property.
void CPXMD_ExportData(CPStream& stream, short* depth, void* record, const CPDataStructure& structure,
                      CPPlatform platform);
// A list named by `type` with, for each record in the set's order, a
// "RESOURCE" section holding its "ID" and its "DATA". The record pointer
// given to the description is the address of the 16-bit ID.
void CPXMD_ExportResourceSet(CPStream& stream, short* depth, unsigned int type, const CPResourceStructure& structure,
                             CPPlatform platform);

// Readers. `name` and `value` are 256-byte buffers; every out pointer but
// `name` may be null. `atEnd` tells whether the stream is at its end after
// the last line read.
bool CPXMD_ImportLine(CPStream& stream, CPPlatform platform, unsigned char* name, bool* isSection, bool* isEnd,
                      unsigned char* value, bool* atEnd);
// The header's lines are read as Mac text whatever its CHARSET; `platform`
// receives the CHARSET for the body. False for a file that does not begin
// with <XMD> and <HEADER>, or whose VERSION is not 1.
bool CPXMD_ImportHeader(CPStream& stream, unsigned char* creator, unsigned char* contentType,
                        unsigned char* contentVersion, CPPlatform* platform, unsigned int* date);
bool CPXMD_ImportFooter(CPStream& stream, CPPlatform platform);
// The "COUNT" line after a list's opening.
bool CPXMD_ImportList(CPStream& stream, CPPlatform platform, long* count, bool* atEnd);
// One property from its text, as the writers give it: an empty date is no
// date (0), which the text form would refuse.
void CPXMD_SetPropertyText(const CPDataStructure& structure, void* record, short index, unsigned char* text);
// Whether CPXMD_SetPropertyText would take `text` for property `index`: a
// number or a date that does not read is refused (an empty date is none).
// For the checking passes of the readers, which must not store.
bool CPXMD_PropertyTextReadable(const CPDataStructure& structure, short index, const unsigned char* text);
// A "DATA" section into the record: each value named like a property sets
// it from its text (CPXMD_SetPropertyText); other names are passed over.
bool CPXMD_ImportData(CPStream& stream, void* record, const CPDataStructure& structure, CPPlatform platform,
                      bool* atEnd);
// A list written by CPXMD_ExportResourceSet, its opening already read.
// Records are merged by ID: one the set lacks is added with zero bytes and
// the name its data gives, else the set's new-record name. An ID of 0 or
// beyond 16 bits is refused.
bool CPXMD_ImportResourceSet(CPStream& stream, const CPResourceStructure& structure, CPPlatform platform, bool* atEnd);
