// Field attribute checks, attribute codes, derived texts, the multilingual
// field texts of the layouts and the double-byte adjustment switches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "dqov/params/dqov_check.h"
#include "dqov/runcontrol/workfile.h"
#include "params/field_texts.h"
#include "params_env.h"

namespace {

// The description switch is off for this process; the variables are read
// once, before the first test runs.
const bool kEnvironment = [] {
    // The overwrite flag forces "no" even when the shell running the tests already sets the
    // variable. Clearing the other three switches lets them take their defaults, which
    // DesignAdjust expects to be 1. This initializer runs during static initialization, before
    // main and before any test.
    setenv("X_ENV_ADJUST_DBCS_DESCS", "no", 1);
    unsetenv("X_ENV_ADJUST_DBCS_LABELS");
    unsetenv("X_ENV_ADJUST_DBCS_COLHDGS");
    unsetenv("X_ENV_ADJUST_DBCS_TEXTS");
    return true;
}();

using Msgs = std::vector<std::pair<std::string, std::string>>;

// Each test gets a fresh ParamsEnv. SetUp asserts that it is ready, so a broken environment stops
// the test before any check runs.
class FieldCheck : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.ready()); }
    // The first work record of CUSTNO's texts in `language`; false when none.
    bool CustnoTextRecord(const char* language, FFC_WORK_RECORD& rec)
    {
        // The record is blanked first so that the key parts not set here stay blank. The kind is
        // copied with its trailing blank to fill ten bytes, while name and language overwrite only
        // their first six and three bytes.
        WF_BlankRecord(&env.ctx, &rec);
        std::memcpy(rec.acKind, "MFLD_3109 ", 10);
        std::memcpy(rec.acName, "CUSTNO", 6);
        std::memcpy(rec.acQualifier, language, 3);
        // A return of '0' from the first read counts as found, and any other code as no record.
        return WF_cReadFirst(&env.ctx, 1, &rec, 3) == '0';
    }
    // Builds a ten-byte blank-padded field name and a 24-byte blank-padded edit word, then runs
    // the attribute check. The outputs are set to sentinels first, so a test can tell which ones
    // the check wrote.
    int16_t Attributes(const char* name, char type, char shift, int32_t len, int32_t dec, char edit = ' ',
                       const char* word = "", char control = 'N')
    {
        char entry[10], editWord[24];
        std::memset(entry, ' ', 10);
        std::memcpy(entry, name, std::strlen(name));
        std::memset(editWord, ' ', 24);
        std::memcpy(editWord, word, std::strlen(word));
        // Positions 50 and 51 of the flags supply the marks of the control images:
        // AlphanumericFields sees "<o>" for control 'R' and "<x>" for 'X'.
        std::string flags(60, 'N');
        flags[50] = 'o';
        flags[51] = 'x';
        // The sentinels are width -1, an all-zero image, resolved '?' and valid false.
        width = -1;
        std::memset(image, 0, sizeof image);
        resolved = '?';
        valid = false;
        return FLDCHK_sCheckFieldAttributes(&env.ctx, entry, type, shift, len, dec, edit, editWord, &width, image,
                                            &resolved, &valid, 'D', kQueue, control, flags.data());
    }
    // Trailing blanks are trimmed. If all 256 bytes are blank, find_last_not_of gives npos, npos +
    // 1 wraps to 0, and the result is the empty string that a plain alphanumeric field expects.
    std::string Image() const
    {
        std::string s(image, 256);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // Each code takes a four-byte slot, so a count is the string length divided by four: "HI  RI
    // " gives 2 codes and "" gives 0. `control` and `number` are not reset here, so a call that
    // sets neither leaves the earlier values in place.
    int16_t Codes(char type, int32_t len, const char* input, const char* output = "")
    {
        char entry[10];
        std::memset(entry, ' ', 10);
        return FLDCHK_sCheckNameCharacters(&env.ctx, entry, type, static_cast<int16_t>(std::strlen(input) / 4), input,
                                           static_cast<int16_t>(std::strlen(output) / 4), output, &valid, kQueue, len,
                                           &control, &number);
    }

    ParamsEnv env;
    int32_t width = 0;
    // Filled by the attribute check and read back through Image.
    char image[256];
    char resolved = ' ', control = ' ';
    bool valid = false;
    int16_t number = 0;
};

