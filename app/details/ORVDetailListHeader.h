#pragma once
// The column model of a detail's list; the detail owns it. Its columns and
// their titles come with the detail's list view.

#include "framework/lists/CPListHeader.h"

class ORVDetail;

class ORVDetailListHeader : public CPListHeader {
public:
    explicit ORVDetailListHeader(ORVDetail& detail) : mDetail(&detail) {}

    // The detail's list view; null while it has none.
    CPListView* GetList() override { return nullptr; }
    ORVDetail& GetDetail() const { return *mDetail; }

private:
    ORVDetail* mDetail;  // the owner
};
