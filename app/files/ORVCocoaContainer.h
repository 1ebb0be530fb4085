#pragma once
// The layer of the application object between the folders of the program
// and the concrete container; it has no behaviour of its own.

#include "app/files/ORVMacContainer.h"

class ORVCocoaContainer : public ORVMacContainer {
public:
    ORVCocoaContainer() = default;

protected:
    explicit ORVCocoaContainer(const CPFileSpec& applicationFile) : ORVMacContainer(applicationFile) {}
};
