#pragma once
// The sole trader's scales kept up to date from the maker's web service:
// at each opening of a group that allows it, the service is asked whether
// a newer table exists; its answer may carry a message for the user and
// the address of the table, a property list that is downloaded into the
// caches folder and, when dated after the table last applied, copied figure
// by figure into the group's scales record.
//
// The service is the web-service address of the global settings (https
// only, none by default: then nothing is asked). The table comes over https
// only, at most 1 MiB of it; it is data read by the property-list reader,
// and a figure that is not a finite number is left as it was.

#include "framework/core/CPMemory.h"

class CPFileSpec;
class ORVUserPreferences;

// The file the table is downloaded into, in the caches folder.
inline constexpr const char* kORVBaremeFileName = "com.orvae.bareme.plist";
// The most of the reply and of the table that is downloaded.
inline constexpr unsigned long kORVBaremeMaximumBytes = 1ul << 20;

// Runs the check for `group`; with `quiet` no closing message is shown (the
// service's message, when there is one, is shown as it is read). Every
// failure ends the check silently. The table goes into `caches` (null: the
// application's caches folder, made when missing).
void ORVCheckBareme(ORVUserPreferences& group, bool quiet, const CPFileSpec* caches = nullptr);

// The service's reply: its "MESSAGE" (its HTML made plain) and "URL", each
// a line of a name, a tab, a value and a line end, read until a line is not
// of that form; the later of two equal names wins. Both are length-prefixed
// texts of 256 bytes, left as they were when the reply has none.
void ORVReadBaremeReply(Handle reply, unsigned char* message, unsigned char* url);
