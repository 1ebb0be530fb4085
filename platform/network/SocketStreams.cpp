// The streams of a TCP connection over Qt's sockets, part of the network
// module.

#include "platform/services/CocoaStream.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>

#include <unistd.h>

namespace {

// Bytes the socket may hold unsent before the output stream says it has no
// space: beyond, the caller's queue keeps them.
constexpr qint64 kSendWindow = 64 * 1024;

class SocketStream;

// The socket both streams of a connection share.
class SocketChannel : public QObject, public std::enable_shared_from_this<SocketChannel> {
public:
    QTcpSocket socket;
    // Plain pointers, because the streams own the channel and not the reverse; shared ones would
    // form a cycle. StreamGone sets them to null.
    SocketStream* input = nullptr;
    SocketStream* output = nullptr;
    // Stays empty for a socket that came already connected, and open() then has nothing to connect
    // to.
    QString host;
    quint16 port = 0;
    // Set by the first stream opened, so that the second does not start another connection.
    bool connecting = false;
    // The peer has finished sending, though bytes it sent may still wait to be read.
    bool ended = false;
    // Keeps the end from being announced twice, since both PeerClosed and Dispatch can post it.
    bool endSent = false;

    // One close by the peer can come through as many as three of these signals; PeerClosed acts on
    // the first alone.
    SocketChannel()
    {
        connect(&socket, &QTcpSocket::connected, this, [this] { Connected(); });
        connect(&socket, &QTcpSocket::readyRead, this, [this] { BytesArrived(); });
        connect(&socket, &QTcpSocket::bytesWritten, this, [this] { SpaceMade(); });
        connect(&socket, &QTcpSocket::readChannelFinished, this, [this] { PeerClosed(); });
        connect(&socket, &QTcpSocket::disconnected, this, [this] { PeerClosed(); });
        connect(&socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                PeerClosed();
            else
                Failed();
        });
    }

    void Post(SocketStream* stream, CocoaStreamEvent event);
    void Dispatch(bool isInput, CocoaStreamEvent event);
    void Connected();
    void BytesArrived();
    void SpaceMade();
    void PeerClosed();
    void Failed();
    void StreamGone(SocketStream* stream);
};

// One direction of the connection. It keeps the channel alive, and the channel reports to it
// through Deliver, while it is open and has a client.
class SocketStream : public CocoaStream {
public:
    SocketStream(std::shared_ptr<SocketChannel> channel, bool isInput) : mChannel(std::move(channel)), mIsInput(isInput)
    {
        (mIsInput ? mChannel->input : mChannel->output) = this;
    }
    // After a close() this finds the pointer already null, so the repeat does no harm.
    ~SocketStream() override { mChannel->StreamGone(this); }

    void setClient(CocoaStreamClient* client) override { mClient = client; }

    // On a live connection the events that Connected would have sent are posted here. Otherwise
    // the first stream opened starts the connection, and the second only marks itself open and
    // waits for Connected to announce both.
    void open() override
    {
        if (mOpen)
            return;
        mOpen = true;
        QTcpSocket& socket = mChannel->socket;
        if (socket.state() == QAbstractSocket::ConnectedState) {
            mChannel->Post(this, kCocoaStreamOpenCompleted);
            // Bytes that came before the opening were not announced, as BytesArrived skips a
            // closed stream.
            if (mIsInput && socket.bytesAvailable() > 0)
                mChannel->Post(this, kCocoaStreamHasBytesAvailable);
            if (!mIsInput)
                mChannel->Post(this, kCocoaStreamHasSpaceAvailable);
        } else if (!mChannel->connecting && !mChannel->host.isEmpty()) {
            mChannel->connecting = true;
            socket.connectToHost(mChannel->host, mChannel->port);
        }
    }

    // Events already queued for this stream are dropped: Dispatch finds its pointer null.
    void close() override
    {
        mOpen = false;
        mClient = nullptr;
        mChannel->StreamGone(this);
    }

    bool hasSpaceAvailable() override
    {
        const QTcpSocket& socket = mChannel->socket;
        return mOpen && !mIsInput && socket.state() == QAbstractSocket::ConnectedState &&
               socket.bytesToWrite() < kSendWindow;
    }

    // May take less than it is given, and the caller keeps the rest. With 60 KiB unsent and 10 KiB
    // offered, 4 KiB are taken. A full window gives 0, a stream that cannot write gives -1.
    long write(const std::uint8_t* bytes, std::size_t count) override
    {
        QTcpSocket& socket = mChannel->socket;
        if (!mOpen || mIsInput || socket.state() != QAbstractSocket::ConnectedState)
            return -1;
        const qint64 room = std::max<qint64>(0, kSendWindow - socket.bytesToWrite());
        const qint64 taken = std::min<qint64>(room, qint64(count));
        if (taken == 0)
            return 0;
        return long(socket.write(reinterpret_cast<const char*>(bytes), taken));
    }

    // A result of 0 may only mean that nothing has come yet; atEnd() tells whether the peer has
    // finished.
    long read(std::uint8_t* buffer, std::size_t max) override
    {
        if (!mOpen || !mIsInput)
            return -1;
        return long(mChannel->socket.read(reinterpret_cast<char*>(buffer), qint64(max)));
    }

    bool atEnd() override { return mChannel->ended && mChannel->socket.bytesAvailable() == 0; }

