#pragma once
// Files an export writes whole: an existing file is replaced only once the
// new content is complete (it is written beside it and then takes its
// place); a failure is thrown (CPException), leaves an existing file as it
// was and removes a new one.

#include <functional>

class CPFileSpec;
class CPStream;
class CPTabCrStream;

// `file` with the creator and type given, holding what `write` puts in the
// stream.
void ORVWriteExportFile(const CPFileSpec& file, unsigned int creator, unsigned int type,
                        const std::function<void(CPStream&)>& write);
// A text file ('TEXT', 'ttxt') holding what `write` puts in a tab/CR record
// stream (CR only).
void ORVWriteTextExportFile(const CPFileSpec& file, const std::function<void(CPTabCrStream&)>& write);
