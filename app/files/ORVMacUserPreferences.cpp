#include "app/files/ORVMacUserPreferences.h"

#include "app/application/ORVGlobalPreferences.h"
#include "platform/services/MacFileStream.h"

ORVMacUserPreferences::ORVMacUserPreferences(ORVGlobalPreferences& global, ORVMacContainer& container,
                                             CPPlateformWindowOwnerSupervisor& supervisor, CPFileSpec& file,
                                             ORVGroupContext& context)
    : ORVUserPreferences(global, supervisor, context), mFile(file), mGlobal(&global), mContainer(&container)
{
}

ORVMacUserPreferences::~ORVMacUserPreferences() = default;

void ORVMacUserPreferences::IUserPreferences(bool newFile, bool b2, bool b3, bool rememberAsLast, bool b5)
{
    if (rememberAsLast)
        mGlobal->SetUserFileSpec(mFile);
    ORVUserPreferences::IUserPreferences(newFile, b2, b3, rememberAsLast, b5);
}

unsigned char* ORVMacUserPreferences::GetName(unsigned char* name) const
{
    if (!CPGetFileName(mFile, name, true))
        name[0] = 0;
    return name;
}