    // The client may close or release this stream during the call, so nothing of the object is
    // touched after it.
    void Deliver(CocoaStreamEvent event)
    {
        if (mOpen && mClient)
            mClient->streamHandleEvent(*this, event);
    }

    bool IsOpen() const { return mOpen; }

private:
    std::shared_ptr<SocketChannel> mChannel;
    bool mIsInput;
    bool mOpen = false;
    CocoaStreamClient* mClient = nullptr;
};

// Always queued, so a client is never called from inside its own open(). The side is kept instead
// of the pointer, because the stream may be gone by the time the event is delivered. The channel
// must already be held by a shared_ptr, as both factories ensure.
void SocketChannel::Post(SocketStream* stream, CocoaStreamEvent event)
{
    // The event keeps the channel alive: its client may drop both streams.
    QMetaObject::invokeMethod(
        this, [self = shared_from_this(), isInput = stream == input, event] { self->Dispatch(isInput, event); },
        Qt::QueuedConnection);
}

void SocketChannel::Dispatch(bool isInput, CocoaStreamEvent event)
{
    SocketStream* target = isInput ? input : output;
    if (!target)
        return;
    // Compared with the count after the delivery, to see whether the client read anything.
    const qint64 before = socket.bytesAvailable();
    // Several arrivals may be announced before the reader takes them all.
    if (event == kCocoaStreamHasBytesAvailable && before == 0)
        return;
    target->Deliver(event);
    // The client may have destroyed the target, so the pointer is compared with input before it is
    // followed.
    if (event != kCocoaStreamHasBytesAvailable || input != target || !target->IsOpen())
        return;
    // A reader takes at most what it asks for: what is left is announced
    // again, and the end once everything was read.
    const qint64 after = socket.bytesAvailable();
    // If 1000 bytes waited and 400 were read, the other 600 are announced again. If none were
    // read, nothing is posted until more arrive, or a reader that ignores the event would be
    // called in an endless loop.
    if (after > 0 && after < before)
        Post(target, kCocoaStreamHasBytesAvailable);
    else if (after == 0 && ended && !endSent) {
        // PeerClosed left the end unsaid because bytes were still waiting; the last of them has
        // now been read.
        endSent = true;
        Post(target, kCocoaStreamEndEncountered);
    }
}

// Events are delivered in the order posted, so the output hears that it is open before it hears of
// space. A stream not opened yet gets both from open().
void SocketChannel::Connected()
{
    connecting = false;
    for (SocketStream* stream : {input, output}) {
        if (stream && stream->IsOpen())
            Post(stream, kCocoaStreamOpenCompleted);
    }
    if (output && output->IsOpen())
        Post(output, kCocoaStreamHasSpaceAvailable);
}

void SocketChannel::BytesArrived()
{
    if (input && input->IsOpen())
        Post(input, kCocoaStreamHasBytesAvailable);
}

// Says nothing while 64 KiB or more are still unsent, so the announced space is real.
void SocketChannel::SpaceMade()
{
    if (output && output->IsOpen() && socket.bytesToWrite() < kSendWindow)
        Post(output, kCocoaStreamHasSpaceAvailable);
}

// With bytes still unread only ended is set, and Dispatch posts the end after the last read.
void SocketChannel::PeerClosed()
{
    if (ended)
        return;
    ended = true;
    if (input && input->IsOpen() && socket.bytesAvailable() == 0 && !endSent) {
        endSent = true;
        Post(input, kCocoaStreamEndEncountered);
    }
}

// The error concerns the one socket, so each open stream is told.
void SocketChannel::Failed()
{
    for (SocketStream* stream : {input, output}) {
        if (stream && stream->IsOpen())
            Post(stream, kCocoaStreamErrorOccurred);
    }
}

// Closing one side leaves the socket up for the other; only when both are gone is it disconnected.
void SocketChannel::StreamGone(SocketStream* stream)
{
    if (input == stream)
        input = nullptr;
    if (output == stream)
        output = nullptr;
    // A graceful close, so that the peer reads what was sent, then its end.
    if (!input && !output)
        socket.disconnectFromHost();
}

}  // namespace

// Takes charge of the descriptor in both cases: the socket owns it on success, and on refusal it
// is closed here and both streams come back null.
extern "C" void ORVMakeSocketStreams(int nativeSocket, std::shared_ptr<CocoaStream>* input,
                                     std::shared_ptr<CocoaStream>* output)
{
    auto channel = std::make_shared<SocketChannel>();
    if (!channel->socket.setSocketDescriptor(nativeSocket)) {
        ::close(nativeSocket);
        input->reset();
        output->reset();
        return;
    }
    *input = std::make_shared<SocketStream>(channel, true);
    *output = std::make_shared<SocketStream>(channel, false);
}

// Nothing is connected here: the first open() does it, so a host that cannot be reached shows up
// as an error event on the streams.
extern "C" void ORVMakeHostStreams(const std::string& host, std::uint16_t port, std::shared_ptr<CocoaStream>* input,
                                   std::shared_ptr<CocoaStream>* output)
{
    auto channel = std::make_shared<SocketChannel>();
    channel->host = QString::fromStdString(host);
    channel->port = port;
    *input = std::make_shared<SocketStream>(channel, true);
    *output = std::make_shared<SocketStream>(channel, false);
}
