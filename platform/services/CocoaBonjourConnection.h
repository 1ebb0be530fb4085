#pragma once
// One end of a point-to-point byte stream on the local network. A server
// end listens, publishes itself and takes the first connection that comes;
// a client end resolves a published service and connects to it. Bytes go
// as given, with no framing; what cannot be written yet waits in a queue
// for the next space on the stream, what arrives waits until `receive`.
//
// The log tells what happens, with the number of bytes sent or received,
// never the bytes themselves.

#include "platform/services/CocoaTCPServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CocoaBonjourConnection;

// Every callback is optional.
class CocoaBonjourConnectionServeurDelegate {
public:
    virtual ~CocoaBonjourConnectionServeurDelegate() = default;
    virtual void didEnableBonjour(CocoaBonjourConnection*, const std::string& /*name*/) {}
    virtual void didNotEnableBonjour(CocoaBonjourConnection*, const CocoaError&) {}
};

class CocoaBonjourConnectionDelegate {
public:
    virtual ~CocoaBonjourConnectionDelegate() = default;
    virtual void connectionOpenCompleted(CocoaBonjourConnection*) {}
    virtual void streamHasDataAvailable(CocoaBonjourConnection*) {}
    virtual void connectionClosed(CocoaBonjourConnection*) {}
};

class CocoaBonjourConnection : public CocoaTCPServerDelegate, public CocoaStreamClient {
public:
    using Bytes = std::vector<std::uint8_t>;

    // A client end on that service.
    static std::unique_ptr<CocoaBonjourConnection> initWithService(std::shared_ptr<CocoaNetService> service);
    // A server end, started (whether the start succeeded is not told:
    // `server()` is null when it failed).
    static std::unique_ptr<CocoaBonjourConnection> initServerWithDelegate(
        CocoaBonjourConnectionServeurDelegate* delegate);
    ~CocoaBonjourConnection() override;

    bool startServerWithDelegate(CocoaBonjourConnectionServeurDelegate* delegate);
    void stopServer();
    bool startAdvertisingWithDomain(const std::string& domain, const std::string& protocol, const std::string& name);
    void stopAdvertising();

    void serverDidEnableBonjour(CocoaTCPServer* server, const std::string& name) override;
    void serverDidNotEnableBonjour(CocoaTCPServer* server, const CocoaError& error) override;
    void didAcceptConnectionForServer(CocoaTCPServer* server, std::shared_ptr<CocoaStream> input,
                                      std::shared_ptr<CocoaStream> output) override;

    // The resolve delegate calls didResolve or didNotResolve.
    void startResolveWithDelegate(CocoaNetServiceDelegate* delegate, double timeoutSeconds);
    void stopResolve();
    void didResolve();
    void didNotResolve();

    void openStreams();
    void closeStreams();
    bool isConnected() const { return mInStream && mOutStream; }
    bool isServer() const { return mIsServer; }
    bool isAdvertising() const { return mAdvertising; }
    bool isResolving() const { return mResolving; }

    void send(const Bytes& bytes);
    void sendData();
    // What arrived since the last call; the queue is then empty.
    Bytes receive();

    void streamHandleEvent(CocoaStream& stream, CocoaStreamEvent event) override;

    // Properties. The delegates are not owned and must outlive their use.
    CocoaBonjourConnectionDelegate* delegate() const { return mDelegate; }
    void setDelegate(CocoaBonjourConnectionDelegate* delegate) { mDelegate = delegate; }
    CocoaBonjourConnectionServeurDelegate* serverDelegate() const { return mServerDelegate; }
    void setServerDelegate(CocoaBonjourConnectionServeurDelegate* delegate) { mServerDelegate = delegate; }
    const std::shared_ptr<CocoaNetService>& service() const { return mService; }
    void setService(std::shared_ptr<CocoaNetService> service) { mService = std::move(service); }
    CocoaTCPServer* server() const { return mServer.get(); }
    const std::string& serverName() const { return mServerName; }
    void setServerName(std::string name) { mServerName = std::move(name); }
    const std::shared_ptr<CocoaStream>& inStream() const { return mInStream; }
    void setInStream(std::shared_ptr<CocoaStream> stream) { mInStream = std::move(stream); }
    const std::shared_ptr<CocoaStream>& outStream() const { return mOutStream; }
    void setOutStream(std::shared_ptr<CocoaStream> stream) { mOutStream = std::move(stream); }
    const Bytes& inData() const { return mInData; }
    const Bytes& outData() const { return mOutData; }
    const Bytes& userData() const { return mUserData; }
    void setUserData(Bytes data) { mUserData = std::move(data); }
    bool online() const { return mOnline; }
    void setOnline(bool online) { mOnline = online; }

private:
    CocoaBonjourConnection() = default;
    void Log(const std::string& what);
    const char* End() const { return mIsServer ? "Server" : "Client"; }

    std::shared_ptr<CocoaNetService> mService;
    bool mOnline = false;
    bool mResolving = false;
    bool mIsServer = false;
    std::unique_ptr<CocoaTCPServer> mServer;
    std::string mServerName;
    CocoaBonjourConnectionServeurDelegate* mServerDelegate = nullptr;
    bool mAdvertising = false;
    bool mInReady = false;
    bool mOutReady = false;
    std::shared_ptr<CocoaStream> mInStream;
    std::shared_ptr<CocoaStream> mOutStream;
    Bytes mInData;
    Bytes mOutData;
    Bytes mUserData;
    CocoaBonjourConnectionDelegate* mDelegate = nullptr;
};
