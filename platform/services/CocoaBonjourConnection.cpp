#include "platform/services/CocoaBonjourConnection.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPSystemInfo.h"

namespace {

// A read takes at most this much at each event.
constexpr std::size_t kReadChunk = 1024;

std::string ByteCount(std::size_t count)
{
    return "(" + std::to_string(count) + (count == 1 ? " byte)" : " bytes)");
}

}  // namespace

std::unique_ptr<CocoaBonjourConnection> CocoaBonjourConnection::initWithService(
    std::shared_ptr<CocoaNetService> service)
{
    std::unique_ptr<CocoaBonjourConnection> connection(new CocoaBonjourConnection());
    connection->mService = std::move(service);
    return connection;
}

std::unique_ptr<CocoaBonjourConnection> CocoaBonjourConnection::initServerWithDelegate(
    CocoaBonjourConnectionServeurDelegate* delegate)
{
    std::unique_ptr<CocoaBonjourConnection> connection(new CocoaBonjourConnection());
    connection->mIsServer = true;
    connection->startServerWithDelegate(delegate);
    return connection;
}

CocoaBonjourConnection::~CocoaBonjourConnection()
{
    if (mResolving)
        stopResolve();
    if (mAdvertising)
        stopAdvertising();
    mUserData.clear();
    closeStreams();
}

void CocoaBonjourConnection::Log(const std::string& what)
{
    unsigned char line[256];
    CPUtf8ToPString(what, line);
    CPLog(line);
}

bool CocoaBonjourConnection::startServerWithDelegate(CocoaBonjourConnectionServeurDelegate* delegate)
{
    mServer = std::make_unique<CocoaTCPServer>();
    mServer->setDelegate(this);
    mServerDelegate = delegate;
    CocoaError error;
    if (mServer->start(&error)) {
        Log("Server " + mServerName + " Started");
        return true;
    }
    Log("Failed creating server: " + error.domain + " " + std::to_string(error.code) + " " + error.description);
    mServer.reset();
    return false;
}

void CocoaBonjourConnection::stopServer()
{
    mServer.reset();
    mAdvertising = false;
}

bool CocoaBonjourConnection::startAdvertisingWithDomain(const std::string& domain, const std::string& protocol,
                                                        const std::string& name)
{
    if (!mServer)
        return false;
    if (!mServer->enableBonjourWithDomain(domain, CocoaTCPServer::bonjourTypeFromIdentifier(protocol), name))
        return false;
    mAdvertising = true;
    return true;
}

void CocoaBonjourConnection::stopAdvertising()
{
    if (mServer)
        mServer->stop();
    mAdvertising = false;
}

void CocoaBonjourConnection::serverDidEnableBonjour(CocoaTCPServer*, const std::string& name)
{
    mServerName = name;
    Log("Server Published " + name);
    if (mServerDelegate)
        mServerDelegate->didEnableBonjour(this, name);
}

void CocoaBonjourConnection::serverDidNotEnableBonjour(CocoaTCPServer*, const CocoaError& error)
{
    mAdvertising = false;
    if (mServerDelegate)
        mServerDelegate->didNotEnableBonjour(this, error);
}

void CocoaBonjourConnection::didAcceptConnectionForServer(CocoaTCPServer* server, std::shared_ptr<CocoaStream> input,
                                                          std::shared_ptr<CocoaStream> output)
{
    if (mInStream || mOutStream || server != mServer.get())
        return;
    // Only the first connection: listening and publication end here.
    mServer.reset();
    mAdvertising = false;
    mInStream = std::move(input);
    mOutStream = std::move(output);
    openStreams();
}

void CocoaBonjourConnection::startResolveWithDelegate(CocoaNetServiceDelegate* delegate, double timeoutSeconds)
{
    Log("Service Start Resolve " + CocoaDescription(mService.get()));
    if (!mService)
        return;
    mService->setDelegate(delegate);
    mResolving = true;
    mService->resolveWithTimeout(timeoutSeconds);
}

