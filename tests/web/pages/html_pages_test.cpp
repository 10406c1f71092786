// The HTML page generator on work records and skeletons written by hand:
// the page lines in QV_X02, the header in QV_X01, the browse-list columns
// in QV_X04, the conditional lines and the fatal ends.
#include "pages_fixture.h"

#include <algorithm>

namespace pages_test {
namespace {

// Adds helpers that queue text, panel and group work records for one command, and a wrapper that
// runs the page generator with its standard output captured.
class HtmlPages : public PagesTest {
protected:
    // The record writer is handed a length of 256, so the text is first blank-padded to 256 bytes;
    // a shorter string would leave it reading past the buffer.
    void Text(int16_t command, int32_t row, int32_t column, const std::string& text)
    {
        std::string t = text;
        t.resize(256, ' ');
        P3108_WriteWebtxtRecord(&ctx, command, 0, row, column, t.data(), 256);
    }
    // Pads the title to 40 columns, then flushes the pending records so the field records queued
    // since the last flush reach the work file; they stay queued until then.
    void Panel(int16_t command, char letter, const char* title, int16_t number)
    {
        std::string t = title;
        t.resize(40, ' ');
        P3108_WriteWebpnlRecord(&ctx, command, 0, letter, t.c_str(), number, 0);
        P3108_FlushPendingWebRecords(&ctx, 0, 0);
    }
    // Builds a GROUPFLD record by hand: list name, a qualifier of nine zeros followed by the
    // number ("0000000001" for 1), the field name in the data and the marker at GF_SELECT; Put
    // copies only strlen bytes, so the blank fill stays after each text.
    void Group(const char* list, const char* field, int number, char marker)
    {
        FFC_WORK_RECORD r;
        std::memset(&r, ' ', sizeof r);
        std::memcpy(r.acKind, "GROUPFLD  ", 10);
        Put(r.acName, list);
        Put(r.acQualifier, ("000000000" + std::to_string(number)).c_str());
        Put(r.acData, field);
        r.acData[GF_SELECT] = marker;
        WF_lWrite(&ctx, &r);
    }
    // Root "C:" is the directory the skeleton path is built from, as the missing-skeleton test
    // shows; numericValidation defaults to 0.
    void Generate(uint32_t numericValidation = 0)
    {
        Quietly([&] { DC_P3137_WebPageGenerator(&ctx, &state, "C:", numericValidation); });
    }
};

// One panel of command 5 with texts, fields of several styles and a browse list, compared line by
// line with the whole stored page and its QV_X01 and QV_X04 rows.
TEST_F(HtmlPages, FixtureRecordsGiveThePageWrittenByHand)
{
    Flags(true, false, false);
    Group("ORDLIST", "ORDREF", 1, ' ');
    // Marker '1' gives ORDQTY usage 'S' in its QV_X04 row, against 'O' for ORDREF's blank marker.
    Group("ORDLIST", "ORDQTY", 2, '1');
    // The ampersand, apostrophe and angle brackets must come out as entities in the page line.
    Text(5, 3, 2, "A&B's <x>");
    Text(5, 4, 40, "Right");
    Text(5, 9, 5, "Last");
    LAYOUT_FIELD_ENTRY cust = Entry("CUSTNO", 'A', 10, 0, 4, 2, 'L', 'I');
    Put(cust.acLabel, "Customer");
    cust.lValueOffset = 16;
    Field(0, 5, cust, "LC  ");
    // Style 'C' with usage 'O' takes its label from the second heading, escaped, and shows the
    // value as a merge tag instead of an input.
    LAYOUT_FIELD_ENTRY amount = Entry("AMOUNT", 'P', 7, 2, 5, 2, 'C', 'O');
    Put(amount.acHeadings[1], "Amount & 'tax'");
    Field(0, 5, amount);
    // Input attribute "ND  " turns the input type into password; style 'N' leaves the label cell
    // before it empty.
    Field(0, 5, Entry("SECRET", 'A', 8, 0, 6, 30, 'N', 'I'), "ND  ");
    // Usage 'H' at row 0 gives a hidden input, placed in the first table row ahead of the row-3
    // text.
    Field(0, 5, Entry("HIDE1", 'A', 3, 0, 0, 0, 'N', 'H'));
    // The browse list shows on the page only as a merge tag after the table; its columns go to
    // QV_X04 instead.
    P3108_WriteWeblstRecord(&ctx, 5, 0, "ORDLIST   ");
    LAYOUT_FIELD_ENTRY ref = Entry("ORDREF", 'A', 10, 0, 8, 2, 'N', 'O');
    Put(ref.acHeadings[0], "Ref's <no>");
    Field(1, 5, ref);
    LAYOUT_FIELD_ENTRY qty = Entry("ORDQTY", 'P', 5, 0, 8, 14, 'N', 'O');
    qty.cEditCode = 'J';
    Field(1, 5, qty);
    // Panel type 'R' brings the title and form lines; the flush here writes every field record
    // queued above.
    Panel(5, 'R', "Order entry", 1);
    // "%PANEL.............." spans 20 columns, exactly the page name it becomes, and %SEQ becomes
    // 0005; with the web event flag off, %IFNWEV lines stay with the keyword blanked and %IFWEV
    // lines go; %QQ stays literal while %TXT is removed.
    Skeleton("SOURCE/WEBSKEL.S",
             {"<!-- %PANEL.............. %SEQ -->", "%IFWEV web event only", "%IFNWEV ordinary function", "%W3TTL",
              "%W3FRM", "<table>", "%W3FLD", "</table>", "%W3BRW", "<p>%QQ 'quoted' \"text\" %TXT</p>"});
    Generate(1);

    const std::vector<std::string> page = {
        "<!-- DEMOWEB   ORDWEB 001 0005 -->",
        "        ordinary function",
        "<center><h1>              Order entry               </h1></center>",
        "<form action=\"/<ZOPH MERGE=\"&CGI\">/VELMOWEB?FUNCTION+<ZOPH MERGE=\"&SESSION\">\"",
        " method=\"post\" name=\"VELMO\">",
        "<table>",
        "<tr>",
        "<td><input name=\"HIDE1     \" type=\"hidden\" size=\"003\" maxlength=\"003\"",
        "value=\"<ZOPH MERGE=\"HIDE1     \">\" /></td>",
        "</tr>",
        "<tr>",
        "<td><h3>",
        "A&amp;B&apos;s &lt;x&gt;",
        "</h3></td>",
        "</tr>",
        "<tr>",
        "<td><strong>Customer</strong></td>",
        "<td><input name=\"CUSTNO    \" type=\"text\" size=\"010\" maxlength=\"010\"",
        "value=\"<ZOPH MERGE=\"CUSTNO    \">\"",
        "onfocus=\"SetNameLocation('CUSTNO    ', 4,18)\" /></td>",
        "<td><h3>",
        "Right",
        "</h3></td>",
        "</tr>",
        "<tr>",
        "<td><strong>Amount &amp; &apos;tax&apos;</strong></td>",
        "<td><ZOPH MERGE=\"AMOUNT    \"></td>",
        "<td><strong></strong></td>",
        "<td><input name=\"SECRET    \" type=\"password\" size=\"008\" maxlength=\"008\"",
        "value=\"<ZOPH MERGE=\"SECRET    \">\"",
        "onfocus=\"SetNameLocation('SECRET    ', 6,30)\" /></td>",
        "</tr>",
        "<tr>",
        "<td><h3>",
        "Last",
        "</h3></td>",
        "</tr>",
        "</table>",
        "<ZOPH MERGE=\"&BLORDLIST   \">",
        "<p>%QQ 'quoted' \"text\" </p>",
    };
    // Cells of one row share a single <tr> in column order: row 4 holds CUSTNO at column 2 and the
    // text at column 40, and rows follow 0, 3, 4, 5, 9.
    EXPECT_EQ(Page("HTM", "DEMOWEB   ORDWEB 001"), page);
    // Page trims each line, so the stored width is checked apart from it.
    EXPECT_EQ(Query("SELECT length(X02TXT), X02SEQ FROM QV_DTA.QV_X02 WHERE X02SEQ = 1"),
              std::vector<std::string>{"255|1"})
        << "lines are stored blank-padded to 255";
    EXPECT_EQ(Query("SELECT X01PAG, X01DES, X01SP1 FROM QV_DTA.QV_X01 WHERE X01PEN = 'HTM'"),
              std::vector<std::string>{"DEMOWEB   ORDWEB 001|Process DEMOWEB Function ORDWEB 001| "});
    // One QV_X04 row per browse column in group number order; the lengths 20 and 40 match the
    // heading and description lengths that Field sets.
    EXPECT_EQ(Query("SELECT rtrim(X04BRW), X04FNO, rtrim(X04FLD), X04USG, X04TYP, X04LEN, X04DEC, rtrim(X04CH1), "
                    "length(X04CH2), length(X04INA), X04ROW, X04COL, X04ECD, X04EWD, X04MLN, X04NMV, X04KSH, X04SP1 "
                    "FROM QV_DTA.QV_X04 WHERE X04PEN = 'HTM' AND X04MOD = 'DEMOWEB' ORDER BY X04FNO"),
              (std::vector<std::string>{"ORDLIST|1|ORDREF|O|A|10|0|Ref's <no>|20|40|8|2| ||0|N| |",
                                        "ORDLIST|2|ORDQTY|S|P|5|0||20|40|8|14|J||5|Y| |"}));
}

// Process and function descriptions taken from the context are escaped the same way as page texts.
TEST_F(HtmlPages, DescriptionsAreEscapedLikeEveryOtherText)
{
    Flags(true, false, false);
    Panel(5, 'R', "Order entry", 1);
    // Blank-filling first keeps stray bytes after the copied text out of the 40 columns.
    std::memset(ctx.acProcessDescription, ' ', sizeof ctx.acProcessDescription);
    std::memcpy(ctx.acProcessDescription, "Orders & <returns>", 18);
    std::memset(ctx.acFunctionDescription, ' ', sizeof ctx.acFunctionDescription);
    std::memcpy(ctx.acFunctionDescription, "Enter \"quoted\" orders", 21);
    // each keyword takes the 40 columns of its value
    const std::string blanks(35, ' ');
    Skeleton("SOURCE/WEBSKEL.S", {"<title>%PRDS" + blanks + "</title>", "<h2>%FUDS" + blanks + "</h2>"});
    // Escaped "Orders & <returns>" takes 28 characters and is padded by 12 blanks; the function
    // description becomes 31 and gets 9.
    Generate();
    // each blank-padded to its 40 columns after the escapes
    EXPECT_EQ(Page("HTM", "DEMOWEB   ORDWEB 001"),
              (std::vector<std::string>{"<title>Orders &amp; &lt;returns&gt;            </title>",
                                        "<h2>Enter &quot;quoted&quot; orders         </h2>"}));
}

/* Escaping lengthens a text: one that no longer fits its line of 255
** characters is shortened before the entity that would cross the end, the
** markup after it kept, and a warning says so. */
TEST_F(HtmlPages, TextsThatDoNotFitEndBeforeAnEntityAndKeepTheirMarkup)
{
    Flags(true, false, false);
    const std::string quotes40(40, '"');
    // Eighty quotes escape to 480 characters; the line keeps 42 entities (252 characters) because
    // a 43rd would reach 258.
    Text(1, 2, 2, std::string(80, '"'));
    LAYOUT_FIELD_ENTRY note = Entry("NOTE", 'A', 20, 0, 4, 2, 'D', 'O');
    // The 40-quote description stands in as the label of style 'D': the 26 columns of cell markup
    // leave 229, room for 38 six-character entities.
    Put(note.acDescription, quotes40.c_str());
    Field(0, 1, note);
    // The title has the same 26 columns of markup as the label, so it also stops at 38 entities.
    Panel(1, 'P', quotes40.c_str(), 1);
    // Forty escaped quotes plus "<h2>" and "</h2>" make 249 characters, under 255, so this text is
    // kept whole.
    std::memset(ctx.acFunctionDescription, '"', sizeof ctx.acFunctionDescription);
    Skeleton("SOURCE/WEBSKEL.S",
             {"%W3TTL", "<h2>%FUDS" + std::string(35, ' ') + "</h2>", "%W3FLD", std::string(300, 'x')});
    Generate();

    const std::string page = "DEMOWEB   ORDWEB 001";
    ExpectLines("HTM", {
                           // 12 columns before the title and 14 after it
                           {page, "<center><h1>" + Repeated("&quot;", 38) + "</h1></center>"},
                           // a description grows past its 40 columns while the line has room
                           {page, "<h2>" + Repeated("&quot;", 40) + "</h2>"},
                           // 12 columns before the label and 14 after it
                           {page, "<td><strong>" + Repeated("&quot;", 38) + "</strong></td>"},
                           // the text fills its own line
                           {page, Repeated("&quot;", 42)},
                           // a skeleton line is cut where it stands
                           {page, std::string(255, 'x')},
                       });
    // The title, the label and the text each give a shortening warning and the 300-character
    // skeleton line gives a cut warning; the description that fit gives none.
    const std::vector<std::string> messages = Messages();
    const std::string text = "W HTML page DEMOWEB   ORDWEB 001: a text was shortened to fit its line of 255 characters: ";
    const std::string line = "W HTML page DEMOWEB   ORDWEB 001: a line was cut at 255 characters: " + std::string(32, 'x');
    EXPECT_EQ(messages.size(), 4u) << ::testing::PrintToString(messages);
    // rfind at position 0 is a starts-with test, since each message ends with its own text.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) { return m.rfind(text, 0) == 0; }),
              3)
        << ::testing::PrintToString(messages);
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) { return m.rfind(line, 0) == 0; }),
              1)
        << ::testing::PrintToString(messages);
}

