#pragma once
// Showing help: an HTML page in the user's default application. This
// platform has no application help book, so the help-book calls do nothing
// and answer false.

class CPFileSpec;

// False for no file or when it could not be opened.
bool CPDisplayHTMLPage(CPFileSpec* page);
bool CPDisplayApplicationHelp(CPFileSpec* book, short);
bool CPDisplayApplicationHelpByID(CPFileSpec* book, short);
bool CPDisplayApplicationHelpByKeyword(CPFileSpec* book, unsigned char* keyword);
