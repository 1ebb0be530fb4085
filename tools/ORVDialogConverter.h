#pragma once
// The dialog resource converter: reads the dialog templates ('DLOG'), item
// lists ('DITL') and control templates ('CNTL') of a resource map and writes
// the body of the dialog-description lookup, a switch over the dialog id in
// which every case returns a dictionary built by three macros. Every line
// ends with CR LF; names and titles are the resource's bytes inside C
// literals, a quote and a backslash escaped and a control character (a CR
// of a static text) written in octal.
//
// Every read is bounded by the resource's size: an item past the end of its
// list, or a stored count the data cannot hold, ends the walk there with a
// message naming the list, and the entry is closed with its end line. An
// unknown item kind logs its "Unknown" line and "Type de DialogItem
// inconnu !" and closes the entry too. Either makes the conversion report a
// fault after the rest is converted.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// The bytes of a control template of the chosen file, or none.
using ORVControlTemplateLookup = std::function<std::optional<std::vector<unsigned char>>(short id)>;

// The head of the output, down to "\tswitch (theDialogID)\r\n\t{\r\n".
std::string ORVDialogConverterHead();

// The entry of one item list `itemList` of id `id`: its case line, its
// begin_dialog line, one line an item and its end line, appended to `out`.
// `dialogTemplate` is the 'DLOG' of the same id (none: the list's own name
// `listName` and top 0, left 0, bottom 400, right 300). Log lines go to
// `log`. False when the walk stopped early (unknown kind, data too short).
bool ORVConvertItemList(short id, const std::string& listName,
                        const std::optional<std::vector<unsigned char>>& dialogTemplate, const std::string& dialogName,
                        std::span<const unsigned char> itemList, const ORVControlTemplateLookup& controls,
                        std::string& out, std::ostream& log);

// Converts the resources of `resources` (its N.rsrc, its "._N", or the file
// itself as a resource map) into `output`, written through a temporary file
// renamed over the old one. Throws CPException when the resources cannot be
// opened or the output cannot be written (nothing written then). False when
// a list was cut short (see above); the rest is converted all the same.
bool ORVConvertDLOGtoCocoa(const std::filesystem::path& resources, const std::filesystem::path& output,
                           std::ostream& log);

// Entry points kept for the other targets: they do nothing.
void ORVConvertDLOGtoWin();
void ORVConvertDLOGtoPlist();
void ORVConvertSTRtoWin();

// The program `orvalis-dialog-converter RESOURCES [OUTPUT]`; OUTPUT defaults
// to RESOURCES followed by ".cp". Returns 0 done, 1 converted with a fault
// reported, 2 a wrong argument or a failed read or write.
int ORVDialogConverterMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
