// The XML page generator on work records and a skeleton written by hand,
// and the escaping of texts in markup.
#include "pages_fixture.h"

#include "web/pages/page_common.h"

#include <algorithm>

namespace pages_test {
namespace {

using XmlPages = PagesTest;

TEST_F(XmlPages, FixtureRecordsGiveThePageWrittenByHand)
{
    Flags(false, false, true);
    std::string head = "Head";
    head.resize(256, ' ');
    P3108_WriteWebtxtRecord(&ctx, 2, 0, 2, 2, head.data(), 256);
    LAYOUT_FIELD_ENTRY cust = Entry("CUSTNO", 'A', 10, 0, 4, 2, 'L', 'I');
    Put(cust.acLabel, "A&B's");
    Put(cust.acErrorIndicator, "01");
    cust.lValueOffset = 10;
    cust.cShift = 'A';
    Field(0, 2, cust, "GRN1AB  ");
    LAYOUT_FIELD_ENTRY qty = Entry("ORDQTY", 'P', 5, 0, 4, 30, 'D', 'I');
    Put(qty.acDescription, "Qty &amp; more");
    Put(qty.acErrorIndicator, "02");
    qty.lValueWidth = 6;
    qty.cShift = 'Y';
    Field(0, 2, qty, "PBPT");
    LAYOUT_FIELD_ENTRY note = Entry("NOTE", 'A', 20, 0, 6, 2, 'N', 'O');
    Put(note.acErrorIndicator, "03");
    Field(0, 2, note);
    Field(0, 2, Entry("KQ7@END", 'A', 1, 0, 9, 2, 'N', 'O'));  // the end marker
    std::string title = "Orders";
    title.resize(40, ' ');
    P3108_WriteWebpnlRecord(&ctx, 2, 0, 'R', title.c_str(), 1, 0);
    P3108_FlushPendingWebRecords(&ctx, 0, 0);
    Skeleton("SOURCE/XMLSKEL.S", {"<PAGE TYPE=\"%PTYPE\" ", "%W3TTL", ">", "%W3FLD", "%FLDDTA", "</PAGE>"});
    Quietly([&] { DC_P3140_XmlPageGenerator(&ctx, &state, "C:"); });

    const std::vector<std::string> page = {
        "<PAGE TYPE=\"REQUEST\"",
        "           TITLE=\"                Orders                  \"",
        ">",
        "            <FIELD",
        "               NAME=\"_TEXT001\"",
        "               TYPE=\"T\"",
        "               VISUAL=\"O\"",
        "               LOCATION=\"0202\"/>",
        "            <FIELD",
        "               NAME=\"CUSTNO\"    ",
        "               LABEL=\"A&amp;B&apos;s\"",
        "               TYPE=\"A\"",
        "               VISUAL=\"E\"",
        "               LENGTH=\"010\"",
        "               KBSHIFT=\"A\"",
        "               <ZOPH MERGE=\"&ERR01\">",
        "               FCOLOR=\"008000\"",
        "               IATTR=\"AB  \"",
        "               LOCATION=\"0412\"/>",
        "            <FIELD",
        "               NAME=\"ORDQTY\"    ",
        "               LABEL=\"Qty &amp; more\"",
        "               TYPE=\"P\"",
        "               VISUAL=\"E\"",
        "               LENGTH=\"005\"",
        "               DECIMALS=\"000\"",
        "               MAXLENGTH=\"006\"",
        "               KBSHIFT=\"Y\"",
        "               <ZOPH MERGE=\"&ERR02\">",
        "               ROW=\"*SAME\"       ",
        "               IATTR=\"PBPT\"",
        "               LOCATION=\"0430\"/>",
        "            <FIELD",
        "               NAME=\"NOTE\"      ",
        "               LABEL=\"\"",
        "               TYPE=\"A\"",
        "               VISUAL=\"O\"",
        "               LENGTH=\"020\"",
        "               LOCATION=\"0602\"/>",
        "<ZOPH MERGE=\"&END\">",
        "            <FIELD NAME=\"_TEXT001\"  >Head</FIELD>",
        "            <FIELD NAME=\"CUSTNO\"    ><ZOPH MERGE=\"CUSTNO    \"></FIELD>",
        "            <FIELD NAME=\"ORDQTY\"    ><ZOPH MERGE=\"ORDQTY    \"></FIELD>",
        "            <FIELD NAME=\"NOTE\"      ><ZOPH MERGE=\"NOTE      \"></FIELD>",
        "</PAGE>",
    };
    EXPECT_EQ(Page("XML", "DEMOWEB   ORDWEB 001"), page);
    EXPECT_EQ(Query("SELECT X01PAG FROM QV_DTA.QV_X01 WHERE X01PEN = 'XML'"),
              std::vector<std::string>{"DEMOWEB   ORDWEB 001"});
}

/* A field for input and output on a DISPLAY panel: one definition per
** display mode, shown by the mode: the output one (VISUAL "O") to display
** and delete, the input one (VISUAL "E") to add and change. */
TEST_F(XmlPages, AFieldOfBothUsagesGetsOneDefinitionPerMode)
{
    Flags(false, false, true);
    Field(0, 2, Entry("CUSTNO", 'A', 10, 0, 4, 2, 'N', 'B'));
    Field(0, 2, Entry("KQ7@END", 'A', 1, 0, 9, 2, 'N', 'O'));  // the end marker
    std::string title = "Orders";
    title.resize(40, ' ');
    P3108_WriteWebpnlRecord(&ctx, 2, 0, 'D', title.c_str(), 1, 0);
    P3108_FlushPendingWebRecords(&ctx, 0, 0);
    Skeleton("SOURCE/XMLSKEL.S", {"<PAGE TYPE=\"%PTYPE\" ", "%W3TTL", ">", "%W3FLD", "</PAGE>"});
    Quietly([&] { DC_P3140_XmlPageGenerator(&ctx, &state, "C:"); });
    const std::vector<std::string> page = Page("XML", "DEMOWEB   ORDWEB 001");
    std::vector<std::string> modes;
    for (auto at = page.begin(); at != page.end(); ++at) {
        if (at->rfind("<ZOPH ONMODE=", 0) != 0)
            continue;
        const auto end = std::find(at, page.end(), "</ZOPH>");
        ASSERT_NE(end, page.end()) << *at << " is not closed";
        const bool output = std::count(at, end, "               VISUAL=\"O\"") == 1;
        const bool input = std::count(at, end, "               VISUAL=\"E\"") == 1;
        EXPECT_EQ(std::count(at, end, "               NAME=\"CUSTNO\"    "), 1) << *at;
        modes.push_back(*at + (output && !input ? " output" : input && !output ? " input" : " ?"));
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"<ZOPH ONMODE=\"DIS\"> output", "<ZOPH ONMODE=\"DLT\"> output",
                                               "<ZOPH ONMODE=\"ADD\"> input", "<ZOPH ONMODE=\"CHG\"> input"}))
        << ::testing::PrintToString(page);
}

