#pragma once
// The reconciliation module without its display's controls, for the
// benchmarks and fuzz targets that run it over an opened account.

#include "app/account/reconciliation/ORVCompteTel.h"

class WindowlessCompteTel : public ORVCompteTel {
public:
    using ORVCompteTel::ORVCompteTel;
    CPPopUpButton* GetCartesPopUpButton() override { return nullptr; }
    CPPullDownButton* GetColorsPullDownButton() override { return nullptr; }
};