void CocoaBonjourConnection::stopResolve()
{
    Log("Service Stop Resolve " + CocoaDescription(mService.get()));
    mResolving = false;
    if (mService)
        mService->stop();
}

void CocoaBonjourConnection::didResolve()
{
    closeStreams();
    std::shared_ptr<CocoaStream> input, output;
    if (mService && mService->getInputStream(&input, &output)) {
        mInStream = std::move(input);
        mOutStream = std::move(output);
        openStreams();
        stopResolve();
    } else {
        Log("Failed connecting to server");
    }
}

void CocoaBonjourConnection::didNotResolve()
{
    stopResolve();
}

void CocoaBonjourConnection::openStreams()
{
    for (auto* stream : {mInStream.get(), mOutStream.get()}) {
        if (!stream)
            continue;
        stream->setClient(this);
        stream->open();
    }
}

void CocoaBonjourConnection::closeStreams()
{
    for (auto* stream : {&mInStream, &mOutStream}) {
        if (!*stream)
            continue;
        (*stream)->setClient(nullptr);
        (*stream)->close();
        stream->reset();
    }
    mInReady = false;
    mOutReady = false;
}

void CocoaBonjourConnection::send(const Bytes& bytes)
{
    mOutData.insert(mOutData.end(), bytes.begin(), bytes.end());
    sendData();
}

void CocoaBonjourConnection::sendData()
{
    if (mOutData.empty())
        return;
    const std::string service = CocoaDescription(mService.get());
    if (mOutStream && mOutStream->hasSpaceAvailable()) {
        const long written = mOutStream->write(mOutData.data(), mOutData.size());
        if (written >= 0) {
            Log(std::string(mIsServer ? "Server sent Data " : "Client send Data ") + service + " " +
                ByteCount(std::size_t(written)));
            mOutData.erase(mOutData.begin(), mOutData.begin() + std::min<long>(written, long(mOutData.size())));
        } else {
            Log(std::string(End()) + " failed sending data to peer " + service + " " + ByteCount(mOutData.size()));
        }
        return;
    }
    Log(std::string(End()) + " cant send Data " + service + " " + ByteCount(mOutData.size()));
}

CocoaBonjourConnection::Bytes CocoaBonjourConnection::receive()
{
    return std::exchange(mInData, Bytes());
}

void CocoaBonjourConnection::streamHandleEvent(CocoaStream& stream, CocoaStreamEvent event)
{
    const std::string service = CocoaDescription(mService.get());
    switch (event) {
        case kCocoaStreamOpenCompleted:
            mServer.reset();
            if (&stream == mInStream.get())
                mInReady = true;
            if (&stream == mOutStream.get())
                mOutReady = true;
            if (mInReady && mOutReady) {
                Log(std::string(End()) + " Connected " + service);
                if (mDelegate)
                    mDelegate->connectionOpenCompleted(this);
            }
            break;
        case kCocoaStreamHasBytesAvailable: {
            if (&stream != mInStream.get())
                break;
            std::uint8_t buffer[kReadChunk];
            const long count = stream.read(buffer, sizeof buffer);
            if (count > 0) {
                mInData.insert(mInData.end(), buffer, buffer + count);
                Log(std::string(End()) + " received Data " + ByteCount(mInData.size()));
                if (mDelegate)
                    mDelegate->streamHasDataAvailable(this);
            } else if (!stream.atEnd()) {
                Log(std::string(End()) + " failed reading data from peer " + service);
            }
            break;
        }
        case kCocoaStreamHasSpaceAvailable: sendData(); break;
        case kCocoaStreamEndEncountered:
            Log(std::string(End()) + " Disconnected " + service);
            closeStreams();
            if (mDelegate)
                mDelegate->connectionClosed(this);
            break;
        default: break;
    }
}
