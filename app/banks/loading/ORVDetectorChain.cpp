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
        ORVAXABelgique1DetectorRow(),
        ORVAXABelgique2DetectorRow(),
        ORVBCIDetectorRow(),
        ORVBoursoramaDetectorRow(),
        {"ORVUBSStream::IsUBSStream", "LoadUBS1Data", View::kCSV, true, nullptr, nullptr},
        {"ORVUBS2Stream::IsUBS2Stream", "LoadUBS2Data", View::kCSV, true, nullptr, nullptr},
        ORVCFONB1DetectorRow(),
        ORVQIFDetectorRow(),
        ORVOFXDetectorRow(),
        ORVCCPTabsDetectorRow(),
        ORVCCPCSVDetectorRow(),
        ORVCIMDetectorRow(),
        ORVCADetectorRow(),
        ORVCSV1DetectorRow(),
        ORVUniCreditDetectorRow(),
        ORVDeutscheBankDetectorRow(),
        ORVArgentaDetectorRow(),
        ORVCBCDetectorRow(),
        ORVINGDetectorRow(),
        ORVINGBelgiqueDetectorRow(),
        {"ORVPeoplesBankStream::IsGoodStream", "LoadPeoplesBankData", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL1Stream::IsCBSL1Stream", "LoadCBSL1Data", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL2Stream::IsCBSL2Stream", "LoadCBSL2Data", View::kTabCr, true, nullptr, nullptr},
        {"ORVCBSL3Stream::IsGoodStream", "LoadCBSL3Data", View::kTabCr, true, nullptr, nullptr},
        ORVCPDesjardinsDetectorRow(),
        ORVCFONB2DetectorRow(),
        ORVPaypalDetectorRow(),
        ORVCarteCarrefourDetectorRow(),
        ORVHSBCPremierDetectorRow(),
        {"ORVKTBStream::IsValidStream", "LoadKTBData", View::kCSV, true, nullptr, nullptr},
        ORVDeutscheBankCSVDetectorRow(),
        ORVHSBC2XLSDetectorRow(),
        ORVMacifSocramBanqueDetectorRow(),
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
