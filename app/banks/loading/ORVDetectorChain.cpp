#include "app/banks/loading/ORVDetectorChain.h"

namespace {

using View = ORVStatementView;

// Each layout fills its row when it is built.
ORVDetectorChain MakeChain()
{
    ORVDetectorChain chain;
    chain.rows = {
        ORVSGProDetectorRow(),
        ORVBNPProDetectorRow(),
        {"ORVAXABelgique1Stream::IsGoodStream", "LoadAXABelgique1Data", View::kCSV, false, nullptr, nullptr},
        {"ORVAXABelgique2Stream::IsGoodStream", "LoadAXABelgique2Data", View::kCSV, false, nullptr, nullptr},
        {"ORVBCIStream::IsGoodStream", "LoadBCIData", View::kCSV, true, nullptr, nullptr},
        {"ORVBoursoramaStream::IsGoodStream", "LoadBoursoramaData", View::kCSV, false, nullptr, nullptr},
        {"ORVUBSStream::IsUBSStream", "LoadUBS1Data", View::kCSV, true, nullptr, nullptr},
        {"ORVUBS2Stream::IsUBS2Stream", "LoadUBS2Data", View::kCSV, true, nullptr, nullptr},
        ORVCFONB1DetectorRow(),
        ORVQIFDetectorRow(),
        ORVOFXDetectorRow(),
        ORVCCPTabsDetectorRow(),
        ORVCCPCSVDetectorRow(),
        ORVCIMDetectorRow(),
        ORVCADetectorRow(),
        {"ORVCSV1Stream::IsCSV1Stream", "LoadCSV1Data", View::kCSV, true, nullptr, nullptr},
        {"ORVUniCreditStream::IsUniCreditStream", "LoadUniCreditData", View::kCSV, true, nullptr, nullptr},
        {"ORVDeutscheBankStream::IsDeutscheBankStream", "LoadDeutscheBankData", View::kCSV, true, nullptr, nullptr},
        {"ORVArgentaStream::IsArgentaStream", "LoadArgentaData", View::kCSV, true, nullptr, nullptr},
        {"ORVCBCStream::IsCBCStream", "LoadCBCData", View::kCSV, true, nullptr, nullptr},
        {"ORVINGStream::IsINGStream", "LoadINGData", View::kCSV, true, nullptr, nullptr},
        {"ORVINGBelgiqueStream::IsINGBelgiqueStream", "LoadINGBelgiqueData", View::kCSV, true, nullptr, nullptr},
        {"ORVPeoplesBankStream::IsGoodStream", "LoadPeoplesBankData", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL1Stream::IsCBSL1Stream", "LoadCBSL1Data", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL2Stream::IsCBSL2Stream", "LoadCBSL2Data", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL3Stream::IsGoodStream", "LoadCBSL3Data", View::kTabCr, true, nullptr, nullptr},
        {"ORVCPDesjardinsStream::IsGoodStream", "LoadCPDesjardinsData", View::kCSV, true, nullptr, nullptr},
        ORVCFONB2DetectorRow(),
        {"ORVPaypalStream::IsGoodStream", "LoadPaypalData", View::kCSV, true, nullptr, nullptr},
        {"ORVCarteCarrefourStream::IsGoodStream", "LoadCarteCarrefourData", View::kCSV, true, nullptr, nullptr},
        {"ORVHSBCPremierStream::IsGoodStream", "LoadHSBCPremierData", View::kCSV, false, nullptr, nullptr},
        {"ORVKTBStream::IsValidStream", "LoadKTBData", View::kCSV, true, nullptr, nullptr},
        {"ORVDeutscheBankCSVStream::IsGoodStream", "LoadDeutscheBankCSVData", View::kCSV, true, nullptr, nullptr},
        {"ORVHSBC2XLSStream::IsGoodStream", "LoadHSBC2XLSData", View::kCSV, false, nullptr, nullptr},
        {"ORVMacifSocramBanqueStream::IsGoodStream", "LoadMacifSocramBanqueData", View::kCSV, true, nullptr, nullptr},
    };
    chain.fallback = ORVQIFFallbackReader();
    return chain;
}

}  // namespace

const ORVDetectorChain& ORVStatementDetectorChain()
{
    static const ORVDetectorChain chain = MakeChain();
    return chain;
}
