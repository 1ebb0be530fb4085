#pragma once
// Doubles for the document maker: a PDF service whose pages are drawn into
// a recording environment, a provider of document variables from a map,
// and a maker that runs description texts from memory.

#include "framework/drawing/CPPdfService.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/languages/CPDocUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/languages/ScriptTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <initializer_list>
#include <map>
#include <string_view>
#include <memory>
#include <string>
#include <vector>

// What one PDF output saw.
struct RecordedPdf {
    CPFileSpec file;
    CPPdfBox mediaBox;
    Rect drawingRect{};
    int pagesBegun = 0;
    int pagesEnded = 0;
    bool closed = false;
    bool destroyed = false;
    std::vector<std::string> log;  // the environment's calls, with "BeginPage" marks
};

class FakePdfService : public CPPdfService {
public:
    class Output : public CPPdfOutput {
    public:
        Output(FakePdfService& service, RecordedPdf& record) : mService(service), mRecord(record) {}
        ~Output() override
        {
            Flush();
            mRecord.destroyed = true;
        }
        CPGraphicEnv& GetGraphicEnv() override { return mEnv; }
        void BeginPage() override
        {
            Flush();
            ++mRecord.pagesBegun;
            mRecord.log.push_back("BeginPage");
        }
        void EndPage() override
        {
            Flush();
            ++mRecord.pagesEnded;
        }
        bool Close() override
        {
            Flush();
            mRecord.closed = true;
            return mService.closeSucceeds;
        }

    private:
        void Flush()
        {
            mRecord.log.insert(mRecord.log.end(), mEnv.Log().begin(), mEnv.Log().end());
            mEnv.ClearLog();
        }
        FakePdfService& mService;
        RecordedPdf& mRecord;
        CPRecordingGraphicEnv mEnv;
    };

    std::unique_ptr<CPPdfOutput> CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox, Rect rect) override
    {
        if (!createSucceeds)
            return nullptr;
        outputs.push_back(std::make_unique<RecordedPdf>());
        RecordedPdf& record = *outputs.back();
        record.file = file;
        record.mediaBox = mediaBox;
        record.drawingRect = rect;
        return std::make_unique<Output>(*this, record);
    }
    short GetPageCount(const CPFileSpec& file) override
    {
        auto it = pdfs.find(file.GetPath().filename().string());
        return it == pdfs.end() ? 0 : 1;
    }
    bool GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box) override
    {
        auto it = pdfs.find(file.GetPath().filename().string());
        if (it == pdfs.end() || page != 1)
            return false;
        *box = it->second;
        return true;
    }

    // Installs the service for the scope.
    class Scope {
    public:
        explicit Scope(FakePdfService& service) : mPrevious(CPSetPdfService(&service)) {}
        ~Scope() { CPSetPdfService(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CPPdfService* mPrevious;
    };

    bool createSucceeds = true;
    bool closeSucceeds = true;
    std::vector<std::unique_ptr<RecordedPdf>> outputs;
    // File names the service reads as one-page PDFs, with their page box.
    std::map<std::string, CPPdfBox> pdfs;
};

class MapProvider : public CPDocVariablesProvider {
public:
    bool EvaluateVariable(unsigned char* name, unsigned char* value, unsigned long kind) override
    {
        asked.push_back(Bytes(name));
        kinds.push_back(kind);
        auto it = values.find(Bytes(name));
        if (it == values.end())
            return false;
        CPStrCopy(PStr(it->second), value);
        return true;
    }
    std::map<std::string, std::string> values;
    std::vector<std::string> asked;
    std::vector<unsigned long> kinds;
};

// Runs descriptions written to files of a temporary folder, which is also
// the makers' file container, through the fake PDF service.
class DocMakerTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        container = CPFileContainer(CPFileSpec(root));
    }

    // A maker of the description (written to "desc.txt"), kept by the fixture.
    CPDocMaker& Make(const std::string& description, CPDocVariablesProvider* provider = nullptr)
    {
        const std::string name = "desc" + std::to_string(refs.size()) + ".txt";
        Write(root / name, description);
        refs.push_back(std::make_unique<CPSimpleScriptRef>(CPFileSpec(root / name)));
        makers.push_back(
            std::make_unique<CPDocMaker>(nullptr, &container, refs.back().get(), CPPrintFormat(), provider));
        return *makers.back();
    }

    // Makes the document "out" and answers what its output saw.
    RecordedPdf& MakeDoc(const std::string& description, CPDocVariablesProvider* provider = nullptr)
    {
        CPFileSpec output(root / "out");
        EXPECT_TRUE(Make(description, provider).MakeDoc(&output));
        return *pdf.outputs.back();
    }

    // The calls of the output's log whose names are given, in order.
    static std::vector<std::string> Calls(const RecordedPdf& record, std::initializer_list<std::string_view> names)
    {
        std::vector<std::string> calls;
        for (const std::string& entry : record.log) {
            for (std::string_view name : names) {
                if (entry.compare(0, name.size(), name) == 0 &&
                    (entry.size() == name.size() || entry[name.size()] == '('))
                    calls.push_back(entry);
            }
        }
        return calls;
    }

    FakePdfService pdf;
    FakePdfService::Scope pdfScope{pdf};
    CPFileContainer container;
    std::vector<std::unique_ptr<CPSimpleScriptRef>> refs;
    std::vector<std::unique_ptr<CPDocMaker>> makers;
};