/* A text id ("@T" and four digits) merges its multilingual text; a title
** or a label that only begins "@T" is shown as written. */
TEST_F(HtmlPages, OnlyATextIdMergesItsText)
{
    Flags(true, false, false);
    TextIdLabelsAndTitles();
    Skeleton("SOURCE/WEBSKEL.S", {"%W3TTL", "%W3FLD"});
    // "@Top orders" is not "@T" followed by four digits, so it stays as written, 11 characters
    // padded to 40; "@T0012" becomes a merge tag on page 002.
    Generate();
    ExpectLines("HTM", {
                           {"DEMOWEB   ORDWEB 001", "<center><h1>@Top orders" + std::string(29, ' ') + "</h1></center>"},
                           {"DEMOWEB   ORDWEB 002", "<center><h1><ZOPH MERGE=\"&T0012+0000+0000\"></h1></center>"},
                           {"DEMOWEB   ORDWEB 001", "<td><strong>@Tax rate</strong></td>"},
                           {"DEMOWEB   ORDWEB 001", "<td><strong><ZOPH MERGE=\"&T0034+0000+0000\"></strong></td>"},
                       });
}

TEST_F(HtmlPages, EmptyPanelAndFunctionWithoutPanels)
{
    Flags(true, false, false);
    // Rows left from an earlier run: a QV_X04 browse column and a line of set NAT in QV_X02.
    Exec("INSERT INTO QV_DTA.QV_X04 (X04P_I, X04PEN, X04SEN, X04MOD, X04FMT, X04BRW, X04FNO, X04FLD) VALUES "
         "('DEM', 'HTM', '     ', 'DEMOWEB', 'ORDWEB', 'OLD', 1, 'OLDFLD')");
    Exec("INSERT INTO QV_DTA.QV_X02 (X02P_I, X02PEN, X02SEN, X02PLN, X02PAG, X02SET, X02SEQ, X02TXT) VALUES "
         "('DEM', 'HTM', '     ', 'NAT', 'DEMOWEB   ORDWEB 001', 0, 1, 'old line')");
    Skeleton("SOURCE/WEBSKEL.S", {"%W3FLD"});
    // No panel records exist yet, so there is no page to write.
    Generate();
    // queryOutside reads on another connection, so a count of 0 there shows the delete was
    // committed.
    EXPECT_EQ(env.queryOutside("SELECT COUNT(*) FROM QV_X04"), "0") << "the rows are gone, and committed";
    EXPECT_EQ(env.queryOutside("SELECT COUNT(*) FROM QV_X02 WHERE X02PLN = 'NAT'"), "0")
        << "the old set is deleted without a page to replace it";

    // An empty display panel with no fields still gives one empty row.
    Panel(1, 'D', "", 1);
    Generate();
    EXPECT_EQ(Page("HTM", "DEMOWEB   ORDWEB 001"), (std::vector<std::string>{"<tr>", "<td></td>", "</tr>"}));
}