/* Escaping lengthens a text: one that no longer fits its columns or its
** line of 255 characters is shortened before the entity that would cross
** the end, its element still closed, and a warning says so. */
TEST_F(XmlPages, TextsThatDoNotFitEndBeforeAnEntityAndCloseTheirElement)
{
    Flags(false, false, true);
    const std::string quotes40(40, '"'), quotes80(80, '"');
    P3108_WriteWebtxtRecord(&ctx, 2, 0, 2, 2, quotes80.data(), 80);
    LAYOUT_FIELD_ENTRY note = Entry("NOTE", 'A', 20, 0, 4, 2, 'D', 'O');
    Put(note.acDescription, quotes40.c_str());
    Field(0, 2, note);
    PopUp(2, quotes40, 1);
    std::memset(ctx.acFunctionDescription, ' ', sizeof ctx.acFunctionDescription);
    std::memcpy(ctx.acFunctionDescription, (std::string(38, 'A') + "&B").data(), 40);
    Skeleton("SOURCE/XMLSKEL.S", {"<PAGE>", "<DESC>%FUDS" + std::string(35, ' ') + "</DESC>", "%W3TTL", ">",
                                  "%W3FLD", "%FLDDTA", "</PAGE>"});
    Quietly([&] { DC_P3140_XmlPageGenerator(&ctx, &state, "C:"); });

    const std::string page = "DEMOWEB   ORDWEB 001";
    ExpectLines("XML", {
                           // the 40 columns of the description hold 38 A's; "&amp;" would cross them
                           {page, "<DESC>" + std::string(38, 'A') + "  </DESC>"},
                           // 18 columns before the title, its closing quote after it
                           {page, "           TITLE=\"" + Repeated("&quot;", 39) + "\""},
                           // 22 columns before the label, its closing quote after it
                           {page, "               LABEL=\"" + Repeated("&quot;", 38) + "\""},
                           // 37 columns before the text and 8 of </FIELD> after it: 255 in all
                           {page, "            <FIELD NAME=\"_TEXT001\"  >" + Repeated("&quot;", 35) + "</FIELD>"},
                       });
    for (const std::string& line : Page("XML", page.c_str()))
        EXPECT_LE(line.size(), 255u) << line;
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(messages.size(), 4u) << ::testing::PrintToString(messages);
    for (const std::string& m : messages)
        EXPECT_EQ(m.rfind("W XML page DEMOWEB   ORDWEB 001: a text was shortened to fit its line of 255 characters: ",
                          0),
                  0u)
            << m;
}

