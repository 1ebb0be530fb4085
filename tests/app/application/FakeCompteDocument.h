#pragma once
// What a test's account document adds to an interface it implements: it is
// its own note handler, and Destroy deletes it, as the container's owners
// end an account.

#include "app/application/ORVDocumentInterfaces.h"

template <class Document>
class FakeCompteDocument_T : public Document, public ORVSmallNoteHandler {
public:
    void Destroy() override { delete this; }
    ORVSmallNoteHandler& GetNoteHandler() override { return *this; }
};
