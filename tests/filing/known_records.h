// A company whose only tax records are a few known ones around March 2026, imported by the engine.
#pragma once

#include "tests/engine_support/test_company.h"

#include <gmock/gmock.h>

// For March, PND3 holds W1 alone (1000.03) and PND53 holds W2 and W3 (30 + 1). TAXPRD outranks
// TAXDAT: W3 is dated in February but belongs to March, and W4 the other way round to April. W5
// and Z1 have types that go into neither return. Sales S1 and S2 give 707.01 of VAT and P1 takes
// off 140, leaving 567.01; P2 has no NEWNUM and stays unclaimed with 21. The set call needs P1 to
// exist, so it follows the import. Tests compare these sums literally, so a changed record changes
// their expectations too.
struct KnownRecords : support::TestCompany {
    KnownRecords() : TestCompany(0)
    {
        // clang-format off
        const support::JobOutcome outcome = run("BATCH", support::batchOf({
            {"MODE|WHT_COMMIT", "TAXNUM|W1", "TAXDAT|20260305", "REFNUM|PS6900012", "TAXTYP|S03", "PRENAM|นาย", "NAME|สม  ณ ดี",
             "TAXID|1234567890121", "ADDR|9/1 Silom", "TAXDES|ค่าเช่า", "AMOUNT|20000.50", "TAXRAT|5", "TAXAMT|1000.03"},
            {"MODE|WHT_COMMIT", "TAXNUM|W2", "TAXDAT|20260331", "TAXTYP|S53", "PRENAM|บจก.", "NAME|Big Co",
             "TAXID|0105500000003", "ADDR|1 Rama IV", "TAXDES|Service", "TAXCOND|2", "AMOUNT|1000", "TAXRAT|3", "TAXAMT|30"},
            {"MODE|WHT_COMMIT", "TAXNUM|W3", "TAXDAT|20260227", "TAXPRD|20260301", "TAXTYP|S53", "NAME|Late Ltd",
             "TAXID|0105500000002", "TAXDES|Freight", "AMOUNT|100", "TAXRAT|1", "TAXAMT|1"},
            {"MODE|WHT_COMMIT", "TAXNUM|W4", "TAXDAT|20260330", "TAXPRD|20260401", "TAXTYP|S03", "NAME|April", "AMOUNT|100",
             "TAXRAT|3", "TAXAMT|3"},
            {"MODE|WHT_COMMIT", "TAXNUM|W5", "TAXDAT|20260310", "TAXTYP|S01", "NAME|Salary", "AMOUNT|100", "TAXAMT|5"},
            {"MODE|WHT_COMMIT", "TAXNUM|Z1", "TAXDAT|20260320", "TAXTYP|Z53", "NAME|Customer", "TAXID|0105500000003",
             "AMOUNT|4000", "TAXRAT|3", "TAXAMT|120"},
            {"MODE|VAT_COMMIT", "VATREC|S", "DOCNUM|S1", "VATDAT|20260302", "VATPRD|20260301", "PRENAM|บจก.", "DESCRP|กข",
             "TAXID|0105500000003", "ORGNUM|2", "AMT01|10000", "VAT01|700", "AMTRAT0|500"},
            {"MODE|VAT_COMMIT", "VATREC|S", "DOCNUM|S2", "VATDAT|20260303", "DESCRP|Cash", "AMT01|100.10", "VAT01|7.01"},
            {"MODE|VAT_COMMIT", "VATREC|S", "DOCNUM|S3", "VATDAT|20260401", "DESCRP|April", "AMT01|100", "VAT01|7"},
            {"MODE|VAT_COMMIT", "VATREC|P", "DOCNUM|P1", "REFNUM|INV-7", "VATDAT|20260220", "VATPRD|20260301", "DESCRP|Vendor",
             "TAXID|0105500000003", "AMT01|2000", "VAT01|140"},
            {"MODE|VAT_COMMIT", "VATREC|P", "DOCNUM|P2", "VATDAT|20260315", "DESCRP|Waiting", "AMT01|300", "VAT01|21"},
        }));
        // clang-format on
        EXPECT_THAT(outcome.output, testing::AllOf(testing::SizeIs(11), testing::Each(testing::HasSubstr("|OK"))));
        // Express numbers a purchase when the accountant pulls it into a period.
        set("ISVAT", {{"DOCNUM", "P1"}}, {{"NEWNUM", "03/001"}});
    }
};