/* A text id ("@T" and four digits) merges its multilingual text; a title
** or a label that only begins "@T" is shown as written. */
TEST_F(XmlPages, OnlyATextIdMergesItsText)
{
    Flags(false, false, true);
    TextIdLabelsAndTitles();
    Skeleton("SOURCE/XMLSKEL.S", {"%W3TTL", "%W3FLD"});
    Quietly([&] { DC_P3140_XmlPageGenerator(&ctx, &state, "C:"); });
    ExpectLines("XML", {
                           {"DEMOWEB   ORDWEB 001", "           TITLE=\"@Top orders" + std::string(29, ' ') + "\""},
                           {"DEMOWEB   ORDWEB 002", "           TITLE=\"<ZOPH MERGE=\"&T0012+0000+0000\">\""},
                           {"DEMOWEB   ORDWEB 001", "               LABEL=\"@Tax rate\""},
                           {"DEMOWEB   ORDWEB 001", "               LABEL=\"<ZOPH MERGE=\"&T0034+0000+0000\">\""},
                       });
}

TEST_F(XmlPages, MissingSkeletonIsFatal)
{
    Flags(false, false, true);
    std::remove((env.root() + "/X_VELMO/SOURCE/XMLSKEL.S").c_str());
    const std::string err = ExpectFatal([&] { Quietly([&] { DC_P3140_XmlPageGenerator(&ctx, &state, "C:"); }); });
    EXPECT_NE(err.find("Unable to open XML skeleton file C:\\X_VELMO\\SOURCE\\XMLSKEL.S."), std::string::npos) << err;
}

TEST(Markup, SpecialCharactersBecomeEntitiesAndEntitiesStay)
{
    using web_pages::EscapeMarkup;
    EXPECT_EQ(EscapeMarkup("A&B"), "A&amp;B");
    EXPECT_EQ(EscapeMarkup("it's \"x\" <y>"), "it&apos;s &quot;x&quot; &lt;y&gt;");
    EXPECT_EQ(EscapeMarkup("A&amp;B &#38;"), "A&amp;B &#38;");
    EXPECT_EQ(EscapeMarkup("&; & b;"), "&amp;; &amp; b;") << "too short, or white space before the ';'";
    EXPECT_EQ(EscapeMarkup("\x0E<&>\x0F<"), "\x0E<&>\x0F&lt;") << "a double-byte run is copied";

    // a value that holds no markup of its own: '&' is never an entity
    EXPECT_EQ(web_pages::EscapeValue("  .  &CR &amp; \"<>'"), "  .  &amp;CR &amp;amp; &quot;&lt;&gt;&apos;");

    // within a width: nothing is cut inside an entity or a double-byte run
    const struct {
        const char* text;
        size_t width;
        const char* escaped;
        bool cut;
    } rows[] = {
        {"AB&C", 8, "AB&amp;C", false},    {"AB&C", 6, "AB", true},   {"A&amp;B", 5, "A", true},
        {"A&amp;B", 6, "A&amp;", true},   {"\x0E\x81\x82\x0FX", 3, "", true}, {"\"'", 11, "&quot;", true},
        {"\"'", 12, "&quot;&apos;", false},
    };
    for (const auto& row : rows) {
        bool cut = !row.cut;
        EXPECT_EQ(web_pages::EscapeMarkupWithin(row.text, row.width, cut), row.escaped) << row.text << " " << row.width;
        EXPECT_EQ(cut, row.cut) << row.text << " " << row.width;
    }
}

}  // namespace
}  // namespace pages_test