/* A field for input and output on a DISPLAY panel: one cell per display
** mode, shown by the mode: the output cell to display and delete, the input
** cell to add and change. */
TEST_F(HtmlPages, AFieldOfBothUsagesGetsOneCellPerMode)
{
    Flags(true, false, false);
    Field(0, 1, Entry("CUSTNO", 'A', 10, 0, 4, 2, 'N', 'B'));
    Panel(1, 'D', "", 1);
    Skeleton("SOURCE/WEBSKEL.S", {"%W3FLD"});
    Generate();
    const std::vector<std::string> page = Page("HTM", "DEMOWEB   ORDWEB 001");
    const std::string output = "<td><ZOPH MERGE=\"CUSTNO    \"></td>";
    const std::string input = "<td><input name=\"CUSTNO    \" type=\"text\" size=\"010\" maxlength=\"010\"";
    std::vector<std::string> modes;
    // Each ONMODE line opens a block: the line after it is the cell, and everything up to the
    // first "</ZOPH>" that follows must hold exactly one of the two cells.
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i].rfind("<ZOPH ONMODE=", 0) != 0)
            continue;
        ASSERT_LT(i + 1, page.size());
        const size_t end = std::find(page.begin() + static_cast<long>(i), page.end(), "</ZOPH>") - page.begin();
        ASSERT_LT(end, page.size()) << page[i] << " is not closed";
        const std::string cell = page[i + 1];
        modes.push_back(page[i] + " " + (cell == output ? "output" : cell == input ? "input" : cell));
        EXPECT_EQ(std::count(page.begin() + static_cast<long>(i), page.begin() + static_cast<long>(end), output) +
                      std::count(page.begin() + static_cast<long>(i), page.begin() + static_cast<long>(end), input),
                  1)
            << page[i];
    }
    // The expected order puts the output modes first, then the input modes.
    EXPECT_EQ(modes, (std::vector<std::string>{"<ZOPH ONMODE=\"DIS\"> output", "<ZOPH ONMODE=\"DLT\"> output",
                                               "<ZOPH ONMODE=\"ADD\"> input", "<ZOPH ONMODE=\"CHG\"> input"}));
}

