#pragma once
// Text files read and written field by field and record by record: tab-
// separated, CSV and QIF streams, and a plain text writer. Each wraps another
// stream that it never owns nor destroys. Fields are length-prefixed texts of
// at most 255 characters in whatever character set the bytes hold.
//
// Readers take CR, LF and CR LF as line ends alike; a CR LF pair is one line
// end, reported as CR.

#include <string_view>

#include "framework/persistence/CPStream.h"

class CPString;

// The rules of CPReadText.
enum CPTextFormat : unsigned char {
    kCPTabTextFormat = 1,  // fields end at the separator (tab by default)
    kCPCSVTextFormat = 2,  // the same (";" by default), with double quotes
};

// Reads one field from the stream's position into `field` (256 bytes).
// `terminator` gives the byte that ended it (the separator, CR or LF; 0 when
// none) and `endOfStream` whether the position is now at the end. A field
// longer than 255 characters keeps its first 255 and the rest is skipped. A
// last field with no line end after it comes back with terminator 0 and the
// end not yet reported: the next read gives an empty field and the end.
// A separator of 0 is the format's default.
void CPReadText(CPStream& stream, unsigned char* field, char* terminator, bool* endOfStream, CPTextFormat format,
                unsigned char separator);
void CPReadText(CPStream& stream, CPString& field, char* terminator, bool* endOfStream, CPTextFormat format,
                unsigned char separator);
// The same over a block in memory, read where it stands (CPReadText reads
// a CPPtrStream so).
void CPReadTextInPlace(CPPtrStream& stream, unsigned char* field, char* terminator, bool* endOfStream,
                       CPTextFormat format, unsigned char separator);

// A stream passing its six operations to the stream it wraps.
class CPStreamWrapper : public CPStream {
public:
    explicit CPStreamWrapper(CPStream* stream) : mStream(stream) {}

    using CPStream::ReadData;
    using CPStream::WriteData;

    void SetMarker(int offset, CPStreamFrom from) override { mStream->SetMarker(offset, from); }
    unsigned int GetMarker() override { return mStream->GetMarker(); }
    void SetLength(unsigned int length) override { mStream->SetLength(length); }
    unsigned int GetLength() override { return mStream->GetLength(); }
    void WriteData(const void* data, unsigned int* count) override { mStream->WriteData(data, count); }
    void ReadData(void* data, unsigned int* count) override { mStream->ReadData(data, count); }

protected:
    CPStream* mStream;  // not owned
};

class CPFormattedStream : public CPStreamWrapper {
public:
    explicit CPFormattedStream(CPStream* stream) : CPStreamWrapper(stream) {}

    // Records of the whole stream; with `restore` the position is put back.
    virtual unsigned int GetNbOfRecords(bool restore) = 0;
    // To the start of the 1-based record; false when the stream ends first.
    virtual bool GoToRecord(unsigned int record) = 0;
    // Fields from the position to the end of the record.
    virtual unsigned int GetNbOfFields(bool restore, bool* endOfStream) = 0;
    // To the 1-based field of the record, counting from the position; false
    // when the record or the stream ends first.
    virtual bool GoToField(long field) = 0;
    virtual void WriteField(const unsigned char* text, bool endOfRecord) = 0;
    // Gives whether the field ended the record; returns the end of stream.
    virtual bool ReadField(unsigned char* text, bool* endOfRecord) = 0;
    // The same field as ReadField reads, given as a view: over `text` (256
    // bytes), or over the stream's own bytes where a stream can, valid until
    // they change. `nothingLeft` tells whether the read began at the end.
    virtual bool ReadFieldView(unsigned char* text, std::string_view* field, bool* endOfRecord, bool* nothingLeft);

    // The text cut or padded to exactly `width` characters (the pad after it
    // or in front), then written as one field.
    void WriteFixWidthField(const unsigned char* text, bool endOfRecord, short width, bool padAfter, unsigned char pad);

protected:
    void WriteBytes(const void* bytes, unsigned int count) { mStream->WriteData(bytes, count); }
};

// The tab-separated and CSV streams: records are lines, fields end at the
// separator.
class CPDelimitedStream : public CPFormattedStream {
public:
    CPDelimitedStream(CPStream* stream, CPTextFormat format, unsigned char separator);

