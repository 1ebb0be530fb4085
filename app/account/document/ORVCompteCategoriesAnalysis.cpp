// The category-guessing analysis of the account, which ORVCategoryAnalysis
// works out; the account asks for the file of the grid.

#include <cstring>

#include "app/account/document/ORVCategoryAnalysis.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVTestCategories.h"
#include "framework/core/CPDialogs.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

// Forwards each form of the category analysis to mCategoryAnalysis, and adds one form without
// arguments that asks the user for a file and writes the analysis into it as text.
void ORVCompte::TestCategories(CPTabCrStream& out)
{
    mCategoryAnalysis->TestCategories(out);
}

void ORVCompte::TestCategories(bool expense, unsigned int date, double sameDayOfMonth, double sameDayOfWeek,
                               double sameDayKindOfWeek, double sameMonth, double sameSpecialMonth,
                               CPArray_T<TestCategoriesTotal>& totals, CPTabCrStream* report)
{
    mCategoryAnalysis->TestCategories(expense, date, sameDayOfMonth, sameDayOfWeek, sameDayKindOfWeek, sameMonth,
                                      sameSpecialMonth, totals, report);
}

void ORVCompte::TestCategories(CPArray_T<TestCategoriesItem>& items, CPTabCrStream* report)
{
    mCategoryAnalysis->TestCategories(items, report);
}

void ORVCompte::TestCategories()
{
    unsigned char prompt[256], name[256];
    const char* title = "Analyse des cat\x8Egories";
    // Both buffers are Pascal strings: byte 0 holds the length and the text follows with no
    // closing zero. Here the title gives 22, so bytes 1 to 22 are filled. \x8E is a single byte,
    // the e acute of Mac Roman, and the escape ends there because g is not a hexadecimal digit.
    prompt[0] = name[0] = static_cast<unsigned char>(std::strlen(title));
    std::memcpy(prompt + 1, title, prompt[0]);
    std::memcpy(name + 1, title, name[0]);
    CPFileSpec file;
    bool replace = false;
    // A false answer ends the command before anything is analysed or written.
    if (!CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return;
    WriteTextFile(file, [&](CPTabCrStream& text) { mCategoryAnalysis->TestCategories(text); });
}
