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

CPTableViewHostFactory* CPTableViewHosts()
{
    // Asked with the setter so that a screen with no pane host at all finds
    // the table factory alone.
    CPHostFactory* hosts = CPSetHostFactory(nullptr);
    CPSetHostFactory(hosts);
    if (auto* tables = dynamic_cast<CPTableViewHostFactory*>(hosts))
        return tables;
    return gTableFactory;
}

std::unique_ptr<CPTableViewHost> CPMakeTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame)
{
    if (CPTableViewHostFactory* tables = CPTableViewHosts())
        return tables->MakeTableViewHost(pane, client, frame);
    throw CPException(reinterpret_cast<const unsigned char*>("\x17no table on this screen"));
}
