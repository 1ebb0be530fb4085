#pragma once
// One direction of a byte-stream connection, with the events of the
// platform's streams. Events come from the main loop, never from inside a
// call on the stream, to the client set on it.

#include "system/Visibility.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

enum CocoaStreamEvent : unsigned {
    kCocoaStreamOpenCompleted = 1,
    kCocoaStreamHasBytesAvailable = 2,
    kCocoaStreamHasSpaceAvailable = 4,
    kCocoaStreamErrorOccurred = 8,
    kCocoaStreamEndEncountered = 16,
};

class CocoaStream;

class CocoaStreamClient {
public:
    virtual ~CocoaStreamClient() = default;
    virtual void streamHandleEvent(CocoaStream& stream, CocoaStreamEvent event) = 0;
};

class CocoaStream {
public:
    virtual ~CocoaStream() = default;
    // The client is not owned; null stops the events.
    virtual void setClient(CocoaStreamClient* client) = 0;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool hasSpaceAvailable() = 0;
    // The number of bytes taken (maybe fewer than given), -1 on failure.
    virtual long write(const std::uint8_t* bytes, std::size_t count) = 0;
    // The number of bytes read, 0 when none is there, -1 on failure.
    virtual long read(std::uint8_t* buffer, std::size_t max) = 0;
    // The peer has closed and every byte has been read.
    virtual bool atEnd() = 0;
};

// The two streams over an accepted native socket, which they own: it is
// closed when both are closed or gone.
void CreateStreamPairWithSocket(int nativeSocket, std::shared_ptr<CocoaStream>* input,
                                std::shared_ptr<CocoaStream>* output);
// The two streams of a connection to the host and port, made when the first
// of them is opened.
void CreateStreamPairToHost(const std::string& host, std::uint16_t port, std::shared_ptr<CocoaStream>* input,
                            std::shared_ptr<CocoaStream>* output);
// Both are made by the network module (system/NetworkModule.h), loaded with
// the first connection; without it, both streams are null.

extern "C" {
ORV_EXPORTED void ORVMakeSocketStreams(int nativeSocket, std::shared_ptr<CocoaStream>* input,
                                       std::shared_ptr<CocoaStream>* output);
ORV_EXPORTED void ORVMakeHostStreams(const std::string& host, std::uint16_t port, std::shared_ptr<CocoaStream>* input,
                                     std::shared_ptr<CocoaStream>* output);
}

inline constexpr const char* kMakeSocketStreamsEntry = "ORVMakeSocketStreams";
inline constexpr const char* kMakeHostStreamsEntry = "ORVMakeHostStreams";
