#include "app/application/ORVDocumentModule.h"

#include "app/application/ORVContainer.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWindow.h"

void ORVIDocumentModule(ORVModule& module, CPWindow* window, CPFileSpec& file, bool once)
{
    module.IModule(window);
    if (CPWindow* own = module.GetWindow())
        own->AssociatesWithFile(file);
    if (gContainer)
        gContainer->AddListener(&module, once);
}

bool ORVDocumentModuleCommandState(ORVModule& module, unsigned long command, bool* enabled, bool* checked)
{
    if (command == kORVDocumentSaveCommand) {
        *enabled = true;
        return true;
    }
    if (module.GetStatusCommandState(command, enabled, checked))
        return true;
    return module.ORVModule::GetCommandState(command, enabled, checked);
}

bool ORVDoDocumentModuleCommand(ORVModule& module, unsigned long command)
{
    if (module.DoStatusCommand(command))
        return true;
    return command != kORVDocumentSaveCommand && module.ORVModule::DoCommand(command);
}