    unsigned int GetNbOfRecords(bool restore) override;
    bool GoToRecord(unsigned int record) override;
    unsigned int GetNbOfFields(bool restore, bool* endOfStream) override;
    bool GoToField(long field) override;
    bool ReadField(unsigned char* text, bool* endOfRecord) override;
    // A field of a block in memory with no quote that the block's bytes
    // hold as it reads is given where it stands.
    bool ReadFieldView(unsigned char* text, std::string_view* field, bool* endOfRecord, bool* nothingLeft) override;
    // The next record's `count` fields at once, as ReadFieldView gives them
    // one by one, when the block in memory holds them each shorter than 255
    // bytes, without quotes or quoted whole with none inside, the last
    // ending with a line end: true, the position put after that line end.
    // False, the position untouched, for any other record, which the
    // fields' own reading then reads.
    bool ReadRecordViews(std::string_view* fields, int count);
    // Past the end of the record at the position, when the block in memory
    // holds its line end and, for CSV, no quote before it: true, the
    // position put where reading the record's fields to their end puts it.
    // False, the position untouched, for any other record.
    bool SkipPlainRecord();

protected:
    struct FieldEnd {
        char terminator = 0;
        bool endOfStream = false;
    };
    FieldEnd ReadOne(unsigned char* text);
    // Reads the record's remaining fields.
    FieldEnd SkipRecord();
    bool IsSeparator(const FieldEnd& end) const
    {
        return !end.endOfStream && static_cast<unsigned char>(end.terminator) == mSeparator;
    }

    CPTextFormat mFormat;
    unsigned char mSeparator;
    CPPtrStream* mInPlace;  // the wrapped stream when its bytes lie in memory
};

class CPTabCrStream : public CPDelimitedStream {
public:
    // With `crOnly`, records end with CR alone; otherwise with CR LF.
    CPTabCrStream(CPStream* stream, bool crOnly);

    // A tab or line end inside the text is written as a space.
    void WriteField(const unsigned char* text, bool endOfRecord) override;
    // The same for a value of any length.
    void WriteField(std::string_view text, bool endOfRecord);

private:
    bool mCROnly;
};

class CPCSVStream : public CPDelimitedStream {
public:
    // With `quoting`, every field is written between double quotes.
    CPCSVStream(CPStream* stream, unsigned char separator, bool quoting);

    // Each returns the previous value.
    virtual unsigned char SetSepChar(unsigned char separator);
    virtual bool SetExportGuillements(bool quoting);

    // A field that holds the separator, a double quote or a line end is
    // always quoted; quotes inside a quoted field are doubled. Records end
    // with CR LF.
    void WriteField(const unsigned char* text, bool endOfRecord) override;
    // The same for a value of any length.
    void WriteField(std::string_view text, bool endOfRecord);
    // The bytes as they stand, never quoted: for a value the caller has
    // already put in the form its reader wants.
    void WriteFieldAsIs(std::string_view bytes, bool endOfRecord);

private:
    bool mQuoting;
};

// QIF files: each line is one field ("D01/02/2024", "T-12.50" …) and a line
// beginning with "^" closes the record.
class CPQIFStream : public CPFormattedStream {
public:
    explicit CPQIFStream(CPStream* stream);

    // The "^" lines of the stream.
    unsigned int GetNbOfRecords(bool restore) override;
    bool GoToRecord(unsigned int record) override;
    // The lines up to and with the next "^" line.
    unsigned int GetNbOfFields(bool restore, bool* endOfStream) override;
    bool GoToField(long field) override;
    // Writes the text and CR LF; at the end of a record, the "^" line too.
    void WriteField(const unsigned char* text, bool endOfRecord) override;
    // The "^" line comes back as a field that ends the record.
    bool ReadField(unsigned char* text, bool* endOfRecord) override;

private:
    struct Line {
        bool closesRecord = false;
        bool lineEnded = false;
        bool endOfStream = false;
        // Another line of the same record follows.
        bool GoesOn() const { return !closesRecord && lineEnded && !endOfStream; }
    };
    Line ReadLine(unsigned char* text);

    CPPtrStream* mInPlace;  // the wrapped stream when its bytes lie in memory
};

// A plain text writer over another stream.
class CPTextStream : public CPStreamWrapper {
public:
    explicit CPTextStream(CPStream* stream) : CPStreamWrapper(stream) {}

    // The characters, without the length byte. The flags are unused.
    void WriteText(const unsigned char* text, bool flag);
    // One CR.
    void WriteEndOfLine(bool flag);
    void WriteIntAsText(int value, bool flag);
};
