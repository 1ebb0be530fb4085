#include "framework/accounting/CPLaunchCalculator.h"

#include "system/PreferencesDomain.h"
#include "system/ProcessLauncher.h"

#include <string>

bool CPLaunchCalculator()
{
    std::string program;
    const auto setting = ApplicationPreferencesDomain().Value(kCPCalculatorProgramKey);
    if (setting && setting->kind == PreferenceValue::Kind::Text)
        program = setting->text;
    if (program.empty())
        program = DesktopCalculatorProgram();
    return !program.empty() && StartDetachedProcess(program, {});
}
