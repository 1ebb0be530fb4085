#pragma once
// The two drawn items of the invoice dialog's "Articles" tab: the column
// header above the lines list and the totals panel below it. Both keep a
// plain pointer to their dialog and draw from its working document on
// every drawing; neither keeps totals of its own.

#include "framework/dialogs/CPDialogItems.h"

class ORVFactureDialogClass;

// Item 43: the captions of the lines' columns, centred on the dialog's
// column grid; without VAT "PU HT" spans the VAT column's room.
class ORVFactureHeaderItem : public CPDialogCustomItem {
public:
    explicit ORVFactureHeaderItem(ORVFactureDialogClass* dialog);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    ORVFactureDialogClass* mDialog;
};

// Item 45: in a frame, the VAT of each rate and the purchase total with the
// margin on the left; the eco-participation and, in bold, the total before
// tax (with VAT: then the VAT and the total including it) on the right.
class ORVFactureTotauxItem : public CPDialogCustomItem {
public:
    explicit ORVFactureTotauxItem(ORVFactureDialogClass* dialog);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    ORVFactureDialogClass* mDialog;
};
