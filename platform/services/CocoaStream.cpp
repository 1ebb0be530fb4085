/*
 * Makes stream pairs through entry points of the network module, looked up by name at each call.
 * When an entry cannot be found, both outputs are reset, so callers must test them for null.
 */
#include "platform/services/CocoaStream.h"

#include "system/Modules.h"
#include "system/NetworkModule.h"

#include <unistd.h>

void CreateStreamPairWithSocket(int nativeSocket, std::shared_ptr<CocoaStream>* input,
                                std::shared_ptr<CocoaStream>* output)
{
    const auto make = reinterpret_cast<decltype(&ORVMakeSocketStreams)>(
        ModuleSymbol(kNetworkModule, kMakeSocketStreamsEntry));
    // The caller has given the socket away, so it is closed here when no stream will own it.
    if (!make) {
        ::close(nativeSocket);
        input->reset();
        output->reset();
        return;
    }
    make(nativeSocket, input, output);
}

void CreateStreamPairToHost(const std::string& host, std::uint16_t port, std::shared_ptr<CocoaStream>* input,
                            std::shared_ptr<CocoaStream>* output)
{
    const auto make =
        reinterpret_cast<decltype(&ORVMakeHostStreams)>(ModuleSymbol(kNetworkModule, kMakeHostStreamsEntry));
    if (!make) {
        input->reset();
        output->reset();
        return;
    }
    make(host, port, input, output);
}