TEST_F(HtmlPages, NothingWithoutThePageFlag)
{
    // Only the XML flag is set: no QV_X01 header at all and no HTM lines for DEM.
    Flags(false, false, true);
    Panel(1, 'D', "", 1);
    Generate();
    EXPECT_TRUE(Query("SELECT X01PAG FROM QV_DTA.QV_X01").empty());
    EXPECT_TRUE(Query("SELECT X02PAG FROM QV_DTA.QV_X02 WHERE X02PEN = 'HTM' AND X02P_I = 'DEM'").empty());
}

TEST_F(HtmlPages, WebEventFunctionTakesItsOwnSkeletonAndTypedNames)
{
    Flags(true, true, false);
    Field(0, 1, Entry("CUSTNO", 'A', 50, 0, 3, 2, 'N', 'I'), "LC  ");
    Field(0, 1, Entry("BIGTEXT", 'X', 120, 0, 4, 2, 'N', 'I'));
    Field(0, 1, Entry("AMOUNT", 'P', 7, 2, 5, 2, 'N', 'I'));
    Panel(1, 'R', "", 1);
    // With the web event flag set, the skeleton is the function's own file under X_DEM instead of
    // WEBSKEL.S.
    Skeleton("X_DEM/SOURCE/ORDWEB.S", {"%IFWEV web event only", "%IFRLTB right to left", "%W3FRM", "%W3FLD"});
    Generate(1);
    const std::vector<std::string> page = Page("HTM", "DEMOWEB   ORDWEB 001");
    auto has = [&](const std::string& line) { return std::find(page.begin(), page.end(), line) != page.end(); };
    // The kept %IFWEV line loses its six-letter keyword and the blank after it, leaving seven
    // blanks.
    EXPECT_EQ(page.at(0), "       web event only");
    // The form line carries no action here, unlike the ordinary function's page.
    EXPECT_EQ(page.at(1), "<form method=\"post\" name=\"VELMO\"") << "the right-to-left line is dropped";
    // Each input name gets a letter before it: L, Q or P here; the size is 030 for length 50 and
    // 080 for 120, while maxlength keeps the length.
    EXPECT_TRUE(has("<td><input name=\"LCUSTNO   \" type=\"text\" size=\"030\" maxlength=\"050\""));
    EXPECT_TRUE(has("<td><input name=\"QBIGTEXT  \" type=\"text\" size=\"080\" maxlength=\"120\""));
    EXPECT_TRUE(has("<td><input name=\"PAMOUNT   \" type=\"text\" size=\"008\" maxlength=\"008\""));
    // With numeric validation 1, the 7,2 packed field is checked with 5 integer and 2 decimal
    // digits.
    EXPECT_TRUE(has("onchange=\"if (!isValidNumeric(this,  5,  2,'.')){this.focus();this.select()}\""));
}

