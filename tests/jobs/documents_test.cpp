// What each document writes, and what a cancellation takes back.
#include "common/decimal.h"
#include "tests/jobs/sample_jobs.h"

using testing::UnorderedElementsAre;

TEST_F(Books, PurchasesAndSalesMoveStockAtAverageCostAndPostTheirVouchers)
{
    const Lines dearer = withoutRows(job::purchase) + Lines{"PREFIX|HP", "LINE|P-0001||01|5|200|0|1000|1000|1"};
    EXPECT_THAT(commit({job::purchase, dearer, job::sale}),
                ElementsAre("OK|DOCNUM=RR6900001|ROWS=1", "OK|DOCNUM=HP6900001|ROWS=1", "OK|DOCNUM=IV6900001|ROWS=2"));

    EXPECT_THAT(voucher("RR6900001"), ElementsAre("1140-02 1000.00", "1154-00 70.00", "2120-01 -1070.00"));
    EXPECT_THAT(voucher("HP6900001"), ElementsAre("1140-02 1000.00", "1154-00 70.00", "1111-00 -1070.00"));
    EXPECT_THAT(voucher("IV6900001"), UnorderedElementsAre("1130-01 1070.00", "4100-01 -545.45", "4100-02 -454.55",
                                                           "2135-00 -70.00", "5110-00 266.67", "1140-02 -266.67"));
    expectRow("STMAS", {{"STKCOD", "P-0001"}}, {{"TOTBAL", "13.0000"}, {"TOTVAL", "1733.33"}, {"UNITPR", "133.3331"}});
    expectRow("ARTRN", {}, {{"RECTYP", "3"}, {"FLGVAT", "1"}, {"DUEDAT", "20270115"}, {"REMAMT", "1070.00"}});
    expectRow("APTRN", {{"RECTYP", "1"}}, {{"FLGVAT", "2"}, {"CSHPAY", "1070.00"}, {"CMPLAPP", "Y"}});
    expectRow("STCRD", {{"POSOPR", "9"}, {"SEQNUM", "1"}},
              {{"STKDES", "กระดาษถ่ายเอกสาร A4 80 แกรม"}, {"PEOPLE", "C0001"}, {"XSALVAL", "545.45"}});
    expectRow("ISVAT", {{"DOCNUM", "RR6900001"}},
              {{"VATREC", "P"}, {"REFNUM", "INV-77"}, {"VATPRD", "20261201"}, {"DESCRP", "กระดาษทองไทย จำกัด"}});
    expectRow("ARTRNRM", {}, {{"DOCNUM", "IV6900001"}, {"REMARK", "ส่งของวันจันทร์"}});

    const std::string creditNote = write(job::creditNote);
    expectRow("ISVAT", {{"DOCNUM", creditNote}}, {{"AMT01", "-1000.00"}, {"VAT01", "-70.00"}});
    EXPECT_THAT(voucher(creditNote), UnorderedElementsAre("4100-03 1000.00", "2135-00 70.00", "1130-01 -1070.00",
                                                          "1140-02 1333.33", "5110-00 -1333.33"));
}

TEST_F(Books, TheSwitchesLeaveStockAndLedgerAlone)
{
    write(job::purchase + Lines{"CUTBAL|N", "POSTGL|N"});
    expectRow("STMAS", {{"STKCOD", "P-0001"}}, {{"TOTBAL", "0.0000"}});
    EXPECT_THAT(company.rows("GLJNL"), IsEmpty());

    company.set("ISINFO", {}, {{"ISPERPETUA", "N"}});
    EXPECT_THAT(voucher(write(job::purchase)), ElementsAre("5130-01 1000.00", "1154-00 70.00", "2120-01 -1070.00"));
}

