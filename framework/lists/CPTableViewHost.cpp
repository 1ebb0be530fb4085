#include "framework/lists/CPTableViewHost.h"

#include "framework/core/CPException.h"

namespace {

CPTableViewHostFactory* gTableFactory = nullptr;

}  // namespace

CPTableViewHostFactory* CPSetTableViewHostFactory(CPTableViewHostFactory* factory)
{
    CPTableViewHostFactory* previous = gTableFactory;
    gTableFactory = factory;
    return previous;
}

std::unique_ptr<CPTableViewHost> CPMakeTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame)
{
    CPHostFactory& factory = CPGetHostFactory();
    if (auto* tables = dynamic_cast<CPTableViewHostFactory*>(&factory))
        return tables->MakeTableViewHost(pane, client, frame);
    if (gTableFactory != nullptr)
        return gTableFactory->MakeTableViewHost(pane, client, frame);
    throw CPException(reinterpret_cast<const unsigned char*>("\x17no table on this screen"));
}
