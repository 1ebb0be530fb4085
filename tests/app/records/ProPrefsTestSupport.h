#pragma once
// What the business record tests share: the application's string lists
// (record defaults come from them), a memory preferences domain for the
// settings records read, and a typed resource set over a record's own
// conversions.

#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/PreferencesDomain.h"
#include "tests/system/CalendarTestSupport.h"

#include <memory>

// A fixed calendar (15 June 2024 in Paris), the application's strings and
// empty settings.
class BusinessRecordsFixture : public CalendarFixture {
protected:
    void SetUp() override
    {
        CalendarFixture::SetUp();
        SetToday(15, 6, 2024);
        ORVInstallApplicationStringTable();
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    }
    void TearDown() override
    {
        InstallPreferencesDomain(std::move(mPreviousDomain));
        CalendarFixture::TearDown();
    }

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
};

// A set of records T converted by T's own Encode and Decode.
template <class T>
class RecordSet : public CPResourceSet_T<T> {
public:
    using CPResourceSet_T<T>::CPResourceSet_T;
    void EncodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Encode(encoding); }
    void DecodeResource(short, T* record, const CPDataEncoding& encoding) override { record->Decode(encoding); }
};