TEST_F(Books, DocumentsPaidOnTheSpotRecordTheirPaymentAndWithholding)
{
    commit({job::otherExpense, job::otherIncome, job::depositPaid, job::depositReceived});
    EXPECT_THAT(voucher("OE6900001"),
                ElementsAre("5200-05 1000.00", "1154-00 70.00", "2132-00 -30.00", "2120-02 -1040.00"));
    EXPECT_THAT(voucher("OI6900001"),
                ElementsAre("1151-02 30.00", "1113-01 1040.00", "4200-08 -1000.00", "2135-00 -70.00"));
    EXPECT_THAT(voucher("AE6900001"),
                ElementsAre("1152-00 1000.00", "1154-00 70.00", "2132-00 -30.00", "1111-00 -1040.00"));
    EXPECT_THAT(voucher("AI6900001"),
                ElementsAre("1151-02 30.00", "1130-02 1040.00", "2133-01 -1000.00", "2135-00 -70.00"));

    expectRow("BKTRN", {{"VOUCHER", "OE6900001"}}, {{"BKTRNTYP", "QP"}, {"CHQNUM", "QP1234567"}, {"CHQSTAT", "05"}});
    expectRow("BKTRN", {{"VOUCHER", "OI6900001"}}, {{"BKTRNTYP", "bR"}, {"BNKACC", "S1"}, {"AMOUNT", "1040.00"}});
    expectRow("ISTAX", {{"REFNUM", "OE6900001"}},
              {{"TAXTYP", "S53"}, {"NAME", "บริษัท ม้าเร็วขนส่ง จำกัด"}, {"AMOUNT", "1000.00"}, {"TAXPRD", "20261201"}});
    // The job says S53, but tax withheld from us is not ours to file.
    expectRow("ISTAX", {{"REFNUM", "OI6900001"}}, {{"TAXTYP", "Z53"}});
}

TEST_F(Books, NobodyPaysMoreThanIsOutstanding)
{
    const auto receipt = [](const Lines &lines) { return withoutRows(job::receipt) + lines; };
    EXPECT_THAT(commit({job::sale, job::purchase, job::receipt, job::payment, job::payment,
                        receipt({"NETAMT|1000.01", "LINE|IV6900001|500.00", "LINE|IV6900001|500.01"}),
                        job::receipt + Lines{"CUSCOD|C0002"}, receipt({"NETAMT|1000", "LINE|iv6900001|1000"})}),
                ElementsAre(StartsWith("OK"), StartsWith("OK"), StartsWith("OK"), StartsWith("OK"),
                            StartsWith("ERR|OVERPAYMENT"), StartsWith("ERR|OVERPAYMENT"), StartsWith("ERR|WRONG_PARTY"),
                            "OK|DOCNUM=RE6900002|ROWS=1"));
    expectRow("ARTRN", {{"DOCNUM", "IV6900001"}}, {{"RCVAMT", "1070.00"}, {"CMPLAPP", "Y"}, {"CMPLDAT", "20261216"}});
    expectRow("APMAS", {{"SUPCOD", "S0001"}}, {{"BALANCE", "0.00"}});

    const std::string cancelled = write(job::sale);
    ASSERT_THAT(company.run("SALES_REVERT", {"DOCNUM|" + cancelled}).reply, StartsWith("OK"));
    EXPECT_THAT(commit({withoutRows(job::receipt) + Lines{"LINE|" + cancelled + "|70.00"}}),
                ElementsAre(AllOf(StartsWith("ERR|BILL_CANCELLED|"), HasSubstr(cancelled), HasSubstr("ยกเลิก"))));
}