TEST_F(FieldCheck, AlphanumericFields)
{
    // A plain alphanumeric field is as wide as its length, with no edit image.
    ASSERT_EQ(Attributes("CUSTNAM", 'A', ' ', 30, 0), 0);
    EXPECT_TRUE(valid);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(resolved, 'A');
    EXPECT_EQ(Image(), "");
    // Control widths, traced: a push button of length 20 is 24 wide, a drop-down of length 20 is
    // 25, and a one-byte radio button is 3, the width of "<o>".
    ASSERT_EQ(Attributes("CUSTNAM", 'A', 'X', 20, 0, ' ', "", 'B'), 0);
    EXPECT_EQ(width, 24) << "push button";
    ASSERT_EQ(Attributes("CUSTNAM", 'A', ' ', 20, 0, ' ', "", 'D'), 0);
    EXPECT_EQ(width, 25) << "drop-down";
    ASSERT_EQ(Attributes("CUSTSTS", 'A', ' ', 1, 0, ' ', "", 'R'), 0);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(Image(), "<o>");
    ASSERT_EQ(Attributes("CUSTSTS", 'A', ' ', 1, 0, ' ', "", 'X'), 0);
    EXPECT_EQ(Image(), "<x>");
    EXPECT_EQ(env.Take(), Msgs{});

    // Each failure returns 1 and queues one message. Field-level messages carry the name padded to
    // ten bytes, and shift messages carry the shift code alone. Lengths 300 and 0 give DCM0501,
    // and decimals on an alphanumeric field give DCM0502. An edit code or an edit word gives
    // DCM0503.
    EXPECT_EQ(Attributes("CUSTNAM", 'A', ' ', 300, 0), 1);
    EXPECT_FALSE(valid);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0501", "CUSTNAM   "}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', ' ', 0, 0), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0501", "CUSTNAM   "}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', ' ', 30, 2), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0502", "CUSTNAM   "}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', ' ', 30, 0, '1'), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0503", "CUSTNAM   "}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', ' ', 30, 0, ' ', "XXXX"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0503", "CUSTNAM   "}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', 'Q', 30, 0), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0044", "Q"}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', 'S', 30, 0), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0045", "S"}}));
    EXPECT_EQ(Attributes("CUSTNAM", 'A', 'J', 30, 0), 1) << "a double-byte shift in a single-byte run";
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0047", "J"}}));
}

TEST_F(FieldCheck, NumericFieldsAndEditMasks)
{
    // Code '1' with 11 digits and 2 decimals: the 9 integer digits fall into three groups,
    // "999,999,999", plus ".99", which makes 14 characters and a width of 14.
    ASSERT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, '1'), 0);
    EXPECT_EQ(Image(), "999,999,999.99");
    EXPECT_EQ(width, 14);
    EXPECT_EQ(resolved, 'Y');
    // Code 'J' adds a trailing minus. The lower-case 'l' gives the same sign without separators.
    ASSERT_EQ(Attributes("CUSTNO", 'S', 'N', 7, 0, 'J'), 0);
    EXPECT_EQ(Image(), "9,999,999-");
    EXPECT_EQ(resolved, 'N');
    ASSERT_EQ(Attributes("CUSTNO", 'S', ' ', 7, 0, 'l'), 0) << "the code in lower case";
    EXPECT_EQ(Image(), "9999999-");
    ASSERT_EQ(Attributes("CUSTNO", 'P', ' ', 7, 0), 0);
    EXPECT_EQ(Image(), "9999999");
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 5, 2, 'A'), 0);
    EXPECT_EQ(Image(), "999.99CR");
    // Code 'N' with 7 digits and 2 decimals: "-", then the 5 integer digits as "99,999", then
    // ".99", which makes 10.
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 7, 2, 'N'), 0) << "leading minus";
    EXPECT_EQ(Image(), "-99,999.99");
    EXPECT_EQ(width, 10);
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 5, 0, 'Q'), 0);
    EXPECT_EQ(Image(), "-99999");
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 11, 2, 'Z'), 0) << "no sign, no separator, no decimal point";
    EXPECT_EQ(Image(), "99999999999");
    EXPECT_EQ(width, 11);
    // When all digits are decimals, a leading zero is shown before the point.
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 3, 3, '3'), 0);
    EXPECT_EQ(Image(), "0.999");
    // Date code 'Y' splits by digit count: 6 gives 99/99/99, 8 gives 99/99/9999, and 5 gives
    // 9/99/99. Decimals or 9 digits are refused with DCM0507, as shown below.
    ASSERT_EQ(Attributes("DUEDATE", 'P', ' ', 6, 0, 'Y'), 0);
    EXPECT_EQ(Image(), "99/99/99");
    ASSERT_EQ(Attributes("DUEDATE", 'S', ' ', 8, 0, 'Y'), 0);
    EXPECT_EQ(Image(), "99/99/9999");
    ASSERT_EQ(Attributes("DUEDATE", 'S', ' ', 5, 0, 'Y'), 0);
    EXPECT_EQ(Image(), "9/99/99");
    // The context's decimal character also flips the thousands separator. It is put back before
    // the next call so that later images use points again.
    env.ctx.cDecimalPoint = ',';
    ASSERT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, '1'), 0) << "decimal comma: points separate the thousands";
    EXPECT_EQ(Image(), "999.999.999,99");
    env.ctx.cDecimalPoint = '.';
    // 63 digits is the largest accepted length; 64 on a zoned field is refused below.
    ASSERT_EQ(Attributes("CREDIT", 'P', ' ', 63, 0), 0);
    EXPECT_EQ(width, 63);
    EXPECT_EQ(env.Take(), Msgs{});

    EXPECT_EQ(Attributes("CREDIT", 'P', 'A', 11, 2), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0046", "A"}}));
    // DCM0504 carries the padded name followed by the code character, e.g. "CREDIT    #".
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, '#'), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0504", "CREDIT    #"}}));
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, '5'), 1) << "no user-defined codes";
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0504", "CREDIT    5"}}));
    // An edit code together with a non-blank edit word is refused, even when the word would be
    // valid alone.
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, '1', "  ,  "), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0505", "CREDIT    "}}));
    EXPECT_EQ(Attributes("DUEDATE", 'P', ' ', 6, 2, 'Y'), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0507", "DUEDATE   Y"}}));
    EXPECT_EQ(Attributes("DUEDATE", 'P', ' ', 9, 0, 'Y'), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0507", "DUEDATE   Y"}}));
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 0, 0), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0501", "CREDIT    "}}));
    EXPECT_EQ(Attributes("CREDIT", 'S', ' ', 64, 0), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0501", "CREDIT    "}}));
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 7, 8), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0502", "CREDIT    "}}));
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 7, -1), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0502", "CREDIT    "}}));
}

