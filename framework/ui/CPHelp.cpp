/*
 * Opens a page through CPOpenFile, testing for null before the dereference, and declines every
 * help-book request without reading its arguments.
 */
#include "framework/ui/CPHelp.h"

#include "framework/persistence/CPFileUtils.h"

bool CPDisplayHTMLPage(CPFileSpec* page)
{
    return page && CPOpenFile(*page);
}

bool CPDisplayApplicationHelp(CPFileSpec*, short)
{
    return false;
}

bool CPDisplayApplicationHelpByID(CPFileSpec*, short)
{
    return false;
}

bool CPDisplayApplicationHelpByKeyword(CPFileSpec*, unsigned char*)
{
    return false;
}