TEST_F(Books, ALineIsWorthItsQuantityTimesItsPriceLessItsDiscount)
{
    // The sales layout writes prices with two decimals and the order layout with four. Only a value that some price of
    // four decimals behind the written one gives exactly, as the server reckons it, is taken.
    const Lines sale = job::head + Lines{"MODE|SALES_COMMIT", "PREFIX|IV", "CUSCOD|C0001", "POSTGL|Y"};
    const Lines order = job::head + Lines{"MODE|PO_COMMIT", "PREFIX|PO", "SUPCOD|S0001"};
    // One line worth `value`, VAT on top.
    const auto worth = [](const Lines &document, const std::string &line, common::Satang value) {
        const common::Satang vat = (value * 7 + 50) / 100;
        const std::string amount = common::formatSatang(value);
        return document + Lines{"VATRAT|7",
                                "AMOUNT|" + amount,
                                "DISCAMT|0.00",
                                "AFTDISC|" + amount,
                                "TOTAL|" + amount,
                                "NETVAL|" + amount,
                                "VATAMT|" + common::formatSatang(vat),
                                "NETAMT|" + common::formatSatang(value + vat),
                                "LINE|P-0001||01|" + line + "|" + amount + "|" + amount + "|1"};
    };
    struct Case {
        const Lines &document;
        std::string quantityPriceDiscount;
        common::Satang value;
        bool accepted;
    };
    const Case cases[] = {
        {sale, "99999999999|107.00|7.00", 100'00, false},
        {sale, "1|107.00|7.00", 100'00, true},
        {sale, "1|107.00|6.99", 100'00, false},
        // A price of 33.3333, written as 33.33: three of them are worth 100.00.
        {sale, "3|33.33|0.00", 100'00, true},
        {sale, "3|33.32|0.00", 100'00, false},
        // Each of 200 pieces may have cost from 0.9950 to 1.0050, so they are worth 199.00, 199.02, ... or 201.00.
        {sale, "200|1|0.00", 100'00, false},
        {sale, "200|1.00|0.00", 198'99, false},
        {sale, "200|1.00|0.00", 199'00, true},
        {sale, "200|1.00|0.00", 199'01, false},
        {sale, "200|1.00|0.00", 201'00, true},
        {sale, "200|1.00|0.00", 201'02, false},
        {sale, "10000|107.00|0.00", 1'070'049'99, false},
        {sale, "10000|107.00|0.00", 1'070'050'00, true},
        {sale, "1000000|1.00|0.00", 1'004'999'99, false},
        // A price written with more decimals than the layout's stands for itself alone.
        {sale, "200|1.0001|0.00", 200'02, true},
        {sale, "200|1.0001|0.00", 201'00, false},
        {order, "3|33.3333|0.00", 100'00, true},
        {order, "3|33.3300|0.00", 100'00, false},
        {order, "3|33.33|0.00", 100'00, false},
        {order, "0.5|200.0050|0.00", 100'00, true},
        {order, "0.5|200.0050|0.00", 100'01, false},
    };
    std::size_t stockLines = 0;
    for (const auto &[document, line, value, accepted] : cases) {
        EXPECT_THAT(commit({worth(document, line, value)}),
                    ElementsAre(StartsWith(accepted ? "OK|" : "ERR|TOTALS_MISMATCH|")))
            << line << " " << value;
        stockLines += accepted && &document == &sale;
    }
    EXPECT_EQ(company.rows("STCRD").size(), stockLines);
}

TEST_F(Books, NumbersSkipThoseTakenAndAFailedJobUsesNone)
{
    company.set("ISRUN", {{"PREFIX", "IV"}}, {{"DOCNUM", "69-098"}});
    EXPECT_THAT(commit({job::sale + Lines{"DOCNUM|iv69-099"}, job::sale, job::sale + Lines{"LINE|NONE||01|1|0|0|0|0|1"},
                        job::sale, job::purchase + Lines{"DOCNUM|IV69-098"}}),
                ElementsAre(HasSubstr("=IV69-099|"), HasSubstr("=IV69-098|"), StartsWith("ERR|PRODUCT_NOT_FOUND"),
                            HasSubstr("=IV69-100|"), StartsWith("ERR|DUPLICATE_DOCNUM")));
    expectRow("ISRUN", {{"PREFIX", "IV"}}, {{"DOCNUM", "69-101"}});
}

TEST_F(Books, AccountsAreFoundByTheirGroupWhereCompaniesBindThemDifferently)
{
    // As the company set-up page binds them.
    company.set("ISINFO", {}, {{"ACCNUM10", "5370-06"}, {"ACCNUM12", "2133-01"}, {"ACCNUM11", "4100-04"}});
    company.set("STMAS", {}, {{"ACCCOD", ""}});
    company.set("ARMAS", {{"CUSCOD", "C0001"}}, {{"ACCNUM", "1131-00"}});
    EXPECT_THAT(voucher(write(job::sale)), ElementsAre("1131-00 1070.00", "4100-04 -1000.00", "2136-00 -70.00"));

    company.set("ISINFO", {}, {{"ACCNUM27", "2100-00"}});
    EXPECT_THAT(
        commit({job::sale, job::sale + Lines{"POSTGL|N"}}),
        ElementsAre(AllOf(StartsWith("ERR|BAD_ACCOUNT_BINDING"), HasSubstr("ISINFO.ACCNUM10")), StartsWith("OK")));
}

TEST_F(Books, ARefusedJobChangesNothing)
{
    company.set("ISPRD", {}, {{"LOCK1", "Y"}});
    company.set("GLACC", {{"ACCNUM", "1111-50"}}, {{"STATUS", "I"}});
    commit({job::vatRecord, job::withholding});
    const std::pair<Lines, std::string> cases[] = {
        {job::sale + Lines{"MODE|SCAN"}, "UNKNOWN_MODE"},
        {job::sale + Lines{"DOCDAT|20260131"}, "PERIOD_LOCKED"},
        {job::withholding + Lines{"TAXNUM|2", "TAXPRD|20260101"}, "PERIOD_LOCKED"},
        {job::sale + Lines{"DOCDAT|20280101"}, "PERIOD_NOT_OPEN"},
        {job::sale + Lines{"DOCDAT|20260230"}, "BAD_DATE"},
        {job::sale + Lines{"PREFIX|RR"}, "BOOK_NOT_FOUND"},
        {job::sale + Lines{"CUSCOD|C000"}, "PARTY_NOT_FOUND"},
        {job::sale + Lines{"DEPCOD|9"}, "CODE_NOT_FOUND"},
        {job::sale + Lines{"DOCNUM|IV69000000001"}, "BAD_VALUE"},
        {job::sale + Lines{"NETAMT|1070.01"}, "TOTALS_MISMATCH"},
        {job::sale + Lines{"VATRAT|10"}, "TOTALS_MISMATCH"},
        {job::sale + Lines{"AMOUNT|nan"}, "BAD_NUMBER"},
        {job::sale + Lines{"LINE|P-0001|a|b|01|1|0|0|0|0|1"}, "BAD_LINE"},
        {job::sale + Lines{"LINE|P-0001||01|0|0|0|0|0|1"}, "TOTALS_MISMATCH"},
        {job::sale + Lines{"LINE|P-0002||02|1|0|0|0|0|1"}, "LOCATION_NOT_FOUND"},
        {job::otherIncome + Lines{"BNKACC|"}, "BANK_NOT_FOUND"},
        {job::otherExpense + Lines{"CHQNUM|"}, "MISSING_VALUE"},
        {job::otherExpense + Lines{"TAX|1000.01"}, "BAD_AMOUNT"},
        {job::journal + Lines{"LINE|1111-00|||1|0.01"}, "NOT_BALANCED"},
        {job::journal + Lines{"LINE|1100-00|||1|1"}, "HEADER_ACC"},
        {job::journal + Lines{"LINE|1111-50|||1|1"}, "INACTIVE_ACC"},
        {withoutRows(job::journal), "NO_LINES"},
        {job::adjustment + Lines{"LINE|SV-001||01|1|1|1"}, "NOT_A_STOCK_ITEM"},
        {job::vatRecord, "DUPLICATE_DOCNUM"},
        {job::withholding, "DUPLICATE_DOCNUM"},
        {job::master("../ARMAS", "X", {}), "UNKNOWN_TARGET"},
        {job::master("ARMAS", "C0123456789", {"CUSNAM|ยาวไป"}), "BAD_VALUE"},
        {job::master("ARMAS", "NEW", {}), "MISSING_VALUE"},
        {job::master("STMAS", "NEW", {"STKDES|ใหม่", "QUCOD|กระสอบ"}), "CODE_NOT_FOUND"},
        {job::master("STMAS_PRICE", "NEW", {"SELLPR1|1"}), "PRODUCT_NOT_FOUND"},
        {job::master("GLACC", "5200-99", {"ACCNAM|ใหม่", "PARENT|5999-00"}), "ACCOUNT_NOT_FOUND"},
    };
    const auto before = support::filesIn(company.folder());
    for (const auto &[lines, code] : cases)
        EXPECT_THAT(commit({lines}), ElementsAre(StartsWith("ERR|" + code + "|"))) << lines.back();
    // A voucher line of more than GLJNLIT.AMOUNT holds at two decimals is not written with fewer.
    EXPECT_THAT(
        commit({withoutRows(job::journal) +
                Lines{"NETAMT|12345678901.23", "LINE|5200-02|||0|12345678901.23", "LINE|1111-00|||1|12345678901.23"}}),
        ElementsAre(AllOf(StartsWith("ERR|BAD_VALUE|"), HasSubstr("GLJNLIT.AMOUNT"), HasSubstr("12345678901.23"))));
    EXPECT_TRUE(support::filesIn(company.folder()) == before);
}

TEST_F(Books, ARefusalSaysItsNumbersInPlainDigitsAndInCharactersOfTis620)
{
    Lines wrongLine = job::sale;
    wrongLine.back() = "LINE|SV-001|ค่าส่ง|01|1|540.00|6.00|535.00|454.55|1";
    // A million at 0.0001 is 100.00, but STR(ORDQTY,10,4) in a key of OESOIT cannot hold a million.
    const Lines million =
        withoutRows(job::salesOrder) + Lines{"AMOUNT|100.00", "NETVAL|100.00", "VATAMT|7.00", "NETAMT|107.00",
                                             "LINE|P-0001||01|1000000|0.0001|0.00|100.00|100.00|1"};
    const std::pair<Lines, std::string> cases[] = {
        {wrongLine, "มูลค่า 535.00 ไม่เท่ากับจำนวน 1 คูณราคา 540.00 หักส่วนลด 6.00"},
        {withoutRows(job::journal) +
             Lines{"NETAMT|10000000000", "LINE|5200-02|||0|10000000000", "LINE|1111-00|||1|10000000000"},
         "ค่า 10000000000 ใส่ในช่อง GLJNLIT.AMOUNT"},
        {million, "ค่า 1000000 ของ OESOIT.ORDQTY ใส่ในคีย์ของดัชนี"},
    };
    for (const auto &[lines, named] : cases) {
        const std::string refusal = commit({lines}).at(0);
        EXPECT_THAT(refusal, HasSubstr(named));
        // The result file is TIS-620, where a character that it lacks would arrive as "?".
        EXPECT_EQ(refusal.find('?'), std::string::npos) << refusal;
    }
}

TEST_F(Books, MastersAreAddedOrChangedOnlyWhereTheJobSays)
{
    const std::string longName(70, 'x');
    EXPECT_THAT(commit({job::master("ARMAS", "c9999", {"CUSNAM|" + longName, "PAYTRM|30"}),
                        job::master("APMAS", "S0001", {"SUPNAM|", "TELNUM|02-111", "BALANCE|5"}),
                        job::master("STMAS", "ของใหม่", {"STKDES|ของใหม่", "QUCOD|กล่อง"}),
                        job::master("STMAS", "SV-9", {"STKDES|บริการ", "STKTYP|3", "QUCOD|คร", "LOCCOD|01"}),
                        job::master("STMAS_PRICE", "P-0001", {"STKDES|ชื่ออื่น", "SELLPR3|99.5"}),
                        job::master("GLACC", "5200-99", {"ACCNAM|ทดสอบ", "PARENT|5200-00"}), job::journal}),
                testing::Each(StartsWith("OK")));
    expectRow("ARMAS", {{"CUSCOD", "C9999"}}, {{"CUSNAM", longName.substr(0, 60)}, {"PAYTRM", "30"}});
    expectRow("ARBAL", {{"CUSCOD", "C9999"}}, {{"BEGBAL", "0.00"}});
    expectRow("APMAS", {{"SUPCOD", "S0001"}}, {{"SUPNAM", "กระดาษทองไทย จำกัด"}, {"TELNUM", "02-111"}});
    expectRow("STMAS", {{"STKCOD", "ของใหม่"}}, {{"QUCOD", "กล"}, {"STKTYP", "0"}});
    expectRow("STLOC", {{"STKCOD", "ของใหม่"}}, {{"LOCCOD", "01"}});
    EXPECT_THAT(company.rows("STLOC", {{"STKCOD", "SV-9"}}), IsEmpty());
    expectRow("STMAS", {{"STKCOD", "P-0001"}},
              {{"STKDES", "กระดาษถ่ายเอกสาร A4 80 แกรม"}, {"SELLPR1", "107.0000"}, {"SELLPR3", "99.5000"}});
    expectRow("GLACC", {{"ACCNUM", "5200-99"}}, {{"GROUP", "5"}, {"LEVEL", "3"}, {"NATURE", "0"}, {"STATUS", "A"}});

    write(job::purchase);
    EXPECT_THAT(commit({job::master("GLACC", "5200-02", {"ACCTYP|1"}), job::master("STMAS", "P-0001", {"STKTYP|3"})}),
                testing::Each(StartsWith("ERR|MASTER_IN_USE")));
}

class YearOfBooks : public Books {
protected:
    YearOfBooks() : Books(60) {}

    std::string revert(const std::string &kind, const std::string &number)
    {
        return company.run(kind + "_REVERT", {"DOCNUM|" + number}).reply;
    }
};

TEST_F(YearOfBooks, CancellingGivesBackEveryBalance)
{
    const std::pair<Lines, std::string> cases[] = {
        {job::sale, "SALES"},           {job::sale + Lines{"PREFIX|HS", "CUTBAL|N", "POSTGL|N"}, "SALES"},
        {job::purchase, "PURCHASE"},    {job::creditNote, "CN"},
        {job::otherExpense, "OE"},      {job::otherIncome, "OI"},
        {job::depositPaid, "AE"},       {job::depositReceived, "AI"},
        {job::purchaseOrder, "PO"},     {job::salesOrder, "SO"},
        {job::quotation, "QT"},         {job::journal, "GL"},
        {job::adjustment, "STOCK_ADJ"}, {job::vatRecord, "VAT"},
        {job::withholding, "WHT"},
    };
    const support::Balances before = support::recordedBalances(company.folder());
    for (const auto &[lines, kind] : cases) {
        SCOPED_TRACE(kind);
        const std::string number = write(lines);
        EXPECT_THAT(support::checkCompany(company.folder()), IsEmpty());
        EXPECT_EQ(support::recordedBalances(company.folder()) == before, kind == "QT");
        EXPECT_THAT(revert(kind, number), StartsWith("OK"));
        EXPECT_TRUE(support::recordedBalances(company.folder()) == before);
        EXPECT_THAT(revert(kind, number),
                    StartsWith(kind == "VAT" || kind == "WHT" ? "ERR|DOC_NOT_FOUND" : "ERR|ALREADY_CANCELLED"));
        if (kind == "SALES")
            expectRow("ISVAT", {{"DOCNUM", number}}, {{"DOCSTAT", "C"}, {"AMT01", "0.00"}, {"VAT01", "0.00"}});
    }
}

TEST_F(YearOfBooks, WhatCannotBeTakenBackIsNotCancelled)
{
    const std::string sale = write(job::sale);
    const std::string cancelled = write(job::sale);
    const std::string cleared = write(job::otherExpense);
    const std::string delivered = write(job::salesOrder);
    const std::string receipt = write(job::receipt + Lines{"POSTGL|Y"});
    write(job::purchase + Lines{"DOCNUM|" + receipt, "POSTGL|N"});
    const std::string filed = write(job::purchase);
    company.set("ISVAT", {{"DOCNUM", filed}}, {{"VATPRD", "20270101"}});
    commit({job::vatRecord, job::vatRecord + Lines{"VATREC|S"}});
    company.set("BKTRN", {{"VOUCHER", cleared}}, {{"CHQSTAT", "10"}});
    company.set("OESO", {{"SONUM", delivered}}, {{"DOCSTAT", "M"}});
    company.set("ISPRD", {}, {{"LOCK2", "Y"}, {"LOCK1NY", "Y"}});
    ASSERT_THAT(revert("SALES", cancelled), StartsWith("OK"));

    const auto before = support::filesIn(company.folder());
    const std::array<std::string, 3> cases[] = {
        {"SALES", "IV6900001", "DOC_SETTLED"},
        {"OE", cleared, "DOC_SETTLED"},
        {"SO", delivered, "DOC_SETTLED"},
        {"OI", "OT6900002", "PERIOD_LOCKED"},
        {"PURCHASE", filed, "PERIOD_LOCKED"},
        {"PURCHASE", receipt, "AMBIGUOUS_DOCNUM"},
        {"CN", sale, "WRONG_DOC_TYPE"},
        {"GL", sale, "WRONG_DOC_TYPE"},
        {"VAT", sale, "WRONG_DOC_TYPE"},
        {"WHT", cleared, "WRONG_DOC_TYPE"},
        {"VAT", "TAX-690001", "AMBIGUOUS_DOCNUM"},
        {"SALES", "IV", "DOC_NOT_FOUND"},
    };
    for (const auto &[kind, number, code] : cases)
        EXPECT_THAT(revert(kind, number), StartsWith("ERR|" + code + "|")) << kind << ' ' << number;
    EXPECT_THAT(commit({job::sale + Lines{"DOCNUM|" + cancelled}}), ElementsAre(StartsWith("ERR|DUPLICATE_DOCNUM")));
    EXPECT_TRUE(support::filesIn(company.folder()) == before);
}

// The check must find a number taken, and a book missing, exactly where the commit would refuse it, and nowhere else:
// also where a document that its book numbers takes the number that a later one carries.
TEST_F(Books, TheCheckFindsATakenNumberWhereTheCommitRefusesIt)
{
    write(job::purchase);
    const std::string sale = write(job::sale);
    const std::string voucher = write(job::journal);
    write(job::vatRecord);
    write(job::withholding);
    const auto with = [](Lines job, const Lines &values) {
        for (const std::string &value : values) {
            const std::string key = value.substr(0, value.find('|') + 1);
            const auto found =
                std::ranges::find_if(job, [&](const std::string &line) { return line.starts_with(key); });
            if (found == job.end())
                job.push_back(value);
            else
                *found = value;
        }
        return job;
    };
    const auto lowered = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](char letter) { return std::tolower(letter); });
        return text;
    };
    const auto nextOf = [&](const std::string &prefix) {
        return prefix + company.rows("ISRUN", {{"PREFIX", prefix}}).at(0).at("DOCNUM");
    };
    const auto following = [](std::string number) {
        auto digit = number.rbegin();
        for (; *digit == '9'; ++digit)
            *digit = '0';
        ++*digit;
        return number;
    };
    // The sales book's next number is taken already, by a bill that was keyed with it.
    const std::string keyed = write(with(job::sale, {"DOCNUM|" + nextOf("IV"), "POSTGL|N"}));
    ASSERT_EQ(nextOf("IV"), keyed);
    const std::string nextSale = following(keyed);
    const std::string saleAfter = following(nextSale);
    const std::string nextOrder = nextOf("PO");
    const std::string nextVoucher = nextOf("JV");

    const struct {
        std::vector<Lines> jobs;
        Lines questions;
        /// What the commit refuses the last job with, and the check finds; empty where both pass it.
        std::string refusal;
    } cases[] = {
        {{with(job::sale, {"DOCNUM|" + lowered(sale)})}, {"DOC|" + lowered(sale) + "|SALES_COMMIT|Y"}, "DUPLICATE"},
        {{with(job::sale, {"DOCNUM|" + voucher, "POSTGL|Y"})}, {"DOC|" + voucher + "|SALES_COMMIT|Y"}, "DUPLICATE"},
        {{with(job::sale, {"DOCNUM|" + voucher, "POSTGL|N"})}, {"DOC|" + voucher + "|SALES_COMMIT|N"}, ""},
        {{with(job::purchase, {"DOCNUM|" + sale})}, {"DOC|" + sale + "|PURCHASE_COMMIT|Y"}, "DUPLICATE"},
        {{with(job::salesOrder, {"DOCNUM|" + sale})}, {"DOC|" + sale + "|SO_COMMIT|"}, ""},
        {{with(job::adjustment, {"DOCNUM|" + sale})}, {"DOC|" + sale + "|STOCK_ADJ_COMMIT|"}, "DUPLICATE"},
        {{with(job::vatRecord, {"DOCNUM|" + sale, "VATREC|S"})}, {"DOC|" + sale + "|VAT_COMMIT|S"}, "DUPLICATE"},
        {{with(job::vatRecord, {"DOCNUM|" + sale, "VATREC|s"})}, {"DOC|" + sale + "|VAT_COMMIT|s"}, "DUPLICATE"},
        {{with(job::vatRecord, {"VATREC|S"})}, {"DOC|TAX-690001|VAT_COMMIT|S"}, ""},
        {{job::withholding}, {"DOC|WHT-690001|WHT_COMMIT|S03"}, "DUPLICATE"},
        {{with(job::withholding, {"TAXNUM|wht-690001"})}, {"DOC|wht-690001|WHT_COMMIT|S03"}, "DUPLICATE"},
        {{with(job::withholding, {"TAXTYP|s03"})}, {"DOC|WHT-690001|WHT_COMMIT|s03"}, "DUPLICATE"},
        {{with(job::withholding, {"TAXTYP|S53"})}, {"DOC|WHT-690001|WHT_COMMIT|S53"}, ""},
        {{with(job::journal, {"VOUCHER|" + lowered(voucher)})},
         {"DOC|" + lowered(voucher) + "|GL_COMMIT|"},
         "DUPLICATE"},
        // Numbered by the book, in the order of the batch: the first passes over the number keyed already.
        {{job::sale, with(job::sale, {"DOCNUM|" + nextSale})},
         {"DOC||SALES_COMMIT|Y|IV", "DOC|" + nextSale + "|SALES_COMMIT|Y|IV"},
         "DUPLICATE"},
        {{with(job::sale, {"PREFIX|iv"}), with(job::sale, {"DOCNUM|" + lowered(nextSale), "POSTGL|N"})},
         {"DOC||SALES_COMMIT|Y|iv", "DOC|" + lowered(nextSale) + "|SALES_COMMIT|N|IV"},
         "DUPLICATE"},
        {{job::sale, job::sale, with(job::sale, {"DOCNUM|" + saleAfter})},
         {"DOC||SALES_COMMIT|Y|IV", "DOC||SALES_COMMIT|Y|IV", "DOC|" + saleAfter + "|SALES_COMMIT|Y|IV"},
         "DUPLICATE"},
        {{job::sale, with(job::sale, {"DOCNUM|" + saleAfter})},
         {"DOC||SALES_COMMIT|Y|IV", "DOC|" + saleAfter + "|SALES_COMMIT|Y|IV"},
         ""},
        {{with(job::sale, {"DOCNUM|" + nextSale}), job::sale, with(job::sale, {"DOCNUM|" + saleAfter})},
         {"DOC|" + nextSale + "|SALES_COMMIT|Y|IV", "DOC||SALES_COMMIT|Y|IV",
          "DOC|" + saleAfter + "|SALES_COMMIT|Y|IV"},
         "DUPLICATE"},
        {{job::purchaseOrder, with(job::purchaseOrder, {"DOCNUM|" + nextOrder})},
         {"DOC||PO_COMMIT||PO", "DOC|" + nextOrder + "|PO_COMMIT||PO"},
         "DUPLICATE"},
        {{job::sale, with(job::purchaseOrder, {"DOCNUM|" + nextSale})},
         {"DOC||SALES_COMMIT|Y|IV", "DOC|" + nextSale + "|PO_COMMIT||PO"},
         ""},
        {{job::journal, with(job::journal, {"VOUCHER|" + nextVoucher})},
         {"DOC||GL_COMMIT||JV", "DOC|" + nextVoucher + "|GL_COMMIT||JV"},
         "DUPLICATE"},
        // The book that the commit numbers a document in, under its prefix as typed or in capitals.
        {{with(job::receipt, {"PREFIX|IV"})}, {"BOOK|IV|RECEIPT_COMMIT"}, "BOOK_NOT_FOUND"},
        {{with(job::payment, {"PREFIX|IV"})}, {"BOOK|IV|PAYMENT_COMMIT"}, "BOOK_NOT_FOUND"},
        {{with(job::purchase, {"PREFIX|IV"})}, {"BOOK|IV|PURCHASE_COMMIT"}, "BOOK_NOT_FOUND"},
        {{with(job::journal, {"PREFIX|RE"})}, {"BOOK|RE|GL_COMMIT"}, "BOOK_NOT_FOUND"},
        {{with(job::receipt, {"PREFIX|re"})}, {"BOOK|re|RECEIPT_COMMIT"}, ""},
    };
    for (const auto &[jobs, questions, refusal] : cases) {
        SCOPED_TRACE(questions.back());
        Lines asked;
        for (const std::string &question : questions)
            asked.push_back("LINE|" + question);
        const auto found = company.run("PREFLIGHT", asked).output;
        EXPECT_EQ(found.size(), refusal.empty() ? 0u : 1u) << testing::PrintToString(found);
        const support::JobOutcome trial = company.run("BATCH", Lines{"TRIAL|Y"} + support::batchOf(jobs));
        ASSERT_EQ(trial.output.size(), jobs.size()) << trial.reply;
        for (std::size_t index = 0; index + 1 < jobs.size(); ++index)
            EXPECT_THAT(trial.output[index], HasSubstr("|OK|")) << trial.output[index];
        EXPECT_EQ(!refusal.empty() && trial.output.back().find(refusal) != std::string::npos, !refusal.empty())
            << trial.output.back();
        if (refusal.empty())
            EXPECT_THAT(trial.output.back(), HasSubstr("|OK|"));
    }
}