TEST_F(FieldCheck, EditWords)
{
    // Each blank in the word is a digit position: 3+3+3+2 gives 11 for 11 digits. The width is the
    // word's length, 15.
    ASSERT_EQ(Attributes("CREDIT", 'P', ' ', 11, 2, ' ', "   ,   ,   .  -"), 0);
    EXPECT_EQ(Image(), "999,999,999.99-");
    EXPECT_EQ(width, 15);
    // Digit positions are the 2 blanks, the zero and 2 more blanks, so 5 positions. The image
    // keeps the word's 9 characters, with the '&' printed as a blank.
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 5, 2, ' ', "  0.  &CR"), 0)
        << "the zero ends suppression and is a digit; & shows a blank";
    EXPECT_EQ(Image(), "999.99 CR");
    EXPECT_EQ(width, 9);
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 5, 2, ' ', "*  .  "), 0) << "asterisk fill";
    EXPECT_EQ(Image(), "999.99");
    // Trace of "0 0 0" for 4 digits: the first zero and the next two blanks give 3 digit
    // positions, the later zeros print as themselves, and the blank after the word gives the
    // fourth digit, so the image is "990909".
    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 4, 0, ' ', "0 0 0"), 0) << "only the first zero is a digit";
    EXPECT_EQ(Image(), "990909");
    EXPECT_EQ(env.Take(), Msgs{});

    ASSERT_EQ(Attributes("AMOUNT", 'P', ' ', 6, 2, ' ', "   .  "), 0) << "the padding gives the last digit";
    EXPECT_EQ(Image(), "999.999");
    EXPECT_EQ(env.Take(), Msgs{});
    // DCM0506 carries the padded name and then the required count as a signed eight-character
    // number: 20 becomes "+0000020".
    EXPECT_EQ(Attributes("CREDIT", 'P', ' ', 20, 2, ' ', "  ,   ,   ,   ,   .  "), 1)
        << "sixteen digit positions and two of padding for twenty digits";
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0506", "CREDIT    +0000020"}}));
    EXPECT_EQ(Attributes("AMOUNT", 'P', ' ', 5, 2, ' ', "   ,   .  CR"), 1) << "eight digit positions for five";
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0506", "AMOUNT    +0000005"}}));
}

