/*
 * Builds the chain of statement layouts on the first request and hands the same const object to
 * every caller. The rows come from one factory function per layout, next to the QIF fallback and
 * the signature row that is asked ahead of them.
 */
#include "app/banks/loading/ORVDetectorChain.h"

namespace {

ORVDetectorChain MakeChain()
{
    ORVDetectorChain chain;
    // Position is priority, so moving a row changes which layout takes a file that two detectors
    // accept. CCP stands twice, its tab view before its CSV view.
    chain.rows = {
        ORVSGProDetectorRow(),
        ORVBNPProDetectorRow(),
        ORVAXABelgique1DetectorRow(),
        ORVAXABelgique2DetectorRow(),
        ORVBCIDetectorRow(),
        ORVBoursoramaDetectorRow(),
        ORVUBSDetectorRow(),
        ORVUBS2DetectorRow(),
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
        ORVPeoplesBankDetectorRow(),
        ORVCBSL1DetectorRow(),
        ORVCBSL2DetectorRow(),
        ORVCBSL3DetectorRow(),
        ORVCPDesjardinsDetectorRow(),
        ORVCFONB2DetectorRow(),
        ORVPaypalDetectorRow(),
        ORVCarteCarrefourDetectorRow(),
        ORVHSBCPremierDetectorRow(),
        ORVKTBDetectorRow(),
        ORVDeutscheBankCSVDetectorRow(),
        ORVHSBC2XLSDetectorRow(),
        ORVMacifSocramBanqueDetectorRow(),
    };
    chain.fallback = ORVQIFFallbackReader();
    chain.signatures = {ORVOFXSignatureRow()};
    return chain;
}

}  // namespace

const ORVDetectorChain& ORVStatementDetectorChain()
{
    // Initialised once, even when first calls coincide, so the returned reference stays good until
    // static destruction.
    static const ORVDetectorChain chain = MakeChain();
    return chain;
}