TEST_F(HtmlPages, FailedLineWriteEndsTheJobWithItsTag)
{
    Flags(true, false, false);
    Panel(1, 'D', "", 1);
    Skeleton("SOURCE/WEBSKEL.S", {"<p>one</p>"});
    // The injected failure hits the first QV_X02 line write; the throwing exit hook then ends
    // Generate with Exited.
    SSQL_SetFailLocation("DC_P3137/QV_X02/1");
    const std::string err = ExpectFatal([&] { Generate(); });
    EXPECT_NE(err.find("Fatal SQL error identified as DC_P3137/QV_X02/1 encountered. "), std::string::npos) << err;
    // The statistics count the fatal end before the exit hook runs.
    EXPECT_EQ(state.stats.lFatalTotal, 1);
    EXPECT_EQ(state.stats.lFatalLater, 1);
}

TEST_F(HtmlPages, HeaderRowIsKeptAndAFailedMarkIsFatal)
{
    Flags(true, false, false);
    Panel(1, 'D', "", 1);
    Skeleton("SOURCE/WEBSKEL.S", {"<p>one</p>"});
    Generate();
    // A NULL mark followed by a second run: the header keeps its single row with the blank mark
    // restored, and the page is replaced, not doubled.
    Exec("UPDATE QV_DTA.QV_X01 SET X01SP1 = NULL");
    Generate();
    EXPECT_EQ(Query("SELECT X01PAG, X01SP1 FROM QV_DTA.QV_X01"), std::vector<std::string>{"DEMOWEB   ORDWEB 001| "});
    EXPECT_EQ(Page("HTM", "DEMOWEB   ORDWEB 001"), std::vector<std::string>{"<p>one</p>"});
    // A failure at the mark update must end the run too.
    SSQL_SetFailLocation("DC_P3137/QV_X01/2");
    const std::string err = ExpectFatal([&] { Generate(); });
    EXPECT_NE(err.find("DC_P3137/QV_X01/2"), std::string::npos) << err;
}

TEST_F(HtmlPages, MissingSkeletonNamesTheLastPathTried)
{
    Flags(true, false, false);
    // With the skeleton gone, the message must give the last path tried, built from root "C:" with
    // backslashes.
    std::remove((env.root() + "/X_VELMO/SOURCE/WEBSKEL.S").c_str());
    const std::string err = ExpectFatal([&] { Generate(); });
    EXPECT_NE(err.find("Unable to open skeleton input file C:\\X_VELMO\\SOURCE\\WEBSKEL.S."), std::string::npos) << err;
}

}  // namespace
}  // namespace pages_test
