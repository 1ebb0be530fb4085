#include "app/editors/ORVEditorDialogs.h"

#include "app/account/document/ORVCompte.h"
#include "app/editors/ORVOperationDialog.h"
#include "app/group/document/ORVCurrentGroup.h"

bool ORVEditorDialogs::EditCompteOperation(ORVCompteInterface* compte, bool isNew, bool duplicate,
                                           bool statementMode, short predefined, unsigned int index, Operation* op,
                                           bool* again, bool* splitRequest, short* predefinedList,
                                           ORVOperationTicket* ticket, bool* ticketFlag,
                                           CPArray_T<ORVTVAMultipleItem>* vatList, unsigned char* amountText,
                                           short* step)
{
    auto* account = dynamic_cast<ORVCompte*>(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!account || !group)
        return false;
    ORVOperationDialog dialog(group, account, false, &gOperationDialogPos);
    return dialog.EditOperation(isNew, duplicate, statementMode, predefined, index, op, again, splitRequest,
                                predefinedList, ticket, ticketFlag, vatList, amountText, step);
}

ORVEditorDialogs& ORVGetEditorDialogs()
{
    static ORVEditorDialogs dialogs;
    return dialogs;
}
