#include "framework/lists/CPTableViewHost.h"

#include "framework/core/CPException.h"
#include "framework/lists/CPRecordingTableViewHost.h"
#include "framework/ui/CPRecordingHosts.h"

std::unique_ptr<CPTableViewHost> CPMakeTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame)
{
    CPHostFactory& factory = CPGetHostFactory();
    if (auto* tables = dynamic_cast<CPTableViewHostFactory*>(&factory))
        return tables->MakeTableViewHost(pane, client, frame);
    if (auto* recording = dynamic_cast<CPRecordingHostFactory*>(&factory))
        return std::make_unique<CPRecordingTableViewHost>(*recording, pane, client, frame);
    throw CPException(reinterpret_cast<const unsigned char*>("\x17no table on this screen"));
}
