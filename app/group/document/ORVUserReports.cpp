/*
 * Keeps two program-wide service pointers, one for making reports and one for the settings dialog,
 * both null until set. Each setter returns the pointer it replaces, so a caller can put it back
 * afterwards.
 */
#include "app/group/document/ORVUserReports.h"

namespace {

ORVUserReportMaker* gReportMaker = nullptr;
ORVUserPrefsDialogService* gPrefsDialog = nullptr;

}  // namespace

ORVUserReportMaker* ORVSetUserReportMaker(ORVUserReportMaker* maker)
{
    ORVUserReportMaker* previous = gReportMaker;
    gReportMaker = maker;
    return previous;
}

ORVUserReportMaker* ORVGetUserReportMaker()
{
    return gReportMaker;
}

ORVUserPrefsDialogService* ORVSetUserPrefsDialogService(ORVUserPrefsDialogService* service)
{
    ORVUserPrefsDialogService* previous = gPrefsDialog;
    gPrefsDialog = service;
    return previous;
}

void ORVUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data)
{
    if (gPrefsDialog)
        gPrefsDialog->OpenUserPrefsTabFormDialog(group, pane, data);
}