TEST_F(FieldCheck, AttributeCodesAndControls)
{
    // Display codes set no control; `control` stays 'N'.
    EXPECT_EQ(Codes('A', 20, "HI  RI  ", "UL  "), 0);
    EXPECT_EQ(control, 'N');
    // A numbered push button sets control 'B' and gives its number. The radio button sets 'R', the
    // drop-down 'D' and the check box 'X'.
    EXPECT_EQ(Codes('A', 20, "PB05"), 0);
    EXPECT_EQ(control, 'B');
    EXPECT_EQ(number, 5);
    EXPECT_EQ(Codes('A', 1, "RB10"), 0);
    EXPECT_EQ(control, 'R');
    EXPECT_EQ(number, 10);
    EXPECT_EQ(Codes('A', 40, "DDAB"), 0);
    EXPECT_EQ(control, 'D');
    EXPECT_EQ(Codes('A', 1, "CBOX"), 0);
    EXPECT_EQ(control, 'X');
    EXPECT_EQ(env.Take(), Msgs{});
    // Each control code is refused outside its field sizes with its own message: PB05 on a packed
    // field or length 61, RB10 on length 2, DDAB on length 80, CBOX on length 2.
    EXPECT_EQ(Codes('P', 5, "PB05"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM1274", "PB05"}}));
    EXPECT_EQ(Codes('A', 61, "PB05"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM1274", "PB05"}}));
    EXPECT_EQ(Codes('A', 2, "RB10"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM1275", "RB10"}}));
    EXPECT_EQ(Codes('A', 80, "DDAB"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM1276", "DDAB"}}));
    EXPECT_EQ(Codes('A', 2, "CBOX"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM1277", "CBOX"}}));
    EXPECT_EQ(Codes('A', 10, "ZZZZ"), 1);
    EXPECT_FALSE(valid);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0601", "ZZZZ"}}));
    // A code given twice in one list gives DCM0602. A code that does not suit the field type gives
    // DCM0603, in the output list as well as the input list.
    EXPECT_EQ(Codes('A', 10, "HI  HI  "), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0602", "HI  "}}));
    EXPECT_EQ(Codes('A', 10, "SBIN"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0603", "SBIN"}}));
    EXPECT_EQ(Codes('P', 10, "", "LC  "), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0603", "LC  "}}));
}

// Every code the screen layout hands the check (its attribute table: the
// display attributes, the colours, the right-to-left and UTC codes, ABCH
// and the nineteen named push buttons) and every full code of the XML
// pages (with PBSC and FKCH) is known, in the input and the output list;
// a named push button is no numbered one and sets no control.
TEST_F(FieldCheck, EveryCodeOfTheLayoutsAndPagesIsKnown)
{
    const char* const codes[] = {"AB",   "ME",   "MF",   "M10",  "M11",  "VN",   "FE",   "LC",   "RB",   "RZ",
                                 "RL",   "RLTB", "GRN",  "WHT",  "RED",  "TRQ",  "YLW",  "PNK",  "BLU",  "BL",
                                 "CS",   "HI",   "ND",   "RA",   "DUTC", "SUTC", "ABCH", "PBPT", "PBPI", "PBIN",
                                 "PBFP", "PBBR", "PBCM", "PBGH", "PBNT", "PBET", "PBEN", "PBEE", "PBCH", "PBDC",
                                 "PBSC", "PBUC", "PBCN", "PBCE", "PBSI", "PBSL", "PBWB", "FKCH"};
    for (const char* code : codes) {
        // RZ suits numeric fields only, LC alphanumeric ones only
        const char type = std::string_view(code) == "RZ" ? 'P' : 'A';
        char padded[5];
        // Pads the code with blanks to one four-byte slot, e.g. "AB" becomes "AB  ". The fifth
        // byte holds the terminator.
        std::snprintf(padded, sizeof padded, "%-4s", code);
        EXPECT_EQ(Codes(type, 10, padded), 0) << code;
        EXPECT_TRUE(valid) << code;
        EXPECT_EQ(control, 'N') << code;
        // The same code is passed as the output list with an empty input list.
        EXPECT_EQ(Codes(type, 10, "", padded), 0) << code;
        EXPECT_EQ(env.Take(), Msgs{}) << code;
    }
    // one list holding three of them at once, the output's push button too
    EXPECT_EQ(Codes('A', 20, "PBPTABCHFKCH", "PBPT"), 0);
    EXPECT_EQ(env.Take(), Msgs{});
    // a code like them but of no table is still refused
    EXPECT_EQ(Codes('A', 10, "PBXX"), 1);
    EXPECT_EQ(env.Take(), (Msgs{{"DCM0601", "PBXX"}}));
}

TEST(FieldTexts, DerivedFromTheReferenceOrTheName)
{
    // Both texts are blank-filled, so an unset field reads as blank rather than as garbage.
    FFC_FIELD_TEXT ref, text;
    std::memset(&ref, ' ', sizeof ref);
    std::memset(&text, ' ', sizeof text);
    std::memcpy(ref.acLabel, "Credit limit", 12);
    std::memcpy(text.acDescription, "Own description", 15);
    // A blank label is taken from the reference, and a description already set is kept. With no
    // heading in either text, the first heading falls back to the field name.
    FLDTXT_DeriveFieldTexts("NEWCRED   ", &ref, &text);
    EXPECT_EQ(std::string(text.acLabel, 15), "Credit limit   ");
    EXPECT_EQ(std::string(text.acDescription, 15), "Own description");
    EXPECT_EQ(std::string(text.acColumnHeadings[0], 20), "NEWCRED             ") << "no heading anywhere";
    std::memset(&text, ' ', sizeof text);
    // Without a reference, the label and the description both fall back to the name.
    FLDTXT_DeriveFieldTexts("NEWCRED   ", nullptr, &text);
    EXPECT_EQ(std::string(text.acLabel, 15), "NEWCRED        ");
    EXPECT_EQ(std::string(text.acDescription, 7), "NEWCRED");
}

TEST_F(FieldCheck, MultilingualFieldTextsAndTheirWorkRecords)
{
    // The seven outputs start at -1 so that any output left unwritten would show.
    int32_t r[7];
    std::fill(std::begin(r), std::end(r), -1);
    // The leading '#' still finds CUSTNO's texts, and the work record is written under CUSTNO.
    ASSERT_EQ(P8061_sGetMultilingualFieldTexts(&env.ctx, "#CUSTNO   ", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                                               kQueue),
              0);
    // The widths of the stored texts, traced: 12 for "Customer no.", 8 for "Customer", 6 for
    // "number", 0 for the empty third heading, and 15 for "Customer number".
    EXPECT_EQ(std::vector<int32_t>(r, r + 7), (std::vector<int32_t>{12, 8, 6, 0, 8, 2, 15}));
    FFC_WORK_RECORD rec;
    ASSERT_TRUE(CustnoTextRecord("ENG", rec));
    // Data layout: label at offset 2 (15 bytes), three 20-byte headings at offsets 24, 45 and 66,
    // and the description at offset 90 (40 bytes).
    EXPECT_EQ(std::string(rec.acData + 2, 15), "Customer no.   ");
    EXPECT_EQ(std::string(rec.acData + 24, 20), "Customer            ");
    EXPECT_EQ(std::string(rec.acData + 45, 20), "number              ");
    EXPECT_EQ(std::string(rec.acData + 66, 20), std::string(20, ' '));
    EXPECT_EQ(std::string(rec.acData + 90, 40), "Customer number" + std::string(25, ' '));
    ASSERT_EQ(P8061_sGetMultilingualFieldTexts(&env.ctx, "CUSTNO    ", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                                               kQueue),
              0);
    EXPECT_NE(WF_cReadNext(&env.ctx, 1, &rec, 3), '0') << "a second call replaces the record";

    // A field with no texts returns 1 and sets all seven widths to zero.
    ASSERT_EQ(P8061_sGetMultilingualFieldTexts(&env.ctx, "NOTEXTS   ", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6],
                                               kQueue),
              1);
    EXPECT_EQ(std::vector<int32_t>(r, r + 7), std::vector<int32_t>(7, 0));
}

// The texts are read once a unit of work; a write of the connection to the
// languages or the texts, or a new unit, has them read again.
TEST_F(FieldCheck, MultilingualFieldTextsFollowTheRepositoryWrites)
{
    // An ASSERT inside this lambda leaves only the lambda, not the test. The result handle is
    // freed after each statement.
    const auto exec = [](const char* sql) {
        SSQL_AREA a;
        ASSERT_EQ(SSQL_DeclareExt(&a, sql), SSQL_RC_OK) << sql;
        SSQL_SQLDA* h = nullptr;
        ASSERT_EQ(SSQL_sRun(&a, &h, 0), SSQL_RC_OK) << sql << ": " << SSQL_pszLastError();
        SMEM_FreeMem(h);
    };
    const auto widths = [this] {
        int32_t r[7];
        std::fill(std::begin(r), std::end(r), -1);
        EXPECT_EQ(P8061_sGetMultilingualFieldTexts(&env.ctx, "CUSTNO    ", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5],
                                                   &r[6], kQueue),
                  0);
        return std::vector<int32_t>(r, r + 7);
    };
    const std::vector<int32_t> stored{12, 8, 6, 0, 8, 2, 15};
    exec("BEGIN WORK");
    EXPECT_EQ(widths(), stored);
    EXPECT_EQ(widths(), stored);
    // The shorter label drops the first width from 12 to 8.
    exec("UPDATE QV_DTA.QV_FTX SET FTXLBL = 'Customer' WHERE FTXP_I = 'DEM' AND FTXFLD = 'CUSTNO'");
    EXPECT_EQ(widths(), (std::vector<int32_t>{8, 8, 6, 0, 8, 2, 15}));
    // a second language: its texts widen the label, first heading and description
    exec("INSERT INTO QV_DTA.QV_F60 (X60P_I, X60PLN) VALUES ('DEM', 'FRA')");
    exec("INSERT INTO QV_DTA.QV_FTX (FTXP_I, FTXFLD, FTXPLN, FTXLBL, FTXCH1, FTXCH2, FTXCH3, FTXDES) VALUES "
         "('DEM', 'CUSTNO', 'FRA', 'No. du client', 'Numero du', 'client', '', 'Numero du client')");
    // The French texts widen the label to 13 ("No. du client"), the first heading to 9 ("Numero
    // du") and the description to 16 ("Numero du client"). The fifth width also rises from 8 to 9.
    EXPECT_EQ(widths(), (std::vector<int32_t>{13, 9, 6, 0, 9, 2, 16}));
    FFC_WORK_RECORD rec;
    ASSERT_TRUE(CustnoTextRecord("FRA", rec));
    EXPECT_EQ(std::string(rec.acData + 2, 15), "No. du client  ");
    EXPECT_EQ(std::string(rec.acData + 90, 40), "Numero du client" + std::string(24, ' '));
    // The rollback undoes both the update and the inserts.
    exec("ROLLBACK WORK");
    EXPECT_EQ(widths(), stored) << "the next unit reads the repository as it stands";
    exec("COMMIT WORK");
}

TEST(DesignAdjust, SwitchesByRunAndEnvironment)
{
    int32_t c = -1, l = -1, d = -1, t = -1, x[6] = {-1, -1, -1, -1, -1, -1};
    // With arguments 0, 1, 0, the column-heading, label and text switches default to 1, and
    // descriptions follow the variable set to "no". The six extra outputs are set to 0.
    GetDesignAdjustAttributes(0, 1, 0, &c, &l, &d, &t, &x[0], &x[1], &x[2], &x[3], &x[4], &x[5]);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(d, 0) << "X_ENV_ADJUST_DBCS_DESCS=no";
    EXPECT_EQ(t, 1);
    EXPECT_EQ(std::vector<int32_t>(x, x + 6), std::vector<int32_t>(6, 0));
    setenv("X_ENV_ADJUST_DBCS_LABELS", "N", 1);
    // The six extra outputs may be null.
    GetDesignAdjustAttributes(0, 1, 0, &c, &l, &d, &t, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(l, 1) << "the variables are read once per process";
    unsetenv("X_ENV_ADJUST_DBCS_LABELS");
    GetDesignAdjustAttributes(1, 1, 0, &c, &l, &d, &t, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c + l + d + t, 0) << "component run";
    GetDesignAdjustAttributes(0, 1, 1, &c, &l, &d, &t, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c + l + d + t, 0) << "both other values set";
    // With arguments 0, 0, 1, the three switches not tied to a variable set to "no" are on again.
    GetDesignAdjustAttributes(0, 0, 1, &c, &l, &d, &t, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(c + l + t, 3);

    FFC_CONTEXT ctx{};
    // A function run turns the first switch on. Setting language level two as well turns it off.
    ctx.lFunctionRun = 1;
    P8061_GetSessionDesignAdjustAttributes(&ctx, &c, &l, &d, &t);
    EXPECT_EQ(c, 1);
    ctx.lLanguageLevelTwo = 1;
    P8061_GetSessionDesignAdjustAttributes(&ctx, &c, &l, &d, &t);
    EXPECT_EQ(c, 0);
}

}  // namespace
