// The HSBC readers give the CSV view back its separator and quoting flag.

#include <gtest/gtest.h>

#include <string>

#include "app/banks/ORVHSBC2XLSStream.h"
#include "app/banks/ORVHSBCPremierStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

template <class Reader, class Header>
void ExpectGivenBack(const std::string& bytes, unsigned char own)
{
    std::string text = bytes;
    CPPtrStream stream(text.data(), static_cast<unsigned int>(text.size()));
    // Neither reader works with '|' or with quoting on, so a setting left behind would show in the
    // checks below.
    CPCSVStream view(&stream, '|', true);
    {
        Reader reader(&view);
        Header header;
        EXPECT_TRUE(reader.GetHeader(&header));
        // Each setter returns the value it replaces; passing the expected value reads the setting
        // without changing it, so the reader still finds its own when it goes.
        EXPECT_EQ(view.SetSepChar(own), own);
        EXPECT_FALSE(view.SetExportGuillements(false));
    }
    // The reader's destruction at the end of the block has put both settings back.
    EXPECT_EQ(view.SetSepChar('|'), '|');
    EXPECT_TRUE(view.SetExportGuillements(true));
    // The static check runs without a reader kept here, and must leave the settings as it found
    // them too.
    EXPECT_TRUE(Reader::IsGoodStream(view));
    EXPECT_EQ(view.SetSepChar('|'), '|');
    EXPECT_TRUE(view.SetExportGuillements(true));
}

TEST(HSBCStreamTest, AReaderGivesTheViewBackItsSeparatorAndQuoting)
{
    ExpectGivenBack<ORVHSBC2XLSStream, ORVHSBC2XLSHeader>("HSBC2XLS\r\n", ';');
    ExpectGivenBack<ORVHSBCPremierStream, ORVHSBCPremierHeader>(
        "HSBC Bank - HSBC PREMIER - Transactions,x\r\n\r\nStatus,Date,Original Description,Split Type,Category,"
        "Currency,Amount,User Description,Memo,Classification\r\n",
        ',');
}

}  // namespace
